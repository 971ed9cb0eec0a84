// New, Edit and Delete in the contractors register, the import of a
// contractor and his monthly incomes, on the registers fixture (today
// 10.03.2026).

#include <gtest/gtest.h>

#include <cstring>

#include "tests/ui/registers/RegisterDataSupport.h"
#include "ui/registers/CitizenCommands.h"

namespace {

class CitizenCommands : public RegisterDataTest {
 protected:
  // Installs the test dialog as the contractor editor that New, Edit and import open.
  void UseDialog(TestDialog<Citizen>& dialog) { RegisterDialogOpeners.editCitizen = dialog.Opener(); }

  // Returns the fixture's Citizens.ccf with `line` inserted as a whole line directly after the
  // line holding `after`. The CRLF is searched from the match, and +2 steps past it. With
  // "3;;;John Smith" and "6;;;Борис Андреев", the new line lands right below contractor 3's line.
  static std::string FixtureWithLine(const std::string& after, const std::string& line) {
    std::string text = FixtureFile("Citizens.ccf");
    const std::size_t start = text.find(Cp(after));
    text.insert(text.find("\r\n", start) + 2, Cp(line) + "\r\n");
    return text;
  }
};

void NameAsBoris(Citizen& citizen) { std::strcpy(citizen.Name, Cp("Борис Андреев").c_str()); }

TEST_F(CitizenCommands, ANewContractorIsKeptInNameOrderAndShownAtTheEnd) {
  Show(TableCitizens);
  // A dialog that answers Cancel. The New command must then leave Citizens.ccf as the fixture has
  // it.
  TestDialog<Citizen> cancelled(nullptr, false);
  UseDialog(cancelled);
  NewCitizen(nullptr, grid);
  ExpectFixtureFiles({"Citizens.ccf"});

  TestDialog<Citizen> dialog(NameAsBoris);
  UseDialog(dialog);
  NewCitizen(nullptr, grid);
  ASSERT_EQ(dialog.given.size(), 1u);
  const Citizen zero{};
  // The record the dialog receives must be zero in every byte, so the command sets no defaults for
  // a contractor.
  EXPECT_EQ(std::memcmp(&dialog.given[0], &zero, sizeof zero), 0) << "a zero-filled contractor";
  // The grid shows the new contractor 6 last, even though the file puts its line after contractor
  // 3 instead of at the end.
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{3, 5, 1, 2, 6}));
  EXPECT_EQ(Cells().Row(), RowOf(6));
  EXPECT_EQ(DataFile("Citizens.ccf"), FixtureWithLine("3;;;John Smith", "6;;;Борис Андреев"));
}

TEST_F(CitizenCommands, AContractorTheTableRefusesIsDropped) {
  Show(TableCitizens);
  TestDialog<Citizen> dialog([](Citizen& citizen) {
    NameAsBoris(citizen);
    // This personal number already belongs to another contractor. The table refuses the record, so
    // neither the grid nor Citizens.ccf changes.
    std::strcpy(citizen.PersonalNumber, "5503051246");
  });
  UseDialog(dialog);
  NewCitizen(nullptr, grid);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{3, 5, 1, 2})) << "the personal number is another's";
  ExpectFixtureFiles({"Citizens.ccf"});
}

TEST_F(CitizenCommands, AnImportedContractorIsEditedThenStored) {
  // Two dialogs run in sequence: the import dialog picks a person by name, and then the contractor
  // editor adds a phone number.
  TestDialog<Citizen> import([](Citizen& citizen) { std::strcpy(citizen.Name, Cp("Петя Кирова").c_str()); });
  RegisterDialogOpeners.importCitizen = import.Opener();
  TestDialog<Citizen> edit([](Citizen& citizen) { std::strcpy(citizen.Phone, "0899111222"); });
  UseDialog(edit);
  Show(TableCitizens);
  NewCitizenFromImport(nullptr, grid);
  ASSERT_EQ(import.given.size(), 1u);
  // The import dialog is handed QuarnLinked set to 1. That value ends up as the third field of the
  // stored line, as in "6;;1;".
  EXPECT_EQ(import.given[0].QuarnLinked, 1);
  ASSERT_EQ(edit.given.size(), 1u);
  // The contractor editor opens on the imported record, not on an empty one.
  EXPECT_EQ(FieldText(edit.given[0].Name), Cp("Петя Кирова"));
  EXPECT_EQ(Cell(6, 6), "0899111222");
  EXPECT_NE(DataFile("Citizens.ccf").find(Cp("6;;1;Петя Кирова;")), std::string::npos);

  // Importing from the contracts register still stores contractor 7, but the contracts grid keeps
  // its rows 3, 1, 6 and 4.
  Show(TableContracts);
  NewCitizenFromImport(nullptr, grid);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{3, 1, 6, 4})) << "no row outside the contractors register";
  EXPECT_NE(DataFile("Citizens.ccf").find(Cp("7;;1;Петя Кирова;")), std::string::npos);

  // The import dialog now cancels. The editor's call count stays at two, so it was not opened
  // again.
  TestDialog<Citizen> noOne(nullptr, false);
  RegisterDialogOpeners.importCitizen = noOne.Opener();
  NewCitizenFromImport(nullptr, grid);
  EXPECT_EQ(edit.given.size(), 2u) << "no person chosen, no contractor dialog";
}

