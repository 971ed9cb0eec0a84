/*
 * Tests ExportGridToText through its TFCreateExcelTable dialog without a blocking modal loop. The
 * ExportDialog fixture installs a modal runner that hands the dialog to a test's `drive` callback,
 * which clicks and types as a user would, and returns the dialog's result to the export.
 * StartRecorder takes the place of program starting, so launches are recorded and answered from a
 * queue. After each export the tests check the written file against fixtures, the fileName and
 * spreadsheet in-out parameters, the recorded message boxes and the programs started.
 */
#include "ui/widgets/CreateExcelTable.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/platform/Process.h"
#include "support/Cp1251.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/GridData.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/UiSeams.h"

namespace {

// A register grid with a hidden column, a caption broken by '|' and cells
// holding '|' and ';'.
void FillRegister(GridData& grid) {
  // Row 0 holds the captions and column 0 the row numbers. The '|' in a caption and in a cell, and
  // the ';' in a sum, collide with the separators, so the fixtures show how each is written.
  const char* rows[3][5] = {
      {"", "Номер", "Име|на лицето", "Скрита", "Сума"},
      {"1", "00001", "Иван Петров", "x", "1250.00"},
      {"2", "00002", "a|b", "", "7;5"},
  };
  grid.SetColCount(5);
  grid.SetRowCount(3);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 5; ++column) grid.SetCell(column, row, Cp(rows[row][column]));
  // Width 0 is what makes column 3 hidden; both fixtures were written from a grid in this state.
  grid.SetColWidth(3, 0);
}

// Reads FIXTURES_DIR/export/<name> whole, for a byte-for-byte comparison with the exported file.
std::string Fixture(const std::string& name) { return ReadTextFile(std::string(FIXTURES_DIR) + "/export/" + name); }

// Records the programs started; answers with the queued results, then true.
class StartRecorder {
 public:
  // The recorder's lambda captures this, so the object must stay put while installed; that is why
  // copying is deleted.
  StartRecorder() {
    platform::SetProgramStartRecorder([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      // With an empty queue every start succeeds. Answers are used front first: with {false}, the
      // first start (localc) fails and the second (soffice) gets true.
      if (answers.empty()) return true;
      const bool answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
  }
  // Uninstalls the recorder so later code never calls into a destroyed object.
  ~StartRecorder() { platform::SetProgramStartRecorder(nullptr); }
  StartRecorder(const StartRecorder&) = delete;
  StartRecorder& operator=(const StartRecorder&) = delete;

  std::vector<std::vector<std::string>> started;
  std::vector<bool> answers;
};

class ExportDialog : public testing::Test {
 protected:
  ExportDialog() : grid(5, 3, 1, 1) { FillRegister(grid); }

  // Runs the export; `drive` works the dialog as the user would and the
  // dialog's result is returned to the export.
  bool Export(const std::function<void(TFCreateExcelTable&)>& drive, const QString& title = {}) {
    // While this answerer is in scope, showing the dialog modally runs `drive` at once. The
    // dialog's result after OK or Cancel is what ExportGridToText sees.
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto* exportDialog = dynamic_cast<TFCreateExcelTable*>(&dialog);
      // Any other dialog fails the test, and `drive` is skipped for it.
      EXPECT_NE(exportDialog, nullptr);
      if (exportDialog) drive(*exportDialog);
      return dialog.result();
    });
    // fileName and spreadsheet fill the dialog's edits first. The tests show they are written back
    // only after a successful OK, and stay as they were after a cancel or a refused path.
    return ExportGridToText(nullptr, &grid, &fileName, &spreadsheet, title);
  }

  // setCurrentIndex alone does not emit activated, which Qt sends only on user choice. Emitting it
  // by hand runs the handler that rewrites the file's extension, as a user's pick would.
  static void ChooseSeparator(TFCreateExcelTable& dialog, int item) {
    dialog.CmbSeparator->setCurrentIndex(item);
    emit dialog.CmbSeparator->activated(item);
  }
  // Clearing first makes keyClicks replace the text rather than append to it.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  static void Click(QAbstractButton* button) { button->click(); }

