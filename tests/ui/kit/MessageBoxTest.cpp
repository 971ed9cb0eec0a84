/*
 * Checks ShowMessageBox and ShowMessageBoxWithDetails. Most tests use MessageBoxRecorder, which
 * keeps each box's text, flags, icon, buttons, default, owner and caption, and hands back queued
 * answers. The later tests install an empty MessageBoxAnswerer so a real QMessageBox is built.
 * They also install a ModalRunner that inspects the box and clicks a button instead of running an
 * event loop. ScopedMainForm supplies the main form that an ownerless, captionless box borrows
 * from.
 */
#include "ui/kit/MessageBox.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <utility>
#include <vector>

#include "ui/kit/Application.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/UiSeams.h"

namespace {

// Registers a main form for the test's scope.
class ScopedMainForm {
 public:
  // The caption is set before registration, so the form is complete when registered. The
  // destructor unregisters it, so later tests find no main form. Copying is deleted because the
  // registration points at this object's own form_.
  explicit ScopedMainForm(const QString& caption) { form_.setWindowTitle(caption); Application::SetMainForm(&form_); }
  ~ScopedMainForm() { Application::SetMainForm(nullptr); }
  ScopedMainForm(const ScopedMainForm&) = delete;
  ScopedMainForm& operator=(const ScopedMainForm&) = delete;
  QWidget* Form() { return &form_; }

 private:
  QWidget form_;
};

}  // namespace

// The first line always appears, even null, so a null first line before "B" gives "\r\nB". Null
// lines after it are dropped, but an empty string still counts as a line.
TEST(ShowMessageBox, JoinsTheGivenLinesWithCrLf) {
  struct Case {
    const char* name;
    QString lines[5];
    QString text;
  };
  const QString none;
  const Case cases[] = {
      {"one line", {"Грешка", none, none, none, none}, "Грешка"},
      {"five lines", {"1", "2", "3", "4", "5"}, "1\r\n2\r\n3\r\n4\r\n5"},
      {"null lines are skipped", {"A", none, "C", none, "E"}, "A\r\nC\r\nE"},
      {"an empty line is a line", {"A", "", "C", none, none}, "A\r\n\r\nC"},
      {"a null first line before a second", {none, "B", none, none, none}, "\r\nB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    ShowMessageBox(nullptr, MbFlags::IconError, "Заглавие", c.lines[0], c.lines[1], c.lines[2], c.lines[3], c.lines[4]);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, c.text);
  }
}

TEST(ShowMessageBox, FlagsGiveTheIconButtonsAndDefault) {
  using Buttons = std::vector<int>;
  struct Case {
    const char* name;
    unsigned flags;
    MessageBoxIcon icon;
    Buttons buttons;
    int defaultButton;
  };
  // The low hex digit chooses buttons: 0 Ok, 1 Ok/Cancel, 3 Yes/No/Cancel, 4 Yes/No, 5
  // Retry/Cancel. The next digit chooses the icon: 1 error, 2 question, 3 warning, 4 information.
  // Then 0x100 or 0x200 makes the second or third button the default. A default past the last
  // button falls back to the first.
  const Case cases[] = {
      {"error", 0x10, MessageBoxIcon::Error, {MbResult::Ok}, MbResult::Ok},
      {"result", 0x40, MessageBoxIcon::Information, {MbResult::Ok}, MbResult::Ok},
      {"deletion", 0x121, MessageBoxIcon::Question, {MbResult::Ok, MbResult::Cancel}, MbResult::Cancel},
      {"overwrite document", 0x21, MessageBoxIcon::Question, {MbResult::Ok, MbResult::Cancel}, MbResult::Ok},
      {"yes, no, cancel", 0x23, MessageBoxIcon::Question, {MbResult::Yes, MbResult::No, MbResult::Cancel}, MbResult::Yes},
      {"yes, no", 0x24, MessageBoxIcon::Question, {MbResult::Yes, MbResult::No}, MbResult::Yes},
      {"third default", 0x223, MessageBoxIcon::Question, {MbResult::Yes, MbResult::No, MbResult::Cancel}, MbResult::Cancel},
      {"warning, retry", 0x35, MessageBoxIcon::Warning, {MbResult::Retry, MbResult::Cancel}, MbResult::Retry},
      {"default past the buttons", 0x200, MessageBoxIcon::None, {MbResult::Ok}, MbResult::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    ShowMessageBox(nullptr, c.flags, QString(), "?");
    const MessageBoxRecord& box = boxes.Boxes().at(0);
    EXPECT_EQ(box.flags, c.flags);
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, c.buttons);
    EXPECT_EQ(box.defaultButton, c.defaultButton);
  }
}

// Only one answer is queued. The second box, Ok/Cancel with Cancel as its default (0x121), comes
// back Cancel.
TEST(ShowMessageBox, ReturnsTheButtonPressed) {
  MessageBoxRecorder boxes;
  boxes.AnswerNext(MbResult::No);
  EXPECT_EQ(ShowMessageBox(nullptr, 0x23, QString(), "Запис?"), MbResult::No);
  EXPECT_EQ(ShowMessageBox(nullptr, 0x121, QString(), "Изтриване?"), MbResult::Cancel);
}

// A null owner and an empty caption are both filled from the main form. A given owner and caption
// are kept as passed, including the leading space.
TEST(ShowMessageBox, WithoutOwnerOrCaptionTheMainFormLendsBoth) {
  ScopedMainForm main(" Договори");
  QWidget dialog;
  MessageBoxRecorder boxes;
  ShowMessageBox(nullptr, 0x10, QString(), "a");
  ShowMessageBox(&dialog, 0x10, " Търсене в таблица", "b");
  EXPECT_EQ(boxes.Boxes()[0].owner, main.Form());
  EXPECT_EQ(boxes.Boxes()[0].caption, " Договори");
  EXPECT_EQ(boxes.Boxes()[1].owner, &dialog);
  EXPECT_EQ(boxes.Boxes()[1].caption, " Търсене в таблица");
}

// The real box, driven through the modal runner like every modal window.
TEST(ShowMessageBox, ShowsAQtBoxWithTheLinesIconAndButtons) {
  // The empty answerer lets a real QMessageBox be built. The runner returns Rejected for any
  // dialog that is not a message box.
  ScopedAnswerer<MessageBoxAnswerer> real(SetMessageBoxAnswererForTests, {});
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  bool cancelIsDefault = false;
  bool shown = false;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) return static_cast<int>(QDialog::Rejected);
    shown = true;
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    // Comparing button pointers shows whether 0x100 in the flags made Cancel the real box's
    // default.
    cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
    // Clicking Ok sets the box's result, and the runner returns that result in place of the modal
    // loop's.
    box->button(QMessageBox::Ok)->click();
    return box->result();
  });
  const int result = ShowMessageBox(nullptr, 0x121, "Въпрос", "Изтриване на записа?", "Сигурни ли сте?");
  ASSERT_TRUE(shown);
  // The real box joins its lines with a bare "\n", while the recorder in the earlier test sees
  // "\r\n".
  EXPECT_EQ(text, "Изтриване на записа?\nСигурни ли сте?");
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_TRUE(cancelIsDefault);
  EXPECT_EQ(result, MbResult::Ok);
}

