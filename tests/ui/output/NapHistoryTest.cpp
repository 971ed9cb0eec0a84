// The declaration No 1 window over the generated records: its set list and
// grid, the writing of the file and what a failed write or save leaves.

#include "ui/output/NapHistory.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DataPaths.h"
#include "core/NapHistory.h"
#include "core/platform/Clock.h"
#include "output/NapFileSets.h"
#include "output/NapGeneration.h"
#include "output/NapProtocol.h"
#include "output/NapWorld.h"
#include "support/FailingWrites.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/output/EditNapRecord.h"
#include "ui/output/NapFile.h"
#include "NapFileAnswer.h"
#include "ui/support/UiSeams.h"

namespace {

class NapHistoryTest : public NapWorld {
 protected:
  // Generation of assignor 1 from the working year 2025, then the window
  // as the declaration command opens it.
  void SetUp() override {
    NapWorld::SetUp();
    GenerateNapRecords(1, 2025);
    ASSERT_TRUE(SaveNapHistory());
  }

  static QStringList FileEntries(const TFNapHistory& window) {
    QStringList entries;
    for (int i = 0; i < window.CmbFile->count(); ++i) entries << window.CmbFile->itemText(i);
    return entries;
  }
  static QStringList Column(const TFNapHistory& window, int column) {
    QStringList texts;
    const GridData& cells = window.Grid->Data();
    for (int row = cells.FixedRows(); row < cells.RowCount(); ++row) texts << ToQString(cells.Cell(column, row));
    return texts;
  }
};

TEST_F(NapHistoryTest, ShowsTheSetsAndTheRecordsOfAYear) {
  StampToSendSet(1, {2, 6, 2025, 8, 5});
  GenerateNapRecords(1, 2025);
  TFNapHistory window(nullptr, 2025);
  EXPECT_EQ(FileEntries(window), (QStringList{"За изпращане", "02 Юни 2025, 08:05"}));
  EXPECT_EQ(window.CmbYear->count(), 2);
  EXPECT_EQ(window.ShownYear, 2025);
  EXPECT_EQ(Column(window, 1), (QStringList{"Мария Колева", "", ""}));
  EXPECT_EQ(Column(window, 4), (QStringList{"Януари", "Февруари", "Март"}));
  window.CmbYear->setCurrentIndex(window.CmbYear->findData(2024));
  window.CmbYearChange();
  EXPECT_EQ(Column(window, 1), (QStringList{"Иван Петров Иванов"}));

  window.CmbFile->setCurrentIndex(1);
  window.CmbFileChange();
  EXPECT_EQ(window.ShownYear, 2024);
  EXPECT_EQ(Column(window, 5), (QStringList{""}));  // neither to send nor sent
}

TEST_F(NapHistoryTest, WritingStampsTheSetAndAFailedWriteChangesNothing) {
  const struct {
    const char* name;
    std::string path;
    bool written;
  } cases[] = {
      {"a folder that cannot be created", DataFolder + "/NapHistory.ccf/EMPL2021.TXT", false},
      {"a file", DataFolder + "/EMPL2021.TXT", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = ReadTable(TableNapHistory);
    MessageBoxRecorder boxes;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto& file = dynamic_cast<TFNapFile&>(dialog);
      file.CmbFileName->setEditText(ToQString(c.path));
      file.BtnOkClick();
      return dialog.result();
    });
    TFNapHistory window(nullptr, 2025);
    EXPECT_EQ(window.WriteNapFile(false), c.written);
    ASSERT_FALSE(boxes.Boxes().empty());
    if (!c.written) {
      ExpectErrorBox(boxes.Boxes()[0], {"Грешка при създаване на файл", ToQString(c.path)});
      EXPECT_EQ(ReadTable(TableNapHistory), stored);
      EXPECT_EQ(FileEntries(window).size(), 1);
      continue;
    }
    EXPECT_EQ(boxes.Lines(0), (QStringList{"Файлът е създаден успешно.", "Броят на записите е 3."}));
    EXPECT_EQ(ReadTextFile(c.path), ReadTextFile(FIXTURES_DIR "/napfile/Declaration2025.txt"));
    EXPECT_EQ(FileEntries(window), (QStringList{"За изпращане", "15 Юни 2025, 10:00"}));
    EXPECT_EQ(window.CmbFile->currentIndex(), 1);
    EXPECT_EQ(Column(window, 6), (QStringList{"Да", "Да", "Да"}));
    EXPECT_NE(ReadTable(TableNapHistory), stored);
  }
}

