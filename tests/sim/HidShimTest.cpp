/*
 * Runs a separate probe program with the simulator library preloaded and checks its exit code,
 * what it prints and the files it leaves. The tests write sim.conf into the fixture's temporary
 * folder and call Probe, which waits for the child and loads its output and error text into the
 * fixture for the checks that follow. They are compiled only when both path macros are defined;
 * otherwise a single skipped test takes their place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace zeph {
namespace {

#if defined(ZEPH_HIDSIM_PATH) && defined(ZEPH_HIDSIM_PROBE_PATH)

// The same seed gives the same image on each run, because the output of mt19937 is fixed by the
// standard. 2048 bytes are 64 packages of 32.
std::string RandomImage(unsigned seed) {
  std::mt19937 generator(seed);
  std::string image(2048, '\0');
  for (char& byte : image)
    byte = static_cast<char>(generator());
  return image;
}

// A plain hidapi program run with the simulator preloaded and its file in a
// fresh folder.
class PreloadedSimulator : public testing::Test {
 protected:
  // Compare the result directly with a number: an empty optional equals none, so a run without an
  // exit code fails the check. Each call replaces output_ and errors_, so look at them before the
  // next one.
  std::optional<int> Probe(const std::vector<std::string>& arguments, bool withFile = true) {
    std::vector<std::string> command{ZEPH_HIDSIM_PROBE_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // An empty ZEPH_KBSIM counts as none.
    const std::string file = withFile ? folder_ / "sim.conf" : "";
    // LD_PRELOAD makes the dynamic linker load the simulator ahead of the program's own libraries,
    // so its functions are found before those of the same name in hidapi.
    test::ChildProcess probe(
        test::ProgramStart{command,
                           {std::string("LD_PRELOAD=") + ZEPH_HIDSIM_PATH, "ZEPH_KBSIM=" + file},
                           "",
                           folder_ / "output.txt",
                           folder_ / "errors.txt"});
    const std::optional<int> exitCode = probe.Wait(std::chrono::seconds(30));
    // Both files are read only after Wait, since the child writes them while it runs.
    output_ = folder_.Read("output.txt");
    errors_ = folder_.Read("errors.txt");
    return exitCode;
  }

  test::TempFolder folder_;
  std::string output_;
  std::string errors_;
};

TEST_F(PreloadedSimulator, ListsTheDevicesOfItsFileAsHidapiWould) {
  // The list keeps the order of the file (b, a, c, d) and passes the byte 0xB5 through
  // unconverted. Devices that are denied or cannot be opened are still listed, but without the
  // strings that need an open device.
  folder_.Write("sim.conf",
                "manufacturer=Maker\n"
                "device=/dev/hidraw-b 0d3d 0480 denied PX0480U\n"
                "device=/dev/hidraw-a 0d3d 0480 keyboard PX0480U Desk \xB5\n"
                "device=/dev/hidraw-c 046d c52b unopenable Mouse\n"
                "device=/dev/hidraw-d 0d3d 0481 silent PX0480U\n");
  ASSERT_EQ(Probe({"list"}), 0) << errors_;
  EXPECT_EQ(output_,
            "/dev/hidraw-b 0d3d:0480 listed=\"PX0480U\" denied\n"
            "/dev/hidraw-a 0d3d:0480 listed=\"PX0480U Desk \xB5\" product=\"PX0480U Desk \xB5\" "
            "manufacturer=\"Maker\" ids=0d3d:0480 release=0100\n"
            "/dev/hidraw-c 046d:c52b listed=\"Mouse\" failed\n"
            "/dev/hidraw-d 0d3d:0481 listed=\"PX0480U\" product=\"PX0480U\" "
            "manufacturer=\"Maker\" ids=0d3d:0481 release=0100\n"
            "end\n");
}

TEST_F(PreloadedSimulator, WithoutAUsableFileThereAreNoDevices) {
  ASSERT_EQ(Probe({"list"}, false), 0) << errors_;
  EXPECT_EQ(output_, "end\n");
  EXPECT_EQ(errors_, "");

  // The misspelt role belongs to the test, as the expected message quotes it. Lines are counted
  // from 1, and the program still ends with 0.
  folder_.Write("sim.conf", "poll_fails=1\ndevice=/dev/x 0d3d 0480 keyboad PX0480U\n");
  ASSERT_EQ(Probe({"list"}), 0) << errors_;
  EXPECT_EQ(output_, "end\n");
  EXPECT_NE(errors_.find("sim.conf: line 2: unknown role \"keyboad\""), std::string::npos)
      << errors_;
}

TEST_F(PreloadedSimulator, AWrittenImageIsInTheMemoryFileWhenTheProgramEnds) {
  // Closing the device saves the memory, even when the program is then ended
  // without any cleanup; so does the end of a program that never closed it.
  for (const char* close : {"", "--close"}) {
    folder_.Write("sim.conf", "memory=memory.bin\n");
    // Both passes share one folder. Removing the file and changing the seed keep the first pass's
    // memory from being taken for the second's.
    std::filesystem::remove(folder_ / "memory.bin");
    const std::string image = RandomImage(close[0] == '\0' ? 1 : 2);
    folder_.Write("image.bin", image);
    std::vector<std::string> arguments{"write", folder_ / "image.bin"};
    if (close[0] != '\0')
      arguments.push_back(close);
    ASSERT_EQ(Probe(arguments), 0) << close << errors_;
    EXPECT_EQ(output_, "wrote 64\n");
    EXPECT_TRUE(folder_.Read("memory.bin") == image) << close;
  }
}

// A run that only reads leaves the memory file alone: it is not replaced on
// closing nor at the end, and a missing one is not made.
TEST_F(PreloadedSimulator, ReadsTheMemoryFileAndLeavesItAlone) {
  folder_.Write("sim.conf", "memory=memory.bin\n");
  const std::string memory = RandomImage(3);
  folder_.Write("memory.bin", memory);
  const std::filesystem::file_time_type written =
      std::filesystem::last_write_time(folder_ / "memory.bin");
  // The inode is compared as well as the time: a new file renamed over the old one would have
  // another inode even with equal contents.
  struct stat before {};
  ASSERT_EQ(::stat((folder_ / "memory.bin").c_str(), &before), 0);
  ASSERT_EQ(Probe({"read", folder_ / "out.bin"}), 0) << errors_;
  EXPECT_TRUE(folder_.Read("out.bin") == memory);
  struct stat after {};
  ASSERT_EQ(::stat((folder_ / "memory.bin").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the memory file was replaced";
  EXPECT_EQ(std::filesystem::last_write_time(folder_ / "memory.bin"), written);
  EXPECT_TRUE(folder_.Read("memory.bin") == memory);

  std::filesystem::remove(folder_ / "memory.bin");
  ASSERT_EQ(Probe({"read", folder_ / "out.bin"}), 0) << errors_;
  EXPECT_TRUE(folder_.Read("out.bin") == std::string(2048, '\0'));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "memory.bin"));
}

TEST_F(PreloadedSimulator, FaultsOfTheFileReachTheProgram) {
  folder_.Write("sim.conf", "memory=memory.bin\nunplug_after_package=9\n");
  const std::string image = RandomImage(4);
  folder_.Write("image.bin", image);
  // Package 9 is stored, but the keyboard is gone before the poll that follows.
  EXPECT_EQ(Probe({"write", folder_ / "image.bin"}), 1);
  EXPECT_NE(errors_.find("package 9 failed"), std::string::npos) << errors_;
  const std::string memory = folder_.Read("memory.bin");
  ASSERT_EQ(memory.size(), 2048u);
  // Packages 0 to 9 are ten packages, so 10 * 32 = 320 bytes are stored and the rest stays zero.
  EXPECT_TRUE(memory.substr(0, 320) == image.substr(0, 320));
  EXPECT_EQ(memory.substr(320), std::string(2048 - 320, '\0'));
}

#else
TEST(PreloadedSimulator, NotBuiltInThisFlavour) {
  GTEST_SKIP() << "the preloaded hidapi is not built with sanitizers";
}
#endif

}  // namespace
}  // namespace zeph
