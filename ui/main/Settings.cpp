/*
 * A modal dialog for editing the ContractsCfgBlock settings: how payment is usually made, whether
 * contracts are saved as HTML, the paths of the HTML editor and the spreadsheet program, and the
 * link to Кварн with its folder. The constructor builds the controls, loads the block into them,
 * and then sets which Кварн controls are visible. The browse and search buttons only fill the path
 * edits. OK copies every control back into the block and closes the dialog as accepted.
 */
#include "ui/main/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/FileUtils.h"
#include "core/Settings.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/PathFields.h"
#include "ui/widgets/ProgramSearch.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/Wait.h"

namespace {

// Index of the "в брой" item in CmbPayType. Item 0 is payment through the bank.
constexpr int InCashItem = 1;

// A stored program path is shown only while its file exists.
QString ExistingPathText(const std::string& path) { return FileExists(path) ? ToQString(path) : QString(); }

// The buddy ties the label to its field, so activating the label moves the focus to the field.
QLabel* FieldLabel(const QString& text, QWidget* field, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(field);
  return label;
}

}  // namespace

TFSettings::TFSettings(QWidget* owner) : QDialog(owner) {
  setObjectName("FSettings");
  setWindowTitle(" Настройка на системата");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  ShowSettings();
  // The call is needed because the toggled signal fires only when the check state changes. If
  // ShowSettings leaves ChkQuarn unchecked, no signal fires, and the folder controls would stay
  // visible unless this call hides them.
  ChkQuarnClick();
}

void TFSettings::CreateControls() {
  CmbPayType = NewControl<QComboBox>("CmbPayType", this);
  CmbPayType->addItems({"по банков път", "в брой"});
  ChkSaveContractsFiles =
      NewControl<QCheckBox>("ChkSaveContractsFiles", " Всеки договор се запазва като HTML файл в архива", this);
  EditEditorExe = NewControl<QLineEdit>("EditEditorExe", this);
  SetupPathEdit(EditEditorExe);
  BtnEditorExe = NewBrowseButton("BtnEditorExe", this);
  BtnFindWord = NewControl<QPushButton>("BtnFindWord", "Потърси в програмните папки", this);
  EditExcelExe = NewControl<QLineEdit>("EditExcelExe", this);
  SetupPathEdit(EditExcelExe);
  BtnExcelExe = NewBrowseButton("BtnExcelExe", this);
  ChkQuarn = NewControl<QCheckBox>("ChkQuarn", " Системата работи във връзка с Кварн", this);
  EditQuarnDir = NewControl<QLineEdit>("EditQuarnDir", this);
  SetupPathEdit(EditQuarnDir);
  LblQuarnDir = NewControl<QLabel>("LblQuarnDir", "Директория на Кварн", this);
  LblQuarnDir->setBuddy(EditQuarnDir);
  BtnQuarnDir = NewBrowseButton("BtnQuarnDir", this);
  BtnFindQuarn = NewControl<QPushButton>("BtnFindQuarn", "Потърси Кварн на твърдия диск", this);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  auto* payType = new QHBoxLayout;
  payType->addWidget(FieldLabel("Типичният начин на плащане е", CmbPayType, this));
  payType->addWidget(CmbPayType, 1);
  auto* window = new QVBoxLayout(this);
  window->addLayout(payType);
  window->addWidget(ChkSaveContractsFiles);
  window->addSpacing(8);
  window->addWidget(FieldLabel("Точен път до HTML редактор (LibreOffice Writer)", EditEditorExe, this));
  window->addLayout(PathRow(EditEditorExe, BtnEditorExe));
  window->addWidget(BtnFindWord, 0, Qt::AlignLeft);
  window->addSpacing(8);
  window->addWidget(FieldLabel("Точен път до програма за таблици (LibreOffice Calc)", EditExcelExe, this));
  window->addLayout(PathRow(EditExcelExe, BtnExcelExe));
  window->addSpacing(8);
  window->addWidget(ChkQuarn);
  window->addWidget(LblQuarnDir);
  window->addLayout(PathRow(EditQuarnDir, BtnQuarnDir));
  window->addWidget(BtnFindQuarn, 0, Qt::AlignLeft);
  window->addSpacing(8);
  window->addLayout(DialogButtonsRow(buttons));
  window->setSizeConstraint(QLayout::SetFixedSize);

  connect(ChkQuarn, &QCheckBox::toggled, this, &TFSettings::ChkQuarnClick);
  connect(BtnEditorExe, &QPushButton::clicked, this, [this] { BtnEditorExeClick(EditEditorExe); });
  connect(BtnExcelExe, &QPushButton::clicked, this, [this] { BtnEditorExeClick(EditExcelExe); });
  connect(BtnFindWord, &QPushButton::clicked, this, &TFSettings::BtnFindWordClick);
  connect(BtnQuarnDir, &QPushButton::clicked, this, &TFSettings::BtnQuarnDirClick);
  connect(BtnFindQuarn, &QPushButton::clicked, this, &TFSettings::BtnFindQuarnClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFSettings::BtnOkClick);
}

