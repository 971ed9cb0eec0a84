#pragma once
// A check list of one set's records (of an assignor and a year, or of all),
// in which the user marks the records to send or those the agency accepted.
// The flags change in NapHistoryTable in memory; the caller stores it.

#include <QDialog>
#include <cstdint>

#include "output/NapFileSets.h"

class QListWidget;
class QPushButton;
class QToolButton;

enum class NapRecordFlag { Sent = 0, ToSend = 1 };

class TFSelectNapRecords : public QDialog {
  Q_OBJECT

 public:
  // Assignor 0 and year 0 take every assignor and year.
  TFSelectNapRecords(QWidget* owner, uint32_t employerId, int year, const NapFileStamp& stamp, NapRecordFlag flag);

  void SpBtnAllCitizensClick();
  void SpBtnNoCitizensClick();
  // Every item's tick becomes its record's flag; OK when a flag changed,
  // else the window closes as cancelled.
  void BtnOkClick();

  QListWidget* ChkListCitizens;
  QToolButton* SpBtnAllCitizens;
  QToolButton* SpBtnNoCitizens;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void FillList(uint32_t employerId, int year, const NapFileStamp& stamp);
  void TickAll(bool ticked);

  NapRecordFlag flag_;
};

// True when at least one flag was changed.
bool SelectNapRecords(QWidget* owner, uint32_t employerId, int year, const NapFileStamp& stamp, NapRecordFlag flag);
