// The main window's System commands that open the settings, working-year
// and About windows, driven through the modal-runner seam.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MainTestSupport.h"
#include "support/PackedValue.h"
#include "ui/dialogs/FixedSums.h"
#include "ui/kit/ModalRunner.h"
#include "ui/main/About.h"
#include "ui/main/SelectYear.h"
#include "ui/main/Settings.h"
#include "ui/output/NAPDocNo6.h"
#include "ui/output/SetupReport.h"
#include "ui/output/YearReport.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/support/UiSeams.h"

namespace {

// The statutory-sums dialog as the working-year command sees it: it keeps
// the record it was given and answers as the test says.
struct FakeFixedSumsDialog {
  // Holds a copy of the record the command passed to the dialog, and stays empty until Edit is
  // called. SetUp and each case reset it, so has_value() shows whether the command opened the
  // dialog at all.
  static inline std::optional<FixedSums> shown;
  // What Edit answers; false (the dialog cancelled) unless a case sets it.
  static inline bool confirm = false;
  // Edit copies the record and returns `confirm` without changing the record, so on true the
  // command keeps exactly the values it proposed.
  static bool Edit(QWidget*, FixedSums& record) {
    shown = record;
    return confirm;
  }
};

// Working year 2025, with statutory records from 2024 and 2025 only; a later year such as 2026
// therefore has no record of its own.
class YearCommandTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteWorkingYear(2025);
    // Two records, valid from 1 January 2024 and 1 January 2025, with amounts in leva. 2024 and
    // 2025 are covered; 2026 falls under the 2025 record but has none from its own year.
    WriteTable(TableFixedSums,
               HeaderOf(TableFixedSums) +
                   CrLfLines({"01.01.2024;25.00;10.00;40.00;;;10.00;933.00;933.00;3750.00;660.00",
                              "01.01.2025;25.00;10.00;40.00;;;10.00;1077.00;1077.00;4130.00;660.00"}));
    FakeFixedSumsDialog::shown.reset();
    // The working-year command reaches the statutory-sums dialog through this opener, so the fake
    // stands in for the real dialog here.
    RegisterDialogOpeners.editFixedSums = &FakeFixedSumsDialog::Edit;
  }
  void TearDown() override {
    // Cleared so that tests run later do not reach the fake through the shared opener table.
    RegisterDialogOpeners.editFixedSums = nullptr;
    MainWindowTest::TearDown();
  }

  // Chooses the year in the year window (0: Cancel).
  void ChooseYear(int year) {
    // Answers every modal dialog as the year window; the reference dynamic_cast throws
    // std::bad_cast if the command runs any other dialog modally.
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [year](QDialog& dialog) {
      auto& selectYear = dynamic_cast<TFSelectYear&>(dialog);
      if (year == 0) return static_cast<int>(QDialog::Rejected);
      selectYear.CmbYear->setCurrentIndex(selectYear.CmbYear->findData(year));
      selectYear.BtnOkClick();
      // BtnOkClick sets the dialog's result, which is passed on as if the window had run.
      return dialog.result();
    });
    window->findChild<QAction*>("CmYear")->trigger();
  }
};

}  // namespace

TEST_F(YearCommandTest, ANewYearIsSavedAndShownWithItsCurrency) {
  TFMain& main = Start();
  MessageBoxRecorder boxes;
  // 2026 has no statutory record, so the command asks about entering it; Cancel declines, and only
  // the year change remains.
  boxes.AnswerNext(MbResult::Cancel);
  ChooseYear(2026);
  EXPECT_EQ(main.LblYear->text(), "2026 г.");
  EXPECT_EQ(main.CurrencyPanel->text(), "EUR");
  EXPECT_FALSE(main.ChkCurrency->isChecked());
  EXPECT_TRUE(ShowAmountsInEuro);
  // Reloading from disk shows that 2026 was written to the parameters file, not just held in
  // memory.
  LoadParametersCfg();
  EXPECT_EQ(Copied(ParametersCfgBlock.WorkingYear), 2026);
}

