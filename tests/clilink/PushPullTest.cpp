// zeph-cli push and pull against the simulated keyboard: the hidapi shim on the
// USB link and the port driver service on its socket, with the real intervals.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "clilink/CliLinkFixture.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::kNoKeyboard;

class PushPull : public test::CliLinkTest {};

TEST_F(PushPull, UsbWriteThenReadMovesTheTemplateByteForByte) {
  const std::string image = WriteTemplate("shop.tpl");
  WriteSim("");
  ASSERT_EQ(Cli({"push", folder / "shop.tpl"}).exitCode, 0);
  EXPECT_EQ(folder.Read("mem.bin"), image);

  ASSERT_EQ(Cli({"pull", folder / "back.tpl"}).exitCode, 0);
  EXPECT_EQ(folder.Read("back.tpl"), image);
}

TEST_F(PushPull, DriverWriteWhenNoUsbKeyboardIsPresent) {
  const std::string image = WriteTemplate("shop.tpl");
  WriteSim(kNoKeyboard);
  auto service = StartService();
  const Result result = Cli({"push", folder / "shop.tpl"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(service->Stop(10s), 0);
  EXPECT_EQ(folder.Read("mem.bin"), image);
}

TEST_F(PushPull, FailuresEndWithTheirMessageAndExitCode) {
  WriteTemplate("shop.tpl");
  struct Case {
    const char* sim;
    bool service;
    int exitCode;
    const char* message;
  };
  // The read probes of the detection and of the second detection send one
  // command report each, then each package write one command report and nine
  // data reports: calls 33 to 35 are the first three attempts at package 3,
  // after a good package 2.
  const Case cases[] = {
      {kNoKeyboard, false, 13, "There is no PX series keyboard connected!"},
      {"device=/dev/hidraw-sim0 0d3d 0480 denied PX0480U\n", false, 11, "70-zeph-keyboard.rules"},
      {"fail_set_feature=33,34,35\n", false, 14,
       "Error in writing data, Count=3\n unplug/plug keyboard and try it again please"},
      {"device=/dev/hidraw-sim9 1234 5678 keyboard Other\ndriver_status=1\n", true, 12,
       "No Programmable Keyboard detected!"},
  };
  for (const Case& c : cases) {
    WriteSim(c.sim);
    std::unique_ptr<ChildProcess> service;
    if (c.service)
      service = StartService();
    const Result result = Cli({"push", folder / "shop.tpl"});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.sim << result.errors;
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.sim << result.errors;
  }
}

TEST_F(PushPull, NoUsbKeyboardAndNoServiceIsAnUnreachableDriverNamingItsSocket) {
  WriteTemplate("shop.tpl");
  WriteSim(kNoKeyboard);
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"push", folder / "shop.tpl"}, {"pull", folder / "back.tpl"}}) {
    const Result result = Cli(command);
    EXPECT_EQ(result.exitCode, 13) << command[0] << result.errors;
    EXPECT_EQ(result.errors,
              "There is no PX series keyboard connected!\n"
              "The port driver service cannot be reached at " +
                  Socket() + " (DriverSocket in link.conf).\n")
        << command[0];
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "back.tpl"));
}

TEST_F(PushPull, PullWritesToStandardOutput) {
  const std::string image = WriteTemplate("shop.tpl");
  WriteSim("");
  ASSERT_EQ(Cli({"push", folder / "shop.tpl"}).exitCode, 0);
  ASSERT_EQ(Cli({"pull", "-"}).exitCode, 0);
  EXPECT_EQ(folder.Read("cli.out"), image);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "-"));
}

TEST_F(PushPull, ADamagedTemplateNeverReachesTheKeyboard) {
  std::string image = WriteTemplate("shop.tpl");
  image[2045] = 0;  // the signature
  folder.Write("shop.tpl", image);
  WriteSim("");
  EXPECT_EQ(Cli({"push", folder / "shop.tpl"}).exitCode, 4);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "mem.bin"));
}

}  // namespace
}  // namespace zeph
