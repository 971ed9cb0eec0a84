// The main of every UI test program: one application object for the whole
// run, and seams that fail the running test when it shows a message box or
// a dialog it did not expect (a real one would wait for a user forever).
// Qt's file dialog keeps its state in the user's settings: the run keeps
// it in a folder of its own, so no test touches the user's home and none
// opens a dialog in the state another left.

#include <gtest/gtest.h>

#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/kit/Application.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"

namespace {

void FailOnUnexpectedWindows() {
  SetMessageBoxAnswererForTests([](const MessageBoxRecord& box) {
    ADD_FAILURE() << "unexpected message box: " << box.text.toStdString();
    return box.defaultButton;
  });
  SetModalRunnerForTests([](QDialog& dialog) {
    ADD_FAILURE() << "unexpected modal window: " << dialog.objectName().toStdString();
    return static_cast<int>(QDialog::Rejected);
  });
  SetFileDialogAnswererForTests([](const FileDialogRequest& request) {
    ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
    return std::optional<QString>();
  });
  SetFolderDialogAnswererForTests([](const QString& title, const QString&) {
    ADD_FAILURE() << "unexpected folder dialog: " << title.toStdString();
    return std::optional<QString>();
  });
  SetFontDialogAnswererForTests([](const QFont&) {
    ADD_FAILURE() << "unexpected font dialog";
    return std::optional<QFont>();
  });
  SetColorDialogAnswererForTests([](const QColor&) {
    ADD_FAILURE() << "unexpected colour dialog";
    return std::optional<QColor>();
  });
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests (CTest's discovery at build time) needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  Application application(argc, argv);
  FailOnUnexpectedWindows();
  return RUN_ALL_TESTS();
}
