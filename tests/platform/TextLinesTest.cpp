// A program's standard error taken apart into lines as its pieces arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextLines.h"

namespace zeph {
namespace {

TEST(TakeLines, CompleteLinesGoAtOnceTheRestAtTheEnd) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;  // the last arrives as the stream ends
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"lines split across pieces", {"one\ntw", "o\nthr", "ee\n"}, {"one", "two", "three"}},
      {"a last line without its end", {"one\npart", "ial"}, {"one", "partial"}},
      {"empty lines stay lines", {"\n\nx\n"}, {"", "", "x"}},
      {"nothing at all", {""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pending;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      // The caller appends and TakeLines removes what it hands out. After "one\ntw" the line "one"
      // is gone and "tw" waits; the next piece makes it "two\nthr".
      pending += c.pieces[i];
      // The flag is true for the last piece and releases an unfinished rest as a line. An empty
      // rest gives none, so "ee\n" at the end adds only "three".
      TakeLines(pending, i + 1 == c.pieces.size(),
                [&](std::string_view line) { lines.emplace_back(line); });
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(pending, "");
  }
}

// With the flag false, "half" must stay in pending for the next piece to complete.
TEST(TakeLines, AnUnfinishedLineWaitsWhileTheStreamGoesOn) {
  std::string pending = "done\nhalf";
  std::vector<std::string> lines;
  TakeLines(pending, false, [&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(lines, std::vector<std::string>{"done"});
  EXPECT_EQ(pending, "half");
}

}  // namespace
}  // namespace zeph
