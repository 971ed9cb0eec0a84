/*
 * Tests the field readers and messages against a dialog whose fields sit in a frame on its second
 * tab page. Each case starts on the first page, so a failed read must show one error box owned by
 * the dialog, bring the page forward and focus the field with its text selected. Cases pair typed
 * text with the expected result, the output value and the box's lines. The output is reset to a
 * sentinel ("old" or -1) each time, which shows when a reader writes it and when it leaves it
 * alone.
 */
#include "ui/widgets/FieldReads.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "support/Cp1251.h"
#include "ui/support/UiSeams.h"
#include "ui/widgets/FieldMessages.h"

namespace {

// A dialog with two tab pages; the fields sit on the second page, inside a
// panel, so a message about them must bring that page forward.
class FieldDialog : public testing::Test {
 protected:
  void SetUp() override {
    dialog.setObjectName("TFTest");
    auto* layout = new QVBoxLayout(&dialog);
    auto* pages = new QTabWidget;
    pages->setObjectName("PageControl");
    layout->addWidget(pages);
    // An empty first page, so bringing the fields' page forward can be seen.
    pages->addTab(new QWidget, " Общи ");
    auto* sheet = new QWidget;
    pages->addTab(sheet, " Суми ");
    auto* panel = new QFrame(sheet);
    edit = new QLineEdit(panel);
    edit->setObjectName("EditSum");
    combo = new QComboBox(panel);
    combo->setObjectName("CmbCopyCount");
    combo->setEditable(true);
    // Shown so the focus a failed read gives a field is real.
    dialog.show();
  }

  QTabWidget* Pages() { return dialog.findChild<QTabWidget*>("PageControl"); }
  // The field got the focus on its page, its text selected.
  void ExpectFocused(QWidget* field) {
    // Index 1 is " Суми ", the page holding the panel.
    EXPECT_EQ(Pages()->currentIndex(), 1);
    EXPECT_EQ(dialog.focusWidget(), field);
  }

  QDialog dialog;
  QLineEdit* edit = nullptr;
  QComboBox* combo = nullptr;
};

}  // namespace

