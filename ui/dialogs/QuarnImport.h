#pragma once
// The import of a contractor from the sibling personnel product: the user
// picks one person of its personnel file, and the caller's record is filled
// from the person and the person's bank data (loading either file checks
// and repairs it, see core/QuarnTable.h). The caller opens the contractor
// dialog on the record before anything is stored.

#include <QDialog>

#include "core/Records.h"

class QListWidget;
class QPushButton;
class TableDataContainer;

class TFQuarnImport : public QDialog {
  Q_OBJECT

 public:
  // One list item per person of the loaded personnel table, the first
  // selected. `logFailuresBefore` is ErrorLogFailureCount() from before the
  // import loaded its first file.
  TFQuarnImport(QWidget* owner, const TableDataContainer& people, Citizen& citizen, int logFailuresBefore);

  // Fills the record from the selected person and closes with OK; nothing
  // happens without a selected person that is still in the table.
  void BtnOkClick();
  // The findings of the sibling's files go to Errors.log; when one could
  // not be written there, the user is told, once per import.
  void TellOfUnloggedFindings(QWidget* owner);

  QListWidget* MovraListBox;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void FillList();

  const TableDataContainer& people_;
  Citizen& citizen_;
  int logFailuresBefore_;
  bool toldOfUnloggedFindings_ = false;
};

// True when a person was chosen and the record filled; a missing personnel
// file is reported, one that cannot be read gives false without a message.
// Findings that Errors.log could not take are reported and the import goes
// on.
bool ImportCitizenFromQuarn(QWidget* owner, Citizen& citizen);
