#include "ui/widgets/PickFont.h"

#include <gtest/gtest.h>

#include <QFont>
#include <cstring>
#include <string>

#include "ui/kit/CommonDialogs.h"
#include "ui/support/UiSeams.h"

namespace {

FontSpec MakeSpec(const char* face, int size, bool bold, bool italic) {
  FontSpec spec{};
  std::strncpy(spec.FaceName, face, sizeof spec.FaceName - 1);
  spec.Size = size;
  spec.Bold = bold;
  spec.Italic = italic;
  return spec;
}

}  // namespace

TEST(PickFont, TakesTheChosenFontIntoTheSpec) {
  QFont offered;
  QFont choice(QString(40, QChar('F')), 14);
  choice.setBold(true);
  choice.setItalic(true);
  ScopedAnswerer<FontDialogAnswerer> dialog(SetFontDialogAnswererForTests, [&](const QFont& initial) {
    offered = initial;
    return std::optional<QFont>(choice);
  });
  FontSpec spec = MakeSpec("DejaVu Sans", 10, false, true);
  spec.FaceName[30] = 'x';  // beyond the name: cleared
  ASSERT_TRUE(PickFont(nullptr, spec));
  EXPECT_EQ(offered.family(), "DejaVu Sans");
  EXPECT_EQ(offered.pointSize(), 10);
  EXPECT_FALSE(offered.bold());
  EXPECT_TRUE(offered.italic());
  EXPECT_EQ(std::string(spec.FaceName), std::string(31, 'F')) << "at most 31 characters";
  EXPECT_EQ(spec.FaceName[31], '\0');
  EXPECT_EQ(spec.Size, 14);
  EXPECT_EQ(spec.Bold, 1);
  EXPECT_EQ(spec.Italic, 1);
}

TEST(PickFont, ClearsTheOldNameBehindAShorterOne) {
  ScopedAnswerer<FontDialogAnswerer> dialog(SetFontDialogAnswererForTests,
                                            [](const QFont&) { return std::optional<QFont>(QFont("Arial", 9)); });
  FontSpec spec = MakeSpec("DejaVu Sans Mono", 10, true, false);
  ASSERT_TRUE(PickFont(nullptr, spec));
  EXPECT_STREQ(spec.FaceName, "Arial");
  for (std::size_t i = 5; i < sizeof spec.FaceName; ++i) EXPECT_EQ(spec.FaceName[i], '\0') << i;
  EXPECT_EQ(spec.Bold, 0);
}

TEST(PickFont, CancelChangesNothing) {
  ScopedAnswerer<FontDialogAnswerer> dialog(SetFontDialogAnswererForTests,
                                            [](const QFont&) { return std::optional<QFont>(); });
  FontSpec spec = MakeSpec("DejaVu Sans", 10, true, false);
  const FontSpec before = spec;
  EXPECT_FALSE(PickFont(nullptr, spec));
  EXPECT_EQ(std::memcmp(&spec, &before, sizeof spec), 0);
}
