// Sorted lists of the record dialogs: filled at once or an item at a time,
// in Windows-1251 byte order (capitals before small letters, Latin before
// Cyrillic), equal texts in the order they came.

#include <gtest/gtest.h>

#include <QComboBox>
#include <string>
#include <vector>

#include "support/Cp1251.h"
#include "ui/dialogs/RecordFields.h"

namespace {

// One combo entry as read back: its text converted to UTF-8 and its id, which is stored as the
// item's data.
struct Item {
  std::string text;  // UTF-8
  int id;
};

// Reads a combo's entries from top to bottom so a whole list can be compared with a case's
// expected vector.
std::vector<Item> Items(const QComboBox& combo) {
  std::vector<Item> items;
  for (int i = 0; i < combo.count(); ++i) items.push_back({combo.itemText(i).toStdString(), combo.itemData(i).toInt()});
  return items;
}

// Equality and PrintTo let EXPECT_EQ compare vectors of Item and print a mismatch as text#id.
bool operator==(const Item& a, const Item& b) { return a.text == b.text && a.id == b.id; }

void PrintTo(const Item& item, std::ostream* out) { *out << item.text << "#" << item.id; }

// The entries in first are placed with plain addItem. Those in added go through the sorted insert
// in the order given. The vector expected is the whole list afterwards.
struct Case {
  const char* name;
  std::vector<Item> first;  // kept first, in this order
  std::vector<Item> added;
  std::vector<Item> expected;
};

// Byte order example: "Zeta" comes before "alpha" because 'Z' is 0x5A and 'a' is 0x61. In
// Windows-1251 the Cyrillic capitals lie in 0xC0–0xDF and the small letters in 0xE0–0xFF, so
// "Иван" < "Петър" < "иван". The last case keeps "Я" second, ahead of "А".
const Case kCases[] = {
    {"an empty list", {}, {}, {}},
    {"by bytes: Latin, capitals, small letters",
     {},
     {{"иван", 1}, {"Петър", 2}, {"Zeta", 3}, {"Иван", 4}, {"alpha", 5}},
     {{"Zeta", 3}, {"alpha", 5}, {"Иван", 4}, {"Петър", 2}, {"иван", 1}}},
    {"equal texts keep their order",
     {},
     {{"Б", 1}, {"А", 2}, {"Б", 3}, {"А", 4}, {"Б", 5}},
     {{"А", 2}, {"А", 4}, {"Б", 1}, {"Б", 3}, {"Б", 5}}},
    {"behind the items kept first, which are not sorted with the others",
     {{"-", 0}, {"Я", 9}},
     {{"Б", 1}, {"А", 2}},
     {{"-", 0}, {"Я", 9}, {"А", 2}, {"Б", 1}}},
};

void AddTo(QComboBox& combo, const std::vector<Item>& items) {
  for (const Item& item : items) combo.addItem(QString::fromStdString(item.text), item.id);
}

// The functions under test take Windows-1251 text, so the UTF-8 texts are converted first.
std::vector<ComboItem> ComboItems(const std::vector<Item>& items) {
  std::vector<ComboItem> converted;
  for (const Item& item : items) converted.push_back({platform::Utf8ToCp1251(item.text), item.id});
  return converted;
}

}  // namespace

TEST(SortedLists, FilledAtOnceOrAnItemAtATimeTheyHoldTheSameOrder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QComboBox atOnce, oneByOne;
    AddTo(atOnce, c.first);
    AddTo(oneByOne, c.first);
    AddSortedItems(&atOnce, ComboItems(c.added));
    // The count of entries kept first tells the single insert how many leading entries to skip.
    for (const ComboItem& item : ComboItems(c.added)) AddSortedItem(&oneByOne, item.text, item.id, int(c.first.size()));
    EXPECT_EQ(Items(atOnce), c.expected);
    EXPECT_EQ(Items(oneByOne), c.expected);
  }
}

// A record added while the dialog is open joins the list in its place.
TEST(SortedLists, AnItemJoinsAFilledListBehindItsEquals) {
  QComboBox combo;
  combo.addItem("-", 0);
  std::vector<ComboItem> items;
  // i % 150 gives the 150 texts N1000 to N1149, each twice. Because of these duplicates, the N1075
  // added below must land behind both existing N1075 entries.
  for (int i = 1; i <= 300; ++i) items.push_back({"N" + std::to_string(1000 + i % 150), i});
  AddSortedItems(&combo, items);
  AddSortedItem(&combo, "N1075", 999);
  AddSortedItem(&combo, "A", 998);
  AddSortedItem(&combo, "Z", 997);
  EXPECT_EQ(combo.itemData(0).toInt(), 0);
  EXPECT_EQ(combo.itemData(1).toInt(), 998);
  EXPECT_EQ(combo.itemData(combo.count() - 1).toInt(), 997);
  const int joined = combo.findData(999);
  EXPECT_EQ(combo.itemText(joined - 1), "N1075");
  EXPECT_EQ(combo.itemText(joined + 1), "N1076");
  // The order is compared on Windows-1251 bytes, from index 1 onward, with equal neighbours
  // allowed.
  for (int i = 2; i < combo.count(); ++i)
    EXPECT_LE(platform::Utf8ToCp1251(combo.itemText(i - 1).toStdString()),
              platform::Utf8ToCp1251(combo.itemText(i).toStdString()));
}
