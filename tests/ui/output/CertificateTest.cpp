/*
 * Drives the certificate dialog TFCertificate over the ReportWorld tables with the standard bills,
 * a default Parameters.cfg whose next certificate number is 12, and a recorded HTML editor. The
 * tests open the dialog on an assignor, contractor and year, set its fields and call the Change
 * handlers by hand. They then press BtnBlankClick, which checks the fields, fills
 * Blanks/Sl_bel.htm into Certificate.htm, starts the editor on it and stores the next number.
 * Results are read from the recorded boxes and programs, the written file and Parameters.cfg.
 */
#include "ui/output/Certificate.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/Settings.h"
#include "core/platform/Process.h"
#include "support/PackedValue.h"
#include "tests/output/ReportWorld.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/UiText.h"
#include "ui/support/ListTexts.h"
#include "ui/support/RecordedHtmlEditor.h"
#include "ui/support/SettingsWindowsSupport.h"
#include "ui/support/UiSeams.h"

namespace {

// ASSERT_GE returns from this helper only, so on a missing text the calling test goes on with the
// combo unchanged.
void Choose(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  combo->setCurrentIndex(index);
}

// Today is 15.03.2026 (the report world's); the standard bills; the HTML
// editor is a file of the program folder; the programs started are
// recorded, never started.
class CertificateDialogTest : public ReportWorld {
 protected:
  void SetUp() override {
    ReportWorld::SetUp();
    AddStandardBills();
    DefaultParametersCfg(2025, ParametersCfgBlock);
    ParametersCfgBlock.NextCertificateNumber = 12;
    // The editor lives only between this point and TearDown, and is reset before the world goes.
    editor_.emplace();
  }
  void TearDown() override {
    editor_.reset();
    ReportWorld::TearDown();
  }

  // Paths under the program folder, where the template is read and the certificate written.
  static std::string Output(const std::string& name) { return JoinPath(GetProgramDir(), name); }
  static void WriteTemplate() {
    std::filesystem::create_directories(Output("Blanks"));
    // Five placeholders separated by |, so the filled file shows each value in order.
    WriteTextFile(Output("Blanks/Sl_bel.htm"), "&lt;PAY_NUMBER&gt;|&lt;PAY_DATE&gt;|&lt;CTZ_NAME&gt;|&lt;BILL_SUM&gt;|&lt;AUTHOR_SUM&gt;");
  }
  // NextCertificateNumber as Parameters.cfg holds it.
  static uint64_t StoredNextNumber() {
    // LoadParametersCfg overwrites ParametersCfgBlock, so the in-memory block is saved and put
    // back. 0 stands for a failed load.
    const ParametersCfg inMemory = ParametersCfgBlock;
    const uint64_t stored = LoadParametersCfg() ? ParametersCfgBlock.NextCertificateNumber : 0;
    ParametersCfgBlock = inMemory;
    return stored;
  }

