/*
 * Runs the grid export dialog. The user names the output file, picks tab or semicolon separation
 * and names the spreadsheet program. OK writes the grid's text and records the paths in the shared
 * GridExportRun. ExportGridToText reads that run once the dialog closes and starts the spreadsheet
 * program when asked. The caller's path buffers change only after a successful write.
 */
#include "ui/widgets/CreateExcelTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "core/FileUtils.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/GridData.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/GridExportText.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"

namespace {

// Index of the semicolon (.csv) item in CmbSeparator; index 0 is the tab (.txt) item.
constexpr int CsvItem = 1;

// Trims the edit's text, writing it back only when trimming changed it.
QString TrimEdit(QLineEdit* edit) {
  const QString trimmed = edit->text().trimmed();
  if (trimmed != edit->text()) edit->setText(trimmed);
  return trimmed;
}

// A typed program path is the only one tried. Without one, localc is tried first, then soffice
// with --calc. Returns whether a program was started.
bool StartSpreadsheet(const std::string& program, const std::string& file) {
  if (!program.empty()) return RunProgramArgs(program, file);
  return RunProgramArgs("localc", file) || RunProgramArgs("soffice", "--calc", file);
}

}  // namespace

TFCreateExcelTable::TFCreateExcelTable(QWidget* owner, GridExportRun& run) : QDialog(owner), run_(run) {
  setObjectName("FCreateExcelTable");
  setWindowTitle(" Създаване на таблица за LibreOffice Calc");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  // The dialog opens with .csv chosen. The proposed file name is shown as given; its extension
  // changes only when the separator is changed or OK is pressed.
  CmbSeparator->setCurrentIndex(CsvItem);
  if (run.fileName) EditFileName->setText(ToQString(*run.fileName));
  // A proposed program path is shown only if that file still exists.
  if (run.spreadsheetPath && FileExists(*run.spreadsheetPath)) EditExcelFileName->setText(ToQString(*run.spreadsheetPath));
}

