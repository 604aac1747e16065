/*
 * Runs the built zeph-cli as a separate program and judges it by its exit code, its two output
 * streams and the files it leaves. The fixture turns an argument string into a shell command and
 * hands back what was captured. Sample templates are written in-process with TemplateDocument, so
 * the program is checked against files it did not make itself. The export and import tests send
 * such a sample out as text and back, then compare bytes or key texts. Several tests repeat this
 * for every model in the catalogue.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "document/TemplateDocument.h"
#include "models/KeyboardModel.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace zeph {
namespace {

using test::RecordingSink;
using test::TempFolder;

struct CliResult {
  // -1 when the shell did not exit normally, a value no test expects, so such a run fails its
  // check.
  int exitCode;
  std::string out;
  std::string err;
};

class ZephCli : public ::testing::Test {
 protected:
  // The arguments reach the shell as they stand, so file names must come from File(), which quotes
  // them. Each run overwrites the captured files stdout and stderr in the folder, so their
  // contents are copied into the result before the next run.
  CliResult Run(const std::string& arguments) {
    const std::string command = std::string(ZEPH_CLI_PATH) + " " + arguments + " >'" +
                                (folder / "stdout") + "' 2>'" + (folder / "stderr") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read("stdout"),
            folder.Read("stderr")};
  }
  std::string File(const std::string& name) { return "'" + (folder / name) + "'"; }
  bool Exists(const std::string& name) { return std::filesystem::exists(folder.Path() / name); }

  // GoogleTest builds a new fixture for each test, so names such as out.tpl or orig.tpl are shared
  // only within one test.
  TempFolder folder;
};

// Texts with commas, backslashes, nested brackets and nothing at all, which a row of
// comma-separated text must carry unharmed.
const std::vector<std::string> kSampleTexts = {"a,b\\c", "[F1][A]", "[Caps]Hi[CR]",
                                               "[[x]]",  "[CR]]]",  "[ShiftLevel3]",
                                               "[Home]", "",        "[Separator][Delay7]"};

// A template file for the model whose keys, positioned or not, hold varied texts.
std::string WriteSample(const TempFolder& folder, const KeyboardModel& model,
                        const std::string& name) {
  TemplateDocument doc(model.typeCode, "");
  doc.ResetTemplate();
  // Every key number gets a text, also those the model gives no position. With nine samples the
  // index wraps: key 107 gets entry 8, the last one.
  for (int k = 0; k < kKeyCount; ++k)
    doc.SetKeyText(k, kSampleTexts[k % kSampleTexts.size()]);
  RecordingSink messages;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(doc.Save(folder / name, messages), DocumentStatus::Ok) << model.name;
  return folder.Read(name);
}

TEST_F(ZephCli, NewTemplatesPassTheirChecksForEveryModel) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    ASSERT_EQ(Run(std::string("new ") + File("new.tpl") + " --model " + model.name).exitCode, 0);
    EXPECT_EQ(folder.Read("new.tpl").size(), 2048u);
    EXPECT_EQ(Run("check " + File("new.tpl")).exitCode, 0) << model.name;
  }
  // --model takes a type code as well as a name.
  ASSERT_EQ(Run("new " + File("by-code.tpl") + " --model 2018").exitCode, 0);
  EXPECT_EQ(static_cast<unsigned char>(folder.Read("by-code.tpl")[1968]), 0x00)
      << "a model without card reader gets zeros in the card reader fields";
}

// Each case starts again from the good image and spoils one thing, so the exit code can be traced
// to that change.
TEST_F(ZephCli, CheckReportsEachLoadProblemWithItsOwnCode) {
  ASSERT_EQ(Run("new " + File("good.tpl")).exitCode, 0);
  std::string image = folder.Read("good.tpl");

  folder.Write("short.tpl", image.substr(0, 100));
  CliResult r = Run("check " + File("short.tpl"));
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, "Unexpected file format.\n");

  std::string corrupted = image;
  // One changed byte near the end of the 2048 is enough to have the file reported as corrupted.
  corrupted[2042] = static_cast<char>(251);
  folder.Write("corrupted.tpl", corrupted);
  r = Run("check " + File("corrupted.tpl"));
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_NE(r.err.find("The template data file is corrupted !"), std::string::npos);

  std::string full = image;
  // Fills offsets 0 to 1792 and stops 175 bytes short of offset 1968, where the card reader fields
  // begin, so those stay as they were.
  for (int i = 0; i < 1968 - 175; ++i)
    full[i] = 'x';  // 175 zero bytes left
  folder.Write("full.tpl", full);
  r = Run("check " + File("full.tpl"));
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_NE(r.err.find("The key number is wrong"), std::string::npos);

  EXPECT_EQ(Run("check " + File("none.tpl")).exitCode, 2);
}

TEST_F(ZephCli, ExportThenImportOnTheOriginalReproducesTheFileForEveryModel) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    const std::string original = WriteSample(folder, model, "orig.tpl");
    const std::string m = std::string(" --model ") + model.name;
    ASSERT_EQ(Run("export " + File("orig.tpl") + " " + File("orig.txt") + m).exitCode, 0);
    // The text file has a row only for each positioned key. The base supplies the rest, without
    // which the whole file could not come back byte for byte.
    ASSERT_EQ(Run("import " + File("orig.txt") + " " + File("back.tpl") + m + " --base " +
                  File("orig.tpl"))
                  .exitCode,
              0)
        << model.name;
    EXPECT_EQ(folder.Read("back.tpl"), original) << model.name;
  }
}

TEST_F(ZephCli, ImportFromAFreshTemplateReproducesEveryPositionedKey) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    WriteSample(folder, model, "orig.tpl");
    const std::string m = std::string(" --model ") + model.name;
    ASSERT_EQ(Run("export " + File("orig.tpl") + " " + File("orig.txt") + m).exitCode, 0);
    // Without --base the other keys do not come from the original, so the comparison below covers
    // positioned keys only.
    ASSERT_EQ(Run("import " + File("orig.txt") + " " + File("fresh.tpl") + m).exitCode, 0);
    TemplateDocument original(model.typeCode, "");
    TemplateDocument imported(model.typeCode, "");
    RecordingSink messages;
    ASSERT_EQ(original.Open(folder / "orig.tpl", messages), DocumentStatus::Ok);
    ASSERT_EQ(imported.Open(folder / "fresh.tpl", messages), DocumentStatus::Ok);
    for (int p = 0; p < original.KeyCount(); ++p) {
      // Texts are indexed by key number, not by position: on MT0240 the third position, p = 2, is
      // key number 107.
      const int k = original.Layout().keyNumber[p];
      EXPECT_EQ(imported.Texts()[k], original.Texts()[k]) << model.name << " position " << p;
    }
  }
}

TEST_F(ZephCli, ImportRefusesBadTextTemplatesAndWritesNothing) {
  // MT0240 has 17 keys.
  std::string rows;
  // All 17 rows are present, so the row count is right and the unknown word is what gets refused.
  for (int i = 0; i < 17; ++i)
    rows += "K,[Nope]\r\n";
  folder.Write("wrong-word.txt", rows);
  CliResult r = Run("import " + File("wrong-word.txt") + " " + File("out.tpl") + " --model MT0240");
  EXPECT_EQ(r.exitCode, 6);
  // The system's text comes first; the details follow it.
  EXPECT_EQ(r.err.rfind("Wrong function word or scan code word!!\n", 0), 0u) << r.err;
  EXPECT_FALSE(Exists("out.tpl"));

  folder.Write("short.txt", "K01,a\r\nK02,b\r\n");
  r = Run("import " + File("short.txt") + " " + File("out.tpl") + " --model MT0240");
  EXPECT_EQ(r.exitCode, 9);
  EXPECT_EQ(r.err.rfind("The number of rows in the text file is wrong\n", 0), 0u) << r.err;
  EXPECT_FALSE(Exists("out.tpl"));

  std::string tooLong;
  // 17 rows of 200 characters make 3400, more than the whole 2048-byte template file.
  for (int i = 0; i < 17; ++i)
    tooLong += "K," + std::string(200, 'x') + "\r\n";
  folder.Write("long.txt", tooLong);
  r = Run("import " + File("long.txt") + " " + File("out.tpl") + " --model MT0240");
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_FALSE(Exists("out.tpl"));

  r = Run("import " + File("none.txt") + " " + File("out.tpl"));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("is NOT in the directory !!"), std::string::npos);
}

TEST_F(ZephCli, UsageErrorsExitWithTwo) {
  EXPECT_EQ(Run("").exitCode, 2);
  EXPECT_EQ(Run("frobnicate").exitCode, 2);
  EXPECT_EQ(Run("new " + File("x.tpl") + " --model PX9999").exitCode, 2);
  EXPECT_EQ(Run("export " + File("x.tpl")).exitCode, 2);
  const CliResult help = Run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Exit codes"), std::string::npos);
}

TEST_F(ZephCli, DumpListsKeysSpaceLeftAndSettings) {
  WriteSample(folder, ModelForTypeCode(2017), "t.tpl");
  const CliResult r = Run("dump " + File("t.tpl") + " --model MT0240");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The expected space is worked out from the same file opened in-process, so the test needs no
  // fixed number when the samples change.
  TemplateDocument doc(2017, "");
  RecordingSink messages;
  ASSERT_EQ(doc.Open(folder / "t.tpl", messages), DocumentStatus::Ok);
  EXPECT_NE(r.out.find("Space left: " + std::to_string(SpaceLeft(doc.Texts()))), std::string::npos);
  EXPECT_NE(r.out.find("K17"), std::string::npos);
  EXPECT_NE(r.out.find("[ShiftLevel3]"), std::string::npos);
  for (const char* name : {"InterCharDelay", "FeatureFlags1", "FeatureFlags2", "SerialBaud",
                           "NoOpos", "GroupOffsets"}) {
    EXPECT_NE(r.out.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace zeph
