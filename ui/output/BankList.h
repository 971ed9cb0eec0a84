#pragma once
// The bank list window: the payments of the bank file just written, one
// numbered row each with the contractor's name, personal number, amount and
// IBAN, then the total, and their print. The bank file dialog creates the
// window before it writes the file, fills its grid with what was written and
// shows it once it closes; the window is freed after it was shown. Printing
// keeps its settings in BankPrintSettings.cfg.

#include <QDialog>
#include <string>

struct BankFileResult;
class QPushButton;
class StringGrid;

class TFBankList : public QDialog {
  Q_OBJECT

 public:
  // The header row and no data rows, columns sized to their texts.
  explicit TFBankList(QWidget* owner);

  void BtnPrintClick();

  StringGrid* Grid;
  QPushButton* BtnPrint;
  QPushButton* BtnClose;

 private:
  void CreateControls();
};

// The list window while it exists, else null.
extern TFBankList* FBankList;

// Frees the list window there is, then creates a new one owned by the
// window. True when it was created.
bool CreateBankList(QWidget* owner);
// Frees the list window, when there is one.
void FreeBankList();

// Fills the grid with the rows of a written file and the total row below
// them, then sizes its columns; a file that was not written leaves no data
// rows.
void FillBankListGrid(StringGrid& grid, const BankFileResult& result);

// The print settings file of the list.
std::string BuildBankPrintSettingsPath();
