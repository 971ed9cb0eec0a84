// The main window's own saves when their files cannot be written, and what
// it says at start-up about table files that did not load whole.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "MainTestSupport.h"
#include "core/platform/TextCodec.h"
#include "support/FailingWrites.h"
#include "support/PackedValue.h"
#include "ui/dialogs/EditHolidays.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/main/SelectYear.h"
#include "ui/main/Settings.h"
#include "ui/support/UiSeams.h"

namespace fs = std::filesystem;

namespace {

// Exactly one box, the save error naming the file's path, with the error icon.
void ExpectSaveFailedBox(const MessageBoxRecorder& boxes, const std::string& path) {
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Грешка при запис на файла", QString::fromStdString(path),
                                         "Промените не са записани."}));
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
}

struct SettingCase {
  const char* name;
  // Returns the path of the file the command writes; it is called after Start, once the data
  // folder is set.
  std::string (*path)();
  // Runs the command with the user's choice.
  std::function<void(TFMain&)> command;
  // The window and the settings in memory still show what is stored.
  std::function<void(TFMain&)> expectUnchanged;
};

TEST_F(MainWindowTest, ASettingThatCannotBeWrittenIsNotTaken) {
  const SettingCase cases[] = {
      {"the working year", BuildParametersCfgPath,
       [](TFMain& main) {
         ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& dialog) {
           auto& selectYear = dynamic_cast<TFSelectYear&>(dialog);
           selectYear.CmbYear->setCurrentIndex(selectYear.CmbYear->findData(2026));
           selectYear.BtnOkClick();
           return dialog.result();
         });
         main.findChild<QAction*>("CmYear")->trigger();
       },
       [](TFMain& main) {
         EXPECT_EQ(Copied(ParametersCfgBlock.WorkingYear), 2025);
         EXPECT_EQ(main.LblYear->text(), "2025 г.");
       }},
      {"the settings", BuildContractsCfgPath,
       [](TFMain& main) {
         ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& dialog) {
           auto& settings = dynamic_cast<TFSettings&>(dialog);
           // The check is inverted so OK has a change to write.
           settings.ChkSaveContractsFiles->setChecked(!settings.ChkSaveContractsFiles->isChecked());
           settings.BtnOkClick();
           return dialog.result();
         });
         main.findChild<QAction*>("CmSettings")->trigger();
       },
       [](TFMain&) {
         // SaveContractsCfg stored the defaults before the start, so a setting not taken still
         // equals the default.
         ContractsCfg defaults;
         DefaultContractsCfg(defaults);
         EXPECT_EQ(ContractsCfgBlock.SaveContractsAsHtml, defaults.SaveContractsAsHtml);
       }},
      {"the tree font", BuildDesktopCfgPath,
       [](TFMain& main) {
         // The font dialog answers with the initial font at 13 points, so the command must save a
         // new size.
         ScopedAnswerer<FontDialogAnswerer> fonts(SetFontDialogAnswererForTests, [](const QFont& initial) {
           QFont chosen = initial;
           chosen.setPointSize(13);
           return std::optional<QFont>(chosen);
         });
         main.findChild<QAction*>("CmTreeFont")->trigger();
       },
       [](TFMain& main) {
         // The size stays 9 both in the desktop block and on the tree.
         EXPECT_EQ(Copied(DesktopCfgBlock.TreeFont.Size), 9);
         EXPECT_EQ(main.Tree->font().pointSize(), 9);
       }},
      {"the window's placement, written as it closes", BuildDesktopCfgPath,
       [](TFMain& main) {
         // The size changes, so closing has a new placement to write to the desktop file.
         main.resize(main.width() + 20, main.height());
         main.close();
       },
       [](TFMain&) {}},
  };
  // Each failure mode runs every case: a folder where the temporary file goes, and the file-size
  // limit.
  for (const FailingWrite way : {FailingWrite::FolderForTemporaryFile, FailingWrite::FileSizeLimit}) {
    for (const SettingCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + FailingWriteName(way));
      // The files are rewritten before each start so every run begins from the same stored state.
      WriteWorkingYear(2025);
      WriteDesktop();
      DefaultContractsCfg(ContractsCfgBlock);
      ASSERT_TRUE(SaveContractsCfg());
      TFMain& main = Start();
      const std::string path = c.path();
      // The file's bytes before the command; a failed save must leave them unchanged.
      const std::string before = ReadTextFile(path);
      MessageBoxRecorder boxes;
      // Writes to `path` fail only while the command runs.
      WithFailingWrite(way, path, [&] { c.command(main); });
      ExpectSaveFailedBox(boxes, path);
      EXPECT_EQ(ReadTextFile(path), before);
      c.expectUnchanged(main);
      window.reset();
      FreeAllTables();
    }
  }
}