// A set deletion that cannot be stored is taken back: the window goes on
// showing the records, as the file still holds them.
TEST_F(NapHistoryTest, AChangeThatCannotBeStoredIsTakenBack) {
  TFNapHistory window(nullptr, 2025);
  std::filesystem::remove(DataTablePath(TableNapHistory));
  std::filesystem::create_directory(DataTablePath(TableNapHistory));
  MessageBoxRecorder boxes;
  boxes.AnswerNext(MbResult::Ok);
  window.CmDeleteFileClick();
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Lines(1).front(), "Грешка при запис на файла");
  EXPECT_EQ(NapHistoryCount, 4);
  EXPECT_EQ(Column(window, 4), (QStringList{"Януари", "Февруари", "Март"}));
}

// Declaration No 1 on a disk with room for the agency's file and not for
// NapHistory.ccf: the file does not appear at its path (an older one there
// stays whole), the records stay to send, no protocol is made, and the box
// that says nothing was stored is true. When the file cannot take its
// place and the history, already saved, cannot be taken back either, the
// box says that the history holds the records as sent and how to send them
// again, and the window shows them as that file's, as the history does.
TEST_F(NapHistoryTest, AFileTheHistoryDoesNotRecordIsNotLeftLookingUnsent) {
  const std::string history = DataTablePath(TableNapHistory);
  const std::string path = DataFolder + "/EMPL2021.TXT";
  const struct {
    const char* name;
    bool readOnlyAtTheFile;
    QStringList box;
  } cases[] = {
      {"a disk with room for the file alone", false,
       {"Грешка при запис на файла", ToQString(history), "Промените не са записани."}},
      {"the disk turns read-only at the file", true,
       {"Грешка при запис на файла", ToQString(path), "Промените са записани само в", ToQString(history),
        "Отбележете записите за изпращане и запишете файла отново."}},
  };
  // An earlier set kept apart, and the records to send generated again:
  // the history is larger than the file.
  StampToSendSet(1, {2, 6, 2025, 8, 5});
  GenerateNapRecords(1, 2025);
  ASSERT_TRUE(SaveNapHistory());
  const std::string stored = ReadTable(TableNapHistory);
  ASSERT_GT(stored.size(), 700u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTextFile(history, stored);
    LoadNapHistory();
    WriteTextFile(path, "the older declaration\r\n");
    const NapFileAnswer answer(path);
    TFNapHistory window(nullptr, 2025);
    MessageBoxRecorder boxes;
    boxes.AnswerNext(MbResult::Ok);  // the older file is replaced
    if (c.readOnlyAtTheFile) {
      const ReplaceRefused refused(path, true);
      window.CmCreateNapFileClick();
    } else {
      const FileSizeLimit limit(700);  // the file takes 658 bytes, the history more
      window.CmCreateNapFileClick();
    }
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Lines(0).value(1), "вече съществува.");
    ExpectErrorBox(boxes.Boxes()[1], c.box);
    EXPECT_EQ(ReadTextFile(path), "the older declaration\r\n");
    EXPECT_FALSE(std::filesystem::exists(NapProtocolOutputPath()));
    EXPECT_EQ(window.Written.lines, 0);
    EXPECT_EQ(ReadTable(TableNapHistory) == stored, !c.readOnlyAtTheFile);
    // The window shows what the history holds.
    const QStringList entries = FileEntries(window);
    ASSERT_EQ(entries.size(), c.readOnlyAtTheFile ? 3 : 2);
    EXPECT_EQ(window.CmbFile->currentIndex(), c.readOnlyAtTheFile ? 1 : 0);
    EXPECT_EQ(Column(window, 6), c.readOnlyAtTheFile ? QStringList({"Да", "Да", "Да"}) : QStringList({"", "", ""}));
    LoadNapHistory();
    TFNapHistory reopened(nullptr, 2025);
    EXPECT_EQ(FileEntries(reopened), entries);
  }
}

