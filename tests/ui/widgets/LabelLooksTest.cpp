/*
 * Checks two label helpers. ShowCurrencyLabel sets the currency text and a filled background
 * colour. MakeLinkLabel gives navy text and a hand cursor, and turns a bold font plain.
 */
#include "ui/widgets/LabelLooks.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "ui/kit/ControlProps.h"

TEST(ShowCurrencyLabel, EuroOnGreenLevaOnYellow) {
  QLabel panel;
  ShowCurrencyLabel(&panel, true);
  EXPECT_EQ(panel.text(), "EUR");
  EXPECT_EQ(ControlColor(&panel), QColor(0, 255, 0));
  // The background colour only shows because autoFillBackground is on.
  EXPECT_TRUE(panel.autoFillBackground());
  ShowCurrencyLabel(&panel, false);
  EXPECT_EQ(panel.text(), "BGN");
  EXPECT_EQ(ControlColor(&panel), QColor(255, 255, 0));
}

TEST(MakeLinkLabel, NavyTextAHandAndBoldMadePlain) {
  struct Case {
    const char* name;
    bool bold, italic, underline;
    bool italicAfter, underlineAfter;
  };
  // A bold label loses italic and underline as well. A non-bold one keeps them, and neither ends
  // up bold.
  const Case cases[] = {
      {"bold loses every style", true, true, true, false, false},
      {"plain keeps its style", false, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QLabel label("Кварн");
    QFont font = label.font();
    font.setBold(c.bold);
    font.setItalic(c.italic);
    font.setUnderline(c.underline);
    label.setFont(font);
    MakeLinkLabel(&label);
    EXPECT_FALSE(label.font().bold());
    EXPECT_EQ(label.font().italic(), c.italicAfter);
    EXPECT_EQ(label.font().underline(), c.underlineAfter);
    // Navy here is red 0, green 0, blue 0x80.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
  }
}