TEST_F(YearCommandTest, NothingHappensWithoutANewYear) {
  struct Case { const char* name; int year; };
  // 0 makes ChooseYear cancel the window; 2025 is the year already set in SetUp.
  const Case cases[] = {{"the window cancelled", 0}, {"the same year chosen", 2025}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    // A save that replaces the file would give it a new inode, so an unchanged inode means the
    // file was not rewritten.
    const ino_t parameters = InodeOf(BuildParametersCfgPath());
    MessageBoxRecorder boxes;
    ChooseYear(c.year);
    EXPECT_EQ(InodeOf(BuildParametersCfgPath()), parameters);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(window->LblYear->text(), "2025 г.");
    // The window and tables are dropped so the next case starts a fresh main window on the same
    // files.
    window.reset();
    FreeAllTables();
  }
}

TEST_F(YearCommandTest, AYearWithoutStatutoryValuesOffersThem) {
  struct Case {
    const char* name;
    int year;
    bool asked;
    int answer;
    bool confirm;
    bool edited;
    bool added;
  };
  // Cases: 2024 has its own record, so there is no question; 2026 declined, so no dialog; 2026
  // with the dialog cancelled, so edited but not added; 2026 confirmed, so a third record is
  // stored.
  const Case cases[] = {
      {"a year that has its values", 2024, false, MbResult::Ok, true, false, false},
      {"the question declined", 2026, true, MbResult::Cancel, true, false, false},
      {"the dialog cancelled", 2026, true, MbResult::Ok, false, true, false},
      {"the values entered", 2026, true, MbResult::Ok, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A previous case may have switched the year to 2026, so each case starts again from 2025.
    WriteWorkingYear(2025);
    Start();
    // The stored table before the command; when nothing is added it must read back byte for byte.
    const std::string stored = ReadTable(TableFixedSums);
    FakeFixedSumsDialog::shown.reset();
    FakeFixedSumsDialog::confirm = c.confirm;
    MessageBoxRecorder boxes;
    boxes.AnswerNext(c.answer);

    ChooseYear(c.year);

    // One question at most, and only for a year without its own record.
    ASSERT_EQ(boxes.Boxes().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      const MessageBoxRecord& box = boxes.Boxes()[0];
      EXPECT_EQ(boxes.Lines(0), QStringList({"Не са въведени данни за нормативно определените",
                                             "суми и проценти за избраната година.", "Искате ли да ги въведете?"}));
      EXPECT_EQ(box.icon, MessageBoxIcon::Question);
      EXPECT_EQ(box.buttons, (std::vector<int>{MbResult::Ok, MbResult::Cancel}));
      EXPECT_EQ(box.defaultButton, MbResult::Ok);
    }
    ASSERT_EQ(FakeFixedSumsDialog::shown.has_value(), c.edited);
    if (c.edited) {
      // The latest record from 1 January, its leva amounts in euro.
      const FixedSums& proposed = *FakeFixedSumsDialog::shown;
      // The proposal is dated 1 January of the chosen year. Its leva amounts are divided by the
      // fixed 1.95583 rate, e.g. 1077.00 / 1.95583 = 550.66 and 4130.00 / 1.95583 = 2111.64.
      EXPECT_EQ(proposed.ValidFrom.Day, 1);
      EXPECT_EQ(proposed.ValidFrom.Month, 1);
      EXPECT_EQ(proposed.ValidFrom.Year, 2026);
      EXPECT_DOUBLE_EQ(proposed.MinimumWage, 620.2);
      EXPECT_DOUBLE_EQ(proposed.MinSelfInsuredIncome, 550.66);
      EXPECT_DOUBLE_EQ(proposed.MaxInsurableIncome, 2111.64);
      EXPECT_DOUBLE_EQ(proposed.ReducedCapacityDeduction, 337.45);
    }
    // Only a confirmed dialog adds the record, so the table grows from 2 to 3.
    EXPECT_EQ(FixedSumsCount, c.added ? 3 : 2);
    if (c.added) {
      EXPECT_EQ(FixedSumsData[2].ValidFrom.Year, 2026);
      // The new line keeps the copied rates and writes the euro amounts with two decimals.
      EXPECT_NE(ReadTable(TableFixedSums).find("01.01.2026;25.00;10.00;40.00;;;10.00;620.20;550.66;2111.64;337.45"),
                std::string::npos);
    } else {
      EXPECT_EQ(ReadTable(TableFixedSums), stored);
    }
    window.reset();
    FreeAllTables();
  }
}

namespace {

// The main window with the real register dialogs.
class WiredYearCommandTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Unlike YearCommandTest, the real register dialogs are wired in, so the statutory-sums dialog
    // shown is the real one.
    WireRegisterDialogs();
  }
  void TearDown() override {
    // Resets every opener so later tests do not find the real dialogs wired.
    RegisterDialogOpeners = {};
    MainWindowTest::TearDown();
  }
};

}  // namespace

