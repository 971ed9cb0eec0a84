#pragma once
// The window of the revenue agency's declaration No 1: the records of one
// assignor, one set (the records still to be sent, or one written file,
// known by the date and time stamped on its records) and one year. From
// here the records are generated from the bills, written to the agency's
// file with its submission protocol, added, edited and deleted one by one,
// marked as to send or as accepted, and a whole set is deleted. Every change
// is stored in NapHistory.ccf at once; a change that cannot be stored is
// taken back, so the window shows only what is stored. A written file
// takes its place only once the history holds its records as sent.
//
// NapHistoryTable is loaded by the caller before the window opens and freed
// after it closes.

#include <QDialog>
#include <cstdint>

#include "output/NapFileSets.h"
#include "output/NapGeneration.h"
#include "ui/output/SelectNapRecords.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
class QToolButton;
class StringGrid;

class TFNapHistory : public QDialog {
  Q_OBJECT

 public:
  // `startYear`: the working year, shown first.
  TFNapHistory(QWidget* owner, int startYear);

  void FormShow();
  void CmbEmployerChange();
  // Makes the assignor current and rebuilds its file list, selecting the
  // to-send set.
  void ShowEmployerFiles(uint32_t employerId);
  void CmbFileChange();
  void CmbYearChange();
  void FillNapGrid();
  void ChkCurrencyClick();

  void GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect);
  void GridSelectCell(int column, int row, bool& canSelect);
  void GridMouseDown(Qt::MouseButton button, const QPoint& point);
  void GridDblClick(const QPoint& point);

  // ---- Commands
  void CmAutoCreateFileClick();
  void CmCreateNapFileClick();
  void CmCreateNapCorrectedFileClick();
  // Writes the shown set's records to send (with a correction code only,
  // for the corrections); true when the file was written and stored.
  bool WriteNapFile(bool correctionsOnly);
  void CmCreateProtocolClick();
  void CmDeleteFileClick();
  void CmSelectRecordsToSendClick();
  void CmSelectRecordsSentClick();
  void CmCitizenReportClick();
  void PopCmCitizenReportClick();
  void CmExitClick();
  void CmNewRecordClick();
  void CmEditRecordClick();
  void CmDeleteRecordClick();

  // ---- Controls
  QMenuBar* MainMenu;
  QMenu* PopupMenu;
  QToolButton* SpBtnNew;
  QToolButton* SpBtnEdit;
  QToolButton* SpBtnDelete;
  QComboBox* CmbEmployer;
  QComboBox* CmbFile;
  QComboBox* CmbYear;
  QCheckBox* ChkCurrency;
  QLabel* CurrencyPanel;
  StringGrid* Grid;

  // ---- State
  uint32_t EmployerId = 0;
  int StartYear = 0;
  int ShownYear = 0;
  NapFileStamp Stamp;  // of the shown set; zero for the records to send
  bool InEuro = false;
  int CurrentRow = 1;
  NapFileResult Written;  // the last writing

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();
  QAction* Command(const char* name) const;
  NapSetChoice ShownSet() const;
  void ShowYearCurrency();
  void ShowFileList(const NapFileStamp& selected);
  void SelectRecord(const NapRecord& record);
  void RunPicker(NapRecordFlag flag);
  uint32_t CurrentRowCitizen() const;
  void WriteFileThenProtocol(bool correctionsOnly);
  bool HasCarrier();
};

// Runs the window for the working year. False, after the error message,
// when there is no assignor that is not flagged deleted; the window has no
// OK command, so the caller has no use for the result otherwise.
bool ShowNapHistory(QWidget* owner, int year);
