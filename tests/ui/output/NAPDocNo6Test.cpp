/*
 * Drives the declaration No 6 window over DocNo6World: its lists, the sums of the ticked bills of
 * a month, the currency and the written agency file. A test builds a window, moves its combos and
 * boxes and calls their change handlers, then reads the edits and labels back. The chosen month
 * sets the currency box, which the user may still flip, and each change recomputes the three sums.
 * File writing runs through NapFileAnswer, which answers the path dialog and keeps the proposed
 * path, and MessageBoxRecorder, which catches the boxes.
 */
#include "ui/output/NAPDocNo6.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <string>

#include "NapFileAnswer.h"
#include "core/FileUtils.h"
#include "tests/output/DocNo6World.h"
#include "ui/kit/UiText.h"
#include "ui/support/ListTexts.h"
#include "ui/support/UiSeams.h"

namespace {

// The DOO, DZPO and ZO sums in that order; each is "-" when no bill is ticked.
QStringList Amounts(const TFNAPDocNo6& window) {
  return {window.EditDOO1->text(), window.EditDZPO1->text(), window.EditZO1->text()};
}

// Today is 15.03.2026; Алфа's Bulstat is 121212121.
class NapDocNo6WindowTest : public DocNo6World {
 protected:
  // Set after the base SetUp so it replaces the world's value; the file line starts with it.
  void SetUp() override {
    DocNo6World::SetUp();
    SetText(EmployersData[0].Bulstat, "121212121");
  }

  // Moving the index alone is not relied on here: the handler is called by hand, as with
  // CmbEmployerChange.
  static void ChooseMonth(TFNAPDocNo6& window, const QString& month) {
    window.CmbMonth1->setCurrentIndex(window.CmbMonth1->findText(month));
    window.CmbMonth1Change();
  }
  // May 2025 in leva.
  static void ShowMay2025(TFNAPDocNo6& window) {
    ChooseMonth(window, "05.2025");
    window.ChkCurrency->setChecked(true);
  }
};

TEST_F(NapDocNo6WindowTest, OpensOnTheCurrentMonth) {
  TFNAPDocNo6 window(nullptr);
  EXPECT_EQ(ComboTexts(window.CmbEmployer), QStringList({"Алфа ООД", "Бета ЕООД"}));
  EXPECT_EQ(ComboTexts(window.CmbCorr1), QStringList({"-", "К"}));
  EXPECT_EQ(ComboTexts(window.CmbPay1), QStringList({"4. По ГД"}));
  const QStringList months = ComboTexts(window.CmbMonth1);
  // 18 entries: the twelve months of 2025, then January to June 2026.
  ASSERT_EQ(months.size(), 18);
  EXPECT_EQ(months.front(), "01.2025");
  EXPECT_EQ(months.back(), "06.2026");
  EXPECT_EQ(window.CmbMonth1->currentText(), "03.2026");
  EXPECT_FALSE(window.ChkCurrency->isChecked()) << "March 2026 is in euro";
  EXPECT_EQ(window.CurrencyPanel->text(), "EUR");
  EXPECT_EQ(Amounts(window), QStringList({"-", "-", "-"}));
  // The pay date defaults to the last day of the chosen month.
  EXPECT_EQ(window.EditPayDate1->text(), "31.03.2026");
  EXPECT_EQ(window.ChkListBills->count(), 0);
}

TEST_F(NapDocNo6WindowTest, SumsFollowTheTickedBillsAndTheCurrency) {
  TFNAPDocNo6 window(nullptr);
  ChooseMonth(window, "05.2025");
  EXPECT_EQ(CheckListTexts(window.ChkListBills),
            QStringList({"+00002/15.05.2025 Мария Георгиева Колева", "+00021/20.05.2025 John Smith"}));
  EXPECT_EQ(window.CurrencyPanel->text(), "BGN") << "May 2025 is declared in leva";
  EXPECT_EQ(Amounts(window), QStringList({"94.39", "23.75", "39.00"}));
  EXPECT_EQ(window.EditPayDate1->text(), "31.05.2025");
  window.ChkCurrency->setChecked(false);
  EXPECT_EQ(window.CurrencyPanel->text(), "EUR");
  EXPECT_EQ(Amounts(window), QStringList({"48.26", "12.14", "19.95"}));
  window.ChkCurrency->setChecked(true);
  EXPECT_EQ(Amounts(window), QStringList({"94.39", "23.75", "39.00"}));

  // Unticking John Smith recomputes at once: 94.39 to 72.39, 23.75 to 18.75 and 39.00 to 30.00, so
  // his bill adds 22.00, 5.00 and 9.00.
  window.ChkListBills->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(Amounts(window), QStringList({"72.39", "18.75", "30.00"}));
  // Leaving the month and coming back rebuilds the list with every bill ticked, so the sums return
  // to 94.39, 23.75 and 39.00.
  ChooseMonth(window, "01.2025");
  EXPECT_EQ(CheckListTexts(window.ChkListBills), QStringList({"+00001/20.01.2025 Иван Петров Иванов"}));
  ChooseMonth(window, "05.2025");
  EXPECT_EQ(CheckListTexts(window.ChkListBills),
            QStringList({"+00002/15.05.2025 Мария Георгиева Колева", "+00021/20.05.2025 John Smith"}));
  EXPECT_EQ(Amounts(window), QStringList({"94.39", "23.75", "39.00"}));

  // Бета ЕООД has no bills in the month: an empty list and "-" sums.
  window.CmbEmployer->setCurrentIndex(1);
  window.CmbEmployerChange();
  EXPECT_EQ(window.ChkListBills->count(), 0);
  EXPECT_EQ(Amounts(window), QStringList({"-", "-", "-"}));
}

// A declaration is in the currency that was official in the declared
// month, whenever it is made: December 2025 in leva, January 2026 in euro.
// The user may still switch.
TEST_F(NapDocNo6WindowTest, TheCurrencyFollowsTheChosenMonth) {
  TFNAPDocNo6 window(nullptr);
  const struct {
    const char* name;
    std::function<void()> act;
    const char* currency;
  } steps[] = {
      {"opened on March 2026", [] {}, "EUR"},
      {"December 2025 chosen", [&] { ChooseMonth(window, "12.2025"); }, "BGN"},
      {"the user clears the box", [&] { window.ChkCurrency->setChecked(false); }, "EUR"},
      {"January 2026 chosen", [&] { ChooseMonth(window, "01.2026"); }, "EUR"},
      {"the user ticks the box", [&] { window.ChkCurrency->setChecked(true); }, "BGN"},
      {"May 2025 chosen", [&] { ChooseMonth(window, "05.2025"); }, "BGN"},
  };
  // The steps share one window, so each step starts from the state the one before it left.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(window.CurrencyPanel->text(), step.currency);
    EXPECT_EQ(window.ChkCurrency->isChecked(), QString(step.currency) == "BGN");
  }
  EXPECT_EQ(Amounts(window), QStringList({"94.39", "23.75", "39.00"})) << "May 2025 in leva";
}