// A declaration is in the currency that was official at the end of the
// declared year, whenever it is made: in January 2026 the records of 2025
// are shown in leva and those of 2026 in euro. The user may still switch.
TEST_F(NapHistoryTest, TheCurrencyFollowsTheShownYear) {
  platform::SetLocalTimeForTests(Today(10, 1, 2026));
  const NapRecord january2026{.CitizenId = 1, .EmployerId = 1, .Month = 1, .Year = 2026, .ToSend = 1,
                              .InsuredKind = 14, .InsurableIncome = 500};
  ASSERT_EQ(InsertNapRecord(*NapHistoryTable, january2026), 1);
  TFNapHistory window(nullptr, 2026);
  const auto chooseYear = [&window](int year) {
    window.CmbYear->setCurrentIndex(window.CmbYear->findData(year));
    window.CmbYearChange();
  };
  const struct {
    const char* name;
    std::function<void()> act;
    int year;
    const char* currency;
  } steps[] = {
      {"opened on 2026", [] {}, 2026, "EUR"},
      {"2025 chosen", [&] { chooseYear(2025); }, 2025, "BGN"},
      {"the user clears the box", [&] { window.ChkCurrency->setChecked(false); }, 2025, "EUR"},
      {"2024 chosen", [&] { chooseYear(2024); }, 2024, "BGN"},
      {"2026 chosen", [&] { chooseYear(2026); }, 2026, "EUR"},
      {"the user ticks the box", [&] { window.ChkCurrency->setChecked(true); }, 2026, "BGN"},
      {"the same year chosen again keeps the choice", [&] { chooseYear(2026); }, 2026, "BGN"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(window.ShownYear, step.year);
    EXPECT_EQ(window.CurrencyPanel->text(), step.currency);
    EXPECT_EQ(window.ChkCurrency->isChecked(), QString(step.currency) == "BGN");
    EXPECT_EQ(window.InEuro, QString(step.currency) == "EUR");
  }
  EXPECT_EQ(Column(window, 14), (QStringList{"500.00"})) << "the 2026 record's income, in leva as chosen";
}

// A set kept at generation ("Yes") is a file that was never written: it
// stays that file across restarts, apart from the records generated after
// it, and nothing is dropped.
TEST_F(NapHistoryTest, AKeptSetStaysApartAcrossARestart) {
  const auto generateKeeping = [] {
    TFNapHistory window(nullptr, 2025);
    MessageBoxRecorder boxes;
    boxes.AnswerNext(MbResult::Yes);
    window.CmAutoCreateFileClick();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0), (QStringList{"Файлът \"За изпращане\" за избрания възложител не е празен.",
                                           "Искате ли да го запазите в архива?"}));
  };
  const auto setSizes = [] {
    std::map<std::string, int> sizes;
    for (int32_t i = 0; i < NapHistoryCount; ++i) {
      const NapFileStamp stamp = StampOf(NapHistoryData[i]);
      ++sizes[IsToSendStamp(stamp) ? "За изпращане" : FormatFileStamp(stamp)];
    }
    return sizes;
  };
  generateKeeping();
  LoadNapHistory();  // a restart
  TFNapHistory restarted(nullptr, 2025);
  EXPECT_EQ(FileEntries(restarted), (QStringList{"За изпращане", "15 Юни 2025, 10:00"}));
  EXPECT_EQ(setSizes(), (std::map<std::string, int>{{"За изпращане", 4}, {Cp("15 Юни 2025, 10:00"), 4}}));

  generateKeeping();
  LoadNapHistory();
  TFNapHistory again(nullptr, 2025);
  EXPECT_EQ(FileEntries(again), (QStringList{"За изпращане", "15 Юни 2025, 10:01", "15 Юни 2025, 10:00"}));
  EXPECT_EQ(setSizes(), (std::map<std::string, int>{
                            {"За изпращане", 4}, {Cp("15 Юни 2025, 10:00"), 4}, {Cp("15 Юни 2025, 10:01"), 4}}));
  again.CmbFile->setCurrentIndex(2);
  again.CmbFileChange();
  EXPECT_EQ(Column(again, 4), (QStringList{"Януари", "Февруари", "Март"}));
  EXPECT_EQ(Column(again, 5), (QStringList{"", "", ""}));  // neither to send nor sent
}

