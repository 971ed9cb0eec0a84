/*
 * Shows a GridData in a QTableView: a model and a delegate cover the data cells, two header views
 * paint the fixed row and column, and the corner button paints cell 0,0. Moves of the current
 * cell, edits and column drags made in the view are written into the store, and the store's
 * observer calls bring the view back in line. The flags applyingData_, applyingSizes_ and
 * mirroringScroll_ mark which way a change is running, so that it does not come back as a second
 * change. Repaints are gathered into one queued update, and a new top row waits until layout has
 * set the scroll bar's range.
 */
#include "ui/kit/StringGrid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include "ui/kit/Gdi.h"
#include "ui/kit/UiText.h"

namespace {

// The grid line belongs to the section it closes, on the right or below.
constexpr int GridLineWidth = 1;

// A cell 24 pixels high takes a section of 25.
int SectionSize(int cellSize) { return cellSize + GridLineWidth; }

// Restores the value the flag had before, not false, so an inner use inside an outer one leaves
// the flag set for the outer one.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~ScopedFlag() { flag_ = saved_; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

// ---- The parts of the view

// The data cells: GridData without its fixed row and column.
class StringGrid::Model : public QAbstractTableModel {
 public:
  explicit Model(StringGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

  // Model row 0 is GridData row FixedRows(): with one fixed row and RowCount 5 the model has 4
  // rows.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : grid_.data_.RowCount() - grid_.data_.FixedRows();
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : grid_.data_.ColCount() - grid_.data_.FixedCols();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // Only the display and edit roles give the cell's text; every other role is empty, so the
    // style's own decorations take nothing from the model.
    return ToQString(grid_.data_.Cell(index.column() + grid_.data_.FixedCols(), index.row() + grid_.data_.FixedRows()));
  }
  // Every edit-role write goes through EditCell, so the store is written and OnSetEditText is
  // told.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole) return false;
    grid_.EditCell(index.column() + grid_.data_.FixedCols(), index.row() + grid_.data_.FixedRows(), value.toString());
    return true;
  }
  // Cells are editable only while SetEditing is on, which also sets the edit triggers.
  Qt::ItemFlags flags(const QModelIndex&) const override {
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return grid_.editing_ ? flags | Qt::ItemIsEditable : flags;
  }

  using QAbstractTableModel::beginInsertRows;
  using QAbstractTableModel::beginRemoveRows;
  using QAbstractTableModel::beginResetModel;
  using QAbstractTableModel::endInsertRows;
  using QAbstractTableModel::endRemoveRows;
  using QAbstractTableModel::endResetModel;

 private:
  StringGrid& grid_;
};

class StringGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(StringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  // Every data cell is painted by PaintCell in grid coordinates, in place of the style's own item
  // drawing.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    grid_.PaintCell(*painter, index.column() + grid_.data_.FixedCols(), index.row() + grid_.data_.FixedRows(),
                    option.rect);
  }

 private:
  StringGrid& grid_;
};

// The fixed row (horizontal) or the fixed column (vertical).
class StringGrid::Header : public QHeaderView {
 public:
  Header(Qt::Orientation orientation, StringGrid& grid) : QHeaderView(orientation, &grid), grid_(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    // Minimum 0, so that a narrow width taken from the store is not widened by the header.
    setMinimumSectionSize(0);
    setSectionResizeMode(QHeaderView::Fixed);
    // Past the last section the grid shows its own background, as the
    // style draws that area in the header's button colours.
    QPalette colors = palette();
    colors.setColor(QPalette::Button, colors.color(QPalette::Base));
    colors.setColor(QPalette::Window, colors.color(QPalette::Base));
    setPalette(colors);
  }

  // The header is as thick as the store's row 0 height or column 0 width plus its grid line.
  QSize sizeHint() const override {
    const QSize size = QHeaderView::sizeHint();
    if (orientation() == Qt::Horizontal) return {size.width(), SectionSize(grid_.data_.RowHeight(0))};
    return {SectionSize(grid_.data_.ColWidth(0)), size.height()};
  }

