// New, Edit and Delete in the officials register, on the registers fixture.
// Official 1 signed live contracts; official 2 signed none.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/ui/registers/RegisterDataSupport.h"
#include "ui/registers/OfficialCommands.h"

namespace {

class OfficialCommands : public RegisterDataTest {
 protected:
  // Every test starts on the officials register, so Select and RowOf find officials by id.
  void SetUp() override {
    RegisterDataTest::SetUp();
    Show(TableOfficials);
  }
};

TEST_F(OfficialCommands, NewAndEditStoreTheOfficial) {
  TestDialog<Official> dialog([](Official& official) { std::strcpy(official.Name, Cp("Васил Тодоров").c_str()); });
  RegisterDialogOpeners.editOfficial = dialog.Opener();
  NewOfficial(nullptr, grid);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2, 4}));
  // The new official is appended as the file's last line, in the file's code page and ending in
  // CRLF.
  EXPECT_EQ(DataFile("Officials.ccf"), FixtureFile("Officials.ccf") + Cp("4;;;Васил Тодоров\r\n"));

  Select(2);
  EditSelectedOfficial(nullptr, grid);
  EXPECT_EQ(Cell(2, 1), "Васил Тодоров");
  // Edit changes only the name the dialog sets; the position column keeps its value.
  EXPECT_EQ(Cell(2, 3), "Главен счетоводител");
  EXPECT_NE(DataFile("Officials.ccf").find(Cp("2;;;Васил Тодоров;;Главен счетоводител;")), std::string::npos);
}

TEST_F(OfficialCommands, ADeletedOfficialIsOnlyFlagged) {
  struct Case {
    const char* name;
    uint32_t id;
    QStringList question;
  };
  const Case cases[] = {
      {"signed live contracts", 1, {"Лицето е подписало един или повече договори.", "Наистина ли искате ли да го изтриете?"}},
      {"signed nothing", 2, {"Данните за избраното лице ще бъдат изтрити.", "Искате ли да продължите?"}},
  };
  std::string file = FixtureFile("Officials.ccf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.id);
    DeleteCancelledThenConfirmed([this] { DeleteSelectedOfficial(nullptr, grid); }, {"Officials.ccf"}, c.question);
    const std::string id = std::to_string(c.id);
    // Each case flags its official in the expected text. The line after a CRLF that starts with
    // the id and an empty field gets 1 in that field, so for id 2 the prefix 2;; becomes 2;1;. The
    // text carries over, so the second case expects both officials flagged.
    file.replace(file.find("\r\n" + id + ";;") + 2, id.size() + 2, id + ";1;");
    EXPECT_EQ(DataFile("Officials.ccf"), file) << "the record stays, flagged";
    EXPECT_EQ(RowOf(c.id), -1);
  }
}

}  // namespace