// The history keeps one record per contractor, month and set: the record
// dialog refuses an edit or a new record that would make a second one,
// before anything is stored, and nothing is lost at the next start.
TEST_F(NapHistoryTest, ARecordThatWouldRepeatAnotherOfItsSetIsRefused) {
  StampToSendSet(1, {2, 6, 2025, 8, 5});  // the same months in a kept set
  GenerateNapRecords(1, 2025);
  ASSERT_TRUE(SaveNapHistory());
  const struct {
    const char* name;
    int fileEntry;        // 0 the to-send set, 1 the kept one
    int editedRow;        // -1: a new record
    uint32_t citizen;
    int month;
    QStringList refusal;  // empty: taken
  } cases[] = {
      {"an edit onto the next month", 0, 0, 2, 2,
       {"Вече има запис за Мария Колева, Февруари 2025", "във файла \"За изпращане\"."}},
      {"an edit in a kept set", 1, 2, 2, 1,
       {"Вече има запис за Мария Колева, Януари 2025", "във файла \"02 Юни 2025, 08:05\"."}},
      {"a new record of a month the contractor has", 0, -1, 2, 3,
       {"Вече има запис за Мария Колева, Март 2025", "във файла \"За изпращане\"."}},
      {"a month free in its set", 0, 0, 2, 4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = ReadTable(TableNapHistory);
    const int32_t count = NapHistoryCount;
    TFNapHistory window(nullptr, 2025);
    window.CmbFile->setCurrentIndex(c.fileEntry);
    window.CmbFileChange();
    MessageBoxRecorder boxes;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& opened) {
      auto& dialog = dynamic_cast<TFEditNapRecord&>(opened);
      dialog.CmbCitizen->setCurrentIndex(dialog.CmbCitizen->findData(int(c.citizen)));
      dialog.CmbMonth->setCurrentIndex(dialog.CmbMonth->findData(c.month));
      dialog.BtnOkClick();
      // The field that made the clash: the month of an edit, the contractor of a new record.
      if (!c.refusal.isEmpty()) {
        EXPECT_EQ(dialog.focusWidget(), c.editedRow < 0 ? dialog.CmbCitizen : dialog.CmbMonth);
      }
      return dialog.result() == QDialog::Accepted ? dialog.result() : int(QDialog::Rejected);
    });
    if (c.editedRow < 0) {
      window.CmNewRecordClick();
    } else {
      window.Grid->Data().SetRow(window.Grid->Data().FixedRows() + c.editedRow);
      window.CmEditRecordClick();
    }
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(boxes.Boxes().empty());
      EXPECT_NE(ReadTable(TableNapHistory), stored);
    } else {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      ExpectErrorBox(boxes.Boxes()[0], c.refusal);
      EXPECT_EQ(ReadTable(TableNapHistory), stored);
    }
    LoadNapHistory();  // as the next start reads it
    EXPECT_EQ(NapHistoryCount, count);
  }
}

