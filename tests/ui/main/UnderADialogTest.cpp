// The record commands of the main window act on the record they began
// with. Under a real modal dialog the main window and its Find window hold
// their buttons; the dialogs here run through the modal runner's seam,
// without modality, so that what a client's press of the Find window's
// "Следващ" (the grid's current row moved to another record) and its
// toggle of the currency box (the grid filled again) would do is met by
// the commands themselves: afterwards the command writes or removes the
// row of its own record, found by its id, and leaves a grid that shows
// another register as it is: every row shows what the files hold, and the
// current row stays on the record it was on.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MainTestSupport.h"
#include "core/TableStore.h"
#include "ui/dialogs/EditBank.h"
#include "ui/dialogs/EditContract.h"
#include "ui/dialogs/EditPayment.h"
#include "ui/dialogs/FixedSums.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/UiText.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/support/AccessibilityClient.h"
#include "ui/support/UiSeams.h"
#include "ui/widgets/Find.h"

namespace {

using namespace accessibility_client;

// A grid's data rows: the id of each row's record (column 0's object) with
// its texts after the running number, in id order.
using ShownRows = std::vector<std::pair<GridData::CellObject, std::vector<std::string>>>;

ShownRows RowsOf(const GridData& grid) {
  ShownRows rows;
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
    std::vector<std::string> texts;
    for (int column = grid.FixedCols(); column < grid.ColCount(); ++column) texts.push_back(grid.Cell(column, row));
    rows.emplace_back(grid.Object(0, row), texts);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<std::string> RowOf(const ShownRows& rows, GridData::CellObject id) {
  for (const auto& [shown, texts] : rows)
    if (shown == id) return texts;
  return {};
}

// What the client does while the dialog or the question is open.
enum class Move { FindNext, CurrencyToggle, OtherRegister };

// A command run on the register of a top-level node of the tree.
struct CommandOn {
  const char* name;
  const char* root;
  const char* command;
};

class UnderADialog : public WiredMainWindowTest {
 protected:
  void SetUp() override {
    WiredMainWindowTest::SetUp();
    std::filesystem::copy_file(std::string(RESOURCES_DIR) + "/Income.txt", GetProgramDir() + "/Income.txt");
    FFind = new TFFind(window.get());
  }

  GridData& Cells() { return window->Grid->Data(); }

  int RowOfRecord(GridData::CellObject id) {
    for (int row = Cells().FixedRows(); row < Cells().RowCount(); ++row)
      if (Cells().Object(0, row) == id) return row;
    return -1;
  }

  // The Find window open on the grid, searching the text of the record's
  // row in its first column.
  void FindOpenOn(GridData::CellObject id) {
    Command("CmFind")->trigger();
    const int column = FFind->CmbColumn->currentData().toInt();
    FFind->CmbText->setEditText(ToQString(Cells().Cell(column, RowOfRecord(id))));
  }

  void MoveAsTheClient(Move move) {
    switch (move) {
      case Move::FindNext: Act(FFind->BtnNext); break;
      case Move::CurrencyToggle: Act(window->ChkCurrency); break;
      // No client makes another register current in the tree (its toggle
      // of an item selects it alone); should anything do so, the grid
      // shows that register.
      case Move::OtherRegister: Show("Служебни лица"); break;
    }
    QTest::qWait(ClickDueMs);
  }

  // The register shown, filled from the files as they are now.
  ShownRows RowsAsTheFilesSay() {
    FreeAllTables();
    LoadAllTables();
    StringGrid fresh;
    FillRegisterGrid(fresh, CurrentTableCode, CurrentEmployerFilter, CurrentYearFilter);
    return RowsOf(fresh.Data());
  }

  // What a command left: the dialogs it opened, the grid's rows and current
  // record, and the rows the files give for the register shown.
  struct AfterTheCommand {
    int dialogs = 0;
    ShownRows shown;
    GridData::CellObject current = 0;
    ShownRows stored;
  };

  // The case's register shown, on the registers fixture as first stored.
  void ShowFresh(const CommandOn& c) {
    FreshRegisters();
    Show(c.root);
  }

  // The case's command run from the focused grid, each dialog it opens
  // counted and handed to `answer`.
  AfterTheCommand RunFromTheGrid(const CommandOn& c, const std::function<void(QDialog&)>& answer) {
    AfterTheCommand after;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      ++after.dialogs;
      answer(dialog);
      return dialog.result();
    });
    window->Grid->setFocus();
    Command(c.command)->trigger();
    after.shown = RowsOf(Cells());
    after.current = CurrentRowRecordId(Cells());
    after.stored = RowsAsTheFilesSay();
    return after;
  }
};

// The dialog changes a value the register shows, and saves.
void EditTheSum(QDialog& dialog) {
  if (auto* contract = dynamic_cast<TFEditContract*>(&dialog)) {
    contract->EditSum->setText(QStringLiteral("1500"));
    contract->BtnOkClick();
  } else if (auto* bill = dynamic_cast<TFEditPayment*>(&dialog)) {
    bill->EditSum->setText(QStringLiteral("95"));
    // A bill that names no kind of insured gets kind 14 (working without
    // an employment relationship), which the dialog requires.
    if (bill->CmbInsureType->currentData().toInt() == 0)
      bill->CmbInsureType->setCurrentIndex(bill->CmbInsureType->findData(14));
    bill->BtnSaveClick();
  } else if (auto* sums = dynamic_cast<TFFixedSums*>(&dialog)) {
    sums->EditTaxPercent->setText(QStringLiteral("10,5"));
    sums->BtnSaveClick();
  } else if (auto* bank = dynamic_cast<TFEditBank*>(&dialog)) {
    bank->EditName->setText(QStringLiteral("ОББ АД"));
    if (bank->EditBIC->text().isEmpty()) bank->EditBIC->setText(QStringLiteral("PRCBBGSF"));
    bank->BtnOkClick();
  } else {
    ADD_FAILURE() << "opened " << dialog.objectName().toStdString();
  }
}

