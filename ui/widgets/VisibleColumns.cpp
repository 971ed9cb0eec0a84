/*
 * Shows a grid's column table as a check list for the user to edit, then writes the edits back.
 * EditVisibleColumns copies the table and hands the copy to TFVisibleColumns. The dialog keeps
 * list rows and copy entries at the same indices, and moving a row swaps the copy's entries at
 * once. On "Запиши", each entry's Visible flag is set from its row's tick. After OK,
 * EditVisibleColumns writes back each entry whose bytes differ from the table's.
 */
#include "ui/widgets/VisibleColumns.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "ui/kit/ControlProps.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/CheckListButtons.h"
#include "ui/widgets/SharedColors.h"

namespace {

// The constructor fixes the window at this size after the layouts are built, so the window cannot
// be resized.
constexpr int ClientWidth = 375;
constexpr int ClientHeight = 410;

// ---- The arrows of the speed buttons

const QColor Ink(0x30, 0x3a, 0x46);
const QColor Blue(0x2f, 0x6f, 0xb5);

// An arrow pointing up, or down when mirrored; drawn at run time, at the
// screen's pixel ratio.
QIcon ArrowPicture(bool down) {
  // For the down arrow, the translate and flip map each y to SpeedPictureSize − y, so the tip
  // drawn at y 2.5 ends up at the bottom.
  return PaintedIcon(SpeedPictureSize, [down](QPainter& painter) {
    if (down) {
      painter.translate(0, SpeedPictureSize);
      painter.scale(1, -1);
    }
    QPainterPath arrow;
    arrow.moveTo(10, 2.5);
    arrow.lineTo(17, 10);
    arrow.lineTo(12.5, 10);
    arrow.lineTo(12.5, 17.5);
    arrow.lineTo(7.5, 17.5);
    arrow.lineTo(7.5, 10);
    arrow.lineTo(3, 10);
    arrow.closeSubpath();
    painter.setPen(QPen(Ink, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Blue);
    painter.drawPath(arrow);
  });
}

// ---- The list

// One line per caption: its line breaks become blanks.
QString ListCaption(const ColumnDescriptor& column) {
  // Caption is a fixed-size array that need not be terminated; strnlen stops at the array's end,
  // so a caption that fills it is still read safely.
  std::string caption(column.Caption, ::strnlen(column.Caption, sizeof column.Caption));
  // '|' marks a line break in a caption, so "A|B" is listed as "A B".
  std::replace(caption.begin(), caption.end(), '|', ' ');
  return ToQString(caption);
}

bool IsTicked(const QListWidgetItem* item) { return item->checkState() == Qt::Checked; }

void SetTicked(QListWidgetItem* item, bool ticked) { item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked); }

}  // namespace

TFVisibleColumns::TFVisibleColumns(QWidget* owner, std::vector<ColumnDescriptor>& columns)
    : QDialog(owner), columns_(columns) {
  setObjectName("FVisibleColumns");
  setWindowTitle(" Подбор на колони");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  FillList();
  // The frame is measured after the size is fixed, so the centring uses the final size.
  setFixedSize(ClientWidth, ClientHeight);
  QRect frame = frameGeometry();
  frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
  move(frame.topLeft());
}

