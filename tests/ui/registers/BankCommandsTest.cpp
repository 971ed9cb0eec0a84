// New, Edit and Delete in the banks register, on the registers fixture:
// an assignor's account uses bank 4, only a contractor uses bank 7.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/ui/registers/RegisterDataSupport.h"
#include "ui/registers/BankCommands.h"

namespace {

// Every bank test starts on the banks register grid, shown after the base fixture has loaded its
// tables.
class BankCommands : public RegisterDataTest {
 protected:
  void SetUp() override {
    RegisterDataTest::SetUp();
    Show(TableBanks);
  }
};

TEST_F(BankCommands, ANewBankStartsWithAPlaceholderName) {
  // The dialog only fills in the BIC, so the "НОВА БАНКА" name it is handed must come from the
  // command.
  TestDialog<Bank> dialog([](Bank& bank) { std::strcpy(bank.Bic, "RZBBBGSF"); });
  RegisterDialogOpeners.editBank = dialog.Opener();
  NewBank(nullptr, grid);
  ASSERT_EQ(dialog.given.size(), 1u);
  EXPECT_EQ(FieldText(dialog.given[0].Name), Cp("НОВА БАНКА"));
  // The new bank gets id 10 and is listed after banks 4 and 7.
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{4, 7, 10}));
  EXPECT_EQ(Cell(10, 2), "RZBBBGSF");
  // The stored line carries id 10, an empty second field, the placeholder name and the BIC the
  // dialog set.
  EXPECT_NE(DataFile("Banks.ccf").find(Cp("10;;НОВА БАНКА;RZBBBGSF")), std::string::npos);
}

TEST_F(BankCommands, ABankOfAnAssignorsAccountCannotBeDeleted) {
  Select(4);
  MessageBoxRecorder boxes;
  DeleteSelectedBank(nullptr, grid);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectRefusal(boxes.Boxes()[0],
                {"Има възложители, които използват избраната банка.", "Банката не може да бъде изтрита."});
  // After the refusal, Banks.ccf must still match the fixture.
  ExpectFixtureFiles({"Banks.ccf"});
}

TEST_F(BankCommands, ABankThatOnlyAContractorUsesIsDeleted) {
  Select(7);
  DeleteCancelledThenConfirmed([this] { DeleteSelectedBank(nullptr, grid); }, {"Banks.ccf"},
                               {"Данните за избраната банка ще бъдат изтрити.", "Искате ли да продължите?"});
  // Only the line that starts with "7;" leaves Banks.ccf, and bank 4 stays the one row in the
  // grid.
  EXPECT_EQ(DataFile("Banks.ccf"), FixtureWithout("Banks.ccf", {"7;"}));
  EXPECT_EQ(ShownIds(), std::vector<uint32_t>{4});
}

}  // namespace