TEST_F(UnderADialog, ARecordCommandWritesOrRemovesTheRowOfItsOwnRecord) {
  struct Case {
    CommandOn on;
    Move move;
  };
  const Case cases[] = {
      {{"a contract edited, Find moves the row", "Договори", "CmEdit"}, Move::FindNext},
      {{"a contract deleted, Find moves the row", "Договори", "CmDelete"}, Move::FindNext},
      {{"a bill edited, Find moves the row", "Сметки за изплатени суми", "CmEdit"}, Move::FindNext},
      {{"a bill deleted, Find moves the row", "Сметки за изплатени суми", "CmDelete"}, Move::FindNext},
      {{"a contract edited, the currency shown changes", "Договори", "CmEdit"}, Move::CurrencyToggle},
      {{"a bill deleted, the currency shown changes", "Сметки за изплатени суми", "CmDelete"}, Move::CurrencyToggle},
      {{"a bank edited, another register shown", "Банки", "CmEdit"}, Move::OtherRegister},
      {{"a bank deleted, another register shown", "Банки", "CmDelete"}, Move::OtherRegister},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on.name);
    ShowFresh(c.on);
    // The last row's record; the client moves to the first row's.
    ASSERT_GE(Cells().RowCount(), Cells().FixedRows() + 2) << "two records shown";
    const GridData::CellObject record = Cells().Object(0, Cells().RowCount() - 1);
    const GridData::CellObject first = Cells().Object(0, Cells().FixedRows());
    const std::vector<std::string> before = RowOf(RowsOf(Cells()), record);
    FindOpenOn(first);
    SelectRecord(record);

    GridData::CellObject currentAfterTheMove = 0;
    const auto moveThenAnswer = [&] {
      MoveAsTheClient(c.move);
      currentAfterTheMove = CurrentRowRecordId(Cells());
    };
    int questions = 0;
    ScopedAnswerer<MessageBoxAnswerer> answerer(SetMessageBoxAnswererForTests, [&](const MessageBoxRecord&) {
      ++questions;
      moveThenAnswer();
      return int(MbResult::Ok);
    });
    const AfterTheCommand after = RunFromTheGrid(c.on, [&](QDialog& dialog) {
      moveThenAnswer();
      EditTheSum(dialog);
    });

    const bool edit = std::string(c.on.command) == "CmEdit";
    ASSERT_EQ(after.dialogs + questions, 1) << "the dialog or the question alone";
    if (c.move != Move::OtherRegister) {
      ASSERT_NE(currentAfterTheMove, record) << "the client moved the row";
    }
    const ShownRows& shown = after.shown;
    EXPECT_EQ(shown, after.stored) << "every row as the files say";
    EXPECT_EQ(after.current, currentAfterTheMove) << "the current row stays where the client put it";
    if (c.move == Move::OtherRegister) {
      EXPECT_EQ(CurrentTableCode, TableOfficials) << "the register the tree shows";
      const std::vector<std::string> lines = LinesOf(TableBanks, std::to_string(record) + ";");
      if (edit) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with(std::to_string(record) + ";;ОББ АД;")) << lines[0];
      } else {
        EXPECT_EQ(lines, std::vector<std::string>{}) << "the bank is deleted";
      }
      continue;
    }
    if (edit) {
      EXPECT_NE(RowOf(shown, record), before) << "the record's row shows the edit";
      EXPECT_FALSE(RowOf(shown, record).empty());
    } else {
      EXPECT_TRUE(RowOf(shown, record).empty()) << "the record's row is gone";
    }
  }
}

// A new bill of contract 1 for March, whose rates no other bill of the
// month contradicts.
void EnterMarchBill(QDialog& dialog) {
  auto& bill = dynamic_cast<TFEditPayment&>(dialog);
  bill.CmbFrom->setEditText(QStringLiteral("01.03.2026"));
  bill.CmbTo->setEditText(QStringLiteral("31.03.2026"));
  EditTheSum(dialog);
}

// The commands that add a record, or store one and show its register
// again, leave the grid to the register it shows once their dialog closed:
// a new bank, the statutory sums edited, a new bill of the current
// contract, whose contracts register is filled again.
TEST_F(UnderADialog, ACommandLeavesTheGridOfAnotherRegisterAsItIs) {
  struct Case {
    CommandOn on;
    int tableCode;
    void (*answer)(QDialog&);
  };
  const Case cases[] = {
      {{"a new bank", "Банки", "CmNew"}, TableBanks, EditTheSum},
      {{"the statutory sums edited", "Нормативно определени суми и проценти", "CmEdit"}, TableFixedSums, EditTheSum},
      {{"a new bill of the current contract", "Договори", "CmNewPayment"}, TablePayments, EnterMarchBill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on.name);
    ShowFresh(c.on);
    const std::string before = ReadTable(c.tableCode);
    MessageBoxRecorder boxes;
    const AfterTheCommand after = RunFromTheGrid(c.on, [&](QDialog& dialog) {
      MoveAsTheClient(Move::OtherRegister);
      c.answer(dialog);
    });

    ASSERT_EQ(after.dialogs, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_NE(ReadTable(c.tableCode), before) << "the record is stored";
    EXPECT_EQ(CurrentTableCode, TableOfficials) << "the register the tree shows";
    EXPECT_EQ(after.shown, after.stored) << "every row as the files say";
  }
}

}  // namespace