void TFVisibleColumns::CreateControls() {
  Bvl1 = NewControl<QFrame>("Bvl1", this);
  Bvl1->setFrameShape(QFrame::StyledPanel);
  Bvl1->setFrameShadow(QFrame::Sunken);
  ListBox = NewControl<QListWidget>("ListBox", Bvl1);
  SpBtnAll = NewTickAllButton("SpBtnAll", Bvl1);
  SpBtnNone = NewUntickAllButton("SpBtnNone", Bvl1);
  SpBtnUp = NewSpeedButton("SpBtnUp", ArrowPicture(false), Bvl1);
  SpBtnDown = NewSpeedButton("SpBtnDown", ArrowPicture(true), Bvl1);
  BtnSave = NewControl<QPushButton>("BtnSave", "Запиши", this);
  BtnSave->setDefault(true);
  BtnCancel = NewControl<QPushButton>("BtnCancel", "Отказ", this);

  auto* speedButtons = new QVBoxLayout;
  speedButtons->setSpacing(2);
  for (QToolButton* button : {SpBtnAll, SpBtnNone, SpBtnUp, SpBtnDown}) speedButtons->addWidget(button);
  speedButtons->addStretch();
  auto* framed = new QHBoxLayout(Bvl1);
  framed->setContentsMargins(8, 8, 8, 8);
  framed->addWidget(ListBox, 1);
  framed->addLayout(speedButtons);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnSave);
  buttons->addWidget(BtnCancel);
  auto* window = new QVBoxLayout(this);
  window->addWidget(Bvl1, 1);
  window->addLayout(buttons);

  connect(SpBtnAll, &QToolButton::clicked, this, &TFVisibleColumns::SpBtnAllClick);
  connect(SpBtnNone, &QToolButton::clicked, this, &TFVisibleColumns::SpBtnNoneClick);
  connect(SpBtnUp, &QToolButton::clicked, this, &TFVisibleColumns::SpBtnUpClick);
  connect(SpBtnDown, &QToolButton::clicked, this, &TFVisibleColumns::SpBtnDownClick);
  connect(BtnSave, &QPushButton::clicked, this, &TFVisibleColumns::BtnSaveClick);
  // Cancel rejects the dialog, and EditVisibleColumns then discards the copy, including any moves
  // already swapped into it.
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFVisibleColumns::FillList() {
  for (const ColumnDescriptor& column : columns_) {
    auto* item = new QListWidgetItem(ListCaption(column), ListBox);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Any non-zero Visible value counts as ticked.
    SetTicked(item, column.Visible != 0);
  }
  // The first row is selected so that the up and down buttons work before any click.
  if (ListBox->count() > 0) ListBox->setCurrentRow(0);
}

void TFVisibleColumns::TickAll(bool ticked) {
  SetAllTicked(ListBox, ticked);
}

void TFVisibleColumns::SpBtnAllClick() { TickAll(true); }

void TFVisibleColumns::SpBtnNoneClick() { TickAll(false); }

// The selected column changes places with its neighbour, its tick and its
// entry going along, and stays selected.
void TFVisibleColumns::MoveSelected(int step) {
  const int from = ListBox->currentRow();
  const int to = from + step;
  // from is −1 when no row is selected. Moving row 0 up gives to = −1, and moving the last row
  // down gives to = count; each of these does nothing.
  if (from < 0 || to < 0 || to >= ListBox->count()) return;
  // The copy is swapped along with the rows, keeping row n matched to entry n, which BtnSaveClick
  // relies on.
  std::swap(columns_[static_cast<std::size_t>(from)], columns_[static_cast<std::size_t>(to)]);
  QListWidgetItem* item = ListBox->takeItem(from);
  ListBox->insertItem(to, item);
  ListBox->setCurrentRow(to);
}

void TFVisibleColumns::SpBtnUpClick() { MoveSelected(-1); }

void TFVisibleColumns::SpBtnDownClick() { MoveSelected(1); }

void TFVisibleColumns::BtnSaveClick() {
  bool anyTicked = false;
  // Once one tick is found, the || skips the remaining checks.
  for (int row = 0; row < ListBox->count(); ++row) anyTicked = anyTicked || IsTicked(ListBox->item(row));
  if (!anyTicked) {
    ShowMessageBox(this, MbFlags::IconError, QString(), "В таблицата трябва да има", "поне една видима колона.");
    return;
  }
  // Row index and entry index match, because MoveSelected keeps the two in step.
  for (int row = 0; row < ListBox->count(); ++row)
    columns_[static_cast<std::size_t>(row)].Visible = IsTicked(ListBox->item(row)) ? 1 : 0;
  accept();
}

bool EditVisibleColumns(QWidget* owner, ColumnDescriptor* table) {
  if (!table) return false;
  // The dialog works on a copy, so a rejected dialog leaves the table untouched.
  std::vector<ColumnDescriptor> columns(table, table + CountColumnDescriptors(table));
  TFVisibleColumns dialog(owner, columns);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  bool changed = false;
  for (std::size_t entry = 0; entry < columns.size(); ++entry) {
    // Entries are compared byte by byte. After a move, both swapped positions usually differ and
    // are both rewritten.
    if (std::memcmp(&table[entry], &columns[entry], sizeof(ColumnDescriptor)) == 0) continue;
    table[entry] = columns[entry];
    changed = true;
  }
  // Also false when OK was pressed but nothing differs.
  return changed;
}
