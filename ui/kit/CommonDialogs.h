#pragma once
// The system's common dialogs: open and save a file, choose a folder, a
// font or a colour. Each returns the user's choice, or nothing on Cancel.
// Tests give the answers through the seams at the end; nothing is shown then.

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  QString title;
  // Pairs of description and pattern separated by '|', as the design writes
  // them: "Архивни файлове (*.zip)|*.zip|Всички файлове (*.*)|*.*".
  QString filter;
  int filterIndex = 1;  // 1 = the first pair
  QString initialFolder;
  QString fileName;
  QString defaultExtension;  // without the point
  // Open only: the file must exist. A save dialog offers existing folders.
  bool fileMustExist = false;
};

// The chosen path. A save dialog never asks before overwriting.
std::optional<QString> RunFileDialog(QWidget* owner, const FileDialogRequest& request);
// The chosen folder (file-system folders only).
std::optional<QString> RunFolderDialog(QWidget* owner, const QString& title, const QString& startFolder);
// The font dialog starts on the font as it is drawn, its style included.
// OK without a change gives back `initial` itself, also where the dialog
// could only start on the nearest face (a family without an italic face).
std::optional<QFont> RunFontDialog(QWidget* owner, const QFont& initial);
std::optional<QColor> RunColorDialog(QWidget* owner, const QColor& initial);

// Qt's filter list for a '|'-separated one: each description, with its
// pattern added in parentheses unless the description shows it already.
QString QtNameFilters(const QString& filter);

// Test seams; each returns the previous answerer.
using FileDialogAnswerer = std::function<std::optional<QString>(const FileDialogRequest&)>;
using FolderDialogAnswerer = std::function<std::optional<QString>(const QString& title, const QString& startFolder)>;
using FontDialogAnswerer = std::function<std::optional<QFont>(const QFont& initial)>;
using ColorDialogAnswerer = std::function<std::optional<QColor>(const QColor& initial)>;
FileDialogAnswerer SetFileDialogAnswererForTests(FileDialogAnswerer answerer);
FolderDialogAnswerer SetFolderDialogAnswererForTests(FolderDialogAnswerer answerer);
FontDialogAnswerer SetFontDialogAnswererForTests(FontDialogAnswerer answerer);
ColorDialogAnswerer SetColorDialogAnswererForTests(ColorDialogAnswerer answerer);
