// Template files come from anywhere: decoding, checking and rebuilding any 2048 bytes must
// stay inside the image, and the codec must agree with itself on whatever texts come out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "template/KeyCodec.h"
#include "template/KeyNotation.h"
#include "template/TemplateImage.h"

namespace {

class DiscardingSink : public zeph::MessageSink {
 public:
  void Show(const std::string&) override {}
};

void Require(bool condition) {
  if (!condition)
    std::abort();
}

// Every text, valid or not, is counted exactly as it is encoded.
void CheckText(std::string_view text) {
  Require(zeph::KeyByteCount(text) == static_cast<int>(zeph::EncodeKey(text).size()));
  const std::string decimal = zeph::DecimalForm(text);
  Require(decimal.empty() || zeph::IsAsciiKeyText(text));
  zeph::IsValidKeyText(text);
}

// A shift level after function words or typed text builds an ASCII-mode record, whose 0xFF
// bytes read back as characters: the one kind of text that changes when it is rebuilt.
bool BuildsAsciiShiftRecord(const std::string& text) {
  return text.find(zeph::kShiftLevelPrefix) != std::string::npos &&
         zeph::EncodeKey(text).front() != 0xFF;
}

bool SameRange(const zeph::TemplateImage& a, const zeph::TemplateImage& b, int from, int to) {
  return std::equal(a.bytes.begin() + from, a.bytes.begin() + to, b.bytes.begin() + from);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeph::TemplateImage image;
  std::copy_n(data, std::min<std::size_t>(size, zeph::kImageSize), image.bytes.begin());
  // 2012 to 2020: both families, the mirror key of 2013 and codes outside the catalogue.
  const int typeCode =
      2012 + static_cast<int>((size > zeph::kImageSize ? data[zeph::kImageSize] : size) % 9);

  CheckText(std::string_view(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64)));

  const zeph::ImageCheck check = zeph::CheckImage(image);
  Require((check == zeph::ImageCheck::Ok) == (zeph::ImageCheckMessage(check) == nullptr));

  zeph::KeyTexts texts;
  zeph::DecodeImage(image, texts, typeCode);
  for (const std::string& text : texts)
    CheckText(text);
  zeph::KeyFlags blank;
  const int spaceLeft = zeph::SpaceLeft(texts, blank);
  DiscardingSink sink;
  zeph::ValidateKeyTexts(texts, sink);

  zeph::KeyTexts rebuiltTexts = texts;
  zeph::TemplateImage rebuilt = image;
  zeph::BuildImage(rebuiltTexts, rebuilt, typeCode);
  // Only the key area and the group offsets are written.
  Require(SameRange(image, rebuilt, zeph::kKeyAreaSize, zeph::field::GroupOffsets));
  Require(SameRange(image, rebuilt, zeph::field::InterCharDelay, zeph::kImageSize));
  Require(rebuiltTexts == texts);  // decoding already made the mirror key agree

  zeph::KeyTexts again;
  zeph::DecodeImage(rebuilt, again, typeCode);
  if (spaceLeft >= 0) {
    for (int key = 0; key < zeph::kKeyCount; ++key) {
      Require(again[key] == texts[key] || BuildsAsciiShiftRecord(texts[key]));
    }
    // Whatever changed has settled after one build.
    zeph::TemplateImage second = rebuilt;
    zeph::BuildImage(again, second, typeCode);
    Require(SameRange(rebuilt, second, 0, zeph::kImageSize));
  }
  return 0;
}