  TestFolder folder;
  GridData grid;
  StartRecorder programs;
  std::string fileName;
  std::string spreadsheet;
};

}  // namespace

TEST_F(ExportDialog, ControlsAsCreated) {
  fileName = folder / "Contracts.csv";
  spreadsheet = folder / "calc";
  // The program file must exist; the second export below shows that a path to nothing is left out
  // of the edit.
  WriteTextFile(spreadsheet, "");
  Export([&](TFCreateExcelTable& dialog) {
    EXPECT_EQ(dialog.windowTitle(), " Създаване на таблица за LibreOffice Calc");
    EXPECT_EQ(dialog.LblFileName->text(), "Изходен текстов файл (точен път)");
    EXPECT_EQ(dialog.EditFileName->text().toStdString(), fileName);
    EXPECT_EQ(dialog.CmbSeparator->currentText(), "точка и запетая (.csv)");
    EXPECT_EQ(dialog.CmbSeparator->itemText(0), "табулация (.txt)");
    EXPECT_EQ(dialog.LblExcelFileName->text(), "Точен път до програма за таблици (LibreOffice Calc)");
    EXPECT_EQ(dialog.EditExcelFileName->text().toStdString(), spreadsheet);
    EXPECT_EQ(dialog.ChkStartExcel->text(), " Стартирай програмата за таблици");
    EXPECT_TRUE(dialog.ChkStartExcel->isChecked());
    EXPECT_TRUE(dialog.BtnOk->isDefault());
    // These object names are what findChild looks up, as RefusesAPathItCannotWrite does to compare
    // focus.
    for (const char* name : {"EditFileName", "CmbSeparator", "EditExcelFileName", "BtnExcel", "ChkStartExcel", "BtnOk",
                             "BtnCancel"})
      EXPECT_NE(dialog.findChild<QWidget*>(name), nullptr) << name;
    Click(dialog.BtnCancel);
  });

  // A spreadsheet program that is not there is not offered.
  spreadsheet = folder / "missing";
  Export([&](TFCreateExcelTable& dialog) {
    EXPECT_TRUE(dialog.EditExcelFileName->text().isEmpty());
    Click(dialog.BtnCancel);
  });
}

