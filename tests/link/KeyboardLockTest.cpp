#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "link/KeyboardLock.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempFolder.h"

namespace zeph {
namespace {

// Two holders in one process stand for two programs: each takes its own
// open of the lock file, and flock keeps those apart as it does processes.
TEST(KeyboardLock, OneHolderAtATimePerKeyboard) {
  test::TempFolder folder;
  KeyboardLock first(folder.Path().string());
  KeyboardLock second(folder.Path().string());
  ASSERT_EQ(first.Take("/dev/hidraw3"), LockOutcome::Locked);
  EXPECT_EQ(first.Take("/dev/hidraw3"), LockOutcome::Locked) << "held already";

  EXPECT_EQ(second.Take("/dev/hidraw3"), LockOutcome::Busy);
  EXPECT_EQ(second.Problem(), "The keyboard /dev/hidraw3 is in use by another program (process " +
                                  std::to_string(::getpid()) +
                                  "); try again when it has finished.");
  EXPECT_EQ(second.Take("/dev/hidraw4"), LockOutcome::Locked) << "another keyboard is free";
  EXPECT_EQ(second.Take(DriverLockName("/run/zeph/pkdev.sock")), LockOutcome::Locked);
  EXPECT_EQ(second.Held(), "driver:/run/zeph/pkdev.sock");

  // Taking another keyboard lets go of the first; so does Release.
  EXPECT_EQ(first.Take("/dev/hidraw4"), LockOutcome::Locked);
  EXPECT_EQ(second.Take("/dev/hidraw3"), LockOutcome::Locked);
  second.Release();
  EXPECT_EQ(KeyboardLock(folder.Path().string()).Take("/dev/hidraw3"), LockOutcome::Locked);

  KeyboardLock third(folder.Path().string());
  EXPECT_EQ(third.Take(DriverLockName("/s")), LockOutcome::Locked);
  EXPECT_EQ(KeyboardLock(folder.Path().string()).Take(DriverLockName("/s")), LockOutcome::Busy);
}

// A sysfs tree laid out as the kernel lays out /sys: hidraw nodes on HID
// devices, on the interfaces of USB devices or on none.
class FakeSysfs {
 public:
  FakeSysfs() {
    UsbDevice("devices/pci0000:00/0000:00:14.0/usb1", true);
    UsbDevice("devices/pci0000:00/0000:00:14.0/usb1/1-2", true);
    UsbDevice("devices/pci0000:00/0000:00:14.0/usb1/1-3", true);
    // Older systems mark a USB device only with its identifiers.
    UsbDevice("devices/pci0000:00/0000:00:14.0/usb1/1-3/1-3.1", false);
    Node("hidraw3", "devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/0003:0D3D:0480.0001");
    Node("hidraw4", "devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.1/0003:0D3D:0480.0002");
    Node("hidraw5", "devices/pci0000:00/0000:00:14.0/usb1/1-3/1-3.1/1-3.1:1.0/0003:0D3D:0480.0003");
    Node("hidraw6", "devices/virtual/misc/uhid/0005:0D3D:0480.0004");
    // Above the tree: a walk up from a node on no USB device stops before it.
    Mark(folder.Path(), {"busnum", "devnum", "idVendor"});
  }

  std::string Root() const { return folder / "sys"; }

 private:
  void Mark(const std::filesystem::path& at, std::initializer_list<const char*> files) {
    std::filesystem::create_directories(at);
    for (const char* file : files)
      std::ofstream(at / file) << "1\n";
  }
  void UsbDevice(const std::string& at, bool numbered) {
    if (numbered)
      Mark(folder.Path() / "sys" / at, {"busnum", "devnum", "idVendor"});
    else
      Mark(folder.Path() / "sys" / at, {"idVendor"});
  }
  void Node(const std::string& name, const std::string& hidDevice) {
    const std::filesystem::path sys = folder.Path() / "sys";
    const std::filesystem::path node = sys / hidDevice / "hidraw" / name;
    std::filesystem::create_directories(node);
    std::filesystem::create_directories(sys / "class/hidraw");
    std::filesystem::create_directory_symlink("../..", node / "device");
    std::filesystem::create_directory_symlink("../../" + hidDevice + "/hidraw/" + name,
                                              sys / "class/hidraw" / name);
  }

