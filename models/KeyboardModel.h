#pragma once

#include <array>
#include <string_view>

namespace zeph {

enum class LayoutStyle { PcStyle, Grid };

struct KeyboardModel {
  int typeCode;
  const char* name;
  int commandId;  // its item in the "Key&board" menu
  int keyCount;
  LayoutStyle style;
  bool cardReader;
  const char* defaultTextTemplate;
};

// The type codes of the seven models.
constexpr int kPx0480 = 2013;
constexpr int kPx0410 = 2014;
constexpr int kPx0420 = 2015;
constexpr int kMt0250 = 2016;
constexpr int kMt0240 = 2017;
constexpr int kMt0230 = 2018;
constexpr int kMt0260 = 2019;

constexpr int kDefaultTypeCode = kPx0480;

// The seven models in catalogue order (2013 to 2019).
const std::array<KeyboardModel, 7>& ModelCatalogue();
// The model of a type code; any code outside 2013-2019 falls back to PX0480.
const KeyboardModel& ModelForTypeCode(int typeCode);
// By name ("PX0480", case-insensitive) or by type code written in decimal; nullptr if none.
const KeyboardModel* FindModel(std::string_view nameOrCode);
// The dialogs' test: everything but 2017-2019 maps its controls the card-reader way.
bool UsesCardReaderMapping(int typeCode);

}  // namespace zeph
