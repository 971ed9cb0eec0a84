/*
 * Checks RunModal. When a test installs a ModalRunner through ScopedAnswerer, RunModal shows the
 * dialog, hands it to the runner and returns the runner's value. This holds even for a dialog
 * created inside another dialog's click handler. With an empty runner, the dialog runs its own
 * modal loop. In both cases RunModal first sets the dialog's window flags to a dialog border with
 * a title and a close button.
 */
#include "ui/kit/ModalRunner.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/support/UiSeams.h"

namespace {

// A dialog whose button opens a second dialog and keeps what it returned.
class OuterDialog : public QDialog {
 public:
  // The click handler builds the inner dialog on the stack, runs it and reads the edit only after
  // RunModal returns. Text a runner typed is therefore visible to the code that opened the dialog.
  OuterDialog() {
    setObjectName("Outer");
    auto* button = new QPushButton(this);
    button->setObjectName("BtnMore");
    connect(button, &QPushButton::clicked, this, [this] {
      QDialog inner(this);
      inner.setObjectName("Inner");
      auto* edit = new QLineEdit(&inner);
      edit->setObjectName("EditName");
      innerResult = RunModal(inner);
      innerText = edit->text();
    });
  }
  // Stays -1 until the button has been clicked.
  int innerResult = -1;
  QString innerText;
};

}  // namespace

TEST(RunModal, ATestDrivesADialogThatAnotherDialogOpens) {
  struct Case {
    const char* name;
    bool accept;
    int expected;
  };
  const Case cases[] = {{"accepted", true, QDialog::Accepted}, {"cancelled", false, QDialog::Rejected}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool innerWasShown = false;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      EXPECT_EQ(dialog.objectName(), "Inner");
      // The dialog is visible inside the runner, so RunModal shows it before handing it over.
      innerWasShown = dialog.isVisible();
      dialog.findChild<QLineEdit*>("EditName")->setText("Иванов");
      if (c.accept) dialog.accept();
      else dialog.reject();
      return dialog.result();
    });
    OuterDialog outer;
    outer.findChild<QPushButton*>("BtnMore")->click();
    EXPECT_TRUE(innerWasShown);
    EXPECT_EQ(outer.innerResult, c.expected);
    EXPECT_EQ(outer.innerText, "Иванов");
  }
}

TEST(RunModal, WithoutARunnerTheDialogRunsItsOwnLoop) {
  // The empty runner makes RunModal use the dialog's own loop. The zero-delay timer fires inside
  // that loop, checks the dialog is modal, and done(7) ends the loop with the value RunModal
  // returns.
  ScopedAnswerer<ModalRunner> real(SetModalRunnerForTests, {});
  QDialog dialog;
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(dialog.isModal());
    dialog.done(7);
  });
  EXPECT_EQ(RunModal(dialog), 7);
}

TEST(RunModal, EveryModalWindowHasADialogsBorder) {
  struct Case {
    const char* name;
    Qt::WindowFlags flags;
  };
  const Case cases[] = {
      {"a plain dialog", Qt::Dialog},
      {"made as a main window", Qt::Window | Qt::WindowMinMaxButtonsHint},
      {"staying on top", Qt::Dialog | Qt::WindowStaysOnTopHint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Qt::WindowFlags shown;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      shown = dialog.windowFlags();
      return static_cast<int>(QDialog::Rejected);
    });
    QDialog dialog(nullptr, c.flags);
    RunModal(dialog);
    // Whatever flags the dialog was made with, its window type becomes Qt::Dialog with title and
    // close hints and without minimize or maximize. Stays-on-top is kept only when it was asked
    // for.
    EXPECT_EQ(shown & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(shown.testFlags(Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    EXPECT_FALSE(shown & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(shown.testFlag(Qt::WindowStaysOnTopHint), c.flags.testFlag(Qt::WindowStaysOnTopHint));
  }
}