void TFSettings::ShowSettings() {
  const ContractsCfg& settings = ContractsCfgBlock;
  // Any nonzero PayInCash selects the cash item.
  CmbPayType->setCurrentIndex(settings.PayInCash != 0 ? InCashItem : 0);
  ChkSaveContractsFiles->setChecked(settings.SaveContractsAsHtml != 0);
  // A path whose file no longer exists is shown empty. Pressing OK then stores that empty text, so
  // the stored path is cleared.
  EditEditorExe->setText(ExistingPathText(FixedFieldText(settings.HtmlEditorPath)));
  EditExcelExe->setText(ExistingPathText(FixedFieldText(settings.SpreadsheetPath)));
  ChkQuarn->setChecked(settings.QuarnLink != 0);
  EditQuarnDir->setText(ToQString(FixedFieldText(settings.QuarnFolder)));
}

void TFSettings::ChkQuarnClick() {
  const bool linked = ChkQuarn->isChecked();
  // When the link is off, the folder controls are only hidden. The folder text stays in its edit
  // and is still stored by OK.
  for (QWidget* control : std::initializer_list<QWidget*>{LblQuarnDir, EditQuarnDir, BtnQuarnDir, BtnFindQuarn})
    control->setVisible(linked);
}

void TFSettings::BtnEditorExeClick(QLineEdit* edit) {
  // The spreadsheet edit gets the Calc caption, and every other edit gets the Writer caption.
  BrowseForProgram(this, edit, edit == EditExcelExe ? " LibreOffice Calc" : " LibreOffice Writer");
}

void TFSettings::BtnFindWordClick() {
  std::string found;
  // If no editor is found, the edit keeps its text.
  if (FindHtmlEditorInProgramFolders(found)) TakePath(EditEditorExe, ToQString(found));
}

void TFSettings::BtnQuarnDirClick() {
  const std::optional<QString> chosen =
      RunFolderDialog(this, " Моля, посочете директорията на Кварн", ToQString(TrimmedPath(EditQuarnDir)));
  if (chosen) TakePath(EditQuarnDir, *chosen);
}

void TFSettings::BtnFindQuarnClick() {
  std::string folder;
  bool found = false;
  // The search runs while the wait window is shown. The second callback runs after it and puts the
  // folder into the edit only if one was found.
  RunUnderWait(
      this, QStringLiteral("Търсене на Кварн..."), [&] { found = FindSiblingFolder(folder); },
      [&] {
        if (found) TakePath(EditQuarnDir, ToQString(folder));
      });
}

void TFSettings::BtnOkClick() {
  // Working on a copy keeps the values of fields this dialog does not show. The block is replaced
  // only once, after all the controls have been read.
  ContractsCfg settings = ContractsCfgBlock;
  settings.PayInCash = CmbPayType->currentIndex() == InCashItem ? 1 : 0;
  settings.SaveContractsAsHtml = ChkSaveContractsFiles->isChecked() ? 1 : 0;
  StoreFieldText(settings.HtmlEditorPath, TrimmedPath(EditEditorExe));
  settings.QuarnLink = ChkQuarn->isChecked() ? 1 : 0;
  StoreFieldText(settings.QuarnFolder, TrimmedPath(EditQuarnDir));
  StoreFieldText(settings.SpreadsheetPath, TrimmedPath(EditExcelExe));
  ContractsCfgBlock = settings;
  accept();
}

// Returns true only when the dialog was accepted through OK, after ContractsCfgBlock was replaced.
bool EditSettings(QWidget* owner) {
  TFSettings window(owner);
  return RunModal(window) == QDialog::Accepted;
}
