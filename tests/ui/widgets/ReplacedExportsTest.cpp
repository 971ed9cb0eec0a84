// The grid's exports take the place of a file the user has at their path
// only when they are written whole, and never write through a link there.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "support/Cp1251.h"
#include "support/ReplacedFiles.h"
#include "ui/kit/GridData.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/UiSeams.h"
#include "ui/widgets/CreateExcelTable.h"
#include "ui/widgets/GridCsvFile.h"

namespace {

// Exports the grid as the user does: types the path in the dialog and
// presses OK. A failure's message is answered and the dialog, which stays
// open then, is left unaccepted.
bool ExportInTheDialog(const GridData& grid, const std::string& path) {
  const MessageBoxRecorder boxes;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto& exportDialog = dynamic_cast<TFCreateExcelTable&>(dialog);
    exportDialog.EditFileName->setText(QString::fromStdString(path));
    exportDialog.ChkStartExcel->setChecked(false);
    exportDialog.BtnOk->click();
    return dialog.result();
  });
  return ExportGridToText(nullptr, &grid, nullptr, nullptr);
}

class ReplacedExports : public testing::Test {
 protected:
  ReplacedExports() : grid_(3, 3, 1, 1) {
    const char* cells[3][3] = {{"", "Номер", "Име"}, {"1", "00001", "Иван Петров"}, {"2", "00002", "Мария Колева"}};
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column) grid_.SetCell(column, row, Cp(cells[row][column]));
  }

  std::vector<ReplacingWriter> Writers() {
    return {
        {"the grid's CSV file", folder_ / "Report.csv", [this] { return WriteGridCsvFile(&grid_, folder_ / "Report.csv"); }},
        {"the spreadsheet export's OK", folder_ / "Table.csv",
         [this] { return ExportInTheDialog(grid_, folder_ / "Table.csv"); }},
    };
  }

  TestFolder folder_;
  GridData grid_;
};

TEST_F(ReplacedExports, AFullDiskLeavesTheOlderFileWhole) {
  for (const ReplacingWriter& writer : Writers()) ExpectAFullDiskKeepsTheOlderFile(writer, folder_.Path());
}

TEST_F(ReplacedExports, AReadOnlyOlderFileIsNotReplaced) {
  for (const ReplacingWriter& writer : Writers()) ExpectAReadOnlyFileKept(writer, folder_.Path());
}

TEST_F(ReplacedExports, ALinkAtThePathIsReplacedNotWrittenThrough) {
  for (const ReplacingWriter& writer : Writers()) ExpectALinkReplacedItself(writer);
}

}  // namespace