// January 2026: besides the world's bills, December 2025 bills of 20 %
// expenses in leva, one contractor each from 3 on: the first of 2500.00
// (an insurable income of 2000.00), then sums whose incomes run over the
// cents.
class NapYearTurnTest : public NapWorld {
 protected:
  static constexpr uint32_t FirstContractor = 3;
  static constexpr uint32_t Contractors = 150;

  void SetUp() override {
    NapWorld::SetUp();
    platform::SetLocalTimeForTests(Today(15, 1, 2026));
    for (uint32_t n = 0; n < Contractors; ++n) {
      const uint32_t id = FirstContractor + n;
      AddCitizen(id, "Лице Декемврийско", PersonalNumber(id).c_str());
      ASSERT_EQ(InsertContract(*ContractsTable,
                               Contract{.Id = id, .Date = NapDate(1, 12, 2025), .CitizenId = id, .EmployerId = 1}),
                1);
      AddBill(id + 10, id, n == 0 ? 2500 : 1400 + 17.93 * n, NapDate(1, 12, 2025), NapDate(31, 12, 2025), 20);
    }
  }

  static std::string PersonalNumber(uint32_t id) {
    char number[11];
    std::snprintf(number, sizeof number, "85%08u", id);
    return number;
  }

  // Generates with the year shown, then, in the same window or in one opened
  // again on the history read back from its file, writes the 2025 set.
  static std::string Write2025File(int shownAtGeneration, bool openedAgain) {
    CreateNapHistoryTable();
    std::filesystem::remove(DataTablePath(TableNapHistory));
    const std::string path = DataFolder + "/EMPL2021.TXT";
    std::filesystem::remove(path);
    auto window = std::make_unique<TFNapHistory>(nullptr, shownAtGeneration);
    window->CmAutoCreateFileClick();
    if (openedAgain) {
      window.reset();
      LoadNapHistory();
      window = std::make_unique<TFNapHistory>(nullptr, shownAtGeneration);
    }
    window->CmbYear->setCurrentIndex(window->CmbYear->findData(2025));
    window->CmbYearChange();
    EXPECT_EQ(window->CurrencyPanel->text(), "BGN");
    MessageBoxRecorder boxes;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto& file = dynamic_cast<TFNapFile&>(dialog);
      file.CmbFileName->setEditText(ToQString(path));
      file.BtnOkClick();
      return dialog.result();
    });
    EXPECT_TRUE(window->WriteNapFile(false));
    return ReadTextFile(path);
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }
};

// The 2025 file is the same whichever year the window showed when its
// records were generated, also when the window was closed and opened in
// between: no amount of 2025 passes through euro on its way to the file.
TEST_F(NapYearTurnTest, The2025FileDoesNotDependOnTheYearShownAtGeneration) {
  const std::vector<std::string> expected = Lines(Write2025File(2025, false));
  ASSERT_EQ(expected.size(), 3 + Contractors);
  const std::string firstDecember = expected[3];
  EXPECT_TRUE(firstDecember.starts_with("12,2025,\"123456789\",\"" + PersonalNumber(FirstContractor) + "\""))
      << firstDecember;
  EXPECT_NE(firstDecember.find(",2000.00,"), std::string::npos) << firstDecember;
  const struct {
    const char* name;
    bool openedAgain;
  } cases[] = {{"generated with 2026 shown, written in the same window", false},
               {"generated with 2026 shown, written after the window was opened again", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> written = Lines(Write2025File(2026, c.openedAgain));
    ASSERT_EQ(written.size(), expected.size());
    int different = 0;
    for (std::size_t i = 0; i < written.size(); ++i) different += written[i] != expected[i];
    EXPECT_EQ(different, 0) << "first December line: " << written[3];
  }
}

TEST_F(NapHistoryTest, NoAssignorNoWindow) {
  EmployersData[0].Deleted = 1;
  MessageBoxRecorder boxes;
  EXPECT_FALSE(ShowNapHistory(nullptr, 2025));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], {"Не е въведен нито един възложител."});
}

}  // namespace