 protected:
  // A horizontal section is a cell of row 0 and a vertical one a cell of column 0, at the data
  // column or row that the section shows.
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    const GridData& cells = grid_.data_;
    if (orientation() == Qt::Horizontal)
      grid_.PaintFixedCell(*painter, logicalIndex + cells.FixedCols(), 0, rect);
    else
      grid_.PaintFixedCell(*painter, 0, logicalIndex + cells.FixedRows(), rect);
  }
  void mousePressEvent(QMouseEvent* event) override {
    QHeaderView::mousePressEvent(event);
    // The base handler runs first; the press is then reported in grid coordinates, as the grid's
    // own presses are.
    grid_.ForwardMouseDown(event, viewport()->mapTo(&grid_, event->position().toPoint()));
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QHeaderView::mouseDoubleClickEvent(event);
    if (grid_.OnDblClick) grid_.OnDblClick(viewport()->mapTo(&grid_, event->position().toPoint()));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    QHeaderView::mouseMoveEvent(event);
    if (grid_.OnMouseMove) grid_.OnMouseMove(viewport()->mapTo(&grid_, event->position().toPoint()));
  }

 private:
  StringGrid& grid_;
};

// Every move of the current cell passes here, so the window's OnSelectCell
// can refuse the moves the user makes.
class StringGrid::CurrentCellModel : public QItemSelectionModel {
 public:
  CurrentCellModel(QAbstractItemModel* model, StringGrid& grid) : QItemSelectionModel(model, &grid), grid_(grid) {}

  // A refused move skips the base call, so the view's current index stays where it was.
  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
    if (grid_.TakeUserMove(index)) QItemSelectionModel::setCurrentIndex(index, command);
  }

 private:
  StringGrid& grid_;
};

// ---- Construction and options

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent),
      data_(5, 5, 1, 1),
      model_(new Model(*this)),
      horizontal_(new Header(Qt::Horizontal, *this)),
      vertical_(new Header(Qt::Vertical, *this)),
      fixedColor_(palette().color(QPalette::Button)) {
  setHorizontalHeader(horizontal_);
  setVerticalHeader(vertical_);
  setModel(model_);
  // setModel made a default selection model; setSelectionModel does not delete the old one, so it
  // is deleted here.
  QItemSelectionModel* defaultSelection = selectionModel();
  setSelectionModel(new CurrentCellModel(model_, *this));
  delete defaultSelection;
  setItemDelegate(new Delegate(*this));
  // The view selects nothing itself; the highlight of the current cell or row comes from StateOf
  // while painting.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  // Scrolling by items makes the vertical scroll bar's value a count of data rows, which
  // MirrorScroll and ApplyPendingTopRow rely on.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  setCornerButtonEnabled(false);
  // A row found from the Find window stays marked while that window has
  // the focus.
  KeepSelectionColoursWhenInactive(*this);
  // The view's corner button is filtered so that it shows cell 0,0 and reports its presses.
  corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  if (corner_ != nullptr) corner_->installEventFilter(this);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    // A scroll by the user becomes the store's top row, except while a pending top row is being
    // set from the store.
    if (!topRowPending_) MirrorScroll(value);
  });
  connect(horizontal_, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
    // A dragged column edge writes the width without its grid line into the store; resizes made by
    // the grid itself, and a size of 0, are passed over.
    if (!applyingSizes_ && size > 0) data_.SetColWidth(logical + data_.FixedCols(), size - GridLineWidth);
  });
  data_.SetObserver(this);
  SyncAll();
}

// The store is detached first, so it holds no pointer to a grid that is being destroyed.
StringGrid::~StringGrid() { data_.SetObserver(nullptr); }

void StringGrid::SetRowSelect(bool on) {
  rowSelect_ = on;
  ScheduleRepaint();
}

void StringGrid::SetEditing(bool on) {
  editing_ = on;
  setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed
                     : QAbstractItemView::NoEditTriggers);
}

