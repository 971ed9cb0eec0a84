#pragma once
// The grid print dialog. PrintGrid loads the grid's print settings from the
// file the caller names and opens TFPrintStringGrid, in which the user
// chooses the printer, the orientation, the margins, the copies and the
// pages to print, the page layout, the five fonts and the look of the
// table, looks at the preview and prints. Every change is laid out again at
// once, so the page counts, the page lists and the preview follow the
// dialog. The dialog edits a working copy of the settings; each of the four
// "Запомни" buttons writes its group into the caller's record and the file
// at once; what is not saved is gone when the dialog closes.

#include <QDialog>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "ui/print/PrintSettings.h"

class GridData;
class PrinterObject;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TableDrawer;

// The pages to print, 1-based and inclusive.
struct PageRange {
  int verticalFrom = 1;
  int verticalTo = 1;
  int horizontalFrom = 1;
  int horizontalTo = 1;
};

class TFPrintStringGrid : public QDialog {
  Q_OBJECT

 public:
  // Edits a copy of `settings`; the save buttons write into `settings` and,
  // when the path is not empty, into that file. The renderer is the
  // caller's, with its alignments and header lines set.
  TFPrintStringGrid(QWidget* owner, PrinterObject& printer, TableDrawer& drawer, PrintSettings& settings,
                    const std::string& settingsPath);

  // The page of the current printer, and the layout on it.
  void FormShow();
  void ApplyPageMetrics();
  void ApplySettingsToRenderer();
  void ReadDesignControls();
  bool ReadMarginFields();

  void CmbPrinterChange();
  void CmbOrientationChange();
  void CmbSpaceChange(QComboBox* combo);
  void CmbCopyCountChange();
  void DesignComboClick();
  void DesignCheckClick();
  void BtnBodyFontClick();
  void ChkTitlesFontClick() { SeparateFontClick(PrintFont::Titles); }
  void ChkHeaderFontClick() { SeparateFontClick(PrintFont::Header); }
  void ChkSectionsFontClick() { SeparateFontClick(PrintFont::Sections); }
  void ChkFooterFontClick() { SeparateFontClick(PrintFont::Footer); }
  void BtnTitlesFontClick() { PickSeparateFont(PrintFont::Titles); }
  void BtnHeaderFontClick() { PickSeparateFont(PrintFont::Header); }
  void BtnSectionsFontClick() { PickSeparateFont(PrintFont::Sections); }
  void BtnFooterFontClick() { PickSeparateFont(PrintFont::Footer); }
  void BtnColorClick();
  void ColorComboChange();
  void ChkGrayTitlesClick();
  void BtnSaveSpacesClick();
  void BtnSavePageClick();
  void BtnSaveFontsClick();
  void BtnSaveTableClick();
  void BtnPreviewClick();
  void BtnOkClick();

  const PrintSettings& WorkingSettings() const { return working_; }
  int VerticalPages() const { return verticalPages_; }
  int HorizontalPages() const { return horizontalPages_; }

  QTabWidget* PageControl;
  // " Печат "
  QComboBox* CmbPrinter;
  QLabel* LblPageWidth;
  QLabel* LblPageHeight;
  QLabel* LblPageLeft;
  QLabel* LblPageRight;
  QLabel* LblPageTop;
  QLabel* LblPageBottom;
  QLabel* LblDensity;
  QComboBox* CmbOrientation;
  QComboBox* CmbLeft;
  QComboBox* CmbRight;
  QComboBox* CmbTop;
  QComboBox* CmbBottom;
  QComboBox* CmbCopyCount;
  QComboBox* CmbVertFrom;
  QComboBox* CmbVertTo;
  QComboBox* CmbHorzFrom;
  QComboBox* CmbHorzTo;
  QPushButton* BtnSaveSpaces;
  // " Страница "
  QComboBox* CmbPageNumbering;
  QCheckBox* ChkFirstPage;
  QCheckBox* ChkPrintColTitles;
  QCheckBox* ChkColumnNumbers;
  QCheckBox* ChkPrintHeader;
  QCheckBox* ChkSectionsHorz;
  QCheckBox* ChkPrintFooter;
  QPushButton* BtnSavePage;
  // " Шрифтове "
  QLabel* LblBodyFontText;
  QPushButton* BtnBodyFont;
  QCheckBox* ChkTitlesFont;
  QLabel* LblTitlesFontText;
  QPushButton* BtnTitlesFont;
  QCheckBox* ChkHeaderFont;
  QLabel* LblHeaderFontText;
  QPushButton* BtnHeaderFont;
  QCheckBox* ChkSectionsFont;
  QLabel* LblSectionsFontText;
  QPushButton* BtnSectionsFont;
  QCheckBox* ChkFooterFont;
  QLabel* LblFooterFontText;
  QPushButton* BtnFooterFont;
  QPushButton* BtnSaveFonts;
  // " Таблица "
  QComboBox* CmbLine;
  QCheckBox* ChkDrawHorzLines;
  QComboBox* CmbExtraSpaceHorz;
  QComboBox* CmbExtraSpaceVert;
  QCheckBox* ChkGrayTitles;
  QLabel* LblR;
  QLabel* LblG;
  QLabel* LblB;
  QComboBox* CmbRed;
  QComboBox* CmbGreen;
  QComboBox* CmbBlue;
  QPushButton* BtnColor;
  QLabel* ColorPanel;
  QPushButton* BtnSaveTable;
  // Beside the tabs
  QPushButton* BtnPreview;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The check box, label and button of one of the separate fonts.
  struct FontControls {
    QCheckBox* check = nullptr;
    QLabel* label = nullptr;
    QPushButton* button = nullptr;
  };

  void CreateControls();
  QWidget* CreatePrintTab();
  QWidget* CreatePageTab();
  QWidget* CreateFontsTab();
  QWidget* CreateTableTab();
  void ConnectHandlers();
  void ChoosePrinter();
  void ShowSettings();
  void SeparateFontClick(int font);
  void PickSeparateFont(int font);
  void StoreGroup(TakeGroup takeGroup, QPushButton* button);
  bool ReadPageRange(PageRange& range);
  void TakeTitleColour(TColor colour);

  PrinterObject& printer_;
  TableDrawer& drawer_;
  PrintSettings& callerSettings_;
  const std::string settingsPath_;
  PrintSettings working_;
  bool shown_ = false;
  int verticalPages_ = 0;
  int horizontalPages_ = 0;
  std::array<FontControls, PrintFont::Count> fontControls_{};
};

// The header texts over the table, Windows-1251; empty: none.
struct PrintHeaderLine {
  std::string left;
  std::string right;
};

// Prints the grid through TFPrintStringGrid with the settings of the file
// (none with an empty path; the defaults when the file is missing). The
// alignments hold one CellAlignment per grid column (none: all left).
// True when the dialog closed through "Печат".
bool PrintGrid(QWidget* owner, const GridData& grid, const std::string& settingsPath,
               std::span<const uint8_t> alignments = {}, const PrintHeaderLine& line1 = {},
               const PrintHeaderLine& line2 = {});
// The same with settings the caller has loaded; the save buttons write
// into them.
bool ShowPrintDialog(QWidget* owner, const GridData& grid, PrintSettings& settings, const std::string& settingsPath,
                     std::span<const uint8_t> alignments, const PrintHeaderLine& line1, const PrintHeaderLine& line2);

// Prints copies x vertical x horizontal pages of the range, collated, one
// page per sheet. A failure of the printer aborts the job and gives false.
bool PrintTablePages(PrinterObject& printer, TableDrawer& drawer, int copies, const PageRange& range);
