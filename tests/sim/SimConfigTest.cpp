/*
 * Checks how the simulator's settings text becomes a SimConfig, and how a settings file on disk is
 * loaded. Tests of good text mostly go through Parse, which expects success and returns the filled
 * config, while the table of bad text calls ParseSimConfig itself and compares the message. The
 * tests on files build a temporary folder first, because LoadSimConfig resolves a relative memory
 * file against the folder of the settings file and puts the file's path into its errors. The
 * wording of messages is compared here, so a changed text in the parser needs a change here too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "link/LinkSettings.h"
#include "sim/SimConfig.h"
#include "tests/support/TempFolder.h"

namespace zeph::sim {
namespace {

// A failed parse is recorded but does not stop the test, because the ASSERT macros need a function
// that returns void; the caller then gets the config as the parser left it. Relative memory files
// are joined to the folder, which need not exist, as nothing is opened here.
SimConfig Parse(const std::string& text, const std::string& folder = "/cfg") {
  SimConfig config;
  std::string error;
  EXPECT_TRUE(ParseSimConfig(text, folder, config, error)) << error;
  return config;
}

TEST(SimConfig, ReadsEverySetting) {
  // The text mixes CRLF line ends, a blank line, both comment signs and spaces around the equals
  // sign and the commas. A parser that kept the carriage return would fail on the numbers and on
  // the file name.
  const SimConfig config = Parse(
      "# a keyboard that misbehaves\r\n"
      "memory=kb/memory.bin\r\n"
      "\r\n"
      "fail_set_feature=3,17\r\n"
      "fail_get_feature = 1 , 2\r\n"
      "; driver side\r\n"
      "fail_driver_read=5\r\n"
      "fail_driver_write=60,3\r\n"
      "bad_checksum_package=0,63\r\n"
      "unplug_after_package=20\r\n"
      "poll_fails=1\r\n"
      "driver_status=2\r\n"
      "short_report=8\r\n"
      "empty_answers=1\r\n"
      "fail_strings=1\r\n"
      "fail_attributes=1\r\n"
      "driver_leftover=238\r\n");
  EXPECT_EQ(config.memoryFile, "/cfg/kb/memory.bin");
  EXPECT_EQ(config.faults.failSetFeature, (std::set<int>{3, 17}));
  EXPECT_EQ(config.faults.failGetFeature, (std::set<int>{1, 2}));
  EXPECT_EQ(config.faults.failDriverRead, (std::set<int>{5}));
  // The text gives 60 before 3, but a set keeps no order of input, and the order of the numbers
  // has no meaning.
  EXPECT_EQ(config.faults.failDriverWrite, (std::set<int>{3, 60}));
  EXPECT_EQ(config.faults.badChecksumPackages, (std::set<int>{0, 63}));
  EXPECT_EQ(config.faults.unplugAfterPackage, 20);
  EXPECT_TRUE(config.faults.pollFails);
  EXPECT_EQ(config.faults.driverStatus, 2);
  EXPECT_EQ(config.faults.shortReportLength, 8u);
  EXPECT_TRUE(config.faults.emptyAnswers);
  EXPECT_TRUE(config.faults.failStrings);
  EXPECT_TRUE(config.faults.failAttributes);
  // The setting is read as decimal: 238 is 0xEE. Only the identifiers on device lines are
  // hexadecimal without a prefix.
  EXPECT_EQ(config.faults.driverLeftover, 0xEE);
}

TEST(SimConfig, WithoutDeviceLinesHasOneKeyboardWithTheDefaultIdentifiers) {
  // Empty text is a valid configuration, so the values below are the defaults a user gets without
  // writing anything.
  const SimConfig config = Parse("");
  ASSERT_EQ(config.devices.size(), 1u);
  const SimDevice& device = config.devices[0];
  EXPECT_EQ(device.path, "/dev/hidraw-sim0");
  EXPECT_EQ(device.vendorId, DefaultLinkSettings().vendorId);
  EXPECT_EQ(device.productId, DefaultLinkSettings().productId);
  EXPECT_EQ(device.product, "PX0480U Simulated");
  EXPECT_EQ(device.role, SimRole::Keyboard);
  EXPECT_TRUE(config.memoryFile.empty());
  // Package numbers start at 0, so 0 cannot stand for "never unplug". The default -1 lies outside
  // the range 0 to 63 that the setting accepts.
  EXPECT_EQ(config.faults.unplugAfterPackage, -1);
}

TEST(SimConfig, ReadsDeviceLinesInOrder) {
  // Identifiers are hexadecimal, with or without 0x and in either case. The product is the rest of
  // the line after the role: spaces inside it stay, the one at the end goes, and it may be absent
  // as for hidraw0.
  const SimConfig config = Parse(
      "device=/dev/hidraw5 0d3d 0480 silent PX0480U  with  spaces \n"
      "device=/dev/hidraw2 0x0D3D 0X0480 keyboard PX0480U\n"
      "device=/dev/hidraw0 ffff 1 denied\n"
      "device=/dev/hidraw1 0d3d 0480 unopenable PX0480\n"
      "manufacturer=Maker & Co\n");
  ASSERT_EQ(config.devices.size(), 4u);
  EXPECT_EQ(config.devices[0].path, "/dev/hidraw5");
  EXPECT_EQ(config.devices[0].role, SimRole::Silent);
  EXPECT_EQ(config.devices[0].product, "PX0480U  with  spaces");
  EXPECT_EQ(config.devices[1].vendorId, 0x0D3D);
  EXPECT_EQ(config.devices[1].productId, 0x0480);
  EXPECT_EQ(config.devices[1].role, SimRole::Keyboard);
  EXPECT_EQ(config.devices[2].vendorId, 0xFFFF);
  EXPECT_EQ(config.devices[2].productId, 0x0001);
  EXPECT_EQ(config.devices[2].role, SimRole::Denied);
  EXPECT_EQ(config.devices[2].product, "");
  EXPECT_EQ(config.devices[3].role, SimRole::Unopenable);
  // The manufacturer line counts for every device, wherever it stands.
  for (const SimDevice& device : config.devices)
    EXPECT_EQ(device.manufacturer, "Maker & Co");
}

TEST(SimConfig, AnAbsoluteMemoryFileStaysAsItIs) {
  EXPECT_EQ(Parse("memory=/var/kb.bin").memoryFile, "/var/kb.bin");
  EXPECT_EQ(Parse("memory=kb.bin", "").memoryFile, "kb.bin");
}

TEST(SimConfig, ErrorsNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"poll_fails=1\nnonsense\n", "line 2: expected name=value"},
      {"\n\nfail_usb=3\n", "line 3: unknown setting \"fail_usb\""},
      {"fail_set_feature=3,x",
       "line 1: fail_set_feature takes numbers from 1 up, separated by commas"},
      {"fail_get_feature=0", "line 1: fail_get_feature takes numbers from 1 up"},
      {"fail_driver_read=2,,4", "line 1: fail_driver_read takes numbers"},
      {"bad_checksum_package=64", "line 1: bad_checksum_package takes numbers from 0 to 63"},
      {"unplug_after_package=-1", "line 1: unplug_after_package takes a number from 0 to 63"},
      {"poll_fails=yes", "line 1: poll_fails takes a number from 0 to 1"},
      {"driver_status=3", "line 1: driver_status takes a number from 0 to 2"},
      {"short_report=0", "line 1: short_report takes a number from 1 to 8"},
      {"short_report=9", "line 1: short_report takes a number from 1 to 8"},
      {"driver_leftover=256", "line 1: driver_leftover takes a number from 0 to 255"},
      {"memory=", "line 1: memory takes a file name"},
      {"device=/dev/hidraw0 0d3d 0480", "line 1: device takes PATH VENDOR-ID PRODUCT-ID ROLE"},
      {"device=/dev/hidraw0 0d3g 0480 keyboard PX", "line 1: \"0d3g\" is not a USB identifier"},
      {"device=/dev/hidraw0 0d3d 10480 keyboard PX", "line 1: \"10480\" is not a USB identifier"},
      {"device=/dev/hidraw0 0d3d 0480 keybord PX", "line 1: unknown role \"keybord\""},
      {"keyboard=KB-B", "line 1: keyboard takes SERIAL MEMORY-FILE"},
      {"keyboard=KB-B b.bin extra", "line 1: keyboard takes SERIAL MEMORY-FILE"},
      {"keyboard=KB-B b.bin\nkeyboard=KB-B c.bin", "line 2: the keyboard KB-B is declared twice"},
      {"device=/dev/hidraw0 0d3d 0480 keyboard:KB-B PX\nkeyboard=KB-B b.bin",
       "line 1: no keyboard=KB-B line before this device"},
  };
  for (const Case& c : cases) {
    SimConfig config;
    std::string error;
    EXPECT_FALSE(ParseSimConfig(c.text, "/cfg", config, error)) << c.text;
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    // It lets the table hold shortened messages, such as the one for fail_get_feature, which
    // leaves out the rest of the sentence.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
  }
}

TEST(SimConfig, LoadsAFileWithItsFolderAndNamesItInErrors) {
  test::TempFolder folder;
  folder.Write("sim.conf", "memory=memory.bin\ndevice=/dev/x 1 2 keyboard PX0480U\n");
  SimConfig config;
  std::string error;
  ASSERT_TRUE(LoadSimConfig(folder / "sim.conf", config, error)) << error;
  // The settings name only memory.bin, so the folder must have come from the path given to
  // LoadSimConfig.
  EXPECT_EQ(config.memoryFile, folder / "memory.bin");
  ASSERT_EQ(config.devices.size(), 1u);

  folder.Write("bad.conf", "memory=memory.bin\nfail_set_feature=a\n");
  EXPECT_FALSE(LoadSimConfig(folder / "bad.conf", config, error));
  // An error in the content carries the path of the file in front of the line number, unlike one
  // from ParseSimConfig, which knows no file.
  EXPECT_EQ(error.rfind(folder / "bad.conf" + ": line 2: ", 0), 0u) << error;

  EXPECT_FALSE(LoadSimConfig(folder / "missing.conf", config, error));
  EXPECT_NE(error.find(folder / "missing.conf"), std::string::npos) << error;
}

}  // namespace
}  // namespace zeph::sim

namespace zeph::sim {
namespace {

TEST(SimConfig, FurtherKeyboardsHaveTheirSerialAndMemory) {
  const SimConfig config = Parse(
      "serial=KB-A\n"
      "keyboard=KB-B b.bin\n"
      "keyboard=KB-C /var/c.bin\n"
      "device=/dev/hidraw0 0d3d 0480 keyboard PX0480U\n"
      "device=/dev/hidraw1 0d3d 0480 keyboard:KB-C PX0480U\n"
      "device=/dev/hidraw2 0d3d 0480 keyboard:KB-B PX0480U\n"
      "device=/dev/hidraw3 0d3d 0480 keyboard:KB-A PX0480U\n");
  EXPECT_EQ(config.serial, "KB-A");
  ASSERT_EQ(config.moreKeyboards.size(), 2u);
  EXPECT_EQ(config.moreKeyboards[0].memoryFile, "/cfg/b.bin");
  EXPECT_EQ(config.moreKeyboards[1].memoryFile, "/var/c.bin");
  ASSERT_EQ(config.devices.size(), 4u);
  // Index 0 is the keyboard of the plain serial and memory lines; the others count from 1 in the
  // order of their keyboard lines, so KB-B is 1 and KB-C is 2. The devices name nothing, KB-C,
  // KB-B and KB-A in turn, which gives 0, 2, 1, 0. KB-A finds the first keyboard by its serial
  // line.
  const std::size_t keyboards[] = {0, 2, 1, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(config.devices[i].role, SimRole::Keyboard) << i;
    EXPECT_EQ(config.devices[i].keyboardIndex, keyboards[i]) << i;
  }
}

// Reading never waits on a FIFO nor runs on without end.
TEST(SimConfig, OnlyARegularFileOfAConfigurationsSizeIsRead) {
  test::TempFolder folder;
  // Opening a FIFO for reading normally blocks until a writer appears, and there is none here, so
  // a loader that opened it that way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((folder / "fifo.conf").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder.Path() / "zero.conf");
  // The first line takes 18 bytes, so the file is 18 bytes above the limit. Its content is a valid
  // line followed by a comment, which leaves the size as the only reason to refuse it.
  folder.Write("large.conf", "memory=memory.bin\n" + std::string(kMaxSimConfigBytes, '#'));
  const struct {
    const char* file;
    const char* message;
  } cases[] = {{"fifo.conf", ": Not a regular file"},
               {"zero.conf", ": Not a regular file"},
               {"large.conf", ": File too large"}};
  for (const auto& c : cases) {
    SimConfig config;
    std::string error;
    EXPECT_FALSE(LoadSimConfig(folder / c.file, config, error)) << c.file;
    EXPECT_EQ(error, folder / c.file + c.message);
  }
}

}  // namespace
}  // namespace zeph::sim
