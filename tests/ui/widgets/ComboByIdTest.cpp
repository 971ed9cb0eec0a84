/*
 * Checks that FillComboById replaces whatever the combo held with the table's entries, stopping at
 * the entry whose text is null, selects the entry with the asked id without emitting activated,
 * and that GetComboSelectedId reads that id back. An id missing from the table leaves nothing
 * selected, and a null combo gives no id.
 */
#include "ui/widgets/ComboById.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace {
// The closing {0, nullptr} entry ends the table, so the combo gets five items. Its id 0 also
// belongs to "Няма", so matching must stop there.
constexpr ComboEntry PageNumbers[] = {
    {0, "Няма"}, {1, "Горе, Ляво"}, {2, "Горе, Център"}, {3, "Горе, Дясно"}, {-4, "Долу, Ляво"}, {0, nullptr},
};
}

TEST(ComboById, FillsInTableOrderAndSelectsTheId) {
  struct Case {
    const char* name;
    int id;
    int index;
    std::optional<int> selected;
  };
  // For id -4 the item is index 4. Id 9 is in no entry, so currentIndex is -1 and no id is read
  // back.
  const Case cases[] = {
      {"first, id 0", 0, 0, 0},
      {"middle", 2, 2, 2},
      {"negative id", -4, 4, -4},
      {"no such id", 9, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QComboBox combo;
    combo.addItem("старо");
    int activated = 0;
    QObject::connect(&combo, &QComboBox::activated, [&] { ++activated; });
    FillComboById(&combo, PageNumbers, c.id);
    ASSERT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.itemText(1), "Горе, Ляво");
    EXPECT_EQ(combo.currentIndex(), c.index);
    EXPECT_EQ(GetComboSelectedId(&combo), c.selected);
    EXPECT_EQ(activated, 0) << "filling by code runs no handler";
  }
}

TEST(ComboById, NothingSelectedOrNoComboGivesNoId) {
  QComboBox combo;
  EXPECT_EQ(GetComboSelectedId(&combo), std::nullopt);
  EXPECT_EQ(GetComboSelectedId(nullptr), std::nullopt);
  FillComboById(nullptr, PageNumbers, 1);
}
