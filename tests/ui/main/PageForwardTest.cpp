// Every dialog with tab pages brings the page of a refused field forward
// before its message, so that the box speaks of a field the user sees.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "MainTestSupport.h"
#include "ui/dialogs/EditCitizen.h"
#include "ui/dialogs/EditEmployer.h"
#include "ui/dialogs/EditPayment.h"
#include "ui/print/PrintStringGrid.h"

namespace {

// Each test starts with the registers fixture loaded, every register dialog wired and the main
// window shown.
class PageForward : public WiredMainWindowTest {};

// For each case, the command's dialog has one field spoiled, another tab page is brought forward,
// and the case's button is pressed. The message box answerer records whether the refused field's
// page was current when the box appeared, and exactly one such box must come, with its page
// current.
TEST_F(PageForward, TheRefusedFieldsPageComesForwardBeforeItsMessage) {
  struct Case {
    const char* name;
    const char* root;
    const char* command;
    // Spoils a field of the dialog and returns it.
    std::function<QWidget*(QDialog&)> spoil;
    int shownPage;  // another page than the field's
    const char* button;
  };
  const Case cases[] = {
      {"assignor, a firm field while the accounts show", "Възложители", "CmEdit",
       [](QDialog& dialog) {
         auto& assignor = dynamic_cast<TFEditEmployer&>(dialog);
         assignor.EditName->clear();
         return static_cast<QWidget*>(assignor.EditName);
       },
       1, "BtnOk"},
      {"assignor, an account while the firm shows", "Възложители", "CmEdit",
       [](QDialog& dialog) {
         auto& assignor = dynamic_cast<TFEditEmployer&>(dialog);
         // The representative's fields are filled in, so that the field refused in this case is
         // the account's IBAN.
         assignor.EditReprName->setText("Иван Петров");
         assignor.EditReprEgn->setText("7501010010");
         assignor.CmbBank[0]->setCurrentIndex(assignor.CmbBank[0]->count() - 1);
         assignor.EditIBAN[0]->setText("BG00");
         return static_cast<QWidget*>(assignor.EditIBAN[0]);
       },
       0, "BtnOk"},
      {"contractor, the name while the contracts show", "Изпълнители", "CmEdit",
       [](QDialog& dialog) {
         auto& contractor = dynamic_cast<TFEditCitizen&>(dialog);
         contractor.EditName->clear();
         return static_cast<QWidget*>(contractor.EditName);
       },
       1, "BtnSave"},
      {"bill, the number while the computed sums show", "Сметки за изплатени суми", "CmEdit",
       [](QDialog& dialog) {
         auto& bill = dynamic_cast<TFEditPayment&>(dialog);
         bill.EditDocNumber->clear();
         return static_cast<QWidget*>(bill.EditDocNumber);
       },
       2, "BtnSave"},
      {"bill, the expenses percent while the entries show", "Сметки за изплатени суми", "CmEdit",
       [](QDialog& dialog) {
         auto& bill = dynamic_cast<TFEditPayment&>(dialog);
         bill.CmbInsureType->setCurrentIndex(bill.CmbInsureType->findData(14));
         bill.CmbExpensesPercent->setEditText("abc");
         return static_cast<QWidget*>(bill.CmbExpensesPercent);
       },
       0, "BtnSave"},
      {"grid print, a margin while the fonts show", "Изпълнители", "CmPrint",
       [](QDialog& dialog) {
         auto& print = dynamic_cast<TFPrintStringGrid&>(dialog);
         print.CmbLeft->setEditText("abc");
         return static_cast<QWidget*>(print.CmbLeft);
       },
       2, "BtnPreview"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The register is shown from its top-level tree node, so the command acts on that register's
    // grid.
    Show(c.root);
    // Holds one value per message box, which makes a missing box or a second box fail the check
    // below.
    std::vector<bool> fieldShown;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      QWidget* field = c.spoil(dialog);
      auto* pages = dialog.findChild<QTabWidget*>();
      pages->setCurrentIndex(c.shownPage);
      // Checks that the case's starting page really does hide the field, so the check below cannot
      // pass for free.
      EXPECT_FALSE(pages->currentWidget()->isAncestorOf(field)) << "the case must hide the field first";
      ScopedAnswerer<MessageBoxAnswerer> boxes(SetMessageBoxAnswererForTests, [&](const MessageBoxRecord& box) {
        fieldShown.push_back(pages->currentWidget()->isAncestorOf(field));
        // The box gets its default button, as if the user pressed Enter.
        return box.defaultButton;
      });
      dialog.findChild<QPushButton*>(c.button)->click();
      // The runner returns Rejected for the dialog whatever the button did, and the case ends.
      return static_cast<int>(QDialog::Rejected);
    });
    // The record commands act on the grid that has the focus.
    window->Grid->setFocus();
    Command(c.command)->trigger();
    EXPECT_EQ(fieldShown, std::vector<bool>{true});
  }
}

}  // namespace
