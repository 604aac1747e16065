#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "template/KeyCodec.h"
#include "template/TemplateImage.h"

namespace zeph {

// A type code without the mirror key, so every key reads back on its own.
constexpr int kPlainTypeCode = 2014;

// A fresh image whose key area holds the given records one after the other, each followed by
// a terminator, in storage order; what does not fit is cut off at the area's end.
inline TemplateImage PackRecords(const std::vector<Bytes>& records) {
  TemplateImage image;
  ResetImage(image, kPlainTypeCode);
  int pos = 0;
  for (Bytes record : records) {
    record.push_back(0x00);
    const int fits = std::min(static_cast<int>(record.size()), kKeyAreaSize - pos);
    std::copy_n(record.begin(), fits, image.bytes.begin() + pos);
    pos += fits;
  }
  return image;
}

// The text of the record at each storage index.
inline std::vector<std::string> DecodeInStorageOrder(const TemplateImage& image) {
  KeyTexts texts;
  DecodeImage(image, texts, kPlainTypeCode);
  std::vector<std::string> ordered;
  for (std::uint8_t key : RecordOrder)
    ordered.push_back(texts[key]);
  return ordered;
}

}  // namespace zeph
