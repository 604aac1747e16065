/*
 * Follows simulated keyboards from the settings file to their memory and back to the memory files.
 * SimSetup builds the keyboards through Load or Create, the tests write packages into them as USB
 * reports, and SaveChanges then writes the files. A file is written only for a keyboard that has
 * stored a package since loading, so the tests look for files that must not exist as well as for
 * those that must. Devices made from one setup share its keyboards, so a write through one path
 * can be read through another.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "sim/SimSetup.h"
#include "tests/sim/UsbExchange.h"
#include "tests/support/TempFolder.h"

namespace zeph::sim {
namespace {

std::string Bytes(std::size_t count, char value) {
  return std::string(count, value);
}

TEST(SimSetup, LoadsTheMemoryFileOrStartsFromZero) {
  test::TempFolder folder;
  folder.Write("sim.conf", "memory=memory.bin\n");
  std::string error;

  // The settings name memory.bin, which does not exist yet. That is no error: the keyboard starts
  // with 2048 zero bytes.
  auto fresh = SimSetup::Load(folder / "sim.conf", error);
  ASSERT_NE(fresh, nullptr) << error;
  EXPECT_EQ(fresh->Keyboard().Memory(), ImageBytes{});

  folder.Write("memory.bin", Bytes(2048, '\x5A'));
  auto loaded = SimSetup::Load(folder / "sim.conf", error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->Keyboard().Memory()[2047], 0x5A);

  // A short file is reported with its size, one that is too long only as "more", whether it has
  // one byte too many or a megabyte. An empty file is an error, unlike a missing one.
  const struct {
    std::size_t size;
    const char* told;
  } wrongSizes[] = {{0, "0"}, {2047, "2047"}, {2049, "more"}, {1 << 20, "more"}};
  for (const auto& c : wrongSizes) {
    folder.Write("memory.bin", Bytes(c.size, '\x01'));
    EXPECT_EQ(SimSetup::Load(folder / "sim.conf", error), nullptr) << c.size;
    EXPECT_NE(error.find(std::string("memory.bin: a keyboard memory file holds 2048 bytes, this "
                                     "one ") +
                         c.told),
              std::string::npos)
        << error;
  }
  // A FIFO is not waited on, an endless device not read.
  std::filesystem::remove(folder.Path() / "memory.bin");
  // The regular file had to be removed first, because mkfifo fails when the name exists; the same
  // holds for the symbolic link below.
  ASSERT_EQ(::mkfifo((folder / "memory.bin").c_str(), 0600), 0);
  EXPECT_EQ(SimSetup::Load(folder / "sim.conf", error), nullptr);
  EXPECT_EQ(error, folder / "memory.bin: Not a regular file");
  std::filesystem::remove(folder.Path() / "memory.bin");
  std::filesystem::create_symlink("/dev/zero", folder.Path() / "memory.bin");
  EXPECT_EQ(SimSetup::Load(folder / "sim.conf", error), nullptr);
  EXPECT_EQ(error, folder / "memory.bin: Not a regular file");
}

TEST(SimSetup, WritesTheMemoryFileOnlyAfterStoredPackages) {
  test::TempFolder folder;
  // Makes the second SetFeature call fail. The command report is call 1 and the first data report
  // call 2, so the first write below stops before its package is complete.
  folder.Write("sim.conf", "memory=memory.bin\nfail_set_feature=2\n");
  std::string error;
  auto setup = SimSetup::Load(folder / "sim.conf", error);
  ASSERT_NE(setup, nullptr) << error;

  // Having nothing to write counts as success.
  ASSERT_TRUE(setup->SaveChanges(error)) << error;
  EXPECT_FALSE(std::filesystem::exists(folder / "memory.bin")) << "nothing was stored yet";

  std::uint8_t package[kPackageSize];
  std::fill_n(package, kPackageSize, 0x33);
  EXPECT_FALSE(test::WriteOverUsb(setup->Keyboard(), 3, package));  // the fault from the file
  ASSERT_TRUE(setup->SaveChanges(error));
  EXPECT_FALSE(std::filesystem::exists(folder / "memory.bin"));

  // The same write now works, because its calls carry on the count from 3 and the fault has
  // passed.
  ASSERT_TRUE(test::WriteOverUsb(setup->Keyboard(), 3, package));
  ASSERT_TRUE(setup->SaveChanges(error)) << error;
  const std::string saved = folder.Read("memory.bin");
  ASSERT_EQ(saved.size(), 2048u);
  // Package 3 starts at byte 3 * 32 = 96, and the bytes before it keep their initial zeros.
  EXPECT_EQ(saved.substr(96, 32), Bytes(32, '\x33'));
  EXPECT_EQ(saved.substr(0, 96), Bytes(96, '\0'));
}

TEST(SimSetup, ReportsAMemoryFileThatCannotBeWritten) {
  test::TempFolder folder;
  // Loading accepts this path, since a missing memory file just means zeros. The missing folder
  // matters only when SaveChanges tries to create the file, and it does that only after the write
  // below.
  folder.Write("sim.conf", "memory=no/such/folder/memory.bin\n");
  std::string error;
  auto setup = SimSetup::Load(folder / "sim.conf", error);
  ASSERT_NE(setup, nullptr) << error;
  const std::uint8_t package[kPackageSize] = {1};
  ASSERT_TRUE(test::WriteOverUsb(setup->Keyboard(), 0, package));
  EXPECT_FALSE(setup->SaveChanges(error));
  EXPECT_NE(error.find("memory.bin"), std::string::npos) << error;
}

TEST(SimSetup, EveryKeyboardDeviceIsTheOneKeyboard) {
  SimConfig config;
  std::string error;
  ASSERT_TRUE(
      ParseSimConfig("device=/dev/a 0d3d 0480 keyboard PX0480U\n"
                     "device=/dev/b 0d3d 0480 keyboard PX0480U\n",
                     "", config, error));
  auto setup = SimSetup::Create(config, error);
  ASSERT_NE(setup, nullptr) << error;
  SimHidBackend backend(setup->Devices());
  HidOpenError openError;
  auto first = backend.Open("/dev/a", openError);
  auto second = backend.Open("/dev/b", openError);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  const std::uint8_t package[kPackageSize] = {0x44};
  const HidReport command = CommandReport(kWritePackageCommand, 1);
  ASSERT_TRUE(first->SendFeatureReport(command.data(), command.size()));
  for (const HidReport& report : EncodeWriteReports(package))
    ASSERT_TRUE(first->SendFeatureReport(report.data(), report.size()));
  // Package 1 starts at byte 32. The write went through the first handle, and the read below goes
  // through the second, so the value can arrive only if both devices use the same keyboard.
  EXPECT_EQ(setup->Keyboard().Memory()[32], 0x44);

  const HidReport read = CommandReport(kReadPackageCommand, 1);
  ASSERT_TRUE(second->SendFeatureReport(read.data(), read.size()));
  DataReports reports{};
  for (HidReport& report : reports)
    ASSERT_EQ(second->GetFeatureReport(report.data(), report.size()), 9);
  // DecodeReadReports is given one byte more than a package holds; the package itself is the first
  // 32 bytes.
  std::uint8_t values[kPackageSize + 1];
  ASSERT_TRUE(DecodeReadReports(reports, values));
  EXPECT_EQ(values[0], 0x44);
}

}  // namespace
}  // namespace zeph::sim

namespace zeph::sim {
namespace {

// Each keyboard keeps its own memory and file: a write to one shows in its
// file only, and the devices carry their keyboard's serial number.
TEST(SimSetup, EachKeyboardHasItsOwnMemoryFile) {
  test::TempFolder folder;
  folder.Write("sim.conf",
               "memory=a.bin\nserial=KB-A\nkeyboard=KB-B b.bin\n"
               "device=/dev/a 0d3d 0480 keyboard PX0480U\n"
               "device=/dev/b 0d3d 0480 keyboard:KB-B PX0480U\n"
               "device=/dev/c 0d3d 0480 denied PX0480U\n");
  folder.Write("b.bin", std::string(2048, '\x22'));
  std::string error;
  auto setup = SimSetup::Load(folder / "sim.conf", error);
  ASSERT_NE(setup, nullptr) << error;
  ASSERT_EQ(setup->KeyboardCount(), 2u);
  // Keyboard 0 belongs to the memory line, and keyboard 1 is the first keyboard line, KB-B. There
  // is no a.bin, so keyboard 0 starts with zeros.
  EXPECT_EQ(setup->KeyboardAt(1).Memory()[0], 0x22);
  EXPECT_EQ(setup->KeyboardAt(0).Memory()[0], 0x00);

  const std::vector<SimDevice> devices = setup->Devices();
  EXPECT_EQ(devices[0].serial, "KB-A");
  EXPECT_EQ(devices[1].serial, "KB-B");
  // A denied device has no keyboard behind it and therefore no serial number to carry.
  EXPECT_EQ(devices[2].serial, "");
  // Compares addresses: the device must hold the setup's own keyboard, as writes to a copy would
  // never reach the file.
  EXPECT_EQ(devices[1].keyboard.get(), &setup->KeyboardAt(1));

  std::uint8_t package[kPackageSize];
  std::fill_n(package, kPackageSize, 0x55);
  ASSERT_TRUE(test::WriteOverUsb(setup->KeyboardAt(1), 0, package));
  ASSERT_TRUE(setup->SaveChanges(error)) << error;
  // Package 0 covers bytes 0 to 31, so byte 32 must still be the 0x22 from the loaded file.
  EXPECT_EQ(folder.Read("b.bin").substr(0, 33), Bytes(32, '\x55') + '\x22');
  EXPECT_FALSE(std::filesystem::exists(folder / "a.bin"));
}

}  // namespace
}  // namespace zeph::sim
