#pragma once

#include <array>
#include <cstdint>

namespace zeph {

constexpr int kImageSize = 2048;
constexpr int kKeyAreaSize = 1968;
constexpr int kKeyCount = 176;

// Byte offsets of the fields of the keyboard's memory image.
namespace field {
constexpr int KeyArea = 0;
constexpr int Track1Prefix = 1968;
constexpr int Track1Suffix = 1976;
constexpr int Track2Prefix = 1984;
constexpr int Track2Suffix = 1992;
constexpr int Track3Prefix = 2000;
constexpr int Track3Suffix = 2008;
constexpr int TrackPrefixSuffixWidth = 8;
constexpr int Track1Terminator = 2016;
constexpr int Track2Terminator = 2017;
constexpr int Track3Terminator = 2018;
constexpr int Track1Flags = 2019;
constexpr int Track2Flags = 2020;
constexpr int Track3Flags = 2021;
constexpr int ModeFlags = 2022;
constexpr int Reserved = 2023;
constexpr int CardPrefix = 2024;
constexpr int CardSuffix = 2028;
constexpr int CardPrefixSuffixWidth = 4;
constexpr int GroupOffsets = 2032;
constexpr int InterCharDelay = 2042;
constexpr int FeatureFlags1 = 2043;
constexpr int FeatureFlags2 = 2044;
constexpr int ImageSignature = 2045;
}  // namespace field

using ImageBytes = std::array<std::uint8_t, kImageSize>;

struct TemplateImage {
  ImageBytes bytes{};

  std::uint8_t& operator[](int offset) { return bytes[static_cast<std::size_t>(offset)]; }
  std::uint8_t operator[](int offset) const { return bytes[static_cast<std::size_t>(offset)]; }
  std::uint16_t GroupOffset(int group) const;
};

// Record index (storage order in KeyArea) -> key number.
extern const std::array<std::uint8_t, kKeyCount> RecordOrder;

// Card-reader models are 2013 to 2016; every other code gets the other defaults.
bool IsCardReaderDefaults(int typeCode);

void ResetImage(TemplateImage& image, int typeCode);

enum class ImageCheck { Ok, Corrupted, WrongKeyNumber };
// The load-time check of a template file; the caller shows ImageCheckMessage.
ImageCheck CheckImage(const TemplateImage& image);
// The message for a failed check, or nullptr for Ok.
const char* ImageCheckMessage(ImageCheck result);

}  // namespace zeph
