#pragma once
// The string grid of the windows: a table view over a GridData. The fixed
// row is the horizontal header and the fixed column the vertical header;
// they, the corner cell and the data cells are all painted through the
// same routine and the window's OnDrawCell handler. Rows and columns keep
// the GridData numbering (row 0 the fixed row, column 0 the fixed column),
// and so do the handlers' arguments; points are in the grid's own
// coordinates, headers included. The view holds no object per cell, so a
// grid of 100,000 rows fills and scrolls as fast as a small one.
//
// The handlers stand in for the grid events the windows handle. Selecting
// a cell (OnSelectCell) is asked when the user moves the current cell and
// when code moves it through SelectCell; code that sets it through GridData
// is obeyed without asking.

#include <QTableView>
#include <functional>

#include "ui/kit/GridData.h"

struct CellState {
  bool fixed = false;     // in the fixed row or column
  bool selected = false;  // the current cell, or the current row with row selection
  bool focused = false;   // the current cell while the grid has the focus
};

class StringGrid : public QTableView, private GridObserver {
  Q_OBJECT

 public:
  // Five columns and five rows, one fixed of each, 64 x 24 pixel cells.
  explicit StringGrid(QWidget* parent = nullptr);
  ~StringGrid() override;

  GridData& Data() { return data_; }
  const GridData& Data() const { return data_; }

  // ---- Options
  // The whole current row is selected, not one cell.
  void SetRowSelect(bool on);
  // The user may type into the data cells.
  void SetEditing(bool on);
  // The user may change column widths by dragging the fixed row's edges.
  void SetColSizing(bool on);
  // The grid fills each cell and writes its text before OnDrawCell runs.
  void SetDefaultDrawing(bool on);
  void SetFixedColor(const QColor& color);
  // OnMouseMove hears every move of the mouse, not only drags.
  void SetMouseMoves(bool on);
  QColor FixedColor() const { return fixedColor_; }

  // Moves the current cell as a move by the user does: OnSelectCell is asked
  // first and may refuse. True when the cell is current afterwards.
  bool SelectCell(int column, int row);

  // ---- Geometry, in the grid's coordinates
  // The cell under the point; false when there is none.
  bool MouseToCell(const QPoint& point, int& column, int& row) const;
  // The cell's rectangle without its grid lines; empty when not shown.
  QRect CellRect(int column, int row) const;
  // The scrollable rows shown whole from the top row on.
  int VisibleRowCount() const;

  // ---- Handlers. The painter carries the grid's font, the cell's
  // background as its brush and its text colour as its pen, clipped to the
  // cell's rectangle (rect.right() is the last pixel inside).
  std::function<void(QPainter& canvas, int column, int row, const QRect& rect, CellState state)> OnDrawCell;
  std::function<void(int column, int row, bool& canSelect)> OnSelectCell;
  std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point)> OnMouseDown;
  std::function<void(const QPoint& point)> OnDblClick;
  // Moves of the mouse over the cells, buttons pressed or not; set with
  // SetMouseMoves.
  std::function<void(const QPoint& point)> OnMouseMove;
  std::function<void()> OnEnter;
  std::function<void()> OnExit;
  // Left unhandled, the wheel scrolls as the view does.
  std::function<void(bool& handled)> OnMouseWheelDown;
  std::function<void(bool& handled)> OnMouseWheelUp;
  // A cell's text as the user typed it, after it is stored.
  std::function<void(int column, int row, const QString& text)> OnSetEditText;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyboardSearch(const QString& search) override;
  void updateGeometries() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Model;
  class Delegate;
  class Header;
  class CurrentCellModel;

  // GridObserver
  void GridCellsChanged() override;
  void GridRowCountChanging(int oldCount, int newCount) override;
  void GridRowCountChanged() override;
  void GridLayoutChanging() override;
  void GridLayoutChanged() override;
  void GridRowHeightChanged(int row) override;
  void GridColumnWidthChanged(int column) override;
  void GridCurrentChanged() override;
  void GridTopRowChanged() override;

  CellState StateOf(int column, int row) const;
  void PaintCell(QPainter& painter, int column, int row, const QRect& rect) const;
  void PaintFixedCell(QPainter& painter, int column, int row, const QRect& section) const;
  bool TakeUserMove(const QModelIndex& index);
  bool MaySelect(int column, int row);
  void EditCell(int column, int row, const QString& text);
  void ForwardMouseDown(QMouseEvent* event, const QPoint& point);
  void ScheduleRepaint();
  void SyncAll();
  void SyncCurrent();
  void SyncColumnWidth(int column);
  void SyncRowHeight(int row);
  void SyncHeaderVisibility();
  void ApplyPendingTopRow();
  void MirrorScroll(int value);
  QModelIndex ModelIndex(int column, int row) const;

  GridData data_;
  Model* model_;
  Header* horizontal_;
  Header* vertical_;
  QWidget* corner_ = nullptr;
  QColor fixedColor_;
  bool rowSelect_ = false;
  bool editing_ = false;
  bool defaultDrawing_ = true;
  bool entered_ = false;
  bool repaintScheduled_ = false;
  bool applyingData_ = false;    // the view follows the GridData
  bool applyingSizes_ = false;   // header sizes follow the GridData
  bool topRowPending_ = false;   // a top row waits for the view's layout
  bool mirroringScroll_ = false;
  bool rowsInserting_ = false;
};