  SavedSettingsBlocks savedBlocks_;
  std::optional<RecordedHtmlEditor> editor_;
};

TEST_F(CertificateDialogTest, ProposesTheStoredNextNumberWhenTheFieldCanHoldIt) {
  struct Case {
    uint64_t stored;
    const char* shown;
  };
  // The field shows four or five digits: 12 as 0012 and 99999 as it is. 0, 100000 and above are
  // replaced by 1, shown as 0001.
  const Case cases[] = {{0, "0001"}, {12, "0012"}, {99999, "99999"}, {100000, "0001"}, {1000001, "0001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ParametersCfgBlock.NextCertificateNumber = c.stored;
    TFCertificate dialog(nullptr, 1, 1, 2025);
    EXPECT_EQ(dialog.EditDocNumber->text(), c.shown);
    EXPECT_EQ(dialog.EditDocDate->text(), "15.03.2026");
  }
}

TEST_F(CertificateDialogTest, OpensOnTheGivenYearWhenItIsListed) {
  struct Case {
    int given;
    const char* shown;
  };
  // The year list has 13 entries from 2014, so it ends at 2026. A year outside it, or 0, opens on
  // 2026.
  const Case cases[] = {{2025, "2025"}, {2014, "2014"}, {2012, "2026"}, {2027, "2026"}, {0, "2026"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    TFCertificate dialog(nullptr, 1, 1, c.given);
    EXPECT_EQ(dialog.CmbYear->count(), 13);
    EXPECT_EQ(dialog.CmbYear->itemText(0), "2014");
    EXPECT_EQ(dialog.CmbYear->currentText(), c.shown);
  }
}

TEST_F(CertificateDialogTest, ListsFollowTheAssignorContractorAndYear) {
  // Assignor 2 is chosen, and the contractor list holds only contractors with its contracts. A +
  // before a bill means it is ticked.
  TFCertificate dialog(nullptr, 2, 1, 2025);
  EXPECT_EQ(ComboTexts(dialog.CmbEmployer), QStringList({"Алфа ООД", "Бета ЕООД"}));
  EXPECT_EQ(dialog.CmbEmployer->currentText(), "Бета ЕООД");
  EXPECT_EQ(ComboTexts(dialog.CmbCitizen), QStringList({"Иван Петров Иванов"}));
  EXPECT_EQ(CheckListTexts(dialog.ChkListBills), QStringList({"+00001/15.12.2025  Иван Петров Иванов"}));

  // Under Алфа the same contractor has the bills of Алфа's contracts only.
  Choose(dialog.CmbEmployer, "Алфа ООД");
  dialog.CmbEmployerChange();
  EXPECT_EQ(ComboTexts(dialog.CmbCitizen), QStringList({"Иван Петров Иванов", "Мария Георгиева Колева"}));
  EXPECT_EQ(dialog.CmbCitizen->currentText(), "Иван Петров Иванов");
  EXPECT_EQ(CheckListTexts(dialog.ChkListBills), QStringList({"+00001/20.01.2025  Иван Петров Иванов"}));

  // A new year keeps the contractor list; the bills follow the year.
  Choose(dialog.CmbCitizen, "Мария Георгиева Колева");
  dialog.CmbCitizenChange();
  EXPECT_EQ(CheckListTexts(dialog.ChkListBills), QStringList({"+00002/15.05.2025  Мария Георгиева Колева"}));
  Choose(dialog.CmbYear, "2026");
  dialog.CmbYearChange();
  EXPECT_EQ(ComboTexts(dialog.CmbCitizen), QStringList({"Иван Петров Иванов", "Мария Георгиева Колева"}));
  EXPECT_TRUE(CheckListTexts(dialog.ChkListBills).isEmpty()) << "Мария's bill of 2026 is unpaid";
  Choose(dialog.CmbCitizen, "Иван Петров Иванов");
  dialog.CmbCitizenChange();
  EXPECT_EQ(CheckListTexts(dialog.ChkListBills), QStringList({"+00003/10.02.2026  Иван Петров Иванов"}));

  // SpBtnNoneClick unticks every bill and SpBtnAllClick ticks every bill, shown as - and +.
  dialog.SpBtnNoneClick();
  EXPECT_EQ(CheckListTexts(dialog.ChkListBills), QStringList({"-00003/10.02.2026  Иван Петров Иванов"}));
  dialog.SpBtnAllClick();
  EXPECT_EQ(CheckListTexts(dialog.ChkListBills), QStringList({"+00003/10.02.2026  Иван Петров Иванов"}));
}

TEST_F(CertificateDialogTest, AContractorWithoutBillsOfTheYearIsNotChosen) {
  // John Smith has no bills; assignor 9 does not exist.
  TFCertificate dialog(nullptr, 9, 3, 2025);
  EXPECT_EQ(dialog.CmbEmployer->currentText(), "Алфа ООД");
  // Contractor 3 has no bills, so no contractor is selected and the bill list is empty.
  EXPECT_EQ(dialog.CmbCitizen->currentIndex(), -1);
  EXPECT_EQ(dialog.ChkListBills->count(), 0);
}

TEST_F(CertificateDialogTest, NoDialogWithoutAnAssignor) {
  int shown = 0;
  const ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&shown](QDialog&) {
    ++shown;
    return int(QDialog::Rejected);
  });
  ShowCertificateDialog(nullptr, 1, 1, 2025);
  EXPECT_EQ(shown, 1);
  for (int32_t i = 0; i < EmployersCount; ++i) EmployersData[i].Deleted = 1;
  // With every assignor marked deleted, ShowCertificateDialog shows no window.
  ShowCertificateDialog(nullptr, 1, 1, 2025);
  EXPECT_EQ(shown, 1);
}

TEST_F(CertificateDialogTest, ChecksStopInOrderWithTheirMessages) {
  WriteTemplate();
  struct Case {
    const char* name;
    const char* number;
    const char* date;
    bool ticked;
    QStringList lines;
  };
  // Each case passes the checks before its own and fails one, in this order: number filled, number
  // digits, range 1 to 99999, date filled, date real, year storable, a ticked bill. An empty date
  // beside a bad number shows that the number is checked first.
  const Case cases[] = {
      {"no number", "", "15.03.2026", true, {"Полето \"Номер\"", "трябва да бъде попълнено."}},
      {"not a number", "12a", "", true, {"Невалидни данни", "в поле \"Номер\"."}},
      {"number 0", "0", "", true, {"Допустимите стойности", "в полето \"Номер\"", "са от 1 до 99999."}},
      {"no date", "7", "", true, {"Полето \"Дата\"", "трябва да бъде попълнено."}},
      {"no such date", "7", "30.02.2026", true, {"Невалидни данни", "в поле \"Дата\"."}},
      {"a year a record cannot hold", "7", "1.1.70000", true, {"Невалидни данни", "в поле \"Дата\"."}},
      {"no bill ticked", "7", "15.03.2026", false, {"Моля, изберете поне една сметка", "за служебната бележка."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    TFCertificate dialog(nullptr, 1, 1, 2025);
    dialog.EditDocNumber->setText(c.number);
    dialog.EditDocDate->setText(c.date);
    if (!c.ticked) dialog.SpBtnNoneClick();
    dialog.BtnBlankClick();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0), c.lines);
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  }
  // No failed check writes the certificate, starts the editor or changes the next number.
  EXPECT_FALSE(std::filesystem::exists(Output("Certificate.htm")));
  EXPECT_TRUE(editor_->Started().empty());
  EXPECT_EQ(Copied(ParametersCfgBlock.NextCertificateNumber), 12u);
}

TEST_F(CertificateDialogTest, AMissingEditorStopsWhenNoneIsChosen) {
  WriteTemplate();
  std::filesystem::remove(editor_->Path());
  int locatorShown = 0;
  // With the editor file removed, a locator window named FFindWord is shown. Rejecting it stops
  // the fill before any file is written or number stored.
  const ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&locatorShown](QDialog& dialog) {
    locatorShown += dialog.objectName() == "FFindWord";
    return int(QDialog::Rejected);
  });
  TFCertificate dialog(nullptr, 1, 1, 2025);
  dialog.BtnBlankClick();
  EXPECT_EQ(locatorShown, 1);
  EXPECT_FALSE(std::filesystem::exists(Output("Certificate.htm")));
  EXPECT_EQ(Copied(ParametersCfgBlock.NextCertificateNumber), 12u);
}