  test::TempFolder folder;
};

// The interfaces of one USB device share a name; other devices, even with
// the same serial number, have their own. Where sysfs does not tell, the
// identifiers and serial number the listing gives stand for the keyboard.
TEST(UsbLockName, TheInterfacesOfOneKeyboardShareOneName) {
  const FakeSysfs sysfs;
  const struct {
    HidDeviceEntry device;
    const char* name;
  } cases[] = {
      {{"/dev/hidraw3", 0x0D3D, 0x0480, "PX0480U", "A1"}, "usb-1-2"},
      {{"/dev/hidraw4", 0x0D3D, 0x0480, "PX0480U", ""}, "usb-1-2"},
      {{"/dev/hidraw5", 0x0D3D, 0x0480, "PX0480U", "A1"}, "usb-1-3.1"},
      {{"/dev/hidraw6", 0x0D3D, 0x0480, "PX0480U", "BT-7"}, "hid-0d3d-0480-BT-7"},
      {{"/dev/hidraw6", 0x0D3D, 0x0480, "PX0480U", ""}, "/dev/hidraw6"},
      {{"/dev/hidraw-sim0", 0x0D3D, 0x0480, "PX0480U", "KB-A"}, "hid-0d3d-0480-KB-A"},
      {{"/dev/hidraw-sim1", 0x0D3D, 0x0480, "PX0480U Second", "KB-A"}, "hid-0d3d-0480-KB-A"},
      {{"/dev/hidraw-sim1", 0x0D3D, 0x0481, "PX0480U", "KB-A"}, "hid-0d3d-0481-KB-A"},
      {{"/dev/hidraw-sim2", 0x0D3D, 0x0480, "PX0480U", ""}, "/dev/hidraw-sim2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device.path + " " + c.device.serial);
    EXPECT_EQ(UsbLockName(c.device, sysfs.Root()), c.name);
  }
  EXPECT_EQ(UsbLockName({"/dev/hidraw3", 0x0D3D, 0x0480, "", "A1"}, sysfs.Root() + "/missing"),
            "hid-0d3d-0480-A1")
      << "no sysfs at all";
}

// Two programs that chose two nodes of one keyboard: the second is refused,
// and its message names the node it chose.
TEST(KeyboardLock, TheInterfacesOfOneKeyboardShareItsLock) {
  test::TempFolder folder;
  KeyboardLock first(folder.Path().string());
  KeyboardLock second(folder.Path().string());
  const HidDeviceEntry one{"/dev/hidraw-sim0", 0x0D3D, 0x0480, "PX0480U", "KB-A"};
  const HidDeviceEntry other{"/dev/hidraw-sim1", 0x0D3D, 0x0480, "PX0480U", "KB-A"};
  ASSERT_EQ(first.Take(UsbLockName(one), one.path), LockOutcome::Locked);
  EXPECT_EQ(second.Take(UsbLockName(other), other.path), LockOutcome::Busy);
  EXPECT_EQ(second.Problem(),
            "The keyboard /dev/hidraw-sim1 is in use by another program (process " +
                std::to_string(::getpid()) + "); try again when it has finished.");
  first.Release();
  EXPECT_EQ(second.Take(UsbLockName(other), other.path), LockOutcome::Locked);
}

TEST(KeyboardLock, NamesNeverMeetInTheLockFolder) {
  EXPECT_EQ(KeyboardLockFile("/run/lock", "/dev/hidraw3"), "/run/lock/zeph-%2Fdev%2Fhidraw3.lock");
  EXPECT_NE(KeyboardLockFile("/l", "/dev/a_b"), KeyboardLockFile("/l", "/dev/a/b"));
  EXPECT_NE(KeyboardLockFile("/l", "a%2Fb"), KeyboardLockFile("/l", "a/b"));
  EXPECT_EQ(KeyboardLockFile("/run/lock", "usb-1-2.3"), "/run/lock/zeph-usb-1-2.3.lock");
}

TEST(KeyboardLock, AFolderThatCannotHoldTheLockIsAFailureThatSaysSo) {
  test::TempFolder folder;
  KeyboardLock lock((folder.Path() / "missing").string());
  EXPECT_EQ(lock.Take("/dev/hidraw3"), LockOutcome::Failed);
  EXPECT_NE(lock.Problem().find("cannot be made: No such file or directory (LockFolder in "
                                "link.conf)"),
            std::string::npos)
      << lock.Problem();
  EXPECT_TRUE(lock.Held().empty());
  EXPECT_EQ(KeyboardLock("").Take("/dev/hidraw3"), LockOutcome::Locked) << "no folder, no lock";
}

TEST(KeyboardLock, TheHolderIsNamedOnlyWhileItHoldsTheLock) {
  test::TempFolder folder;
  KeyboardLock lock(folder.Path().string());
  ASSERT_EQ(lock.Take("/dev/hidraw3"), LockOutcome::Locked);
  const std::string file = KeyboardLockFile(folder.Path().string(), "/dev/hidraw3");
  EXPECT_EQ(folder.Read(std::filesystem::path(file).filename()), std::to_string(::getpid()) + "\n");
  lock.Release();
  EXPECT_EQ(folder.Read(std::filesystem::path(file).filename()), "");
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0666));
}

// A shared lock folder such as /run/lock is open to every user's files: what
// another user laid there under a lock file's name is never written through,
// and a folder where anyone may swap files is no place for a lock.
TEST(KeyboardLock, WhatAnotherUserPlantedInTheLockFolderIsNeverWritten) {
  if (!test::RunningAsRoot())
    GTEST_SKIP() << "planting as another user needs root";
  test::TempFolder folder;
  const std::filesystem::path locks = folder.Path() / "locks";
  std::filesystem::create_directory(locks);
  ASSERT_EQ(::chmod(locks.c_str(), 01777), 0);
  folder.Write("victim", "root's own");
  ASSERT_EQ(::chmod((folder / "victim").c_str(), 0600), 0);
  const auto file = [&](const char* keyboard) {
    return std::filesystem::path(KeyboardLockFile(locks.string(), keyboard));
  };
  const auto plantedBy = [](const std::filesystem::path& entry) {
    ASSERT_EQ(::lchown(entry.c_str(), test::kNobody, test::kNobody), 0);
  };
  std::filesystem::create_symlink(folder / "victim", file("link"));
  plantedBy(file("link"));
  ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0666), 0);
  plantedBy(file("fifo"));
  std::filesystem::create_hard_link(folder / "victim", file("hardlink"));
  {
    std::ofstream planted(file("foreign"));
    planted << "4711\n";
  }
  ASSERT_EQ(::chmod(file("foreign").c_str(), 0644), 0);
  plantedBy(file("foreign"));

  struct Case {
    const char* keyboard;
    LockOutcome outcome;
  };
  const Case cases[] = {
      {"link", LockOutcome::Failed},
      {"fifo", LockOutcome::Failed},
      {"hardlink", LockOutcome::Failed},
      {"foreign", LockOutcome::Locked},  // locked and read, never written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyboard);
    KeyboardLock lock(locks.string());
    EXPECT_EQ(lock.Take(c.keyboard), c.outcome) << lock.Problem();
    if (c.outcome == LockOutcome::Failed)
      EXPECT_NE(lock.Problem().find("not a plain file"), std::string::npos) << lock.Problem();
    else
      EXPECT_EQ(KeyboardLock(locks.string()).Take(c.keyboard), LockOutcome::Busy);
  }
  EXPECT_EQ(folder.Read("victim"), "root's own");
  struct stat victim {};
  ASSERT_EQ(::stat((folder / "victim").c_str(), &victim), 0);
  EXPECT_EQ(victim.st_mode & 07777, 0600u);
  EXPECT_EQ(victim.st_uid, 0u);
  struct stat foreign {};
  ASSERT_EQ(::stat(file("foreign").c_str(), &foreign), 0);
  EXPECT_EQ(foreign.st_mode & 07777, 0644u);
  EXPECT_EQ(folder.Read("locks/" + file("foreign").filename().string()), "4711\n");

  ASSERT_EQ(::chmod(locks.c_str(), 0777), 0);
  KeyboardLock unsticky(locks.string());
  EXPECT_EQ(unsticky.Take("fresh"), LockOutcome::Failed);
  EXPECT_NE(unsticky.Problem().find("not sticky"), std::string::npos) << unsticky.Problem();
  EXPECT_FALSE(std::filesystem::exists(file("fresh")));
}

}  // namespace
}  // namespace zeph