// A lone dash counts as empty, so it passes when optional and fails with the required message when
// required. Dates are normalised: "3.4.25" becomes "03.04.2025" with a two-digit year in the
// 2000s. "31.02.2025" is not a date. With FieldKind::Decimal a comma is refused, while kind 12
// turns "1,5" into "1.50".
TEST_F(FieldDialog, ReadTextFieldChecksAndNormalisesByKind) {
  struct Case {
    const char* name;
    QString typed;
    int kind;
    bool required;
    bool ok;
    std::string text;  // UTF-8
    QStringList lines;
  };
  const Case cases[] = {
      {"trimmed text", "  Иван Петров  ", FieldKind::Text, true, true, "Иван Петров", {}},
      {"a dash is empty, optional", "-", FieldKind::Text, false, true, "", {}},
      {"a dash is empty, required",
       " - ",
       FieldKind::Text,
       true,
       false,
       "",
       {"Полето \"Сума\"", "трябва да бъде попълнено."}},
      {"empty and required", "", FieldKind::Date, true, false, "", {"Полето \"Сума\"", "трябва да бъде попълнено."}},
      {"comma for a point with decimals", "1,5", 12, true, true, "1.50", {}},
      {"no comma without decimals",
       "1,5",
       FieldKind::Decimal,
       true,
       false,
       "",
       {"Невалидни данни", "в поле \"Сума\"."}},
      {"date normalised", "3.4.25", FieldKind::Date, false, true, "03.04.2025", {}},
      {"bad date", "31.02.2025", FieldKind::Date, false, false, "", {"Невалидни данни", "в поле \"Сума\"."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    // Back on the first page, so ExpectFocused proves the read switched pages.
    Pages()->setCurrentIndex(0);
    edit->setText(c.typed);
    std::string text = "old";
    EXPECT_EQ(ReadTextField(text, edit, "Сума", c.kind, c.required), c.ok);
    if (c.ok) {
      EXPECT_EQ(text, Cp(c.text));
      EXPECT_TRUE(boxes.Boxes().empty());
      continue;
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0), c.lines);
    EXPECT_EQ(boxes.Boxes()[0].flags, MbFlags::IconError);
    EXPECT_EQ(boxes.Boxes()[0].owner, &dialog);
    ExpectFocused(edit);
    // The whole text is selected, so the next keystroke replaces it.
    EXPECT_EQ(edit->selectedText(), edit->text());
  }
}

// Paths and texts longer than the 259 characters a field holds are
// refused, not cut.
TEST_F(FieldDialog, ATextLongerThanTheFieldHoldsIsInvalid) {
  // Each limit counts the terminator: MaxFieldTextLength holds 259 characters and refuses 260, and
  // DateFieldLength holds 63 and refuses 64. The text is "/" plus 'п' letters, and the stored size
  // equals the character count, so each 'п' takes one byte.
  struct Case {
    const char* name;
    int length;
    std::size_t limit;
    bool ok;
  };
  const Case cases[] = {
      {"path of 259", 259, MaxFieldTextLength, true},
      {"path of 260", 260, MaxFieldTextLength, false},
      {"date text of 63", 63, DateFieldLength, true},
      {"date text of 64", 64, DateFieldLength, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    edit->setText("/" + QString(c.length - 1, QChar(u'п')));
    std::string text;
    EXPECT_EQ(ReadTextField(text, edit, "Изходен файл", FieldKind::Text, true, c.limit), c.ok);
    if (c.ok) {
      EXPECT_EQ(text.size(), static_cast<std::size_t>(c.length)) << "nothing is cut";
    } else {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Lines(0), QStringList({"Невалидни данни", "в поле \"Изходен файл\"."}));
    }
  }
}

// A null control is read as empty and passes even when required.
TEST_F(FieldDialog, WithoutAControlAFieldIsEmptyAndFine) {
  std::string text = "old";
  EXPECT_TRUE(ReadTextField(text, nullptr, "Сума", FieldKind::Text, true));
  EXPECT_EQ(text, "");
}

// Slashes work too, and "99" becomes 1999, while "25" became 2025 above. An empty optional field
// gives 0, 0, 0. A failed read leaves the -1 sentinels untouched.
TEST_F(FieldDialog, ReadDateFieldSplitsTheDate) {
  struct Case {
    const char* name;
    QString typed;
    bool required;
    bool ok;
    int day, month, year;
  };
  const Case cases[] = {
      {"full date", "31.01.2024", true, true, 31, 1, 2024},
      {"short year", "1/2/99", true, true, 1, 2, 1999},
      {"empty optional", "", false, true, 0, 0, 0},
      {"empty required", "", true, false, -1, -1, -1},
      {"no month", "12", false, false, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    edit->setText(c.typed);
    int day = -1, month = -1, year = -1;
    EXPECT_EQ(ReadDateField(edit, day, month, year, "От дата", c.required), c.ok);
    EXPECT_EQ(boxes.Boxes().size(), c.ok ? 0u : 1u);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(year, c.year);
  }
}

// Equal minimum and maximum turn the range check off, so 9 passes with 1..1. An out-of-range
// number is still written (9, 0) before the range box, but "2,5" is not a whole number and leaves
// -1.
TEST_F(FieldDialog, ReadIntFieldTestsTheRange) {
  struct Case {
    const char* name;
    QString typed;
    bool required;
    int minimum, maximum;
    bool ok;
    int value;
    QStringList lines;
  };
  const Case cases[] = {
      {"inside", "8", true, 1, 8, true, 8, {}},
      {"above", "9", true, 1, 8, false, 9, {"Допустимите стойности", "в полето \"Брой копия\"", "са от 1 до 8."}},
      {"below", "0", true, 1, 8, false, 0, {"Допустимите стойности", "в полето \"Брой копия\"", "са от 1 до 8."}},
      {"no range when minimum equals maximum", "9", true, 1, 1, true, 9, {}},
      {"empty optional", "", false, 1, 8, true, 0, {}},
      {"not a number", "2,5", true, 1, 8, false, -1, {"Невалидни данни", "в поле \"Брой копия\"."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    Pages()->setCurrentIndex(0);
    // The combo is editable, so its edit text is what gets read.
    combo->setEditText(c.typed);
    int value = -1;
    EXPECT_EQ(ReadComboIntField(combo, value, "Брой копия", c.required, c.minimum, c.maximum), c.ok);
    EXPECT_EQ(value, c.value);
    if (c.ok) {
      EXPECT_TRUE(boxes.Boxes().empty());
      continue;
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0), c.lines);
    ExpectFocused(combo);
  }
}

// With an empty label the field's name is dropped, not left blank in quotes, and the range message
// still gives the bounds.
TEST_F(FieldDialog, FieldMessagesWithoutALabelNameNoField) {
  MessageBoxRecorder boxes;
  ShowFieldRequired(edit, "");
  ShowFieldInvalid(edit, QString());
  ShowFieldRange(edit, "", -5, 5);
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(boxes.Lines(0), QStringList({"Полето", "трябва да бъде попълнено."}));
  EXPECT_EQ(boxes.Lines(1), QStringList({"Невалидни данни", "в поле"}));
  EXPECT_EQ(boxes.Lines(2), QStringList({"Допустимите стойности", "в полето", "са от -5 до 5."}));
}

// Only a valid date is rewritten, and setText runs only when the text differs, so an already
// normal date fires no textChanged. The 67-character text starts with a valid date but is longer
// than a date field holds, so it stays as it is. Combos are handled too: "1.1.1" becomes
// "01.01.2001".
TEST_F(FieldDialog, LeavingADateFieldNormalisesAValidDate) {
  struct Case {
    const char* name;
    QString typed;
    QString shown;
  };
  const Case cases[] = {
      {"short date", "3.4.25", "03.04.2025"},
      {"already normal", "03.04.2025", "03.04.2025"},
      {"invalid stays", "31.02.2025", "31.02.2025"},
      {"empty stays", "", ""},
      {"too long for a date field stays", "3.4.25" + QString(60, ' ') + "x", "3.4.25" + QString(60, ' ') + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int changes = 0;
    edit->setText(c.typed);
    // Connected after setText, so only a change made by NormalizeDateControl is counted.
    const auto connection = QObject::connect(edit, &QLineEdit::textChanged, [&] { ++changes; });
    NormalizeDateControl(edit);
    QObject::disconnect(connection);
    EXPECT_EQ(edit->text(), c.shown);
    EXPECT_EQ(changes, c.typed == c.shown ? 0 : 1) << "the text is set only when it changes";
  }
  combo->setEditText("1.1.1");
  NormalizeDateControl(combo);
  EXPECT_EQ(combo->currentText(), "01.01.2001");
}
