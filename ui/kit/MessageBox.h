#pragma once
// The one message box of the program. Callers pass the Windows message-box
// flags (buttons, icon, default button) and get the Windows result code of
// the button pressed, so the callers' conditions read as the design writes
// them. Tests answer the boxes through the seam at the end.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace MbFlags {
constexpr unsigned Ok = 0x0;
constexpr unsigned OkCancel = 0x1;
constexpr unsigned AbortRetryIgnore = 0x2;
constexpr unsigned YesNoCancel = 0x3;
constexpr unsigned YesNo = 0x4;
constexpr unsigned RetryCancel = 0x5;
constexpr unsigned IconError = 0x10;
constexpr unsigned IconQuestion = 0x20;
constexpr unsigned IconWarning = 0x30;
constexpr unsigned IconInformation = 0x40;
constexpr unsigned DefaultButton2 = 0x100;
constexpr unsigned DefaultButton3 = 0x200;
}  // namespace MbFlags

namespace MbResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace MbResult

enum class MessageBoxIcon { None, Error, Question, Warning, Information };

// One box as it is shown.
struct MessageBoxRecord {
  QWidget* owner = nullptr;
  unsigned flags = 0;
  QString caption;
  QString text;             // the lines joined by CR LF
  QString details;          // the list under the details button; empty for none
  MessageBoxIcon icon = MessageBoxIcon::None;
  std::vector<int> buttons;  // MbResult codes, left to right
  int defaultButton = 0;     // MbResult code
};

// Shows a box owned by `owner`, else by the main form. The text is line 1,
// then each further non-null line after CR LF (a null line 1 before a line 2
// makes the text begin with CR LF). An empty caption takes the main form's.
// Returns the MbResult code of the button pressed.
int ShowMessageBox(QWidget* owner, unsigned flags, const QString& caption, const QString& line1,
                   const QString& line2 = QString(), const QString& line3 = QString(),
                   const QString& line4 = QString(), const QString& line5 = QString());

// The same box with a list that the user opens under it with the box's
// details button, where it scrolls and can be copied: for a list that may
// be too long for the box itself. The lines are joined as above.
int ShowMessageBoxWithDetails(QWidget* owner, unsigned flags, const QString& caption, const QStringList& lines,
                              const QString& details);

// Test seam: when set, each box is handed to the answerer instead of being
// shown, and its result is the button pressed. Returns the previous one.
using MessageBoxAnswerer = std::function<int(const MessageBoxRecord&)>;
MessageBoxAnswerer SetMessageBoxAnswererForTests(MessageBoxAnswerer answerer);
