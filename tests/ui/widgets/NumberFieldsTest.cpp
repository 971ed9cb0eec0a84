// The amount and percentage fields: what they show, what they take and the
// message of what they refuse.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "ui/support/UiSeams.h"
#include "ui/widgets/NumberFields.h"

namespace {

// The edit and the label are children of the window, which deletes them. The label's text "Сума"
// is the name that the error messages quote.
class NumberFields : public testing::Test {
 protected:
  NumberFields() : edit(new QLineEdit(&window)), label(new QLabel(QStringLiteral("Сума"), &window)) {}

  QWidget window;
  QLineEdit* edit;
  QLabel* label;
};

// These are the two message lines expected for refused input (Invalid) and for a required field
// left empty (Required).
const QStringList Invalid = {"Невалидни данни", "в поле \"Сума\"."};
const QStringList Required = {"Полето \"Сума\"", "трябва да бъде попълнено."};

TEST_F(NumberFields, TheyShowTwoOrThreeDecimalsAndNothingForNone) {
  // Money shows two decimals and a percentage three. A value that rounds to zero at that
  // precision, such as 0.004 or 0.0004, shows as empty text.
  SetMoneyText(edit, 1500.5);
  EXPECT_EQ(edit->text(), "1500.50");
  SetMoneyText(edit, 0.004);
  EXPECT_EQ(edit->text(), "");
  SetPercentText(edit, 10.52);
  EXPECT_EQ(edit->text(), "10.520");
  SetPercentText(edit, 0.0004);
  EXPECT_EQ(edit->text(), "");
  // A stored value is shown whole, however short the edit's limit.
  edit->setMaxLength(8);
  // "123456.78" has nine characters, more than the limit of 8 that QLineEdit would otherwise cut
  // the text to.
  SetMoneyText(edit, 123456.78);
  EXPECT_EQ(edit->text(), "123456.78");
}

TEST_F(NumberFields, AnAmountIsReadOnlyAsTyped) {
  struct Case {
    const char* typed;
    bool required;
    QStringList message;  // none: taken
    double value;
  };
  // A comma is taken as the decimal point, and surrounding spaces are trimmed. Empty text and a
  // lone "-" read as 0 when the field is optional but are refused when it is required. Hex,
  // infinity, exponents, a third decimal, several separators and negative amounts are all refused,
  // though "-0.00" is taken as 0.
  const Case cases[] = {
      {"1500,50", true, {}, 1500.5},
      {" 12 ", true, {}, 12},
      {"0.00", true, {}, 0},
      {"-0.00", true, {}, 0},
      {"", false, {}, 0},
      {"-", false, {}, 0},
      {"", true, Required, 0},
      {"-", true, Required, 0},
      {"abc", true, Invalid, 0},
      {"0x10", true, Invalid, 0},
      {"inf", true, Invalid, 0},
      {"1e3", true, Invalid, 0},
      {"1.005", true, Invalid, 0},
      {"1,2,3", true, Invalid, 0},
      {"-5", true, Invalid, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    edit->setText(QString::fromUtf8(c.typed));
    // The recorder is made inside the loop, so each case sees only the message boxes it raised.
    MessageBoxRecorder boxes;
    // The value is preset to -1, so a taken read must overwrite it with the expected value.
    double value = -1;
    EXPECT_EQ(ReadMoneyField(edit, label, value, c.required), c.message.isEmpty());
    if (c.message.isEmpty()) {
      EXPECT_TRUE(boxes.Boxes().empty());
      EXPECT_DOUBLE_EQ(value, c.value);
    } else {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      ExpectErrorBox(boxes.Boxes()[0], c.message);
    }
  }
}

TEST_F(NumberFields, APercentageKeepsTheDecimalsItsFileKeeps) {
  struct Case {
    const char* typed;
    int kept;
    bool taken;
    double value;
  };
  // kept is the number of decimals allowed. "10.525" is taken with 3 but refused with 2, while
  // "10.520" is taken with 2 because its extra digit is a trailing zero. Negative numbers, nan and
  // 0,0004 are refused.
  const Case cases[] = {
      {"10,5", 3, true, 10.5},     {"10.525", 3, true, 10.525}, {"10.525", 2, false, 0},
      {"10.520", 2, true, 10.52},  {"0,0004", 3, false, 0},     {"-1", 3, false, 0},
      {"0.000", 2, true, 0},       {"nan", 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " keeping " + std::to_string(c.kept));
    edit->setText(QString::fromUtf8(c.typed));
    MessageBoxRecorder boxes;
    double value = -1;
    EXPECT_EQ(ReadPercentField(edit, label, value, true, c.kept), c.taken);
    if (c.taken) {
      EXPECT_DOUBLE_EQ(value, c.value);
    } else {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      ExpectErrorBox(boxes.Boxes()[0], Invalid);
    }
  }
}

TEST(ParseMoneyText, AGridCellIsReadLikeAnAmountField) {
  struct Case {
    const char* text;
    bool taken;
    double value;
  };
  // A grid cell has no required flag, so empty text and "-" are taken as 0. A third decimal, a
  // negative amount, hex, infinity and long fractions are refused.
  const Case cases[] = {{"1500,50", true, 1500.5}, {"", true, 0},        {"-", true, 0},
                        {"0.004", false, 0},      {"-0.01", false, 0},   {"0x1A", false, 0},
                        {"inf", false, 0},        {"100.0015879", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -1;
    EXPECT_EQ(ParseMoneyText(QString::fromUtf8(c.text), value), c.taken);
    if (c.taken) {
      EXPECT_DOUBLE_EQ(value, c.value);
    }
  }
}

}  // namespace
