#include "ui/kit/CommonDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "ui/kit/FileDialogColumns.h"
#include "ui/kit/ModalRunner.h"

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

std::optional<QString> ChosenPath(QFileDialog& dialog) {
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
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
  FitFileColumns(dialog);
  return ChosenPath(dialog);
}

// The font dialog offers the name, style and size only: Qt's has no option
// for that, so its effects box and its writing-system list are hidden.
void HideFontExtras(QFontDialog& dialog) {
  const QList<QGroupBox*> boxes = dialog.findChildren<QGroupBox*>();
  int effectsHeight = 0;
  for (QGroupBox* box : boxes) {
    if (!box->findChild<QCheckBox*>()) continue;
    effectsHeight = box->sizeHint().height();
    box->hide();
  }
  // The sample took its height from the effects box beside it.
  for (QGroupBox* box : boxes)
    if (box->isVisibleTo(&dialog)) box->setMinimumHeight(effectsHeight);
  for (QComboBox* list : dialog.findChildren<QComboBox*>()) list->hide();
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (qobject_cast<QComboBox*>(label->buddy())) label->hide();
}

// Each list opens as wide as its texts: a family's style names ("Condensed
// Bold Oblique") are longer than Qt leaves room for.
void WidenFontLists(QFontDialog& dialog) {
  for (QListView* list : dialog.findChildren<QListView*>()) {
    const int text = static_cast<QAbstractItemView*>(list)->sizeHintForColumn(0);
    const int width = text + list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth();
    list->setMinimumWidth(std::max(list->minimumWidth(), width));
  }
}

// The font with the name its family gives the matched style ("Book" for a
// plain DejaVu Sans): Qt's dialog looks the style up by that name only and
// else takes the first of the family's list, which may well be "Oblique".
QFont WithMatchedStyleName(const QFont& font) {
  QFont named = font;
  named.setStyleName(QFontInfo(font).styleName());
  return named;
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
  QFileDialog dialog(owner, title, startFolder);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  FitFileColumns(dialog);
  return ChosenPath(dialog);
}

std::optional<QFont> RunFontDialog(QWidget* owner, const QFont& initial) {
  if (fontAnswerer) return fontAnswerer(initial);
  QFontDialog dialog(WithMatchedStyleName(initial), owner);
  HideFontExtras(dialog);
  WidenFontLists(dialog);
  // The dialog lists only the faces the family has: a style it lacks is not
  // the user's choice unless the user chose something else.
  const QFont started = dialog.currentFont();
  if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.selectedFont();
  return chosen == started ? initial : chosen;
}

std::optional<QColor> RunColorDialog(QWidget* owner, const QColor& initial) {
  if (colorAnswerer) return colorAnswerer(initial);
  QColorDialog dialog(initial, owner);
  if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.selectedColor();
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
