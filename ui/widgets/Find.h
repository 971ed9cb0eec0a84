#pragma once
// The Find window: searches a text in one column of the grid it is bound
// to, row by row downwards or upwards, going on past the last or the first
// data row. It is created once at start-up, hides when closed and keeps for
// the whole run its bound grid, the column chosen for each grid it served
// and the recent search texts.

#include <QDialog>
#include <QPointer>
#include <array>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class StringGrid;

class TFFind : public QDialog {
  Q_OBJECT

 public:
  static constexpr int RememberedGrids = 32;
  static constexpr int RememberedTexts = 12;

  explicit TFFind(QWidget* parent = nullptr);
  ~TFFind() override;

  // Binds the window to the grid, whose header captions fill the column
  // list; `gridId` names the grid for the column memory. A null grid only
  // unbinds (the id stays).
  void SetGrid(StringGrid* grid, int gridId);
  // Searches from the row after the current one; true when a cell matches,
  // which becomes the grid's current cell.
  bool FindInGrid(bool upwards);
  // Puts the text of CmbText at the head of its list.
  void RememberSearchText();

  void BtnNextClick();
  void BtnPreviousClick();
  void BtnCloseClick();

  QLabel* LblText;
  QComboBox* CmbText;
  QLabel* LblColumn;
  QComboBox* CmbColumn;
  QLabel* LblMethod;
  QComboBox* CmbMethod;
  QPushButton* BtnNext;
  QPushButton* BtnPrevious;
  QPushButton* BtnClose;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct ColumnSlot {
    int gridId = 0;  // 0: free
    int columnItem = 0;
  };

  void CreateControls();
  void StoreColumnChoice();
  int StoredColumnItem(int gridId) const;
  void FillColumnList();
  bool CellMatches(int column, int row, const std::string& pattern, int method) const;

  QPointer<StringGrid> grid_;
  int gridId_ = 0;
  std::array<ColumnSlot, RememberedGrids> columnMemory_{};
};

// The Find window, created at start-up by the program.
extern TFFind* FFind;

// Moves the Find window there, kept within the screen. Nothing without it.
void PlaceFindWindow(int left, int top);
