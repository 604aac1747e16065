/*
 * Checks that a tpush session takes the lock of the keyboard it is about to write and refuses one
 * that is already held. A second KeyboardLock on the same lock folder plays the other program; the
 * session must then end with kTpushBusy and one message before it has touched the keyboard. The
 * last test turns the roles round and has the second lock tried during and after the write.
 */
#include <gtest/gtest.h>

#include "link/KeyboardLock.h"
#include "tests/utility/TpushFixture.h"

namespace zeph {
namespace {

using TpushLock = test::TpushFixture;

// Another program writing the same keyboard: tpush must not mix its packages
// with that program's, and says why it does not write.
TEST_F(TpushLock, AKeyboardInUseByAnotherProgramIsNotWritten) {
  WriteInputs();
  AddUsbKeyboard();
  driverKeyboard->Faults().driverStatus = kNoKeyboardAnswering;
  KeyboardLock other(settings.lockFolder);
  ASSERT_EQ(other.Take("/dev/hidraw-sim0"), LockOutcome::Locked);

  EXPECT_FALSE(Session().Start());
  EXPECT_EQ(Session().ExitCode(), kTpushBusy);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("The keyboard /dev/hidraw-sim0 is in use by another program"),
            std::string::npos)
      << shown[0].text;
  EXPECT_EQ(usbKeyboard->SetFeatureCalls(), 0) << "not even the lookup's read";
}

TEST_F(TpushLock, ThePortDriversKeyboardInUseIsNotWrittenEither) {
  WriteInputs();
  KeyboardLock other(settings.lockFolder);
  // No USB keyboard is added, so the session turns to the port driver, whose lock is named after
  // its socket.
  ASSERT_EQ(other.Take(DriverLockName(settings.driverSocket)), LockOutcome::Locked);
  EXPECT_FALSE(Session().Start());
  EXPECT_EQ(Session().ExitCode(), kTpushBusy);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("behind the port driver at " + settings.driverSocket +
                               " is in use by another program"),
            std::string::npos)
      << shown[0].text;
  EXPECT_EQ(driverKeyboard->StatusCalls(), 0);
}

TEST_F(TpushLock, TheKeyboardIsHeldDuringTheWriteAndFreeAfterIt) {
  WriteInputs();
  AddUsbKeyboard();
  ASSERT_TRUE(Session().Start());
  KeyboardLock other(settings.lockFolder);
  EXPECT_EQ(other.Take("/dev/hidraw-sim0"), LockOutcome::Busy);
  RunToEnd();
  EXPECT_EQ(Session().ExitCode(), kTpushWritten);
  EXPECT_EQ(other.Take("/dev/hidraw-sim0"), LockOutcome::Locked);
}

}  // namespace
}  // namespace zeph
