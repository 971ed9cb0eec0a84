/*
 * Lets the user pick one person from the sibling product's personnel file and fills a Citizen from
 * that person. ImportCitizenFromQuarn checks that the file exists, notes the error log's failure
 * count, loads the table and runs a TFQuarnImport on it modally. The dialog lists one item per
 * person, holding the person's id as item data. OK or a double click looks that id up again and
 * copies the person into the record. A failure count that changed since the load means some
 * findings were not logged, and the user is told once.
 */
#include "ui/dialogs/QuarnImport.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ErrorLog.h"
#include "core/FileUtils.h"
#include "core/QuarnPeople.h"
#include "core/QuarnTable.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"

TFQuarnImport::TFQuarnImport(QWidget* owner, const TableDataContainer& people, Citizen& citizen,
                             int logFailuresBefore)
    : QDialog(owner), people_(people), citizen_(citizen), logFailuresBefore_(logFailuresBefore) {
  setObjectName("FQuarnImport");
  setWindowTitle(" Импорт от Кварн");
  SetControlColor(this, ColorFromTColor(DialogColor));
  MovraListBox = NewControl<QListWidget>("MovraListBox", this);
  MovraListBox->setMinimumSize(380, 320);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;
  auto* window = new QVBoxLayout(this);
  window->addWidget(MovraListBox);
  window->addLayout(DialogButtonsRow(buttons));

  connect(BtnOk, &QPushButton::clicked, this, &TFQuarnImport::BtnOkClick);
  connect(MovraListBox, &QListWidget::itemDoubleClicked, this, &TFQuarnImport::BtnOkClick);
  FillList();
}

// The item's data is the person's id.
void TFQuarnImport::FillList() {
  // The loop ends at the first index whose record id is 0; when that is index 0 the list stays
  // empty and no row becomes current.
  for (int32_t index = 0; const uint32_t id = people_.GetRecordId(index); ++index) {
    auto* item = new QListWidgetItem(ToQString(QuarnPersonText(people_, index)), MovraListBox);
    item->setData(Qt::UserRole, id);
  }
  MovraListBox->setCurrentRow(0);
}

void TFQuarnImport::BtnOkClick() {
  const QListWidgetItem* item = MovraListBox->currentItem();
  const uint32_t id = item ? item->data(Qt::UserRole).toUInt() : 0;
  // The row's id is looked up in the table again, so a missing item, an id of 0 or an id no longer
  // found ends the click without touching the record.
  const int32_t index = id != 0 ? people_.FindRecordIndexById(id) : -1;
  if (index < 0) return;
  TakeQuarnPerson(people_, index, citizen_);
  TellOfUnloggedFindings(this);
  accept();
}

void TFQuarnImport::TellOfUnloggedFindings(QWidget* owner) {
  if (toldOfUnloggedFindings_ || ErrorLogFailureCount() == logFailuresBefore_) return;
  toldOfUnloggedFindings_ = true;
  ShowMessageBox(owner, MbFlags::IconError, QString(), QStringLiteral("Грешка при запис на файла"),
                 ToQString(ErrorLogPath()),
                 QStringLiteral("Откритите грешки в данните на Кварн не са записани в него."));
}

bool ImportCitizenFromQuarn(QWidget* owner, Citizen& citizen) {
  const std::string path = QuarnPersonnelPath();
  if (!FileExists(path)) {
    ShowFileNotFound(owner, path);
    return false;
  }
  const int logFailuresBefore = ErrorLogFailureCount();
  TableDataContainer people;
  if (!people.Load(path)) return false;
  TFQuarnImport window(owner, people, citizen, logFailuresBefore);
  // Called before the dialog is shown, so a log failure from loading is reported at once; the flag
  // then keeps BtnOkClick from reporting it a second time.
  window.TellOfUnloggedFindings(owner);
  return RunModal(window) == QDialog::Accepted;
}
