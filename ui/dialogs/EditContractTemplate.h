#pragma once
// The contract template dialog: a template's name and the name of its file
// Blanks/<file name>.htm. OK checks both (unique among the templates; the
// file name a plain name that stays inside Blanks), creates a new
// template's file as a copy of the base template Blanks/ContractTemplate.htm
// or of the template chosen, or gives an existing template's file its new
// name; then it writes the record it was given, and the caller adds or
// replaces the template and saves the table.

#include <QDialog>
#include <string>

#include "core/Records.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFEditContractTemplate : public QDialog {
  Q_OBJECT

 public:
  TFEditContractTemplate(QWidget* owner, ContractTemplate& record);

  // The stored template in the HTML editor.
  void BtnOpenClick();
  void BtnOkClick();

  QLabel* LblName;
  QLineEdit* EditName;
  QLabel* LblFileName;
  QLineEdit* EditFileName;
  QLabel* LblTemplate;
  QListWidget* ListBoxTemplate;
  QPushButton* BtnOpen;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void ShowRecord();
  bool ReadNames(ContractTemplate& work);
  bool IsUnique(const ContractTemplate& work);
  bool CreateTemplateFile(const ContractTemplate& work);
  bool RenameTemplateFile(const ContractTemplate& work);

  ContractTemplate& record_;
};

// Runs TFEditContractTemplate; true on OK, the record then holds the
// entries. False at once for no record.
bool EditContractTemplate(QWidget* owner, ContractTemplate* record);