TEST_F(CertificateDialogTest, AFillOpensTheCertificateAndStoresTheNextNumber) {
  WriteTemplate();
  TFCertificate dialog(nullptr, 1, 1, 2025);
  Choose(dialog.CmbCitizen, "Мария Георгиева Колева");
  dialog.CmbCitizenChange();
  dialog.EditDocNumber->setText("0007");
  dialog.EditDocDate->setText("20.01.2026");
  // Two rounds with the same values must give the same file and the same number, with one more
  // editor start each.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    dialog.BtnBlankClick();
    EXPECT_EQ(ReadTextFile(Output("Certificate.htm")),
              Cp("0007|20.01.2026|Мария Георгиева Колева|0.00 лв.|500.00 лв.")) << "an author income";
    EXPECT_EQ(editor_->Started().size(), size_t(round));
    EXPECT_EQ(editor_->Started().back(), (std::vector<std::string>{editor_->Path(), Output("Certificate.htm")}));
    // The next number is the one used plus one, 7 + 1 = 8, even though 12 was stored.
    EXPECT_EQ(Copied(ParametersCfgBlock.NextCertificateNumber), 8u) << "lower than the number proposed";
    EXPECT_EQ(StoredNextNumber(), 8u);
    EXPECT_EQ(dialog.EditDocNumber->text(), "0007");
  }
}

TEST_F(CertificateDialogTest, ACertificateNotFilledIsReportedAndKeepsTheNumber) {
  // No template.
  ASSERT_TRUE(SaveParametersCfg());
  MessageBoxRecorder boxes;
  TFCertificate dialog(nullptr, 1, 1, 2025);
  dialog.BtnBlankClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // The template is missing, so nothing is filled and the number stays.
  ExpectErrorBox(boxes.Boxes()[0], {"Файлът", ToQString(Output("Blanks/Sl_bel.htm")), "не е открит."});
  EXPECT_TRUE(editor_->Started().empty());
  EXPECT_EQ(Copied(ParametersCfgBlock.NextCertificateNumber), 12u);
  EXPECT_EQ(StoredNextNumber(), 12u);
}

TEST_F(CertificateDialogTest, ANextNumberNotSavedIsReportedAndNotKept) {
  WriteTemplate();
  // A directory at the Parameters.cfg path makes its saving fail after the certificate itself is
  // made.
  std::filesystem::create_directories(BuildParametersCfgPath());
  MessageBoxRecorder boxes;
  TFCertificate dialog(nullptr, 1, 1, 2025);
  dialog.BtnBlankClick();
  EXPECT_EQ(editor_->Started().size(), 1u) << "the certificate itself was filled";
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0),
            QStringList({"Грешка при запис на файла", ToQString(BuildParametersCfgPath()), "Промените не са записани."}));
  // The in-memory number goes back to 12 when it could not be saved.
  EXPECT_EQ(Copied(ParametersCfgBlock.NextCertificateNumber), 12u);
}

}  // namespace
