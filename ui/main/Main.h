#pragma once
// The main window: the settings and tables are loaded when it is created,
// it places itself as Desktop.cfg says, shows the register tree on the left
// and the register grid on the right, and reaches every feature of the
// program through its menus, its speed buttons and the grid's pop-up menu.
// It lives from start-up to the end of the program; closing it ends the
// program.
//
// Every command lives in one table (Main.cpp) that gives its menu item,
// pop-up item, speed button and handler. A command whose window is not in
// the program yet has no handler there and stays disabled; it is enabled by
// giving it its handler in that table.

#include <QMainWindow>
#include <cstdint>

#include "ui/registers/DisplayCurrency.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPainter;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class StringGrid;
struct FontSpec;

// The program's name, the caption of its main window and message boxes.
inline constexpr char ProgramCaption[] = " Договори";

class TFMain : public QMainWindow {
  Q_OBJECT

 public:
  using CommandHandler = void (TFMain::*)();

  // Builds the window, then runs FormCreate.
  TFMain();
  ~TFMain() override;

  // ---- Start-up and closing
  void FormCreate();
  // The showing: the Find window goes where it was left; at the first one,
  // a folder without statutory sums is offered their entry.
  void FormShow();
  // Writes Desktop.cfg when the placement, the tree width or the Find
  // window's position changed (a write that fails is told), then frees the
  // tables (none is written).
  void FormClose();

  // ---- Commands (their table is in Main.cpp)
  void CmSettingsClick();
  // The working year: saved, shown with its currency, and its statutory
  // values proposed when it has none.
  void CmYearClick();
  void CmEditHolidaysClick();
  void CmHolidaysClick();
  void CmAboutClick();
  void CmZipFilesClick();
  void CmUnzipFilesClick();
  void CmExitClick();
  // A contractor from the sibling product's personnel file.
  void CmQuarnImportClick();
  // The record commands of the shown register; Edit and Delete need the
  // grid focused.
  void CmNewClick();
  void CmEditClick();
  void CmDeleteClick();
  // The special commands of the contracts, contractors and assignors
  // registers, for the current row's record.
  void CmNewContractClick();
  void CmNewPaymentClick();
  void CmEditIncomeClick();
  // The four bill reports: the report parameters dialog, then the report.
  void CmReport1Click();
  void CmReport2Click();
  void CmReport3Click();
  void CmReport4Click();
  // The income certificate, opened on the assignor and contractor of the
  // current row's record.
  void CmCertificateClick();
  void CmYearReportClick();
  void CmFindClick();
  // The column chooser and the built-in layout of the shown register.
  void CmColumnsClick();
  void CmOriginalGridClick();
  void CmWidthsClick();
  void CmTreeFontClick();
  void CmGridFontClick();
  void CmPrintClick();
  void CmExportClick();
  // Declaration No 1 over NapHistory.ccf, loaded for its window.
  void CmNapDocNo1Click();
  void CmNapDocNo6Click();
  // A written bank file clears the bank-file marks of its bills, which the
  // bills register shows: it is filled again.
  void CmBankFileClick();

  // Shows the register-specific commands of the Edit menu and the pop-up
  // menu that the register has, hides the others; enables New, Edit and
  // Delete where the register has them.
  void UpdateRecordCommands(int tableCode);

  // ---- Handlers of the controls
  // A register node selected: the grid shows its register, assignor and
  // year, from the first data row, unsorted.
  void TreeChange(QTreeWidgetItem* node);
  void ChkCurrencyClick();
  void GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect);
  void GridSelectCell(int column, int row, bool& canSelect);
  void GridMouseDown(Qt::MouseButton button, const QPoint& point);
  void GridDblClick(const QPoint& point);
  void GridMouseWheelDown(bool& handled);
  void GridMouseWheelUp(bool& handled);

  // ---- Controls
  QWidget* TopPanel;
  QLabel* LblYear;
  QLabel* CurrencyPanel;
  QCheckBox* ChkCurrency;
  QWidget* MidPanel;
  QTreeWidget* Tree;
  QSplitter* Splitter;
  StringGrid* Grid;
  QMenu* PopupMenu;

  // ---- State of the shown register
  int ShownTableCode = 0;        // the selected register (0: none yet)
  uint32_t ShownEmployerId = 0;  // its assignor (0: all)
  int HighlightedRow = 1;        // drawn highlighted while the grid has the focus
  int SortColumn = 0;            // the last header-click sort
  bool SortDescending = false;
  bool ShownOnce = false;        // the first showing has run

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateTopPanel();
  void CreateSpeedButtons();
  void CreateMidPanel();
  void CreateMenus();
  void ConnectGrid();
  void AllowCommand(const char* name, bool allowed);
  void ShowWorkingYear();
  void ProposeFixedSums(int year);
  void ProposeFirstFixedSums();
  void CreateDataFolders();
  void ReportTableFiles();
  void PlaceWindow();
  void ApplyDesktopFonts();
  void WidenDefaultTree();
  bool ChangeDesktopFont(FontSpec& stored);
  void MakeRowCurrent(int row);
  void HighlightCurrentRow();
  void SortByHeader(int column);
  bool GridFocused() const;
};

// The main window while the program runs.
extern TFMain* FMain;