TEST_F(CitizenCommands, EditWritesTheContractorBack) {
  Show(TableCitizens);
  Select(2);
  TestDialog<Citizen> dialog([](Citizen& citizen) { std::strcpy(citizen.Phone, "0877000111"); });
  UseDialog(dialog);
  EditSelectedCitizen(nullptr, grid);
  // Column 6 of contractor 2's row shows the new phone, and the row order does not change.
  EXPECT_EQ(Cell(2, 6), "0877000111");
  EXPECT_NE(DataFile("Citizens.ccf").find("0877000111"), std::string::npos);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{3, 5, 1, 2}));
}

TEST_F(CitizenCommands, AContractorOfALiveContractCannotBeDeleted) {
  Show(TableCitizens);
  Select(1);
  MessageBoxRecorder boxes;
  DeleteSelectedCitizen(nullptr, grid);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectRefusal(boxes.Boxes()[0], {"Има един или повече договори,", "сключени с избрания изпълнител.",
                                   "Изпълнителят не може да бъде изтрит."});
  ExpectFixtureFiles({"Citizens.ccf"});
  // The refused contractor keeps its row in the grid.
  EXPECT_NE(RowOf(1), -1);
}

TEST_F(CitizenCommands, DeletingRemovesAContractorOrFlagsOneThatADeletedContractNames) {
  struct Case {
    const char* name;
    uint32_t id;
    std::string file;
  };
  // Expected file for contractor 5: its line's second field changes from empty to 1. The four
  // bytes "5;;;" become "5;1;;".
  std::string flagged = FixtureFile("Citizens.ccf");
  flagged.replace(flagged.find(Cp("5;;;")), 4, Cp("5;1;;"));
  const Case cases[] = {
      {"no contract: removed", 3, FixtureWithout("Citizens.ccf", {"3;"})},
      {"only a deleted contract: flagged", 5, flagged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloading all tables from the files gives each case fresh records. The fixture file is
    // written back at the end of each case, so the first delete does not carry into the second.
    FreeAllTables();
    LoadAllTables();
    Show(TableCitizens);
    Select(c.id);
    DeleteCancelledThenConfirmed([this] { DeleteSelectedCitizen(nullptr, grid); }, {"Citizens.ccf"},
                                 {"Данните за избрания изпълнител ще бъдат изтрити.", "Искате ли да продължите?"});
    EXPECT_EQ(DataFile("Citizens.ccf"), c.file);
    // Whether the record is removed or only flagged, its row leaves the grid.
    EXPECT_EQ(RowOf(c.id), -1);
    WriteTextFile(BuildDataPath("Citizens.ccf"), FixtureFile("Citizens.ccf"));
  }
}

// The incomes dialog as the user drives it: it notes what it was opened
// with and adds an income for February 2026.
struct IncomeDialogProbe {
  // How many times the dialog has been opened.
  int calls = 0;
  int fromMonth = 0, fromYear = 0, toMonth = 0, toYear = 0;
  int32_t records = 0;
  // Starts as true, so reading false afterwards shows the call passed false.
  bool euro = true;
  // Starts at 1, so reading 0 afterwards shows the call passed 0.
  uint32_t skipBillId = 1;
  bool ok = true;

  IncomeDialog Opener() {
    return [this](QWidget*, uint32_t, int fromM, int fromY, int toM, int toY, StructuredArray& incomes, bool inEuro,
                  uint32_t skip) {
      ++calls;
      std::tie(fromMonth, fromYear, toMonth, toYear) = std::make_tuple(fromM, fromY, toM, toY);
      records = incomes.Count();
      euro = inEuro;
      skipBillId = skip;
      // The February 2026 income the user "enters". It is added only when the dialog answers OK.
      const CitizenIncome added{0, 2, 2026, 99.5};
      if (ok) incomes.Add(&added);
      return ok;
    };
  }
};

TEST_F(CitizenCommands, MonthlyIncomesSpanLastYearToThisMonthAndEveryIncomeMonth) {
  IncomeDialogProbe probe;
  RegisterDialogOpeners.editIncome = probe.Opener();
  // With ok false the dialog adds nothing and cancels, so CitizensIncome.ccf must stay as the
  // fixture has it.
  probe.ok = false;
  EditCitizenIncomes(nullptr, 2);
  // Contractor 2's only income is January 2026. The span therefore runs from January of last year
  // (2025) to this month (March 2026), the fixture's today being 10.03.2026.
  EXPECT_EQ(std::make_tuple(probe.fromMonth, probe.fromYear, probe.toMonth, probe.toYear),
            std::make_tuple(1, 2025, 3, 2026));
  EXPECT_EQ(probe.records, 1);
  EXPECT_FALSE(probe.euro);
  EXPECT_EQ(probe.skipBillId, 0u);
  ExpectFixtureFiles({"CitizensIncome.ccf"});

  probe.ok = true;
  // Contractor 1 has incomes for 5.2024, 11.2025 and 6.2026. These stretch the span back to May
  // 2024 and forward to June 2026, and the dialog is given all three records.
  EditCitizenIncomes(nullptr, 1);
  EXPECT_EQ(std::make_tuple(probe.fromMonth, probe.fromYear, probe.toMonth, probe.toYear),
            std::make_tuple(5, 2024, 6, 2026))
      << "widened to May 2024 and June 2026";
  EXPECT_EQ(probe.records, 3);
  // The February 2026 income is stored among contractor 1's other incomes in month order, ahead of
  // contractor 2's line.
  EXPECT_EQ(DataFile("CitizensIncome.ccf"), HeaderOf(TableCitizensIncome) + CrLfLines({"1;5;2024;150", "1;11;2025;500",
                                                                                      "1;2;2026;99.5", "1;6;2026;700",
                                                                                      "2;1;2026;300"}));
}

}  // namespace
