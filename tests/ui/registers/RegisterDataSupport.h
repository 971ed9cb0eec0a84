#pragma once
// The register rows and commands work on the loaded tables of a program
// folder: here a folder of the test's own holding the registers fixture
// (tests/fixtures/registers), loaded as at start-up, with today 10.03.2026
// and the amounts shown in euro; a main grid to show a register in; test
// openers for the register dialogs; and everything given back when the
// test ends.

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/DataPaths.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "support/Cp1251.h"
#include "support/TestFolder.h"
#include "tests/core/StoreTestSupport.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/registers/ColumnTables.h"
#include "ui/registers/DisplayCurrency.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/support/UiSeams.h"

// A register dialog as the user would drive it: it keeps a copy of every
// record it is given, changes the record as the test says and answers OK,
// or Cancel when told to.
template <class Record>
class TestDialog {
 public:
  explicit TestDialog(std::function<void(Record&)> edit = nullptr, bool ok = true)
      : edit_(std::move(edit)), ok_(ok) {}

  std::function<bool(QWidget*, Record&)> Opener() {
    return [this](QWidget*, Record& record) {
      given.push_back(record);
      if (ok_ && edit_) edit_(record);
      return ok_;
    };
  }

  std::vector<Record> given;

 private:
  std::function<void(Record&)> edit_;
  bool ok_;
};

// A Delete question: the lines, the question icon, OK and Cancel, Cancel
// the default.
inline void ExpectDeleteQuestion(const MessageBoxRecord& box, const QStringList& lines) {
  EXPECT_EQ(box.text.split(QStringLiteral("\r\n")), lines);
  EXPECT_EQ(box.icon, MessageBoxIcon::Question);
  EXPECT_EQ(box.buttons, (std::vector<int>{MbResult::Ok, MbResult::Cancel}));
  EXPECT_EQ(box.defaultButton, MbResult::Cancel);
}

// A refusal: the lines, the error icon and OK alone.
inline void ExpectRefusal(const MessageBoxRecord& box, const QStringList& lines) {
  EXPECT_EQ(box.text.split(QStringLiteral("\r\n")), lines);
  EXPECT_EQ(box.icon, MessageBoxIcon::Error);
  EXPECT_EQ(box.buttons, std::vector<int>{MbResult::Ok});
}

class RegisterDataTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetLocalTimeForTests(Today(10, 3, 2026));
    InitDataFolder();
    std::filesystem::copy(FixtureFolder(), DataFolder);
    LoadAllTables();
    ShowAmountsInEuro = true;
  }
  void TearDown() override {
    FreeAllTables();
    RegisterDialogOpeners = {};
    ShowAmountsInEuro = false;
    CurrentTableCode = 0;
    CurrentEmployerFilter = 0;
    CurrentYearFilter = 0;
    platform::SetLocalTimeForTests(std::nullopt);
  }

  static std::string FixtureFolder() { return std::string(FIXTURES_DIR) + "/registers"; }
  static std::string FixtureFile(const std::string& name) { return ReadTextFile(FixtureFolder() + "/" + name); }
  static std::string DataFile(const std::string& name) { return ReadTextFile(BuildDataPath(name)); }
  // The table files are still the fixture's, byte for byte.
  static void ExpectFixtureFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) EXPECT_EQ(DataFile(name), FixtureFile(name)) << name;
  }
  // The fixture file without the lines that begin with the prefixes.
  static std::string FixtureWithout(const std::string& name, const std::vector<std::string>& prefixes) {
    std::string kept;
    const std::string text = FixtureFile(name);
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start) + 2;
      const std::string line = text.substr(start, end - start);
      bool dropped = false;
      for (const std::string& prefix : prefixes) dropped = dropped || line.starts_with(prefix);
      if (!dropped) kept += line;
      start = end;
    }
    return kept;
  }

  // Delete as the user answers it: Cancel first, which leaves the table
  // files as they were (and whatever afterCancel checks), then OK; the same
  // question both times.
  static void DeleteCancelledThenConfirmed(const std::function<void()>& deleteCommand,
                                           const std::vector<std::string>& files, const QStringList& question,
                                           const std::function<void()>& afterCancel = nullptr) {
    std::vector<std::string> before;
    for (const std::string& name : files) before.push_back(DataFile(name));
    MessageBoxRecorder boxes;
    boxes.AnswerNext(MbResult::Cancel);
    boxes.AnswerNext(MbResult::Ok);
    deleteCommand();
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(DataFile(files[i]), before[i]) << files[i];
    if (afterCancel) afterCancel();
    deleteCommand();
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    for (const MessageBoxRecord& box : boxes.Boxes()) ExpectDeleteQuestion(box, question);
  }

  void Show(int tableCode, uint32_t employerId = 0, int year = 0) {
    FillRegisterGrid(grid, tableCode, employerId, year);
  }
  GridData& Cells() { return grid.Data(); }

  // The record ids of the data rows, top to bottom (0 for an empty row).
  std::vector<uint32_t> ShownIds() {
    std::vector<uint32_t> ids;
    for (int row = Cells().FixedRows(); row < Cells().RowCount(); ++row) ids.push_back(uint32_t(Cells().Object(0, row)));
    return ids;
  }
  int RowOf(uint32_t id) {
    for (int row = Cells().FixedRows(); row < Cells().RowCount(); ++row)
      if (Cells().Object(0, row) == GridData::CellObject(id)) return row;
    return -1;
  }
  void Select(uint32_t id) {
    const int row = RowOf(id);
    ASSERT_GE(row, 1) << "no row for id " << id;
    Cells().SetRow(row);
  }
  int ColumnOf(int columnId) {
    for (int column = Cells().FixedCols(); column < Cells().ColCount(); ++column)
      if (HeaderColumn(Cells(), column) && HeaderColumn(Cells(), column)->Id == columnId) return column;
    return -1;
  }
  // The text (UTF-8) in the record's row under the column with the id.
  std::string Cell(uint32_t id, int columnId) {
    return platform::Cp1251ToUtf8(Cells().Cell(ColumnOf(columnId), RowOf(id)));
  }

  TestFolder folder;
  StringGrid grid;
};