// Dragging column edges is allowed only while this is on; widths dragged reach the store through
// the sectionResized connection.
void StringGrid::SetColSizing(bool on) {
  horizontal_->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void StringGrid::SetDefaultDrawing(bool on) {
  defaultDrawing_ = on;
  ScheduleRepaint();
}

void StringGrid::SetFixedColor(const QColor& color) {
  fixedColor_ = color;
  ScheduleRepaint();
}

void StringGrid::SetMouseMoves(bool on) {
  // Tracking on all three viewports makes OnMouseMove fire without a pressed button, over the
  // cells and both headers.
  for (QWidget* area : {viewport(), horizontal_->viewport(), vertical_->viewport()}) area->setMouseTracking(on);
}

// ---- Geometry

QModelIndex StringGrid::ModelIndex(int column, int row) const {
  // A fixed column or row maps to a negative model column or row, which gives an invalid index.
  return model_->index(row - data_.FixedRows(), column - data_.FixedCols());
}

// The point is in grid coordinates. The data area is tried first, then the fixed row, the fixed
// column and the corner; with one fixed row and column, the second visible data column of the
// third data row gives column 2, row 3. A point past the last cell, or on no part, gives false
// with both set to -1.
bool StringGrid::MouseToCell(const QPoint& point, int& column, int& row) const {
  column = row = -1;
  const QPoint inViewport = viewport()->mapFrom(this, point);
  const QPoint inTop = horizontal_->viewport()->mapFrom(this, point);
  const QPoint inLeft = vertical_->viewport()->mapFrom(this, point);
  if (viewport()->rect().contains(inViewport)) {
    const int viewRow = rowAt(inViewport.y()), viewColumn = columnAt(inViewport.x());
    if (viewRow < 0 || viewColumn < 0) return false;
    column = viewColumn + data_.FixedCols();
    row = viewRow + data_.FixedRows();
  } else if (horizontal_->isVisible() && horizontal_->viewport()->rect().contains(inTop)) {
    const int section = horizontal_->logicalIndexAt(inTop.x());
    if (section < 0) return false;
    column = section + data_.FixedCols();
    row = 0;
  } else if (vertical_->isVisible() && vertical_->viewport()->rect().contains(inLeft)) {
    const int section = vertical_->logicalIndexAt(inLeft.y());
    if (section < 0) return false;
    column = 0;
    row = section + data_.FixedRows();
  } else if (corner_ != nullptr && corner_->isVisible() && corner_->geometry().contains(point)) {
    column = row = 0;
  } else {
    return false;
  }
  return true;
}

QRect StringGrid::CellRect(int column, int row) const {
  const auto cell = [](const QWidget* from, const QWidget* to, int x, int y, int width, int height) {
    // A section of a single pixel is only its grid line, so it has no cell rectangle.
    if (width <= GridLineWidth || height <= GridLineWidth) return QRect();
    return QRect(from->mapTo(to, QPoint(x, y)), QSize(width - GridLineWidth, height - GridLineWidth));
  };
  const int fixedCols = data_.FixedCols(), fixedRows = data_.FixedRows();
  if (column < 0 || column >= data_.ColCount() || row < 0 || row >= data_.RowCount()) return {};
  if (column < fixedCols && row < fixedRows)
    return corner_ != nullptr ? corner_->geometry().adjusted(0, 0, -1, -1) : QRect();
  if (row < fixedRows) {
    const int section = column - fixedCols;
    return cell(horizontal_->viewport(), this, horizontal_->sectionViewportPosition(section), 0,
                horizontal_->sectionSize(section), horizontal_->height());
  }
  if (column < fixedCols) {
    const int section = row - fixedRows;
    return cell(vertical_->viewport(), this, 0, vertical_->sectionViewportPosition(section), vertical_->width(),
                vertical_->sectionSize(section));
  }
  // The view's own rectangle leaves the grid line out already.
  const QRect visual = visualRect(ModelIndex(column, row));
  if (visual.isEmpty() || isIndexHidden(ModelIndex(column, row))) return {};
  return QRect(viewport()->mapTo(this, visual.topLeft()), visual.size());
}

// Counts the rows from TopRow whose whole section fits in the viewport: with a height of 100 and
// rows 24 high, the sections end at 25, 50, 75 and 100, and the fifth at 125 stops the count at 4.
int StringGrid::VisibleRowCount() const {
  const int height = viewport()->height();
  int count = 0;
  for (int row = data_.TopRow(), y = 0; row < data_.RowCount(); ++row, ++count) {
    y += SectionSize(data_.RowHeight(row));
    if (y > height) break;
  }
  return count;
}

// ---- Painting

CellState StringGrid::StateOf(int column, int row) const {
  CellState state;
  state.fixed = column < data_.FixedCols() || row < data_.FixedRows();
  // Only the current row can show as selected: with row select each of its cells, otherwise the
  // current column's alone; the focus mark also needs the grid to have the focus.
  if (state.fixed || row != data_.Row()) return state;
  state.selected = rowSelect_ || column == data_.Col();
  state.focused = column == data_.Col() && hasFocus();
  return state;
}

// With default drawing the cell is filled and its text drawn 2 pixels in; OnDrawCell is called
// either way, with the brush and pen already chosen for the state and the painter clipped to the
// cell. Save and restore keep the handler's painter changes inside this cell.
void StringGrid::PaintCell(QPainter& painter, int column, int row, const QRect& rect) const {
  const CellState state = StateOf(column, row);
  const QPalette& colors = palette();
  painter.save();
  painter.setClipRect(rect);
  painter.setFont(font());
  painter.setBrush(state.fixed ? fixedColor_ : colors.color(state.selected ? QPalette::Highlight : QPalette::Base));
  painter.setPen(colors.color(state.selected ? QPalette::HighlightedText : QPalette::Text));
  if (defaultDrawing_) {
    painter.fillRect(rect, painter.brush());
    DrawTextTopLeft(painter, rect.left() + 2, rect.top() + 2, ToQString(data_.Cell(column, row)));
  }
  if (OnDrawCell) OnDrawCell(painter, column, row, rect, state);
  painter.restore();
}

// A header section: the cell, then its grid lines on the right and below.
void StringGrid::PaintFixedCell(QPainter& painter, int column, int row, const QRect& section) const {
  // The section includes its grid line; the cell is painted inside it and the lines in the style's
  // table grid colour, as the view draws them between data cells.
  PaintCell(painter, column, row, section.adjusted(0, 0, -GridLineWidth, -GridLineWidth));
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const int hint = style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this);
  painter.save();
  painter.setPen(QColor::fromRgba(static_cast<QRgb>(hint)));
  painter.drawLine(section.topRight(), section.bottomRight());
  painter.drawLine(section.bottomLeft(), section.bottomRight());
  painter.restore();
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched != corner_) return QTableView::eventFilter(watched, event);
  if (event->type() == QEvent::Paint) {
    // The corner's own painting is replaced by cell 0,0.
    QPainter painter(corner_);
    PaintFixedCell(painter, 0, 0, corner_->rect());
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    ForwardMouseDown(mouse, corner_->mapTo(this, mouse->position().toPoint()));
    // The press is consumed, so the button's own handling does not run.
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void StringGrid::ScheduleRepaint() {
  // Any number of changes before the event loop runs again give one update of the four parts; the
  // flag is cleared in the callback, so later changes schedule again. The timer is tied to the
  // grid and does not fire after the grid is gone.
  if (repaintScheduled_) return;
  repaintScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    repaintScheduled_ = false;
    viewport()->update();
    horizontal_->viewport()->update();
    vertical_->viewport()->update();
    if (corner_ != nullptr) corner_->update();
  });
}