// Choosing separator 0 (TAB) turns Contracts.csv into Contracts.txt in the edit before OK.
// Separator 1 keeps .csv, and the title ends up in ReportWithTitle.csv.
TEST_F(ExportDialog, WritesTheGridInEitherLayout) {
  struct Case { const char* name; int separator; const char* file; const char* title; const char* written; const char* fixture; };
  const Case cases[] = {
      {"TAB-separated .txt, no title", 0, "Contracts.csv", "", "Contracts.txt", "RegisterTabs.txt"},
      {"';'-separated .csv with the report's title", 1, "Report.csv", "Справка за изплатени суми", "Report.csv",
       "ReportWithTitle.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fileName = folder / c.file;
    ASSERT_TRUE(Export(
        [&](TFCreateExcelTable& dialog) {
          ChooseSeparator(dialog, c.separator);
          EXPECT_EQ(dialog.EditFileName->text().toStdString(), folder / c.written);
          // The start box is checked when the dialog opens, so this click clears it; that is why
          // nothing is started at the end.
          Click(dialog.ChkStartExcel);
          Click(dialog.BtnOk);
        },
        QString::fromUtf8(c.title)));
    EXPECT_EQ(fileName, folder / c.written);
    EXPECT_EQ(ReadTextFile(fileName), Fixture(c.fixture));
  }
  EXPECT_TRUE(programs.started.empty()) << "the start box was cleared";
}

// The separator rewrites only the extension of the file-name part. "my.data/report" with separator
// 0 becomes "my.data/report.txt", not "my.txt". Without a chosen separator the edit keeps
// "my.data/report", and OK appends the current separator's ".csv". Blanks are trimmed before the
// rewrite, so "  …/report.txt  " with separator 1 becomes "…/report.csv".
TEST_F(ExportDialog, TheExtensionFollowsTheSeparatorInTheFileNameOnly) {
  // The folder must exist so the file inside it can be written.
  std::filesystem::create_directories(folder / "my.data");
  struct Case { const char* name; std::string typed; int separator; bool chooseSeparator; std::string inEdit; std::string written; };
  const Case cases[] = {
      {"report.csv as .txt", folder / "report.csv", 0, true, folder / "report.txt", folder / "report.txt"},
      {"a point in a folder name stays there", folder / "my.data/report", 0, true, folder / "my.data/report.txt",
       folder / "my.data/report.txt"},
      {"a name without an extension gets one on OK", folder / "my.data/report", 1, false, folder / "my.data/report",
       folder / "my.data/report.csv"},
      {"blanks around the path go", "  " + folder / "report.txt" + "  ", 1, true, folder / "report.csv",
       folder / "report.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so no earlier case's path appears in the edit.
    fileName.clear();
    ASSERT_TRUE(Export([&](TFCreateExcelTable& dialog) {
      Click(dialog.ChkStartExcel);
      Type(dialog.EditFileName, QString::fromStdString(c.typed));
      if (c.chooseSeparator) ChooseSeparator(dialog, c.separator);
      EXPECT_EQ(dialog.EditFileName->text().toStdString(), c.inEdit);
      Click(dialog.BtnOk);
    }));
    EXPECT_EQ(fileName, c.written);
    EXPECT_TRUE(std::filesystem::is_regular_file(fileName));
  }
  // These would exist if the point in "my.data" had been taken for an extension.
  EXPECT_FALSE(std::filesystem::exists(folder / "my.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder / "my.csv"));
}

TEST_F(ExportDialog, AWriteThatFailsIsReportedAndTheDialogStaysOpen) {
  const std::string target = folder / "Full.csv";
  MessageBoxRecorder boxes;
  fileName = "unchanged";
  EXPECT_FALSE(Export([&](TFCreateExcelTable& dialog) {
    dialog.EditFileName->setText(QString::fromStdString(target));
    {
      // The limit lasts only for the OK click, so the write fails partway and Cancel runs without
      // it. The failure gives one error box naming the path and leaves fileName unchanged.
      FileSizeLimit full(8);  // the disk fills after the first bytes
      Click(dialog.BtnOk);
    }
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    Click(dialog.BtnCancel);
  }));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Грешка при създаване на файл", QString::fromStdString(target)}));
  EXPECT_EQ(fileName, "unchanged");
  EXPECT_TRUE(programs.started.empty());
}

TEST_F(ExportDialog, RefusesAPathItCannotWrite) {
  // A typed "Busy" gets ".csv" appended and lands on this directory, so creating the file fails
  // after the checks pass.
  std::filesystem::create_directories(folder / "Busy.csv");
  struct Case { const char* name; QString typed; QString program; QStringList message; const char* focused; };
  // Path checks move the focus to the field at fault. A file that cannot be created only shows the
  // box, so that case checks no focus.
  const Case cases[] = {
      {"longer than a path buffer", QString::fromStdString(folder / std::string(250, 'a')), {},
       {"Невалидни данни", "в поле \"Изходен текстов файл (точен път)\"."}, "EditFileName"},
      {"a character without a Windows-1251 code", QString::fromStdString(folder / "") + "报告", {},
       {"Невалидни данни", "в поле \"Изходен текстов файл (точен път)\"."}, "EditFileName"},
      {"a spreadsheet path longer than a path buffer", QString::fromStdString(folder / "ok"),
       QString(300, 'c'), {"Невалидни данни", "в поле \"Точен път до програма за таблици (LibreOffice Calc)\"."}, "EditExcelFileName"},
      {"a folder in the file's place", QString::fromStdString(folder / "Busy"), {},
       {"Грешка при създаване на файл", QString::fromStdString(folder / "Busy.csv")}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    fileName = "unchanged";
    EXPECT_FALSE(Export([&](TFCreateExcelTable& dialog) {
      dialog.EditFileName->setText(c.typed);
      dialog.EditExcelFileName->setText(c.program);
      Click(dialog.BtnOk);
      EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
      if (c.focused) {
        EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QWidget*>(c.focused));
      }
      Click(dialog.BtnCancel);
    }));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0), c.message);
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
    EXPECT_EQ(fileName, "unchanged");
  }
  // The spreadsheet-path case is refused before any file is written, so ok.csv is never created.
  EXPECT_FALSE(std::filesystem::exists(folder / "ok.csv"));
  EXPECT_TRUE(programs.started.empty());
}

TEST_F(ExportDialog, StartsTheSpreadsheetProgramOnTheFile) {
  // The user's program must exist to be started as typed.
  WriteTextFile(folder / "calc", "");
  struct Case {
    const char* name;
    std::string program;
    std::vector<bool> answers;
    std::vector<std::vector<std::string>> started;
  };
  const std::string file = folder / "Report.csv";
  // The user's path starts as {program, file}. An empty path tries "localc". When the queue
  // answers that start false, "soffice --calc" follows on the same file.
  const Case cases[] = {
      {"the user's program", folder / "calc", {}, {{folder / "calc", file}}},
      {"none set: LibreOffice Calc", "", {}, {{"localc", file}}},
      {"without localc: soffice", "", {false}, {{"localc", file}, {"soffice", "--calc", file}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    programs.started.clear();
    programs.answers = c.answers;
    fileName = file;
    // "old" shows that spreadsheet takes what was typed, even an empty text.
    spreadsheet = "old";
    ASSERT_TRUE(Export([&](TFCreateExcelTable& dialog) {
      Type(dialog.EditExcelFileName, QString::fromStdString(c.program));
      Click(dialog.BtnOk);
    }));
    EXPECT_EQ(programs.started, c.started);
    EXPECT_EQ(spreadsheet, c.program) << "the caller gets the path typed";
  }
}

TEST_F(ExportDialog, CancelWritesNothing) {
  fileName = folder / "Report.csv";
  spreadsheet = "calc";
  EXPECT_FALSE(Export([&](TFCreateExcelTable& dialog) {
    Type(dialog.EditFileName, QString::fromStdString(folder / "Other.csv"));
    Click(dialog.BtnCancel);
  }));
  EXPECT_EQ(fileName, folder / "Report.csv");
  EXPECT_EQ(spreadsheet, "calc");
  // Cancel writes nothing, so the test folder is still empty.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  EXPECT_TRUE(programs.started.empty());
  // Without a grid there is no dialog (the test main fails any dialog).
  EXPECT_FALSE(ExportGridToText(nullptr, nullptr, &fileName, &spreadsheet));
}

// BtnExcel asks the file-dialog answerer for an existing file. It passes the edit's text trimmed
// ("  /opt/calc " gives "/opt/calc"), then puts the answer in the edit and gives it the focus.
TEST_F(ExportDialog, TheProgramIsChosenInAnOpenDialog) {
  const QString chosen = QString::fromStdString(folder / "scalc");
  FileDialogRequest asked;
  ScopedAnswerer<FileDialogAnswerer> answer(SetFileDialogAnswererForTests, [&](const FileDialogRequest& request) {
    asked = request;
    return std::optional<QString>(chosen);
  });
  Export([&](TFCreateExcelTable& dialog) {
    Type(dialog.EditExcelFileName, "  /opt/calc ");
    Click(dialog.BtnExcel);
    EXPECT_EQ(dialog.EditExcelFileName->text(), chosen);
    EXPECT_EQ(dialog.focusWidget(), dialog.EditExcelFileName);
    Click(dialog.BtnCancel);
  });
  EXPECT_EQ(asked.kind, FileDialogKind::Open);
  EXPECT_EQ(asked.title, " LibreOffice Calc");
  EXPECT_EQ(asked.fileName, "/opt/calc");
  EXPECT_TRUE(asked.fileMustExist);
}