// Turning back to 2025 when the last statutory record is the 2026 one: the
// real dialog, marked in leva, shows the copied euro amounts in leva, and
// OK stores them so.
TEST_F(WiredYearCommandTest, ALevaYearIsProposedTheEuroSumsInLeva) {
  // Today is set in 2026, after the euro change, while the year chosen below is 2025.
  platform::SetLocalTimeForTests(Today(10, 3, 2026));
  WriteWorkingYear(2026);
  // The only record is from 2026 and holds euro amounts, so turning back to 2025 copies it.
  WriteTable(TableFixedSums,
             HeaderOf(TableFixedSums) +
                 CrLfLines({"01.01.2026;25.00;10.00;40.00;;;10.00;620.20;620.20;2111.64;337.45;10.52;8.38;8.22;6.58;;;;;"
                            "2.80;2.20;4.80;3.20"}));
  Start();
  MessageBoxRecorder boxes;
  boxes.AnswerNext(MbResult::Ok);
  QStringList proposed;
  // The first modal run is the year window; the second is the statutory-sums dialog the command
  // offers after the question.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    if (auto* selectYear = dynamic_cast<TFSelectYear*>(&dialog)) {
      selectYear->CmbYear->setCurrentIndex(selectYear->CmbYear->findData(2025));
      selectYear->BtnOkClick();
      return dialog.result();
    }
    // Any dialog other than these two makes this cast throw std::bad_cast.
    auto& sums = dynamic_cast<TFFixedSums&>(dialog);
    for (const QLineEdit* edit : {sums.EditDate, sums.EditMinSalary, sums.EditMinIncome, sums.EditMaxIncome,
                                  sums.EditInvalidBase})
      proposed << edit->text();
    proposed << sums.CurrencyPanel->text();
    sums.BtnSaveClick();
    return dialog.result();
  });
  Command("CmYear")->trigger();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0).front(), "Не са въведени данни за нормативно определените");
  // Euro back to leva at 1.95583: 620.20 gives 1213.01, 2111.64 gives 4130.01, 337.45 gives
  // 659.99. The round trip does not return 660.00.
  EXPECT_EQ(proposed.join(" ").toStdString(), "01.01.2025 1213.01 1213.01 4130.01 659.99 BGN");
  // The rates and the later fields are copied unchanged; only the date and the four amounts
  // differ.
  EXPECT_EQ(LinesOf(TableFixedSums, "01.01.2025;"),
            (std::vector<std::string>{"01.01.2025;25.00;10.00;40.00;;;10.00;1213.01;1213.01;4130.01;659.99;10.52;"
                                      "8.38;8.22;6.58;;;;;2.80;2.20;4.80;3.20"}));
}

TEST_F(MainWindowTest, TheSettingsAreWrittenOnlyOnOk) {
  WriteWorkingYear(2025);
  TFMain& main = Start();
  // The folder must exist so that the path set in the dialog points at a real directory.
  std::filesystem::create_directories(folder_ / "Quarn");
  // Cancel runs first, while no contracts settings file exists yet. OK then has to create it, so
  // its existence matches `confirm`.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto& settings = dynamic_cast<TFSettings&>(dialog);
      settings.ChkQuarn->setChecked(true);
      settings.EditQuarnDir->setText(QString::fromStdString(folder_ / "Quarn"));
      if (confirm) settings.BtnOkClick();
      return confirm ? dialog.result() : static_cast<int>(QDialog::Rejected);
    });
    main.findChild<QAction*>("CmSettings")->trigger();
    EXPECT_EQ(std::filesystem::exists(BuildContractsCfgPath()), confirm);
  }
  // The in-memory block is cleared before reloading, so the checked values can only come from the
  // file OK wrote.
  ContractsCfgBlock = {};
  ASSERT_TRUE(LoadContractsCfg());
  EXPECT_EQ(ContractsCfgBlock.QuarnLink, 1);
  EXPECT_EQ(FixedFieldText(ContractsCfgBlock.QuarnFolder), folder_ / "Quarn");
  // The import's own window is not in the program yet.
  EXPECT_FALSE(main.findChild<QAction*>("CmQuarnImport")->isEnabled());
}

