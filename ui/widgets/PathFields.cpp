/*
 * Widgets and dialogs of a path field: SetupPathEdit, NewBrowseButton and PathRow build the edit,
 * its button and their row. BrowseForProgram reads the start path through TrimmedPath, runs
 * RunFileDialog and writes any choice back through TakePath, while RunTextFileSaveDialog only
 * returns the choice.
 */
#include "ui/widgets/PathFields.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "core/TextChars.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"

namespace {

// Programs here carry no ".exe": the dialog offers every file.
const QString ProgramFilter = QStringLiteral("Всички файлове (*)|*");

}  // namespace

void SetupPathEdit(QLineEdit* edit) {
  edit->setMaxLength(static_cast<int>(MaxPathLength));
  edit->setMinimumWidth(360);
}

QPushButton* NewBrowseButton(const char* name, QWidget* parent) {
  auto* button = NewControl<QPushButton>(name, "...", parent);
  button->setFixedWidth(32);
  return button;
}

QHBoxLayout* PathRow(QLineEdit* edit, QPushButton* browse) {
  // Created without a parent; it belongs to the layout or widget it is added to.
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  row->addWidget(browse);
  return row;
}

std::optional<QString> RunTextFileSaveDialog(QWidget* owner, const QString& fileName) {
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.fileName = fileName;
  request.defaultExtension = QStringLiteral("txt");
  request.filter = QStringLiteral("Текстови файлове (*.txt)|*.txt|Всички файлове (*.*)|*.*");
  return RunFileDialog(owner, request);
}

void BrowseForProgram(QWidget* owner, QLineEdit* edit, const QString& title) {
  FileDialogRequest request;
  request.kind = FileDialogKind::Open;
  request.title = title;
  request.filter = ProgramFilter;
  request.fileName = ToQString(TrimmedPath(edit));
  request.fileMustExist = true;
  const std::optional<QString> chosen = RunFileDialog(owner, request);
  // On Cancel, the text and the focus stay as they were.
  if (chosen) TakePath(edit, *chosen);
}

void TakePath(QLineEdit* edit, const QString& path) {
  edit->setText(path);
  edit->setFocus();
}

std::string TrimmedPath(const QLineEdit* edit) {
  std::string path = ToCp1251(edit->text());
  // Trimmed after the conversion, on the Windows-1251 text.
  TrimText(path);
  return path;
}
