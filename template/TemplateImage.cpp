/*
 * Makes the default image of the keyboard's memory, checks an image after loading, and holds the
 * table from record index to key number. ResetImage and CheckImage share the signature bytes, and
 * the delay that a reset writes lies inside the range that the check accepts. A freshly reset
 * image therefore passes the check: its key area is all zeros, and the check only counts them.
 */
#include "template/TemplateImage.h"

#include <algorithm>

#include "texts/SharedTexts.h"

namespace zeph {

namespace {

constexpr int kRowWidth = 16;
// The keyboard stores the rows of 16 key numbers in this order.
constexpr std::uint8_t kRowStorageOrder[] = {7, 6, 5, 4, 3, 2, 1, 0, 8, 9, 10};

// Within a row the upper half comes first, ascending, then the lower half, descending.
constexpr std::array<std::uint8_t, kKeyCount> MakeRecordOrder() {
  std::array<std::uint8_t, kKeyCount> order{};
  std::size_t index = 0;
  // Eleven rows of 16 keys fill all 176 entries. Row 7 comes first and starts at key 112, so
  // entries 0 to 7 are keys 120 to 127, entries 8 to 15 are keys 119 down to 112, and entry 16 is
  // key 104 of row 6.
  for (std::uint8_t row : kRowStorageOrder) {
    const int first = row * kRowWidth;
    for (int key = first + kRowWidth / 2; key < first + kRowWidth; ++key) {
      order[index++] = static_cast<std::uint8_t>(key);
    }
    for (int key = first + kRowWidth / 2 - 1; key >= first; --key) {
      order[index++] = static_cast<std::uint8_t>(key);
    }
  }
  return order;
}

constexpr std::uint8_t kSignature[] = {0x55, 0xAA, 0xD6};
constexpr int kMinInterCharDelay = 1;
constexpr int kMaxInterCharDelay = 250;

// Card-reader fields, ModeFlags, the reserved byte and GroupOffsets.
constexpr int kCardAreaBegin = field::Track1Prefix;
constexpr int kCardAreaEnd = field::GroupOffsets;  // exclusive

struct FeatureDefaults {
  std::uint8_t interCharDelay;
  std::uint8_t featureFlags1;
  std::uint8_t featureFlags2;
};
constexpr FeatureDefaults kCardReaderDefaults{0x02, 0xEA, 0xD6};
constexpr FeatureDefaults kOtherDefaults{0x02, 0xE0, 0x9E};

}  // namespace

extern const std::array<std::uint8_t, kKeyCount> RecordOrder = MakeRecordOrder();

std::uint16_t TemplateImage::GroupOffset(int group) const {
  const int at = field::GroupOffsets + 2 * group;
  // The low byte is stored first: 0x34 followed by 0x12 gives 0x1234. Group 1 is read from offsets
  // 2034 and 2035.
  return static_cast<std::uint16_t>((*this)[at] | ((*this)[at + 1] << 8));
}

bool IsCardReaderDefaults(int typeCode) {
  return typeCode >= 2013 && typeCode <= 2016;
}

void ResetImage(TemplateImage& image, int typeCode) {
  image.bytes.fill(0x00);
  const bool cardReader = IsCardReaderDefaults(typeCode);
  if (cardReader) {
    // Sets the 64 bytes from 1968 to 2031; the group offsets from 2032 on stay zero.
    std::fill(image.bytes.begin() + kCardAreaBegin, image.bytes.begin() + kCardAreaEnd, 0xFF);
  }
  const FeatureDefaults& defaults = cardReader ? kCardReaderDefaults : kOtherDefaults;
  image[field::InterCharDelay] = defaults.interCharDelay;
  image[field::FeatureFlags1] = defaults.featureFlags1;
  image[field::FeatureFlags2] = defaults.featureFlags2;
  std::copy(std::begin(kSignature), std::end(kSignature),
            image.bytes.begin() + field::ImageSignature);
}

ImageCheck CheckImage(const TemplateImage& image) {
  const bool signatureOk = std::equal(std::begin(kSignature), std::end(kSignature),
                                      image.bytes.begin() + field::ImageSignature);
  const int delay = image[field::InterCharDelay];
  // Delays of 1 and 250 pass, 0 and 251 fail. This test comes first, so a damaged image is
  // Corrupted whatever its key area holds.
  if (!signatureOk || delay < kMinInterCharDelay || delay > kMaxInterCharDelay) {
    return ImageCheck::Corrupted;
  }
  // A coarse test that 176 records can be present: it counts zeros, it does not follow records.
  const auto keyArea = image.bytes.begin() + field::KeyArea;
  if (std::count(keyArea, keyArea + kKeyAreaSize, 0x00) < kKeyCount) {
    return ImageCheck::WrongKeyNumber;
  }
  return ImageCheck::Ok;
}

const char* ImageCheckMessage(ImageCheck result) {
  switch (result) {
    case ImageCheck::Corrupted:
      return kCorruptedTemplateMessage.data();
    case ImageCheck::WrongKeyNumber:
      return kWrongKeyNumberMessage.data();
    case ImageCheck::Ok:
      break;
  }
  return nullptr;
}

}  // namespace zeph