void TFCreateExcelTable::CreateControls() {
  LblFileName = NewControl<QLabel>("LblFileName", "Изходен текстов файл (точен път)", this);
  EditFileName = NewControl<QLineEdit>("EditFileName", this);
  LblSeparator = NewControl<QLabel>("LblSeparator", "Полетата се разделят с", this);
  CmbSeparator = NewControl<QComboBox>("CmbSeparator", this);
  CmbSeparator->addItems({"табулация (.txt)", "точка и запетая (.csv)"});
  LblExcelFileName = NewControl<QLabel>("LblExcelFileName", "Точен път до програма за таблици (LibreOffice Calc)", this);
  EditExcelFileName = NewControl<QLineEdit>("EditExcelFileName", this);
  BtnExcel = NewControl<QPushButton>("BtnExcel", "...", this);
  BtnExcel->setFixedWidth(32);
  ChkStartExcel = NewControl<QCheckBox>("ChkStartExcel", " Стартирай програмата за таблици", this);
  ChkStartExcel->setChecked(true);
  BtnOk = NewControl<QPushButton>("BtnOk", "OK", this);
  BtnOk->setDefault(true);
  BtnCancel = NewControl<QPushButton>("BtnCancel", "Отказ", this);

  auto* spreadsheet = new QHBoxLayout;
  spreadsheet->addWidget(EditExcelFileName);
  spreadsheet->addWidget(BtnExcel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOk);
  buttons->addWidget(BtnCancel);
  auto* window = new QVBoxLayout(this);
  window->addWidget(LblFileName);
  window->addWidget(EditFileName);
  window->addWidget(LblSeparator);
  window->addWidget(CmbSeparator);
  window->addWidget(LblExcelFileName);
  window->addLayout(spreadsheet);
  window->addWidget(ChkStartExcel);
  window->addSpacing(8);
  window->addLayout(buttons);
  EditFileName->setMinimumWidth(420);

  // The handler is connected to activated, so setting the index in the constructor does not rename
  // the file.
  connect(CmbSeparator, &QComboBox::activated, this, &TFCreateExcelTable::CmbSeparatorChange);
  connect(BtnExcel, &QPushButton::clicked, this, &TFCreateExcelTable::BtnExcelClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFCreateExcelTable::BtnOkClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFCreateExcelTable::CsvChosen() const { return CmbSeparator->currentIndex() == CsvItem; }

// The path typed, with the extension of the chosen separator; nothing when
// it is not a path the program can hold.
std::optional<std::string> TFCreateExcelTable::OutputPath() const {
  // There is no path when the text cannot become a Windows-1251 path. The length is checked on the
  // path as it will be written, with its extension.
  std::optional<std::string> path = ToCp1251Path(EditFileName->text());
  if (path) SetFileExtension(*path, CsvChosen() ? "csv" : "txt");
  if (path && path->size() > MaxPathLength) return std::nullopt;
  return path;
}

// The file name follows the separator's extension. A name that could not
// take it stays as typed; OK refuses it.
void TFCreateExcelTable::CmbSeparatorChange() {
  // Trimming first keeps leading and trailing blanks out of the rebuilt name.
  TrimEdit(EditFileName);
  if (const std::optional<std::string> path = OutputPath()) EditFileName->setText(ToQString(*path));
}

void TFCreateExcelTable::BtnExcelClick() {
  FileDialogRequest request;
  request.kind = FileDialogKind::Open;
  request.title = " LibreOffice Calc";
  request.filter = "Всички файлове (*)|*";
  // The file dialog starts from the typed program path. Cancel leaves the field unchanged, and the
  // focus returns to the field either way.
  request.fileName = EditExcelFileName->text().trimmed();
  request.fileMustExist = true;
  if (const std::optional<QString> chosen = RunFileDialog(this, request)) EditExcelFileName->setText(*chosen);
  EditExcelFileName->setFocus();
}

void TFCreateExcelTable::BtnOkClick() {
  TrimEdit(EditFileName);
  // Both fields are trimmed on screen before they are checked, so an error box points at the very
  // text that was checked.
  const QString typedProgram = TrimEdit(EditExcelFileName);
  const std::optional<std::string> path = OutputPath();
  if (!path) {
    ShowFieldInvalid(EditFileName, LblFileName->text());
    return;
  }
  // The program path is only converted here, not checked for existence.
  const std::optional<std::string> program = ToCp1251Path(typedProgram);
  if (!program) {
    ShowFieldInvalid(EditExcelFileName, LblExcelFileName->text());
    return;
  }

  // A file that could not be created or written whole is never passed off
  // as exported: the user is told and the dialog stays open.
  const std::string text = BuildGridExportText(*run_.grid, CsvChosen() ? SemicolonSeparator : TabSeparator, run_.title);
  if (!SafeWriteUserFile(*path, text.data(), static_cast<int64_t>(text.size()))) {
    ShowFileNotCreated(this, *path);
    return;
  }
  // The results go into the run only after the write succeeds, so a refused OK leaves the run and
  // the caller's buffers untouched.
  run_.writtenPath = *path;
  run_.typedSpreadsheetPath = *program;
  if (run_.fileName) *run_.fileName = *path;
  if (run_.spreadsheetPath) *run_.spreadsheetPath = *program;
  // The program itself is started only after the dialog has closed, in ExportGridToText.
  run_.startSpreadsheet = ChkStartExcel->isChecked();
  accept();
}

bool ExportGridToText(QWidget* owner, const GridData* grid, std::string* fileName, std::string* spreadsheetPath,
                      const QString& title) {
  // Without a grid no dialog is shown.
  if (!grid) return false;
  GridExportRun run;
  run.grid = grid;
  // The title is converted once, to the same encoding as the rest of the file text.
  run.title = ToCp1251(title);
  run.fileName = fileName;
  run.spreadsheetPath = spreadsheetPath;
  TFCreateExcelTable dialog(owner, run);
  // Any result other than Accepted counts as no export, including Cancel, Esc and closing the
  // window.
  if (RunModal(dialog) != QDialog::Accepted) return false;
  // writtenPath is used here because it is filled even when the caller passed no buffers.
  if (run.startSpreadsheet) StartSpreadsheet(run.typedSpreadsheetPath, run.writtenPath);
  return true;
}