// A list too long for the box goes under its details button, where it
// scrolls; the box's own lines are joined as ever. A box without a list
// has no details button.
TEST(ShowMessageBox, AListGoesUnderTheDetailsButton) {
  ScopedAnswerer<MessageBoxAnswerer> real(SetMessageBoxAnswererForTests, {});
  std::vector<std::pair<QString, QString>> shown;  // text, details
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) return static_cast<int>(QDialog::Rejected);
    shown.emplace_back(box->text(), box->detailedText());
    box->button(QMessageBox::Ok)->click();
    return box->result();
  });
  QString list;
  // Two hundred lines are far more than the box's text area can hold.
  for (int line = 0; line < 200; ++line) list += QStringLiteral("Temp1/Replaced/%1 → Data/%1.ccf\n").arg(line);

  EXPECT_EQ(ShowMessageBoxWithDetails(nullptr, MbFlags::IconError, "Грешка", {"Първи ред.", "Втори ред."}, list),
            MbResult::Ok);
  ShowMessageBoxWithDetails(nullptr, MbFlags::IconError, "Грешка", {"Без списък."}, QString());

  ASSERT_EQ(shown.size(), 2u);
  // The two given lines are joined with "\n", and the list arrives unchanged as the detailed text.
  EXPECT_EQ(shown[0], std::make_pair(QStringLiteral("Първи ред.\nВтори ред."), list));
  EXPECT_EQ(shown[1], std::make_pair(QStringLiteral("Без списък."), QString()));
}

// The set-up script installs Qt's Bulgarian texts; the application object
// loads them before any window.
TEST(ShowMessageBox, QtsOwnButtonsSpeakBulgarian) {
  // Without the translation file the button text would not be Bulgarian, so the test is skipped
  // rather than failed.
  if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_bg.qm")))
    GTEST_SKIP() << "Qt's Bulgarian translation is not installed";
  ScopedAnswerer<MessageBoxAnswerer> shown(SetMessageBoxAnswererForTests, {});
  QString cancel;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    // button stays null if the dialog is not a message box or has no Cancel button, and the runner
    // then rejects it.
    QAbstractButton* button = box ? box->button(QMessageBox::Cancel) : nullptr;
    if (button == nullptr) return static_cast<int>(QDialog::Rejected);
    cancel = button->text();
    button->click();
    return dialog.result();
  });
  EXPECT_EQ(ShowMessageBox(nullptr, MbFlags::YesNoCancel | MbFlags::IconQuestion, "Въпрос", "Да се запише ли?"),
            MbResult::Cancel);
  // The text is read before the click, from the button that the translation has already labelled.
  EXPECT_EQ(cancel, "Отказ");
}
