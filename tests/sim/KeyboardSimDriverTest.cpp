/*
 * Drives the simulated keyboard through its driver control call and checks the success flag, the
 * byte count, the memory and the call counters. Call builds the input buffer and gathers the three
 * results in an Answer. Success and count are separate results: a call can succeed and still
 * return no bytes, which is how a keyboard that does not answer shows itself. Faults are passed to
 * the constructor or changed through Faults() between calls.
 */
#include <gtest/gtest.h>

#include "sim/KeyboardSim.h"

namespace zeph::sim {
namespace {

struct Answer {
  bool success = false;
  std::uint32_t count = 0;
  DriverBuffer output{};
};

// The input is zero except for the package number, the command and, for a write, 32 bytes of fill;
// other commands ignore fill.
Answer Call(KeyboardSim& keyboard, std::uint8_t command, int package = 0, std::uint8_t fill = 0,
            std::uint32_t controlCode = kDriverControlCode) {
  DriverBuffer input{};
  if (command == kDriverWritePackage)
    std::fill_n(input.begin(), kPackageSize, fill);
  input[kDriverPackageNumberOffset] = static_cast<std::uint8_t>(package);
  input[kDriverCommandOffset] = command;
  Answer answer;
  // A byte the call leaves alone stays 0xEE, so finding 0x00 or 0x3C there later proves that the
  // simulator wrote it.
  answer.output.fill(0xEE);  // whatever the caller's buffer held before
  answer.success = keyboard.DriverControl(controlCode, input, answer.output, answer.count);
  return answer;
}

TEST(KeyboardSimDriver, AnswersEachCommandAsTheCallerRelies) {
  struct Case {
    const char* what;
    // With 1 the calls succeed but carry no bytes; with 2 they fail outright.
    int driverStatus;
    std::uint8_t command;
    int package;
    bool success;
    bool someBytes;
  };
  const Case cases[] = {
      {"read", 0, kDriverReadPackage, 12, true, true},
      {"write", 0, kDriverWritePackage, 12, true, true},
      {"status", 0, kDriverStatus, 0, true, true},
      {"end of write", 0, kDriverEndWrite, 0, true, false},
      {"read past package 63", 0, kDriverReadPackage, 64, false, false},
      {"write past package 63", 0, kDriverWritePackage, 200, false, false},
      {"unknown command", 0, 9, 0, false, false},
      {"read, no keyboard answering", 1, kDriverReadPackage, 12, true, false},
      {"write, no keyboard answering", 1, kDriverWritePackage, 12, true, false},
      {"status, no keyboard answering", 1, kDriverStatus, 0, true, false},
      {"read, driver unreachable", 2, kDriverReadPackage, 12, false, false},
      {"status, driver unreachable", 2, kDriverStatus, 0, false, false},
  };
  for (const Case& c : cases) {
    KeyboardSim keyboard;
    keyboard.Faults().driverStatus = c.driverStatus;
    const Answer answer = Call(keyboard, c.command, c.package, 0x5A);
    EXPECT_EQ(answer.success, c.success) << c.what;
    EXPECT_EQ(answer.count != 0, c.someBytes) << c.what;
    // Package 12 is the target of the writes that are in range. The refused write to package 200
    // must leave it alone too, so the expected value depends on the count as well as the command.
    const bool stored = keyboard.Memory()[12 * kPackageSize] == 0x5A;
    EXPECT_EQ(stored, c.command == kDriverWritePackage && c.someBytes) << c.what;
  }
}

TEST(KeyboardSimDriver, MovesPackagesThroughMemory) {
  KeyboardSim keyboard;
  ASSERT_TRUE(Call(keyboard, kDriverWritePackage, 63, 0x77).success);
  // 63 * 32 + 31 = 2047 is the last byte of the memory. The next check looks at the last byte of
  // the package before it, which must be untouched.
  EXPECT_EQ(keyboard.Memory()[63 * kPackageSize + 31], 0x77);
  EXPECT_EQ(keyboard.Memory()[62 * kPackageSize + 31], 0x00);
  // Setting the memory directly tests the read without relying on a write, and does not count as a
  // package written.
  keyboard.Memory()[5 * kPackageSize + 4] = 0x42;

  const Answer read = Call(keyboard, kDriverReadPackage, 5);
  ASSERT_TRUE(read.success);
  EXPECT_EQ(read.count, 32u);
  EXPECT_EQ(read.output[4], 0x42);
  EXPECT_EQ(read.output[32], 0x00) << "the rest of the output is cleared";
  EXPECT_EQ(keyboard.PackagesWritten(), 1);
  EXPECT_EQ(keyboard.PackagesRead(), 1);

  const Answer status = Call(keyboard, kDriverStatus);
  EXPECT_EQ(status.count, 6u);
  Call(keyboard, kDriverEndWrite);
  Call(keyboard, kDriverEndWrite);
  EXPECT_EQ(keyboard.StatusCalls(), 1);
  EXPECT_EQ(keyboard.EndWriteCalls(), 2);
}

TEST(KeyboardSimDriver, LeavesItsLeftoverWhereItAnswersNothing) {
  SimFaults faults;
  faults.driverLeftover = 0x3C;
  KeyboardSim keyboard(faults);
  keyboard.Memory()[2 * kPackageSize] = 0x42;
  const Answer read = Call(keyboard, kDriverReadPackage, 2);
  EXPECT_EQ(read.output[0], 0x42);
  EXPECT_EQ(read.output[32], 0x3C) << "past the package";

  // Faults() reaches the live settings, so the change applies from the next call on. Now even the
  // place of the package holds the leftover, and only the count of 0 tells the caller that nothing
  // arrived.
  keyboard.Faults().driverStatus = 1;
  for (std::uint8_t command : {kDriverReadPackage, kDriverStatus}) {
    const Answer empty = Call(keyboard, command, 2);
    EXPECT_EQ(empty.count, 0u);
    DriverBuffer leftover{};
    leftover.fill(0x3C);
    EXPECT_EQ(empty.output, leftover) << int(command);
  }
}

TEST(KeyboardSimDriver, RefusesAnyOtherControlCode) {
  KeyboardSim keyboard;
  EXPECT_FALSE(Call(keyboard, kDriverStatus, 0, 0, 0x101).success);
  EXPECT_FALSE(Call(keyboard, kDriverWritePackage, 1, 0x11, 0).success);
  EXPECT_EQ(keyboard.PackagesWritten(), 0);
}

TEST(KeyboardSimDriver, FailsTheListedReadAndWriteCalls) {
  SimFaults faults;
  // Call numbers start at 1, and a failed call uses up its number: of three writes the first and
  // third fail, and the second goes through.
  faults.failDriverRead = {2};
  faults.failDriverWrite = {1, 3};
  KeyboardSim keyboard(faults);
  // Calls are counted per kind: the status between them counts for neither.
  EXPECT_TRUE(Call(keyboard, kDriverReadPackage, 0).success);
  EXPECT_TRUE(Call(keyboard, kDriverStatus).success);
  EXPECT_FALSE(Call(keyboard, kDriverReadPackage, 0).success);
  EXPECT_TRUE(Call(keyboard, kDriverReadPackage, 0).success);

  EXPECT_FALSE(Call(keyboard, kDriverWritePackage, 0, 1).success);
  EXPECT_TRUE(Call(keyboard, kDriverWritePackage, 0, 2).success);
  EXPECT_FALSE(Call(keyboard, kDriverWritePackage, 0, 3).success);
  // The failed third write leaves the value of the second in place.
  EXPECT_EQ(keyboard.Memory()[0], 2);
  EXPECT_EQ(keyboard.PackagesWritten(), 1);
}

TEST(KeyboardSimDriver, UnplugsAfterTheNamedPackageMoved) {
  SimFaults faults;
  faults.unplugAfterPackage = 7;
  KeyboardSim keyboard(faults);
  EXPECT_TRUE(Call(keyboard, kDriverWritePackage, 6).success);
  EXPECT_FALSE(keyboard.Unplugged());
  // The named package itself still succeeds; the keyboard is gone from the next call on.
  EXPECT_TRUE(Call(keyboard, kDriverWritePackage, 7).success);
  EXPECT_TRUE(keyboard.Unplugged());
  EXPECT_FALSE(Call(keyboard, kDriverWritePackage, 8).success);
  EXPECT_FALSE(Call(keyboard, kDriverStatus).success);
  // The remaining bytes are zero, which makes this a well-formed read of package 0. Its refusal
  // shows that unplugging through the driver path cuts off the USB path too.
  const std::uint8_t command[kReportSize] = {0, kReadPackageCommand};
  EXPECT_FALSE(keyboard.SetFeature(command, sizeof(command)));
}

}  // namespace
}  // namespace zeph::sim
