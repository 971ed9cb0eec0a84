/*
 * Runs the non-modal Find window over one bound string grid. SetGrid fills the column list from
 * the grid's header row and restores the column last picked for that grid id from a 32-slot
 * memory, saving the outgoing grid's choice first. FindInGrid walks the chosen column's rows in a
 * ring and makes a match the grid's current cell. A successful search puts the text at the head of
 * the recent list. The one instance lives in the global FFind, which the destructor clears and
 * PlaceFindWindow uses.
 */
#include "ui/widgets/Find.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/TextChars.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/EditableCombo.h"

TFFind* FFind = nullptr;

namespace {

// The window's distance from the screen's right edge when it is created.
constexpr int EdgeGap = 40;

QSize ScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

}  // namespace

TFFind::TFFind(QWidget* parent) : QDialog(parent) {
  setObjectName("FFind");
  setWindowTitle(" Търсене в таблица");
  setModal(false);
  CreateControls();
  // CmbMethod's index goes straight to MatchText at search time, so the order of the items added
  // in CreateControls must follow the MatchMethod numbers.
  CmbMethod->setCurrentIndex(MatchMethod::PartOfText);
  setFixedSize(sizeHint());
  const QSize screen = ScreenSize();
  // The window's right edge stands EdgeGap from the primary screen's right edge, centred
  // vertically; the fixed size is set first so the size used here is the final one.
  move(screen.width() - frameGeometry().width() - EdgeGap, (screen.height() - frameGeometry().height()) / 2);
}

TFFind::~TFFind() {
  // Only when this is the registered window, so that FFind stops pointing at a destroyed dialog.
  if (FFind == this) FFind = nullptr;
}

void TFFind::CreateControls() {
  LblText = NewControl<QLabel>("LblText", "Текст", this);
  CmbText = NewEditableCombo("CmbText", this);
  CmbText->setMaxVisibleItems(RememberedTexts);
  LblColumn = NewControl<QLabel>("LblColumn", "Колона", this);
  CmbColumn = NewControl<QComboBox>("CmbColumn", this);
  LblMethod = NewControl<QLabel>("LblMethod", "Метод", this);
  CmbMethod = NewControl<QComboBox>("CmbMethod", this);
  CmbMethod->addItems({"Пълно съвпадение", "Съвпадение на думи", "Съвпадение на символи"});
  BtnNext = NewControl<QPushButton>("BtnNext", "Следващ", this);
  BtnNext->setDefault(true);
  BtnPrevious = NewControl<QPushButton>("BtnPrevious", "Предишен", this);
  BtnClose = NewControl<QPushButton>("BtnClose", "Изход", this);

  auto* fields = new QGridLayout;
  fields->addWidget(LblText, 0, 0);
  fields->addWidget(CmbText, 0, 1);
  fields->addWidget(LblColumn, 1, 0);
  fields->addWidget(CmbColumn, 1, 1);
  fields->addWidget(LblMethod, 2, 0);
  fields->addWidget(CmbMethod, 2, 1);
  fields->setColumnMinimumWidth(1, 220);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnNext);
  buttons->addWidget(BtnPrevious);
  buttons->addWidget(BtnClose);
  auto* window = new QVBoxLayout(this);
  window->addLayout(fields);
  window->addLayout(buttons);

  connect(BtnNext, &QPushButton::clicked, this, &TFFind::BtnNextClick);
  connect(BtnPrevious, &QPushButton::clicked, this, &TFFind::BtnPreviousClick);
  connect(BtnClose, &QPushButton::clicked, this, &TFFind::BtnCloseClick);
}

void TFFind::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CmbText->setFocus();
}

// ---- Binding and the column memory

void TFFind::SetGrid(StringGrid* grid, int gridId) {
  // The outgoing grid's choice is saved before the list is cleared; a gridId_ of 0 means no grid
  // has been bound yet.
  if (gridId_ != 0) StoreColumnChoice();
  grid_ = grid;
  CmbColumn->clear();
  if (!grid) return;
  FillColumnList();
  gridId_ = gridId;
  const int item = StoredColumnItem(gridId);
  // A stored item beyond the new list, as when the grid now shows fewer columns, falls back to the
  // first column.
  CmbColumn->setCurrentIndex(item < CmbColumn->count() ? item : 0);
}

