/*
 * Pins down the model catalogue against a hand-written copy of its rows, together with the lookups
 * built on it. Looking up by type code accepts any integer and falls back to PX0480, whereas
 * looking up by text returns null when nothing matches. Code that takes user input must therefore
 * check the pointer, while code that holds a type code can use the reference directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "models/KeyboardModel.h"

namespace zeph {
namespace {

struct CatalogueRow {
  int typeCode;
  // A std::string makes EXPECT_EQ compare characters; with C strings on both sides it would
  // compare addresses.
  std::string name;
  int commandId;
  int keyCount;
  LayoutStyle style;
  bool cardReader;
  std::string textTemplate;
};

const CatalogueRow kExpectedRows[] = {
    {2013, "PX0480", 32811, 124, LayoutStyle::PcStyle, true, "PX0480.txt"},
    {2014, "PX0410", 32818, 122, LayoutStyle::PcStyle, true, "PX0410.txt"},
    {2015, "PX0420", 32819, 134, LayoutStyle::PcStyle, true, "PX0420.txt"},
    {2016, "MT0250", 32821, 67, LayoutStyle::Grid, true, "MT0250.txt"},
    {2017, "MT0240", 32822, 17, LayoutStyle::Grid, false, "MT0240.txt"},
    {2018, "MT0230", 32823, 176, LayoutStyle::Grid, false, "MT0230.txt"},
    {2019, "MT0260", 32826, 22, LayoutStyle::Grid, false, "MT0260.txt"},
};

void ExpectRow(const KeyboardModel& model, const CatalogueRow& row) {
  SCOPED_TRACE(row.name);
  EXPECT_EQ(model.typeCode, row.typeCode);
  EXPECT_EQ(model.name, row.name);
  EXPECT_EQ(model.commandId, row.commandId);
  EXPECT_EQ(model.keyCount, row.keyCount);
  EXPECT_EQ(model.style, row.style);
  EXPECT_EQ(model.cardReader, row.cardReader);
  EXPECT_EQ(model.defaultTextTemplate, row.textTemplate);
}

TEST(ModelCatalogue, ListsTheSevenModelsInTypeCodeOrder) {
  const auto& catalogue = ModelCatalogue();
  // The sizes must match before the loop, which indexes both tables with the same i.
  ASSERT_EQ(catalogue.size(), std::size(kExpectedRows));
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    ExpectRow(catalogue[i], kExpectedRows[i]);
  }
}

TEST(ModelCatalogue, EachKnownCodeFindsItsOwnRow) {
  for (const CatalogueRow& row : kExpectedRows) {
    ExpectRow(ModelForTypeCode(row.typeCode), row);
  }
}

TEST(ModelCatalogue, UnknownCodesFallBackToPx0480) {
  for (int code : {0, -1, 2012, 2020, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(code);
    // Comparing addresses shows that the fallback returns the catalogue's own PX0480 row, not a
    // copy with equal values.
    EXPECT_EQ(&ModelForTypeCode(code), &ModelForTypeCode(kDefaultTypeCode));
    EXPECT_STREQ(ModelForTypeCode(code).name, "PX0480");
  }
}

// A query is either a full name or plain decimal digits. "02016" is read as 2016, not as octal,
// while signs, spaces, trailing characters and hex are refused, even though 0x7DD equals 2013. The
// last query is too large for a 64-bit integer and must fail, not wrap round to some code.
TEST(ModelCatalogue, FindsModelsByNameInAnyCaseOrByDecimalCode) {
  const struct {
    const char* query;
    int typeCode;
  } found[] = {{"PX0480", 2013}, {"px0410", 2014}, {"Px0420", 2015}, {"mt0250", 2016},
               {"2017", 2017},   {"2018", 2018},   {"2019", 2019},   {"02016", 2016}};
  for (const auto& c : found) {
    SCOPED_TRACE(c.query);
    const KeyboardModel* model = FindModel(c.query);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->typeCode, c.typeCode);
  }
  for (const char* query : {"", "PX048", "PX04800", " PX0480", "2012", "2020", "-2013", "+2013",
                            " 2013", "2013 ", "2013x", "0x7DD", "99999999999999999999"}) {
    SCOPED_TRACE(query);
    EXPECT_EQ(FindModel(query), nullptr);
  }
}

// Unknown codes give true, in line with their fallback to PX0480, which has a card reader.
TEST(ModelCatalogue, CardReaderMappingForEveryCodeOutside2017To2019) {
  const struct {
    int code;
    bool mapping;
  } cases[] = {{2013, true},  {2016, true}, {2017, false}, {2018, false},
               {2019, false}, {2020, true}, {0, true},     {INT_MIN, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(UsesCardReaderMapping(c.code), c.mapping);
  }
}

}  // namespace
}  // namespace zeph