// At every start, one message for each damaged file, naming its copy; a
// second start on the same bytes makes no second copy.
TEST_F(MainWindowTest, DamagedTableFilesAreReportedWithTheirCopies) {
  WriteWorkingYear(2025);
  const std::string contracts = DataTablePath(TableContracts);
  const std::string citizens = DataTablePath(TableCitizens);
  // "not a line" and the cut line "1;;00002" cannot be read, giving 2 bad lines; only the first
  // contract loads, hence ContractsCount 1.
  WriteTable(TableContracts, HeaderOf(TableContracts) + CrLfLines({"1;;00001;01.02.2025;1", "not a line", "1;;00002"}));
  // The names are converted from CP1251 to UTF-8 before writing; the message expects one
  // unreadable line in this file.
  WriteTable(TableCitizens, HeaderOf(TableCitizens) + platform::Cp1251ToUtf8(Cp("1;;;Иван Петров\r\n2;;;Ivan\r\n")));

  // The same file bytes and the same clock on both starts, so the second start names the same copy
  // as the first.
  for (const int start : {1, 2}) {
    SCOPED_TRACE(start);
    MessageBoxRecorder boxes;
    Start();
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Lines(0), (QStringList{"Файлът с данни", QString::fromStdString(contracts),
                                           "съдържа редове, които не могат да бъдат прочетени: 2.",
                                           "Копие на файла е запазено като",
                                           QString::fromStdString(contracts + ".20250315-100000.bad")}));
    EXPECT_EQ(boxes.Lines(1), (QStringList{"Файлът с данни", QString::fromStdString(citizens),
                                           "съдържа редове, които не могат да бъдат прочетени: 1.",
                                           "Копие на файла е запазено като",
                                           QString::fromStdString(citizens + ".20250315-100000.bad")}));
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Warning);
    EXPECT_EQ(ContractsCount, 1);
    window.reset();
    FreeAllTables();
  }
  // Counts the .bad copies in the data folder after both starts: one for each damaged file.
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(DataFolder)) copies += entry.path().string().ends_with(".bad");
  EXPECT_EQ(copies, 2);
}

}  // namespace

namespace {

// The holiday list saved, its reading for the calendar adds the generated
// holidays of next year, which the user deleted, and stores the list
// again: when that second save cannot be stored, the user is told, as at
// start-up. The list keeps what the dialog stored.
TEST_F(MainWindowTest, TheHolidaysThatTheCalendarAddsBackAreStoredOrTheUserIsTold) {
  WriteWorkingYear(2025);
  Start();
  const std::string path = DataTablePath(TableHolidays);
  MessageBoxRecorder boxes;
  // The dialog switches to 2026, deletes each of that year's holidays, then saves.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto& holidays = dynamic_cast<TFEditHolidays&>(dialog);
    holidays.CmbYear->setCurrentIndex(holidays.CmbYear->findData(2026));
    holidays.CmbYearChange();
    GridData& rows = holidays.HolidaysGrid->Data();
    // The loop runs while the first data row still has a date in its first column; each delete
    // removes that row.
    while (!rows.Cell(0, rows.FixedRows()).empty()) {
      rows.SetRow(rows.FixedRows());
      // Each delete asks for confirmation, so an answer is queued before every click.
      boxes.AnswerNext(MbResult::Ok);
      holidays.BtnDeleteHolidayClick();
    }
    holidays.BtnSaveClick();
    return dialog.result();
  });
  int saves = 0;
  // Only the second rename onto the holiday file fails, with EROFS; the dialog's own save, the
  // first, goes through.
  const RenamesRefused secondSaveRefused([&](const std::string&, const std::string& to) {
    return to == path && ++saves == 2 ? EROFS : 0;
  });
  window->findChild<QAction*>("CmEditHolidays")->trigger();

  // The dialog's save and the calendar's re-save are the two renames counted.
  ASSERT_EQ(saves, 2) << "the dialog's save and the calendar's";
  ASSERT_FALSE(boxes.Boxes().empty());
  // The last box is the save error for the holiday file.
  EXPECT_EQ(boxes.Lines(boxes.Boxes().size() - 1),
            (QStringList{"Грешка при запис на файла", QString::fromStdString(path), "Промените не са записани."}));
  EXPECT_EQ(boxes.Boxes().back().icon, MessageBoxIcon::Error);
  // No 2026 date reached the file: the generated holidays the calendar added back were not stored.
  EXPECT_EQ(ReadTextFile(path).find(".2026;"), std::string::npos) << "the list as the dialog stored it";
}

}  // namespace
