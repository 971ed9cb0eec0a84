#pragma once
// The column chooser: the columns of a grid's column table in their order,
// each ticked when it is shown. The user ticks and unticks them and moves
// the selected one up or down; "Запиши" keeps the choice when at least one
// column stays visible.

#include <QDialog>
#include <vector>

#include "core/ColumnDescriptor.h"

class QFrame;
class QListWidget;
class QPushButton;
class QToolButton;

class TFVisibleColumns : public QDialog {
  Q_OBJECT

 public:
  // Works on `columns`, a copy of the table's entries; after OK their
  // Visible flags are the ticks.
  TFVisibleColumns(QWidget* owner, std::vector<ColumnDescriptor>& columns);

  void SpBtnAllClick();
  void SpBtnNoneClick();
  void SpBtnUpClick();
  void SpBtnDownClick();
  void BtnSaveClick();

  QFrame* Bvl1;
  QListWidget* ListBox;
  QToolButton* SpBtnAll;
  QToolButton* SpBtnNone;
  QToolButton* SpBtnUp;
  QToolButton* SpBtnDown;
  QPushButton* BtnSave;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void FillList();
  void TickAll(bool ticked);
  void MoveSelected(int step);

  std::vector<ColumnDescriptor>& columns_;
};

// Runs the chooser on the table. After OK, every entry that differs from
// the choice takes it; true when an entry changed. False on Cancel and
// without a table.
bool EditVisibleColumns(QWidget* owner, ColumnDescriptor* table);