// ---- User input

bool StringGrid::TakeUserMove(const QModelIndex& index) {
  // Moves the grid makes itself, while applyingData_ is set, and invalid indexes pass without
  // asking.
  if (applyingData_ || !index.isValid()) return true;
  const int column = index.column() + data_.FixedCols(), row = index.row() + data_.FixedRows();
  if (column == data_.Col() && row == data_.Row()) return true;
  // A move to the cell already current is taken without asking OnSelectCell.
  if (!MaySelect(column, row)) return false;
  const ScopedFlag applying(applyingData_);
  // Writing the store calls GridCurrentChanged, whose SyncCurrent sets the view's index in turn;
  // that nested call passes the first check above.
  data_.SetCurrent(column, row);
  return true;
}

// A move made by the program: OnSelectCell may refuse it as it may the user's; when taken, the
// store's observer then moves the view.
bool StringGrid::SelectCell(int column, int row) {
  if (column == data_.Col() && row == data_.Row()) return true;
  if (!MaySelect(column, row)) return false;
  data_.SetCurrent(column, row);
  return true;
}

bool StringGrid::MaySelect(int column, int row) {
  bool canSelect = true;
  // The handler refuses by setting canSelect to false; without a handler every move is taken.
  if (OnSelectCell) OnSelectCell(column, row, canSelect);
  return canSelect;
}

