#pragma once
// The one date picker of every date field: PickDate opens TFUltimateCalendar
// under an edit box, a combo box or a grid cell, at the field's date (today
// when it holds none), and on OK writes the chosen date into the field as
// dd.mm.yyyy. The window shows one month, or three (the chosen month between
// its neighbours); it opens in the layout it had when it last closed during
// this run of the program.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class ClickImage;
class QPainter;
class StringGrid;

class TFUltimateCalendar : public QDialog {
  Q_OBJECT

 public:
  explicit TFUltimateCalendar(QWidget* owner);

  void MonthChange();
  // The three month grids share these handlers.
  void GridEnter(StringGrid* grid);
  void GridSelectCell(StringGrid* grid, int column, int row, bool& canSelect);
  void GridDrawCell(StringGrid* grid, QPainter& canvas, int column, int row, const QRect& rect);
  void GridDblClick(StringGrid* grid, QPoint point);
  void ImagePreviousClick();
  void ImageNextClick();
  void ImageMoreClick();
  void ImageLessClick();
  void BtnOkClick();

  void ShowOneMonth();
  void ShowThreeMonths();
  void FillMonthGrid(StringGrid* grid, int month, int year);
  bool ReadChosenDate();

  QComboBox* CmbYear;
  QComboBox* CmbMonth;
  ClickImage* ImagePrevious;
  ClickImage* ImageNext;
  ClickImage* ImageMore;
  ClickImage* ImageLess;
  QWidget* LPanel;
  QLabel* LblLMonth;
  StringGrid* LGrid;
  QWidget* MPanel;
  QLabel* LblMMonth;
  StringGrid* Grid;
  QWidget* RPanel;
  QLabel* LblRMonth;
  StringGrid* RGrid;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  QWidget* CreateMonthPanel(const char* name, QLabel*& monthLabel, StringGrid*& grid, const char* labelName,
                            const char* gridName);
  StringGrid* CreateMonthGrid(QWidget* panel, const char* name);
  void PlaceDesignedLayout();
  void FillLists();
  void PlaceButtonsUnder();
  void SelectListItems(int monthIndex, int yearIndex);
  void ShowLayoutControls(bool threeMonths);
  void MoveControlsRight(int shift);

  StringGrid* activeGrid_ = nullptr;
};

// The date picker's window while PickDate runs, else null.
extern TFUltimateCalendar* FUltimateCalendar;

// `control` is a QLineEdit, a QComboBox, a StringGrid (its current cell) or
// null; without a control the calendar only shows dates. True when a date
// was chosen and written into the control.
bool PickDate(QWidget* owner, QWidget* control);
