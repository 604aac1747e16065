/*
 * Checks reading a template file into a fixed image of 2048 bytes, and finding it when its name
 * differs from the stored one in case. The tests build folders of their own, write files filled by
 * Pattern and compare the reported result and, after a good read, the bytes. An exact name wins
 * over other matches, and a name with two inexact matches opens nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"
#include "utility/CaseInsensitivePath.h"
#include "utility/TemplateFile.h"

namespace zeph {
namespace {

// The i / 256 term makes the 256-byte blocks differ: 13 * 256 is 0 modulo 256, so without it the
// bytes would repeat from 256 on. With it byte 0 is 0 and byte 256 is 1, and data copied from a
// wrong block shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 13 + i / 256) & 0xFF);
  return bytes;
}

std::string AsString(const ImageBytes& image) {
  return {image.begin(), image.end()};
}

TEST(TemplateFile, TakesTheFirst2048BytesAsTheyAre) {
  struct Case {
    std::size_t size;
    TemplateFileRead result;
  };
  const Case cases[] = {
      {2048, TemplateFileRead::Read},
      {4096, TemplateFileRead::Read},
      {2047, TemplateFileRead::TooShort},
      {0, TemplateFileRead::TooShort},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    const std::string bytes = Pattern(c.size);
    folder.Write("t.dat", bytes);
    ImageBytes image{};
    EXPECT_EQ(ReadTemplateFile(folder / "t.dat", image), c.result) << c.size;
    if (c.result == TemplateFileRead::Read) {
      EXPECT_EQ(AsString(image), bytes.substr(0, kImageSize)) << c.size;
    }
  }
}

TEST(TemplateFile, WhatIsNoFileCannotBeOpenedAndIsNeverWaitedOn) {
  test::TempFolder folder;
  ImageBytes image{};
  EXPECT_EQ(ReadTemplateFile(folder / "NONE.DAT", image), TemplateFileRead::CantOpen);
  std::filesystem::create_directory(folder.Path() / "SUB.DAT");
  EXPECT_EQ(ReadTemplateFile(folder / "SUB.DAT", image), TemplateFileRead::CantOpen);
  // Opening a FIFO for reading normally blocks until a writer comes, and none comes here, so a
  // reader that merely opened it would hang the test.
  ASSERT_EQ(::mkfifo((folder / "FIFO.DAT").c_str(), 0600), 0);
  EXPECT_EQ(ReadTemplateFile(folder / "FIFO.DAT", image), TemplateFileRead::CantOpen);
  std::filesystem::create_symlink("/dev/zero", folder.Path() / "ZERO.DAT");
  EXPECT_EQ(ReadTemplateFile(folder / "ZERO.DAT", image), TemplateFileRead::CantOpen);
}

TEST(TemplateFile, UpperCasedNameFindsTheFileIgnoringCase) {
  test::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Templates" / "shop");
  folder.Write("Templates/shop/Shop1.dat", Pattern(kImageSize));
  folder.Write("exact.dat", Pattern(kImageSize));

  // An exact name is used as it is, even where a match ignoring case exists.
  folder.Write("EXACT.DAT", Pattern(kImageSize + 1).substr(1));
  EXPECT_EQ(ResolveCaseInsensitive(folder / "EXACT.DAT"), folder / "EXACT.DAT");

  // The folder names on the way are matched ignoring case too, not just the file name.
  const std::string wanted = folder / "Templates/shop/Shop1.dat";
  EXPECT_EQ(ResolveCaseInsensitive(folder / "TEMPLATES/SHOP/SHOP1.DAT"), wanted);
  ImageBytes image{};
  ASSERT_EQ(ReadTemplateFile(folder / "TEMPLATES/SHOP/SHOP1.DAT", image), TemplateFileRead::Read);
  EXPECT_EQ(AsString(image), Pattern(kImageSize));
}

TEST(TemplateFile, NameMatchingTwoFilesIgnoringCaseOpensNeither) {
  test::TempFolder folder;
  folder.Write("shop1.dat", Pattern(kImageSize));
  folder.Write("Shop1.dat", Pattern(kImageSize));
  ImageBytes image{};
  EXPECT_EQ(ReadTemplateFile(folder / "SHOP1.DAT", image), TemplateFileRead::CantOpen);
  // With no match at all the path comes back unchanged.
  EXPECT_EQ(ResolveCaseInsensitive(folder / "SHOP2.DAT"), folder / "SHOP2.DAT");
}

}  // namespace
}  // namespace zeph
