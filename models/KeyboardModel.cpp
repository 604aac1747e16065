/*
 * Holds the constant catalogue of keyboard models and finds a row of it by type code or by name.
 * ModelForTypeCode indexes the table by the code's distance from 2013 and puts PX0480 in the place
 * of an unknown code, whereas FindModel answers an unknown name or code with nullptr. What they
 * return points into static data, so it stays valid for the whole run.
 */
#include "models/KeyboardModel.h"

#include <cctype>
#include <charconv>

namespace zeph {
namespace {

// These bounds must match the first and last rows of kCatalogue, because the row index is not
// checked again after IsKnownTypeCode.
constexpr int kFirstTypeCode = kPx0480;
constexpr int kLastTypeCode = kMt0260;

// Ordered by type code, so a code indexes its row directly.
constexpr std::array<KeyboardModel, 7> kCatalogue{{
    {2013, "PX0480", 32811, 124, LayoutStyle::PcStyle, true, "PX0480.txt"},
    {2014, "PX0410", 32818, 122, LayoutStyle::PcStyle, true, "PX0410.txt"},
    {2015, "PX0420", 32819, 134, LayoutStyle::PcStyle, true, "PX0420.txt"},
    {2016, "MT0250", 32821, 67, LayoutStyle::Grid, true, "MT0250.txt"},
    {2017, "MT0240", 32822, 17, LayoutStyle::Grid, false, "MT0240.txt"},
    {2018, "MT0230", 32823, 176, LayoutStyle::Grid, false, "MT0230.txt"},
    {2019, "MT0260", 32826, 22, LayoutStyle::Grid, false, "MT0260.txt"},
}};

bool IsKnownTypeCode(int typeCode) {
  return typeCode >= kFirstTypeCode && typeCode <= kLastTypeCode;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // toupper is undefined for negative values, which a plain char above 127 can be.
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (std::toupper(ca) != std::toupper(cb)) {
      return false;
    }
  }
  return true;
}

}  // namespace

const std::array<KeyboardModel, 7>& ModelCatalogue() {
  return kCatalogue;
}

const KeyboardModel& ModelForTypeCode(int typeCode) {
  const int code = IsKnownTypeCode(typeCode) ? typeCode : kDefaultTypeCode;
  return kCatalogue[static_cast<std::size_t>(code - kFirstTypeCode)];
}

const KeyboardModel* FindModel(std::string_view nameOrCode) {
  for (const KeyboardModel& model : kCatalogue) {
    if (EqualsIgnoringCase(nameOrCode, model.name)) {
      return &model;
    }
  }
  // Digits only: a sign, blanks or trailing text make it no code at all.
  if (nameOrCode.empty() || !std::isdigit(static_cast<unsigned char>(nameOrCode.front()))) {
    return nullptr;
  }
  int code = 0;
  const char* end = nameOrCode.data() + nameOrCode.size();
  // A number too big for int comes back as an error, and a stop short of end means trailing text,
  // as in "2013x".
  const auto [stop, error] = std::from_chars(nameOrCode.data(), end, code);
  if (error != std::errc() || stop != end || !IsKnownTypeCode(code)) {
    return nullptr;
  }
  return &ModelForTypeCode(code);
}

bool UsesCardReaderMapping(int typeCode) {
  return typeCode < kMt0240 || typeCode > kLastTypeCode;
}

}  // namespace zeph
