#pragma once
// Tables of bad inputs for the register edit dialogs: each row sets the
// fields on a freshly opened dialog, presses the save button and expects
// one error box with its lines and the focus on the field named, the
// record unchanged.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <cstring>
#include <functional>
#include <memory>

#include "DialogTestSupport.h"

template <class Dialog>
struct BadInput {
  const char* name;
  std::function<void(Dialog&)> enter;
  QStringList lines;
  const char* focused;
};

// The lines of the three field messages.
inline QStringList Required(const char* label) {
  return {QStringLiteral("Полето \"%1\"").arg(QString::fromUtf8(label)), QStringLiteral("трябва да бъде попълнено.")};
}
inline QStringList Invalid(const char* label) {
  return {QStringLiteral("Невалидни данни"), QStringLiteral("в поле \"%1\".").arg(QString::fromUtf8(label))};
}

// Types the text (UTF-8) into the dialog's edit or combo box with the name,
// as the user does, key by key through the field's own filter.
template <class Dialog>
void Type(Dialog& dialog, const char* name, const char* text) {
  QWidget* control = dialog.template findChild<QWidget*>(name);
  ASSERT_NE(control, nullptr) << name;
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (auto* combo = qobject_cast<QComboBox*>(control)) edit = combo->lineEdit();
  ASSERT_NE(edit, nullptr) << name;
  edit->clear();
  edit->insert(QString::fromUtf8(text));
}

template <class Dialog, class Record>
void ExpectRefusals(Record& record, const std::vector<BadInput<Dialog>>& cases,
                    const std::function<void(Dialog&)>& fillGood, void (Dialog::*save)()) {
  const Record before = record;
  for (const BadInput<Dialog>& c : cases) {
    SCOPED_TRACE(c.name);
    auto dialog = std::make_unique<Dialog>(nullptr, record);
    fillGood(*dialog);
    c.enter(*dialog);
    MessageBoxRecorder boxes;
    ((*dialog).*save)();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], c.lines);
    ASSERT_NE(dialog->focusWidget(), nullptr);
    EXPECT_EQ(dialog->focusWidget()->objectName(), c.focused);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
  }
}

// Saves with the dialog's button handler; true when it closed with OK and
// showed no message.
template <class Dialog>
bool SavesWithoutMessage(Dialog& dialog, void (Dialog::*save)()) {
  MessageBoxRecorder boxes;
  (dialog.*save)();
  for (const MessageBoxRecord& box : boxes.Boxes()) ADD_FAILURE() << box.text.toStdString();
  return boxes.Boxes().empty() && dialog.result() == QDialog::Accepted;
}
