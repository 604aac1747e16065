#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "link/KeyboardLock.h"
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

TEST(KeyboardLock, NamesNeverMeetInTheLockFolder) {
  EXPECT_EQ(KeyboardLockFile("/run/lock", "/dev/hidraw3"), "/run/lock/zeph-%2Fdev%2Fhidraw3.lock");
  EXPECT_NE(KeyboardLockFile("/l", "/dev/a_b"), KeyboardLockFile("/l", "/dev/a/b"));
  EXPECT_NE(KeyboardLockFile("/l", "a%2Fb"), KeyboardLockFile("/l", "a/b"));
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

}  // namespace
}  // namespace zeph
