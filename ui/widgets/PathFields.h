#pragma once
// The path fields of the settings windows: edit boxes that hold the path
// of a program or a folder, with a "..." button beside them and a search
// that may fill them in.

#include <QString>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Sets up an edit box for a path of at most MaxPathLength characters
// (ui/kit/UiText.h).
void SetupPathEdit(QLineEdit* edit);
// The narrow "..." button beside a path field.
QPushButton* NewBrowseButton(const char* name, QWidget* parent);
// The path field with its "..." button on one row.
QHBoxLayout* PathRow(QLineEdit* edit, QPushButton* browse);

// The open dialog for a program file, which must exist, starting at the
// edit's trimmed text. A chosen file replaces the text, and the edit gets
// the focus.
void BrowseForProgram(QWidget* owner, QLineEdit* edit, const QString& title);

// The save dialog for a text file ("*.txt", else any file; the extension
// "txt" added to a name without one), starting at the file name. The
// chosen path; nothing on Cancel.
std::optional<QString> RunTextFileSaveDialog(QWidget* owner, const QString& fileName);

// A path that the user chose or a search found replaces the edit's text,
// and the edit gets the focus.
void TakePath(QLineEdit* edit, const QString& path);

// The edit's text in Windows-1251, blanks trimmed from both ends.
std::string TrimmedPath(const QLineEdit* edit);

// Stores a text into a settings field: the whole field cleared, then as
// much of the text as leaves the terminating zero.
template <std::size_t N>
void StoreFieldText(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  text.substr(0, N - 1).copy(field, N - 1);
}
