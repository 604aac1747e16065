/*
 * Tests the driver link against a simulated port that can fail a call, answer without bytes or
 * fill the buffer. Reply chooses the answer, an operation is run, and the test looks at its
 * result, at LastResult and at the buffers the connector recorded. The fixture opens the driver
 * before each test; the DriverOpen tests make their own link, because they are about opening and
 * about calls with no connection.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "link/CKBIO.h"
#include "tests/link/SimPortDriver.h"
#include "tests/support/TestOsVersions.h"

namespace zeph {
namespace {

enum class Answer { CallFails, NoBytes, FullBuffer };
enum class Operation { Read, Write, Status };

class DriverLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // Where the driver answers nothing its buffer still holds bytes, which must not be taken.
    port.keyboard.Faults().driverLeftover = 0xA5;
    // The tests of this fixture rely on an open connection; a failure here keeps the test body
    // from running.
    ASSERT_TRUE(driver.OpenDriver());
  }

  // Calls fail when the driver is gone, and bring no bytes when no keyboard answers it.
  void Reply(Answer answer) {
    // Status 2 makes the call itself fail, 1 lets it succeed without bytes, and 0 gives a full
    // buffer.
    port.SetStatus(answer == Answer::CallFails ? 2 : answer == Answer::NoBytes ? 1 : 0);
  }
  // Leaves a last result different from `unlike`, so each operation must set its own.
  void PrimeLastResult(int unlike) {
    // A read that works leaves 1, which differs from kDriverUnreachable; for other values a failed
    // status query leaves kDriverUnreachable. This changes the answer in force, so Reply has to be
    // called again afterwards.
    if (unlike == kDriverUnreachable) {
      Reply(Answer::FullBuffer);
      driver.ReadBlock(0, scratch.data());
    } else {
      Reply(Answer::CallFails);
      driver.QueryStatus();
    }
    ASSERT_NE(driver.LastResult(), unlike);
  }
  // Needs at least one recorded call, as back() of an empty list is undefined.
  const DriverBuffer& LastInput() const { return calls.inputs.back(); }

  // Declared before the driver, which uses its connector: members are built in this order and
  // destroyed in reverse, so the port outlives the driver.
  test::SimPortDriver port;
  test::DriverCalls& calls = port.connector.calls;
  CKBIO driver{port.connector, &test::NtVersion};
  // Room for a read and bytes for a write where the package itself does not matter.
  std::array<std::uint8_t, kDriverPackageSize> scratch{};
};

// A package operation gives false and 0 for a failed call and for a missing answer alike; only the
// status query tells the two apart.
TEST_F(DriverLink, ResultsOfEachAnswer) {
  struct Case {
    Operation operation;
    Answer answer;
    int result;  // true/false as 1/0 for the package operations
    int lastResult;
  };
  const Case cases[] = {
      {Operation::Read, Answer::CallFails, 0, 0},
      {Operation::Read, Answer::NoBytes, 0, 0},
      {Operation::Read, Answer::FullBuffer, 1, 1},
      {Operation::Write, Answer::CallFails, 0, 0},
      {Operation::Write, Answer::NoBytes, 0, 0},
      {Operation::Write, Answer::FullBuffer, 1, 1},
      {Operation::Status, Answer::CallFails, kDriverUnreachable, kDriverUnreachable},
      {Operation::Status, Answer::NoBytes, kNoKeyboardAnswering, kNoKeyboardAnswering},
      {Operation::Status, Answer::FullBuffer, kKeyboardPresent, kKeyboardPresent},
  };
  for (const Case& c : cases) {
    // Primed first, so an operation that did not set the last result would be caught by the old
    // value.
    PrimeLastResult(c.lastResult);
    Reply(c.answer);
    int result = -1;
    switch (c.operation) {
      case Operation::Read:
        result = driver.ReadBlock(7, scratch.data()) ? 1 : 0;
        break;
      case Operation::Write:
        result = driver.WriteBlock(7, scratch.data()) ? 1 : 0;
        break;
      case Operation::Status:
        result = driver.QueryStatus();
        break;
    }
    EXPECT_EQ(result, c.result) << int(c.operation) << "/" << int(c.answer);
    EXPECT_EQ(driver.LastResult(), c.lastResult) << int(c.operation) << "/" << int(c.answer);
  }
}

TEST_F(DriverLink, InputBufferOfEachCommand) {
  std::array<std::uint8_t, kDriverPackageSize> package{};
  // Differing nonzero bytes, so a shifted or missing package would show.
  for (std::size_t i = 0; i < package.size(); ++i)
    package[i] = static_cast<std::uint8_t>(0xA0 + i);

  // The package comes first, the package number is at byte 32 and the command at byte 33. The rest
  // is expected to be zero, so a read after a write must not send the old package along.
  auto expectInput = [&](bool withPackage, std::uint8_t number, std::uint8_t command) {
    DriverBuffer expected{};
    if (withPackage)
      std::copy(package.begin(), package.end(), expected.begin());
    expected[32] = number;
    expected[33] = command;
    EXPECT_EQ(LastInput(), expected) << int(command);
    EXPECT_EQ(calls.controlCodes.back(), 0x100u);
  };
  driver.WriteBlock(63, package.data());
  expectInput(true, 63, 3);
  driver.ReadBlock(5, scratch.data());
  expectInput(false, 5, 1);
  driver.QueryStatus();
  expectInput(false, 0, 2);
  driver.EndWrite();
  expectInput(false, 0, 4);
}

TEST_F(DriverLink, ReadTakesThePackageOnlyWhenItMoved) {
  // Package 1 starts one package size into the keyboard's memory.
  const auto stored = port.keyboard.Memory().begin() + kPackageSize;
  for (int i = 0; i < kPackageSize; ++i)
    stored[i] = static_cast<std::uint8_t>(i + 1);
  Reply(Answer::NoBytes);
  std::array<std::uint8_t, kDriverPackageSize> package{};
  EXPECT_FALSE(driver.ReadBlock(1, package.data()));
  // The caller's array must stay zero although the driver's buffer holds the leftover bytes set in
  // SetUp.
  EXPECT_EQ(package, (std::array<std::uint8_t, kDriverPackageSize>{}));
  Reply(Answer::FullBuffer);
  EXPECT_TRUE(driver.ReadBlock(1, package.data()));
  EXPECT_TRUE(std::equal(package.begin(), package.end(), stored));
}

TEST_F(DriverLink, StatusBytesComeOnlyFromAPresentKeyboard) {
  Reply(Answer::FullBuffer);
  EXPECT_EQ(driver.QueryStatus(), kKeyboardPresent);
  EXPECT_EQ(driver.StatusBytes(), sim::kSimStatusBytes);
  Reply(Answer::NoBytes);
  EXPECT_EQ(driver.QueryStatus(), kNoKeyboardAnswering);
  // With no keyboard answering, the bytes of the last good query stay and the leftover in the
  // buffer is not taken over.
  EXPECT_EQ(driver.StatusBytes(), sim::kSimStatusBytes);
}

// EndWrite tells only whether the call went through: with no bytes coming back it is still true.
// The 1 left by WriteBlock stays in both cases.
TEST_F(DriverLink, EndWriteReportsTheCallAndLeavesTheLastResult) {
  Reply(Answer::FullBuffer);
  ASSERT_TRUE(driver.WriteBlock(0, scratch.data()));
  Reply(Answer::CallFails);
  EXPECT_FALSE(driver.EndWrite());
  EXPECT_EQ(driver.LastResult(), 1);
  Reply(Answer::NoBytes);
  EXPECT_TRUE(driver.EndWrite());
  EXPECT_EQ(driver.LastResult(), 1);
}

TEST_F(DriverLink, EveryOpenReplacesTheConnection) {
  ASSERT_TRUE(driver.OpenDriver());
  // One open from SetUp and one from this test.
  EXPECT_EQ(port.simulated.Opens(), 2);
  EXPECT_EQ(calls.openChannels, 1);
  EXPECT_EQ(calls.maxOpenChannels, 1);  // the old one was let go first

  Reply(Answer::CallFails);
  // OpenDriver gives true even though no channel came of it; the missing connection shows only at
  // the next call, as kDriverUnreachable.
  ASSERT_TRUE(driver.OpenDriver());
  EXPECT_EQ(calls.openChannels, 0);
  EXPECT_EQ(driver.QueryStatus(), kDriverUnreachable);
}

// On Windows 9x opening succeeds without an open reaching the port. When the version query fails,
// opening fails too and the platform stays 0.
TEST(DriverOpen, WhatEachPlatformOpens) {
  struct Case {
    OsVersionQuery query;
    bool opened;
    int platformId;
    int opens;
  };
  const Case cases[] = {
      {&test::NtVersion, true, kPlatformNt, 1},
      {&test::Win9xVersion, true, kPlatformWin9x, 0},
      {&test::FailedVersion, false, 0, 0},
  };
  for (const Case& c : cases) {
    test::SimPortDriver port;
    CKBIO driver(port.connector, c.query);
    EXPECT_EQ(driver.OpenDriver(), c.opened);
    EXPECT_EQ(driver.PlatformId(), c.platformId);
    EXPECT_EQ(driver.IsNt(), c.platformId == kPlatformNt);
    EXPECT_EQ(port.simulated.Opens(), c.opens);
  }
}

TEST(DriverOpen, WithoutAConnectionEveryCallFailsWithoutReachingTheDriver) {
  std::array<std::uint8_t, kDriverPackageSize> scratch{};
  test::SimPortDriver port;
  CKBIO driver(port.connector, &test::NtVersion);
  // OpenDriver has not been called yet, so these calls have no connection to use.
  EXPECT_EQ(driver.QueryStatus(), kDriverUnreachable);
  EXPECT_EQ(driver.LastResult(), kDriverUnreachable);
  EXPECT_FALSE(driver.ReadBlock(0, scratch.data()));
  EXPECT_FALSE(driver.WriteBlock(0, scratch.data()));
  EXPECT_EQ(driver.LastResult(), 0);
  EXPECT_FALSE(driver.EndWrite());

  // From here the open itself is tried and brings no channel, which must behave like no open at
  // all.
  port.SetStatus(2);
  ASSERT_TRUE(driver.OpenDriver());
  EXPECT_EQ(driver.QueryStatus(), kDriverUnreachable);
  // Covers both halves of the test: no input buffer was handed over before or after the open.
  EXPECT_TRUE(port.connector.calls.inputs.empty());
}

}  // namespace
}  // namespace zeph