void StringGrid::EditCell(int column, int row, const QString& text) {
  // The store is written in Windows-1251, while OnSetEditText gets the text as it was typed.
  data_.SetCell(column, row, ToCp1251(text));
  if (OnSetEditText) OnSetEditText(column, row, text);
}

void StringGrid::ForwardMouseDown(QMouseEvent* event, const QPoint& point) {
  if (OnMouseDown) OnMouseDown(event->button(), event->modifiers(), point);
}

// Only the left button moves the current cell; every button is reported.
void StringGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    QTableView::mousePressEvent(event);
  else
    setFocus(Qt::MouseFocusReason);
  ForwardMouseDown(event, viewport()->mapTo(this, event->position().toPoint()));
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  if (OnDblClick) OnDblClick(viewport()->mapTo(this, event->position().toPoint()));
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  if (OnMouseMove) OnMouseMove(viewport()->mapTo(this, event->position().toPoint()));
}

void StringGrid::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A negative delta is a turn towards the user, reported as wheel down.
  const auto& handler = delta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
  bool handled = false;
  // The handler sets handled to keep the view from scrolling; a purely horizontal turn, with delta
  // 0, goes straight to the view.
  if (delta != 0 && handler) handler(handled);
  if (handled)
    event->accept();
  else
    QTableView::wheelEvent(event);
}

// The cell editor is part of the grid: moving into it neither leaves nor
// enters the grid.
void StringGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  ScheduleRepaint();
  if (entered_) return;
  entered_ = true;
  if (OnEnter) OnEnter();
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  ScheduleRepaint();
  // The focus going to a widget inside the grid, such as the cell editor, is not a leave.
  if (isAncestorOf(QApplication::focusWidget())) return;
  entered_ = false;
  if (OnExit) OnExit();
}

// Typing does not jump to a row that starts with the typed text.
void StringGrid::keyboardSearch(const QString&) {}

// ---- Following the GridData

void StringGrid::GridCellsChanged() { ScheduleRepaint(); }

void StringGrid::GridRowCountChanging(int oldCount, int newCount) {
  const int fixedRows = data_.FixedRows();
  // Store rows map to model rows less the fixed rows: with one fixed row, 5 to 8 rows inserts
  // model rows 4 to 6, and 8 to 5 removes the same three. rowsInserting_ tells GridRowCountChanged
  // which end call to make; applyingData_ keeps the view's own index moves meanwhile from reaching
  // OnSelectCell.
  rowsInserting_ = newCount > oldCount;
  applyingData_ = true;
  if (rowsInserting_)
    model_->beginInsertRows(QModelIndex(), oldCount - fixedRows, newCount - fixedRows - 1);
  else
    model_->beginRemoveRows(QModelIndex(), newCount - fixedRows, oldCount - fixedRows - 1);
}

void StringGrid::GridRowCountChanged() {
  if (rowsInserting_)
    model_->endInsertRows();
  else
    model_->endRemoveRows();
  applyingData_ = false;
  // The store may have moved the current cell into the new range, so the view follows it.
  SyncCurrent();
  ScheduleRepaint();
}

void StringGrid::GridLayoutChanging() {
  applyingData_ = true;
  // Column counts and fixed counts change the whole model; GridLayoutChanged then applies every
  // size again through SyncAll.
  model_->beginResetModel();
}

void StringGrid::GridLayoutChanged() {
  model_->endResetModel();
  applyingData_ = false;
  SyncAll();
}

void StringGrid::GridRowHeightChanged(int row) {
  // Every row back to the default height: the default section size changes and each hidden section
  // is shown again, stopping once none is hidden.
  if (row < 0) {
    const ScopedFlag applying(applyingSizes_);
    vertical_->setDefaultSectionSize(SectionSize(data_.DefaultRowHeight()));
    for (int section = 0; vertical_->hiddenSectionCount() > 0 && section < vertical_->count(); ++section)
      vertical_->setSectionHidden(section, false);
  } else {
    SyncRowHeight(row);
  }
  // The fixed row or column may itself have been hidden or shown by this change.
  SyncHeaderVisibility();
  // Recomputes the headers' sizes from their size hints and the scroll ranges, and applies a
  // pending top row.
  updateGeometries();
}

