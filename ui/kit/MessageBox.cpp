/*
 * Turns Windows message-box flags into a record of buttons, icon and default button, then shows
 * that record as a QMessageBox through RunModal or hands it to a test answerer. Both public calls
 * end in ShowRecord, which fills the record and picks the owner and caption; they differ only in
 * how the lines are joined and whether details are given. The answer goes back as the MbResult
 * code of the pressed button, mapped through one table of Qt standard buttons.
 */
#include "ui/kit/MessageBox.h"

#include <QMessageBox>
#include <array>
#include <utility>

#include "ui/kit/Application.h"
#include "ui/kit/ModalRunner.h"

namespace {

// Empty until a test sets it; while it is empty every box is shown for real.
MessageBoxAnswerer answererForTests;

// The buttons sit in the low four bits, the icon in the next four, the default button's index in
// the four above those.
constexpr unsigned ButtonsMask = 0x0F;
constexpr unsigned IconMask = 0xF0;
constexpr unsigned DefaultMask = 0xF00;

// A value with no case, such as 0 or 0x6, gives the single Ok button.
std::vector<int> ButtonsOf(unsigned flags) {
  switch (flags & ButtonsMask) {
    case MbFlags::OkCancel: return {MbResult::Ok, MbResult::Cancel};
    case MbFlags::AbortRetryIgnore: return {MbResult::Abort, MbResult::Retry, MbResult::Ignore};
    case MbFlags::YesNoCancel: return {MbResult::Yes, MbResult::No, MbResult::Cancel};
    case MbFlags::YesNo: return {MbResult::Yes, MbResult::No};
    case MbFlags::RetryCancel: return {MbResult::Retry, MbResult::Cancel};
    default: return {MbResult::Ok};
  }
}

MessageBoxIcon IconOf(unsigned flags) {
  switch (flags & IconMask) {
    case MbFlags::IconError: return MessageBoxIcon::Error;
    case MbFlags::IconQuestion: return MessageBoxIcon::Question;
    case MbFlags::IconWarning: return MessageBoxIcon::Warning;
    case MbFlags::IconInformation: return MessageBoxIcon::Information;
    default: return MessageBoxIcon::None;
  }
}

// The first button when the flags name one that the box does not have.
int DefaultOf(unsigned flags, const std::vector<int>& buttons) {
  // YesNoCancel | DefaultButton3 is 0x203: index 2 picks Cancel. YesNo | DefaultButton3 has only
  // two buttons, so index 2 falls back to Yes.
  const std::size_t index = (flags & DefaultMask) >> 8;
  return buttons[index < buttons.size() ? index : 0];
}

// An empty but non-null line still adds a CR LF; only null lines are skipped.
QString JoinLines(const std::array<const QString*, 5>& lines) {
  QString text = *lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (!lines[i]->isNull()) text += QStringLiteral("\r\n") + *lines[i];
  return text;
}

QString MainFormCaption() {
  // Without a main form the application's display name is the caption.
  if (QWidget* form = Application::MainForm()) return form->windowTitle();
  return QApplication::applicationDisplayName();
}

QMessageBox::Icon QtIcon(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Error: return QMessageBox::Critical;
    case MessageBoxIcon::Question: return QMessageBox::Question;
    case MessageBoxIcon::Warning: return QMessageBox::Warning;
    case MessageBoxIcon::Information: return QMessageBox::Information;
    case MessageBoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// One table serves both directions, so QtButton and ResultOf stay inverse to each other.
constexpr std::array<std::pair<int, QMessageBox::StandardButton>, 7> QtButtons = {{
    {MbResult::Ok, QMessageBox::Ok},
    {MbResult::Cancel, QMessageBox::Cancel},
    {MbResult::Abort, QMessageBox::Abort},
    {MbResult::Retry, QMessageBox::Retry},
    {MbResult::Ignore, QMessageBox::Ignore},
    {MbResult::Yes, QMessageBox::Yes},
    {MbResult::No, QMessageBox::No},
}};

QMessageBox::StandardButton QtButton(int result) {
  for (const auto& [code, button] : QtButtons)
    if (code == result) return button;
  return QMessageBox::NoButton;
}

int ResultOf(QMessageBox::StandardButton button) {
  for (const auto& [code, qtButton] : QtButtons)
    if (qtButton == button) return code;
  // A button outside the table, such as NoButton, gives 0.
  return 0;
}

int RunQtMessageBox(const MessageBoxRecord& record) {
  // The record keeps CR LF, which tests see; the Qt box is given LF line breaks.
  QMessageBox box(QtIcon(record.icon), record.caption, QString(record.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                  QMessageBox::NoButton, record.owner);
  // Plain text, so characters that look like markup are shown as written.
  box.setTextFormat(Qt::PlainText);
  if (!record.details.isEmpty()) box.setDetailedText(record.details);
  for (const int button : record.buttons) box.addButton(QtButton(button));
  // The default comes from DefaultOf, which always returns one of the record's buttons.
  box.setDefaultButton(QtButton(record.defaultButton));
  RunModal(box);
  // Escape and the close button count as the box's escape button.
  return ResultOf(box.standardButton(box.clickedButton()));
}

int ShowRecord(QWidget* owner, unsigned flags, const QString& caption, const QString& text, const QString& details) {
  MessageBoxRecord record;
  // A null owner falls back to the main form, which may itself be null.
  record.owner = owner != nullptr ? owner : Application::MainForm();
  record.flags = flags;
  record.caption = caption.isEmpty() ? MainFormCaption() : caption;
  record.text = text;
  record.details = details;
  record.icon = IconOf(flags);
  record.buttons = ButtonsOf(flags);
  record.defaultButton = DefaultOf(flags, record.buttons);
  // With an answerer set, nothing is shown and its return value is the result.
  return answererForTests ? answererForTests(record) : RunQtMessageBox(record);
}

}  // namespace

int ShowMessageBox(QWidget* owner, unsigned flags, const QString& caption, const QString& line1,
                   const QString& line2, const QString& line3, const QString& line4, const QString& line5) {
  return ShowRecord(owner, flags, caption, JoinLines({&line1, &line2, &line3, &line4, &line5}), QString());
}

int ShowMessageBoxWithDetails(QWidget* owner, unsigned flags, const QString& caption, const QStringList& lines,
                              const QString& details) {
  return ShowRecord(owner, flags, caption, lines.join(QStringLiteral("\r\n")), details);
}

MessageBoxAnswerer SetMessageBoxAnswererForTests(MessageBoxAnswerer answerer) {
  // std::exchange returns the answerer set before, so a test can put it back when it ends.
  return std::exchange(answererForTests, std::move(answerer));
}
