/*
 * Drives TransferSession with scripted package results and checks its retry budget, its limit on
 * repeated polls, the bytes it moves and its behaviour once finished. Until the session ends, each
 * Tick attempts one package: a success goes on to the next, while a failure or a repeat leaves the
 * same package for the following tick. ScriptedOps answers each attempt with the next letter of
 * its script and records the package numbers and written bytes, which the tests compare with the
 * image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/HidReport.h"
#include "link/TransferSession.h"

namespace zeph {
namespace {

// Package operations that answer from a script: 'M' moved, 'F' failed,
// 'R' written but the poll failed; once the script ends every package moves.
class ScriptedOps final : public PackageOps {
 public:
  explicit ScriptedOps(std::string script = "") : script_(std::move(script)) {}

  PackageOutcome Read(std::uint8_t packageNumber, std::uint8_t* package) override {
    const PackageOutcome outcome = Next(packageNumber);
    // A failed read may have left anything in the buffer.
    for (int i = 0; i < kPackageSize; ++i)
      package[i] = outcome == PackageOutcome::Moved ? Byte(packageNumber, i) : 0xEE;
    return outcome;
  }
  PackageOutcome Write(std::uint8_t packageNumber, const std::uint8_t* package) override {
    // Stored whatever the outcome, so failed writes are recorded too, and in a session that only
    // writes, written[i] belongs to calls[i].
    written.emplace_back(package, package + kPackageSize);
    return Next(packageNumber);
  }

  // The largest value is 63 * 3 + 31 = 220, so no byte wraps or equals the 0xEE that a failed read
  // leaves behind.
  static std::uint8_t Byte(int packageNumber, int i) {
    return static_cast<std::uint8_t>(packageNumber * 3 + i);
  }

  std::vector<int> calls;
  std::vector<std::vector<std::uint8_t>> written;

 private:
  PackageOutcome Next(std::uint8_t packageNumber) {
    calls.push_back(packageNumber);
    const char step = position_ < script_.size() ? script_[position_++] : 'M';
    return step == 'F'   ? PackageOutcome::Failed
           : step == 'R' ? PackageOutcome::Repeat
                         : PackageOutcome::Moved;
  }
  std::string script_;
  std::size_t position_ = 0;
};

// Ticks until the session finishes; the results of every tick.
std::vector<TickResult> RunToEnd(TransferSession& session) {
  std::vector<TickResult> results;
  // The cap stops a session that never finishes from hanging the test. Callers take back() of the
  // result, so the session they pass must not be finished yet.
  while (!session.Finished() && results.size() < 1000)
    results.push_back(session.Tick());
  return results;
}

TEST(TransferBudget, EachProcedureSpendsAndRestoresItsOwn) {
  struct Case {
    const char* what;
    TransferKind kind;
    std::string script;
    TickResult last;
    int count;
    int budget;
  };
  const std::string sixty(60, 'M');
  // Each kind starts with five failures to spend. A read gets all five back after a good package.
  // A USB write gets only three back, after a moved or a repeated package: FFFFMF goes 5 to 1,
  // back to 3, then to 2. A driver write gets none back: with four failures among 64 good packages
  // it ends at 1, and a fifth failure ends it wherever it falls.
  const Case cases[] = {
      {"USB read: five failures at the start", TransferKind::UsbRead, "FFFFF", TickResult::GaveUp,
       0, 0},
      {"USB read: a good package restores five", TransferKind::UsbRead, "FFFFMFFFFMFFFFF",
       TickResult::GaveUp, 2, 0},
      {"driver read: likewise", TransferKind::DriverRead, "FFFFMFFFFF", TickResult::GaveUp, 1, 0},
      {"USB write: five at the start", TransferKind::UsbWrite, "FFFFMF", TickResult::Failed, 1, 2},
      {"USB write: three after a good package", TransferKind::UsbWrite, "FFFFMFFF",
       TickResult::GaveUp, 1, 0},
      {"USB write: the third failure after package 0", TransferKind::UsbWrite, "MFFF",
       TickResult::GaveUp, 1, 0},
      {"USB write: a package whose poll failed was written", TransferKind::UsbWrite, "FFFFR",
       TickResult::Repeated, 0, 3},
      {"USB write: and so has three failures left", TransferKind::UsbWrite, "RFFF",
       TickResult::GaveUp, 0, 0},
      {"driver write: four scattered failures", TransferKind::DriverWrite, "FMFMFMFM" + sixty,
       TickResult::Completed, 64, 1},
      {"driver write: the fifth failure anywhere", TransferKind::DriverWrite, "MFMFMFMFMMMMF",
       TickResult::GaveUp, 8, 0},
  };
  for (const Case& c : cases) {
    ScriptedOps ops(c.script);
    ImageBytes image{};
    TransferSession session(c.kind, ops, image);
    TickResult last = TickResult::Moved;
    // One tick per letter, so the checks see the state exactly at the script's end, before
    // ScriptedOps falls back to moving everything.
    for (std::size_t i = 0; i < c.script.size(); ++i)
      last = session.Tick();
    EXPECT_EQ(last, c.last) << c.what;
    EXPECT_EQ(session.Count(), c.count) << c.what;
    EXPECT_EQ(session.Budget(), c.budget) << c.what;
    // Failed and Repeated leave the session running; only giving up or completing ends it.
    EXPECT_EQ(session.Finished(), c.last == TickResult::GaveUp || c.last == TickResult::Completed)
        << c.what;
  }
}

TEST(TransferBudget, APollThatKeepsFailingEndsTheWrite) {
  ScriptedOps ops("M" + std::string(kMaxPollRepeats, 'R'));
  ImageBytes image{};
  // Byte 32 is the first byte of package 1, the package that keeps repeating.
  image[32] = 0x42;
  TransferSession session(TransferKind::UsbWrite, ops, image);
  const std::vector<TickResult> results = RunToEnd(session);
  // One tick for package 0, then one per repeat; the repeat that reaches the limit is itself
  // reported as GaveUp.
  ASSERT_EQ(results.size(), 1u + kMaxPollRepeats);
  EXPECT_EQ(results[1], TickResult::Repeated);
  EXPECT_EQ(results.back(), TickResult::GaveUp);
  EXPECT_EQ(session.Count(), 1);
  // Package 1 went out again at every tick, unchanged.
  std::vector<int> expectedCalls(1 + kMaxPollRepeats, 1);
  expectedCalls[0] = 0;
  EXPECT_EQ(ops.calls, expectedCalls);
  for (std::size_t i = 1; i < ops.written.size(); ++i)
    EXPECT_EQ(ops.written[i][0], 0x42) << i;
}

TEST(TransferBudget, OnlyConsecutiveRepeatsOfOnePackageCount) {
  const std::string almost(kMaxPollRepeats - 1, 'R');
  // Both a moved package and a plain failure restart the count of repeats. With a limit of 4 the
  // script would be RRR M RRR F RRR R: the first 11 ticks stay below the limit and the twelfth
  // reaches it.
  ScriptedOps ops(almost + "M" + almost + "F" + almost + "R");
  ImageBytes image{};
  TransferSession session(TransferKind::UsbWrite, ops, image);
  for (int i = 0; i < 3 * (kMaxPollRepeats - 1) + 2; ++i)
    EXPECT_NE(session.Tick(), TickResult::GaveUp) << i;
  EXPECT_EQ(session.Count(), 1);
  EXPECT_EQ(session.Tick(), TickResult::GaveUp);
}

TEST(TransferData, ReadsFillTheImageOnlyFromMovedPackages) {
  ScriptedOps ops("FMFF");
  ImageBytes image{};
  image.fill(0x55);
  TransferSession session(TransferKind::UsbRead, ops, image);
  // Package 0 fails and then moves; package 1 fails twice, and the 0xEE bytes of those reads must
  // not reach the image.
  for (int i = 0; i < 4; ++i)
    session.Tick();
  ASSERT_EQ(session.Count(), 1);
  for (int i = 0; i < kImageSize; ++i) {
    const int package = i / kPackageSize;
    const std::uint8_t expected =
        package == 0 ? ScriptedOps::Byte(package, i % kPackageSize) : std::uint8_t{0x55};
    ASSERT_EQ(image[i], expected) << i;
  }
  // Two failures have not used up the budget, and with the script at its end every remaining
  // package moves.
  EXPECT_EQ(RunToEnd(session).back(), TickResult::Completed);
  EXPECT_EQ(image[63 * kPackageSize + 31], ScriptedOps::Byte(63, 31));
}

TEST(TransferData, WritesSendEachPackageFromItsPlace) {
  ScriptedOps ops("MF");
  ImageBytes image{};
  // Adding i / 256 keeps the pattern from repeating every 256 bytes: byte 0 is 0 and byte 256 is
  // 1. Every package therefore starts with a different value, and one sent from the wrong place is
  // noticed.
  for (int i = 0; i < kImageSize; ++i)
    image[i] = static_cast<std::uint8_t>(i * 13 + i / 256);
  TransferSession session(TransferKind::DriverWrite, ops, image);
  const std::vector<TickResult> results = RunToEnd(session);
  EXPECT_EQ(results.size(), 65u);
  EXPECT_EQ(results.back(), TickResult::Completed);
  ASSERT_EQ(ops.calls.size(), 65u);
  for (std::size_t call = 0; call < ops.calls.size(); ++call) {
    const int n = ops.calls[call];
    // The calls run 0, 1, 1, 2 and so on up to 63, which is 64 packages plus one retry.
    EXPECT_EQ(n, call < 2 ? static_cast<int>(call) : static_cast<int>(call) - 1);  // 1 failed once
    const auto from = image.begin() + n * kPackageSize;
    EXPECT_TRUE(std::equal(from, from + kPackageSize, ops.written[call].begin())) << call;
  }
}

TEST(TransferData, TicksAfterTheEndDoNothing) {
  // Covers both ways to end: five failures give up, and an empty script completes.
  for (const std::string& script : {std::string("FFFFF"), std::string()}) {
    ScriptedOps ops(script);
    ImageBytes image{};
    TransferSession session(TransferKind::UsbRead, ops, image);
    const TickResult last = RunToEnd(session).back();
    const std::size_t calls = ops.calls.size();
    EXPECT_EQ(session.Tick(), last);
    EXPECT_EQ(session.Tick(), last);
    EXPECT_EQ(ops.calls.size(), calls);
  }
}

TEST(TransferPercent, RunsFromOneToAHundred) {
  // The values match (n + 1) * 100 / 64 rounded down, where n is the package number from 0: 0
  // gives 1.56, so 1, and 62 gives 98.4, so 98.
  const std::vector<int> first{1, 3, 4, 6, 7, 9};
  for (int n = 0; n < static_cast<int>(first.size()); ++n)
    EXPECT_EQ(TransferPercent(n), first[n]) << n;
  EXPECT_EQ(TransferPercent(62), 98);
  EXPECT_EQ(TransferPercent(63), 100);
  EXPECT_EQ(TransferPercent(31), 50);
  // A package is worth 100 / 64, about 1.56 percent, so rounding down makes each step 1 or 2 and
  // the display never stands still.
  for (int n = 1; n < kPackageCount; ++n) {
    const int step = TransferPercent(n) - TransferPercent(n - 1);
    EXPECT_TRUE(step == 1 || step == 2) << n;
  }
}

}  // namespace
}  // namespace zeph