// Into the bound grid's own slot, else the first free one; when all 32
// serve other grids, the choice is forgotten.
void TFFind::StoreColumnChoice() {
  ColumnSlot* target = nullptr;
  for (ColumnSlot& slot : columnMemory_) {
    if (slot.gridId == gridId_) {
      target = &slot;
      break;
    }
    // The first free slot is only a fallback, and the loop goes on in case the grid's own slot
    // lies further on. Example: slot 0 is free and slot 1 holds this grid, so slot 1 is used.
    if (slot.gridId == 0 && !target) target = &slot;
  }
  if (!target) return;
  target->gridId = gridId_;
  target->columnItem = CmbColumn->currentIndex();
}

int TFFind::StoredColumnItem(int gridId) const {
  // A currentIndex of -1, stored from an empty list, reads back as 0.
  for (const ColumnSlot& slot : columnMemory_)
    if (slot.gridId == gridId) return std::max(slot.columnItem, 0);
  return 0;
}

void TFFind::FillColumnList() {
  const GridData& cells = grid_->Data();
  // Column 0 and zero-width columns are left out, so each item carries its grid column as item
  // data, which FindInGrid reads.
  for (int column = 1; column < cells.ColCount(); ++column)
    if (cells.ColWidth(column) > 0) CmbColumn->addItem(ToQString(cells.Cell(column, 0)), column);
}

// ---- Searching

bool TFFind::CellMatches(int column, int row, const std::string& pattern, int method) const {
  return MatchText(pattern, grid_->Data().Cell(column, row), method);
}

// Rows 1 to the last are searched in turn from the one after the current
// row, going on past the end; the current row comes last.
bool TFFind::FindInGrid(bool upwards) {
  // Row 0 is the header, so fewer than 2 rows leaves nothing to search; these early returns end
  // without the not-found message.
  if (!grid_ || grid_->Data().RowCount() < 2 || CmbColumn->currentIndex() < 0 || CmbText->currentText().isEmpty())
    return false;
  const GridData& cells = grid_->Data();
  const int column = CmbColumn->currentData().toInt();
  const std::string pattern = ToCp1251(CmbText->currentText());
  const int method = CmbMethod->currentIndex();
  const int lastRow = cells.RowCount() - 1;
  const int startRow = cells.Row();
  int row = startRow;
  for (int step = 0; step < lastRow; ++step) {
    // Example with lastRow 5 and current row 3: downwards gives 4, 5, 1, 2, and then 3 stops the
    // loop; upwards gives 2, 1, 5, 4, 3. With current row 0, all five rows are tried.
    row = upwards ? (row - 1 < 1 ? lastRow : row - 1) : (row + 1 > lastRow ? 1 : row + 1);
    if (row == startRow) break;
    if (CellMatches(column, row, pattern, method)) {
      // As the user's move: the window that shows the grid follows it.
      grid_->SelectCell(column, row);
      return true;
    }
  }
  // A match in the current row itself returns true without moving the selection.
  if (row == startRow && CellMatches(column, row, pattern, method)) return true;
  ShowMessageBox(this, MbFlags::IconInformation, QString(), "Търсеният запис не е открит.");
  return false;
}

// Newest first, at most 12, each text once.
void TFFind::RememberSearchText() {
  const QString text = CmbText->currentText();
  if (text.isEmpty()) return;
  const int found = CmbText->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found == 0) return;
  if (found > 0) {
    CmbText->removeItem(found);
  } else if (CmbText->count() >= RememberedTexts) {
    // A new text in a full list drops the last, oldest item.
    CmbText->removeItem(CmbText->count() - 1);
  }
  CmbText->insertItem(0, text);
  CmbText->setCurrentIndex(0);
}

void TFFind::BtnNextClick() {
  if (FindInGrid(false)) RememberSearchText();
}

void TFFind::BtnPreviousClick() {
  if (FindInGrid(true)) RememberSearchText();
}

void TFFind::BtnCloseClick() { close(); }

// ---- Placement

void PlaceFindWindow(int left, int top) {
  if (!FFind) return;
  const QSize screen = ScreenSize();
  const QSize window = FFind->frameGeometry().size();
  left = std::max(left, 0);
  top = std::max(top, 0);
  // The right and bottom limits come after the zero floor, so they decide. Example: screen 1920
  // wide, window 400, left 1700 gives 1520.
  if (left + window.width() > screen.width()) left = screen.width() - window.width();
  if (top + window.height() > screen.height()) top = screen.height() - window.height();
  FFind->move(left, top);
}