void StringGrid::GridColumnWidthChanged(int column) {
  if (column >= 0) {
    SyncColumnWidth(column);
  } else {
    for (int each = 0; each < data_.ColCount(); ++each) SyncColumnWidth(each);
  }
  SyncHeaderVisibility();
  updateGeometries();
}

void StringGrid::GridCurrentChanged() {
  SyncCurrent();
  ScheduleRepaint();
}

void StringGrid::GridTopRowChanged() {
  // The store's top row came from the scroll bar already.
  if (mirroringScroll_) return;
  topRowPending_ = true;
  // A hidden grid keeps the top row pending until updateGeometries runs while it is shown.
  if (!isVisible()) return;
  // Lays out the rows now, so the scroll bar's range covers them before its value is set; that
  // layout may already apply the top row through updateGeometries, hence the second check.
  executeDelayedItemsLayout();
  if (topRowPending_) ApplyPendingTopRow();
}

void StringGrid::SyncAll() {
  {
    // Default sizes first: every row at the default height then needs no call of its own below.
    const ScopedFlag applying(applyingSizes_);
    horizontal_->setDefaultSectionSize(SectionSize(data_.DefaultColWidth()));
    vertical_->setDefaultSectionSize(SectionSize(data_.DefaultRowHeight()));
  }
  // Columns from FixedCols on only; SyncColumnWidth passes fixed ones over anyway.
  for (int column = data_.FixedCols(); column < data_.ColCount(); ++column) SyncColumnWidth(column);
  for (int row = data_.FixedRows(); row < data_.RowCount(); ++row)
    if (data_.RowHeight(row) != data_.DefaultRowHeight()) SyncRowHeight(row);
  SyncHeaderVisibility();
  updateGeometries();
  SyncCurrent();
  // Last, once sizes and ranges are set, since the top row depends on the scroll range.
  GridTopRowChanged();
  ScheduleRepaint();
}

void StringGrid::SyncCurrent() {
  const QModelIndex current = ModelIndex(data_.Col(), data_.Row());
  // An invalid index means there is no data cell to be current.
  if (!current.isValid() || current == currentIndex()) return;
  const ScopedFlag applying(applyingData_);
  // NoUpdate moves the current index without selecting anything.
  selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void StringGrid::SyncColumnWidth(int column) {
  if (column < data_.FixedCols()) return;
  const int section = column - data_.FixedCols(), width = data_.ColWidth(column);
  const ScopedFlag applying(applyingSizes_);
  // A width of 0 or less hides the section; its old size is kept for when it is shown again. A
  // width of 64 gives a section of 65.
  horizontal_->setSectionHidden(section, width <= 0);
  if (width > 0) horizontal_->resizeSection(section, SectionSize(width));
}

void StringGrid::SyncRowHeight(int row) {
  if (row < data_.FixedRows()) return;
  const int section = row - data_.FixedRows(), height = data_.RowHeight(row);
  const ScopedFlag applying(applyingSizes_);
  vertical_->setSectionHidden(section, height <= 0);
  if (height > 0) vertical_->resizeSection(section, SectionSize(height));
}

void StringGrid::SyncHeaderVisibility() {
  // Each header shows only while the grid has the fixed row or column and its size is above 0.
  horizontal_->setVisible(data_.FixedRows() > 0 && data_.RowHeight(0) > 0);
  vertical_->setVisible(data_.FixedCols() > 0 && data_.ColWidth(0) > 0);
}

void StringGrid::updateGeometries() {
  QTableView::updateGeometries();
  // The layout has just set the scroll range, so a top row waiting for it can be set now.
  if (topRowPending_ && isVisible()) ApplyPendingTopRow();
}

void StringGrid::ApplyPendingTopRow() {
  topRowPending_ = false;
  // With one fixed row, TopRow 10 gives the value 9; the bar may keep a smaller value near the
  // end, say 6, and the store then takes back 7.
  verticalScrollBar()->setValue(data_.TopRow() - data_.FixedRows());
  MirrorScroll(verticalScrollBar()->value());
}

void StringGrid::MirrorScroll(int value) {
  // mirroringScroll_ keeps GridTopRowChanged from setting the scroll bar again from this change.
  const ScopedFlag mirroring(mirroringScroll_);
  data_.SetTopRow(data_.FixedRows() + value);
}