// Correction "К", a DZPO of "-" written as an empty field, and a ZO of "12,5" written as 12.50;
// the line is in Cp, ends in CRLF and then a \x1A byte, and one information box names the path.
TEST_F(NapDocNo6WindowTest, TheFileLine) {
  TFNAPDocNo6 window(nullptr);
  ShowMay2025(window);
  window.CmbCorr1->setCurrentIndex(1);
  window.EditDZPO1->setText("-");
  window.EditZO1->setText("12,5");
  const std::string path = JoinPath(GetProgramDir(), "NRA62007.TXT");
  MessageBoxRecorder boxes;
  NapFileAnswer answer(path);
  window.BtnFileClick();
  ASSERT_EQ(answer.Proposed().size(), 1u);
  EXPECT_EQ(GetFileNamePart(answer.Proposed()[0]), "NRA62007.TXT");
  EXPECT_EQ(ReadTextFile(path),
            Cp("\"121212121\",\"АЛФА ООД\",0,\"\",\"\",\"\",05,2025,31/05/2025,1,4,94.39,,,,12.50") +
                std::string(43, ',') + "\"175320864\"\r\n\x1A");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Information);
  EXPECT_EQ(boxes.Lines(0), QStringList({"Файлът " + ToQString(path), "е създаден успешно."}));
}

// A bad field must stop the write before the path dialog opens: one box, no proposed path and no
// file.
TEST_F(NapDocNo6WindowTest, ABadFieldStopsBeforeThePath) {
  const struct {
    const char* name;
    QLineEdit* TFNAPDocNo6::*edit;
    const char* text;
  } cases[] = {
      {"a DOO amount that is no number", &TFNAPDocNo6::EditDOO1, "abc"},
      {"a ZO amount that is no number", &TFNAPDocNo6::EditZO1, "1x"},
      {"no pay date", &TFNAPDocNo6::EditPayDate1, ""},
      {"a pay date that is no date", &TFNAPDocNo6::EditPayDate1, "31.02.2025"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFNAPDocNo6 window(nullptr);
    ShowMay2025(window);
    (window.*c.edit)->setText(c.text);
    MessageBoxRecorder boxes;
    NapFileAnswer answer(JoinPath(GetProgramDir(), "NRA62007.TXT"));
    window.BtnFileClick();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(answer.Proposed().empty());
    EXPECT_FALSE(FileExists(JoinPath(GetProgramDir(), "NRA62007.TXT")));
  }
}

TEST_F(NapDocNo6WindowTest, AFileThatCannotBeCreatedIsReportedNotAnnouncedAsWritten) {
  TFNAPDocNo6 window(nullptr);
  ShowMay2025(window);
  const std::string blocker = JoinPath(GetProgramDir(), "Blocker");
  // A plain file named Blocker is written, so a path beneath it cannot be created and the error
  // box with that path comes instead of the success box.
  ASSERT_EQ(SafeWriteFile(blocker, "", 0), 1);
  const std::string path = JoinPath(blocker, "NRA62007.TXT");
  MessageBoxRecorder boxes;
  NapFileAnswer answer(path);
  window.BtnFileClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], {"Грешка при създаване на файл", ToQString(path)});
}

}  // namespace