TEST_F(MainWindowTest, TheAboutCommandShowsTheAboutWindow) {
  WriteWorkingYear(2025);
  TFMain& main = Start();
  bool shown = false;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    shown = dynamic_cast<TFAbout*>(&dialog) != nullptr;
    return static_cast<int>(QDialog::Accepted);
  });
  main.findChild<QAction*>("CmAbout")->trigger();
  EXPECT_TRUE(shown);
}

// Each report command asks for its parameters under the report's title; on
// OK the report runs (here it finds no bill), on Cancel nothing more.
TEST_F(MainWindowTest, TheReportCommandsAskForTheirParametersFirst) {
  WriteWorkingYear(2025);
  TFMain& main = Start();
  const struct {
    const char* command;
    const char* caption;
  } reports[] = {{"CmReport1", " Сметки за изплатени суми"},
                 {"CmReport2", " Вноски за сметка на възложителя"},
                 {"CmReport3", " Вноски за сметка на изпълнителя"},
                 {"CmReport4", " Дължими осигуровки и данъци"}};
  for (const auto& report : reports) {
    for (const bool confirm : {false, true}) {
      SCOPED_TRACE(std::string(report.command) + (confirm ? " OK" : " Cancel"));
      MessageBoxRecorder boxes;
      QString caption;
      ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
        // Every dialog these commands run modally must be the report setup; its title is kept and
        // compared below.
        EXPECT_NE(dynamic_cast<TFSetupReport*>(&dialog), nullptr);
        caption = dialog.windowTitle();
        // Accepting directly lets the report run on the fixture, which has no bills, so the
        // report's one message is the only box.
        return static_cast<int>(confirm ? QDialog::Accepted : QDialog::Rejected);
      });
      main.findChild<QAction*>(report.command)->trigger();
      EXPECT_EQ(caption, QString::fromUtf8(report.caption));
      // Cancel shows no box at all; OK shows exactly the no-bills message.
      ASSERT_EQ(boxes.Boxes().size(), confirm ? 1u : 0u);
      if (confirm) {
        EXPECT_EQ(boxes.Lines(0), QStringList{"Няма сметки, отговарящи на зададените условия."});
      }
    }
  }
}

TEST_F(MainWindowTest, TheAnnualReportAndDeclarationNo6CommandsOpenTheirWindows) {
  WriteWorkingYear(2025);
  TFMain& main = Start();
  std::vector<std::string> shown;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    if (dynamic_cast<TFYearReport*>(&dialog)) shown.push_back("year report");
    if (dynamic_cast<TFNAPDocNo6*>(&dialog)) shown.push_back("No 6");
    // Both windows are cancelled, and the order of `shown` follows the order of the triggers.
    return static_cast<int>(QDialog::Rejected);
  });
  main.findChild<QAction*>("CmYearReport")->trigger();
  main.findChild<QAction*>("CmNapDocNo6")->trigger();
  EXPECT_EQ(shown, (std::vector<std::string>{"year report", "No 6"}));
}

TEST_F(YearCommandTest, StatutoryValuesThatCannotBeSavedAreNotKept) {
  Start();
  // A folder in the table file's place: the file cannot be replaced.
  const std::string path = DataTablePath(TableFixedSums);
  // A directory in the file's place makes replacing the table fail, while the dialog still runs.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  FakeFixedSumsDialog::confirm = true;
  MessageBoxRecorder boxes;
  boxes.AnswerNext(MbResult::Ok);
  ChooseYear(2026);
  ASSERT_TRUE(FakeFixedSumsDialog::shown.has_value());
  // Two boxes: the question about entering values, then the save error.
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Lines(1),
            (QStringList{"Грешка при запис на файла", QString::fromStdString(path), "Промените не са записани."}));
  EXPECT_EQ(boxes.Boxes()[1].icon, MessageBoxIcon::Error);
  // The record that could not be saved is not kept in memory either, so the count stays 2 and the
  // last record is still 2025's.
  ASSERT_EQ(FixedSumsCount, 2);
  EXPECT_EQ(FixedSumsData[1].ValidFrom.Year, 2025);
}
