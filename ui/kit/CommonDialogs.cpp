#include "ui/kit/CommonDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QStringList>
#include <utility>

namespace {

FileDialogAnswerer fileAnswerer;
FolderDialogAnswerer folderAnswerer;
FontDialogAnswerer fontAnswerer;
ColorDialogAnswerer colorAnswerer;

QString StartFolder(const FileDialogRequest& request) {
  if (!request.initialFolder.isEmpty()) return request.initialFolder;
  return QFileInfo(request.fileName).path();
}

QFileDialog::FileMode FileModeOf(const FileDialogRequest& request) {
  return request.kind == FileDialogKind::Open && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

std::optional<QString> RunQtFileDialog(QWidget* owner, const FileDialogRequest& request) {
  QFileDialog dialog(owner, request.title, StartFolder(request));
  dialog.setAcceptMode(request.kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(FileModeOf(request));
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(request.defaultExtension);
  const QStringList filters = QtNameFilters(request.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) dialog.selectNameFilter(filters[request.filterIndex - 1]);
  if (!request.fileName.isEmpty()) dialog.selectFile(QFileInfo(request.fileName).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace

QString QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    const bool shown = parts[i].contains(QLatin1Char('(') + patterns + QLatin1Char(')'));
    filters << (shown ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

std::optional<QString> RunFileDialog(QWidget* owner, const FileDialogRequest& request) {
  return fileAnswerer ? fileAnswerer(request) : RunQtFileDialog(owner, request);
}

std::optional<QString> RunFolderDialog(QWidget* owner, const QString& title, const QString& startFolder) {
  if (folderAnswerer) return folderAnswerer(title, startFolder);
  const QString folder = QFileDialog::getExistingDirectory(owner, title, startFolder);
  return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
}

std::optional<QFont> RunFontDialog(QWidget* owner, const QFont& initial) {
  if (fontAnswerer) return fontAnswerer(initial);
  bool chosen = false;
  const QFont font = QFontDialog::getFont(&chosen, initial, owner);
  return chosen ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<QColor> RunColorDialog(QWidget* owner, const QColor& initial) {
  if (colorAnswerer) return colorAnswerer(initial);
  const QColor color = QColorDialog::getColor(initial, owner);
  return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

FileDialogAnswerer SetFileDialogAnswererForTests(FileDialogAnswerer answerer) {
  return std::exchange(fileAnswerer, std::move(answerer));
}
FolderDialogAnswerer SetFolderDialogAnswererForTests(FolderDialogAnswerer answerer) {
  return std::exchange(folderAnswerer, std::move(answerer));
}
FontDialogAnswerer SetFontDialogAnswererForTests(FontDialogAnswerer answerer) {
  return std::exchange(fontAnswerer, std::move(answerer));
}
ColorDialogAnswerer SetColorDialogAnswererForTests(ColorDialogAnswerer answerer) {
  return std::exchange(colorAnswerer, std::move(answerer));
}
