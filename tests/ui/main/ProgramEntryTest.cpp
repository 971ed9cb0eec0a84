#include "ui/main/ProgramEntry.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QLabel>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "MainTestSupport.h"
#include "core/DataArchive.h"
#include "core/WorkFolder.h"
#include "core/platform/InstanceLock.h"
#include "support/FailingWrites.h"
#include "support/FolderSnapshot.h"
#include "support/KilledRun.h"
#include "support/MountWays.h"
#include "support/OwnMounts.h"
#include "support/ZipFixture.h"
#include "ui/main/DataArchiveCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/support/UiSeams.h"
#include "ui/widgets/Find.h"

namespace fs = std::filesystem;

using ProgramEntryTest = MainWindowTest;

TEST_F(ProgramEntryTest, ASecondCopySaysItRunsAlreadyAndEnds) {
  TestFolder lockFolder;
  const platform::InstanceLock first(lockFolder.Path());
  ASSERT_TRUE(first.Held());
  const platform::InstanceLock second(lockFolder.Path());
  MessageBoxRecorder boxes;

  EXPECT_EQ(RunContracts(second), 0);

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const MessageBoxRecord& box = boxes.Boxes()[0];
  EXPECT_EQ(box.text, "Програмата вече е стартирана.");
  EXPECT_EQ(box.caption, " Договори");
  EXPECT_EQ(box.icon, MessageBoxIcon::Information);
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_FALSE(fs::exists(GetDocumentsDir())) << "no main window was created";
}

// A lock that cannot even be tried is no second copy: the program names the
// lock file and the system's reason, and ends without a window.
TEST_F(ProgramEntryTest, ALockThatCannotBeTriedIsReportedAsWhatItIs) {
  TestFolder lockFolder;
  ScratchFolder elsewhere;
  const std::string lockFile = platform::InstanceLockPath(lockFolder.Path());
  fs::create_symlink(elsewhere / "outside", lockFile);
  const platform::InstanceLock lock(lockFolder.Path());
  MessageBoxRecorder boxes;

  EXPECT_EQ(RunContracts(lock), 1);

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const MessageBoxRecord& box = boxes.Boxes()[0];
  EXPECT_EQ(box.text, QStringList({"Грешка при заключване на файла", QString::fromStdString(lockFile),
                                   QString::fromUtf8(std::strerror(ELOOP))})
                          .join("\r\n"));
  EXPECT_EQ(box.caption, " Договори");
  EXPECT_EQ(box.icon, MessageBoxIcon::Error);
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_FALSE(fs::exists(elsewhere / "outside"));
  EXPECT_FALSE(fs::exists(GetDocumentsDir())) << "no main window was created";
}

TEST_F(ProgramEntryTest, TheLockHolderRunsTheMainWindowUntilItCloses) {
  TestFolder lockFolder;
  const platform::InstanceLock lock(lockFolder.Path());
  ASSERT_TRUE(lock.Held());
  WriteWorkingYear(2025);
  bool findCreated = false;
  bool dialogsWired = false;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(FMain, nullptr);
    dialogsWired = RegisterDialogOpeners.editIncome && RegisterDialogOpeners.editFixedSums;
    EXPECT_TRUE(FMain->isVisible());
    findCreated = FFind != nullptr && FFind->parent() == FMain;
    // The open Find window does not keep the program running.
    if (FFind) FFind->show();
    FMain->close();
  });
  // Should the program not end, the test fails instead of waiting forever.
  QTimer::singleShot(10000, [] { QApplication::exit(1); });

  EXPECT_EQ(RunContracts(lock), 0);

  EXPECT_TRUE(findCreated);
  EXPECT_TRUE(dialogsWired);
  RegisterDialogOpeners = {};
  EXPECT_TRUE(fs::is_directory(GetDocumentsDir()));
  EXPECT_EQ(FMain, nullptr);
  EXPECT_EQ(FFind, nullptr);
}

namespace {

// Should the program not end, the test fails instead of waiting forever;
// the timer goes with the test.
class GiveUpAfter {
 public:
  GiveUpAfter() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] { QApplication::exit(2); });
    timer_.start(10000);
  }

 private:
  QTimer timer_;
};

// Starts the program with a lock of its own; the start must end with 1
// after one message box, which is returned.
std::optional<MessageBoxRecord> RunStartThatEnds() {
  ScratchFolder lockFolder;
  const platform::InstanceLock lock(lockFolder.Path());
  MessageBoxRecorder boxes;
  const GiveUpAfter guard;
  EXPECT_EQ(RunContracts(lock), 1);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  if (boxes.Boxes().size() != 1) return std::nullopt;
  return boxes.Boxes()[0];
}

// Starts the program with a lock of its own; true when the main window
// opened, which is then closed, and the program ended with 0.
bool RunStartThatOpens() {
  ScratchFolder lockFolder;
  const platform::InstanceLock lock(lockFolder.Path());
  bool opened = false;
  QTimer::singleShot(0, [&] {
    opened = FMain != nullptr;
    if (FMain) FMain->close();
  });
  const GiveUpAfter guard;
  EXPECT_EQ(RunContracts(lock), 0);
  return opened;
}

// The next start goes on with no box: whatever a restore cut short left is
// finished, or there was nothing to finish.
testing::AssertionResult NextStartGoesOnWithNoBox() {
  MessageBoxRecorder boxes;
  const bool goesOn = FinishInterruptedRestore();
  if (goesOn && boxes.Boxes().empty()) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  if (!goesOn) failure << "the start does not go on; ";
  for (const MessageBoxRecord& box : boxes.Boxes()) failure << "a box: " << box.text.toStdString() << "; ";
  return failure;
}

// A restore of working year 2024 over the settings of 2025 that failed at
// its last file and could not put the settings back: they stay those of
// the archive until a start puts the original back. While `refused` lives,
// the settings cannot be put back.
class UnfinishedRestoreTest : public ProgramEntryTest {
 protected:
  void SetUp() override {
    ProgramEntryTest::SetUp();
    WriteWorkingYear(2024);
    WriteTextFile(nap_, "nap");
    ASSERT_TRUE(ArchiveData(folder_ / "ContractsData.zip"));
    WriteWorkingYear(2025);
    original_ = ReadTextFile(settings_);
    refused = std::make_unique<RenamesRefused>([this](const std::string&, const std::string& to) {
      const bool placing = (to == nap_ && ++intoNap_ == 1), puttingBack = (to == settings_ && ++intoSettings_ > 1);
      return placing || puttingBack ? EACCES : 0;
    });
    bool putBackPending = false;
    EXPECT_FALSE(RestoreData(folder_ / "ContractsData.zip", nullptr, &putBackPending));
    ASSERT_TRUE(putBackPending);
    ASSERT_NE(ReadTextFile(settings_), original_);
  }
  void TearDown() override {
    refused.reset();
    ProgramEntryTest::TearDown();
  }

  const std::string settings_ = BuildParametersCfgPath();
  const std::string nap_ = folder_ / "NapFiles/00001_2025.ccf";
  std::string original_;
  int intoNap_ = 0;
  int intoSettings_ = 0;
  std::unique_ptr<RenamesRefused> refused;
};

}  // namespace

TEST_F(UnfinishedRestoreTest, TheStartPutsTheOriginalBackBeforeItReadsTheSettings) {
  refused.reset();
  ScratchFolder lockFolder;
  const platform::InstanceLock lock(lockFolder.Path());
  MessageBoxRecorder boxes;
  QString year;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(FMain, nullptr);
    year = FMain->LblYear->text();
    FMain->close();
  });
  const GiveUpAfter guard;

  EXPECT_EQ(RunContracts(lock), 0);

  EXPECT_EQ(year, "2025 г.");
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(ReadTextFile(settings_), original_);
  EXPECT_FALSE(fs::exists(folder_ / "Temp1"));
}

// The box says where the original waits and how to go on; done so, the
// next start puts it back.
TEST_F(UnfinishedRestoreTest, AStartThatCannotPutTheOriginalBackSaysWhereItIsAndEnds) {
  const std::optional<MessageBoxRecord> ended = RunStartThatEnds();

  ASSERT_TRUE(ended.has_value());
  const MessageBoxRecord& box = *ended;
  const QStringList lines = box.text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 5);
  const std::string kept = lines[3].toStdString();
  ExpectErrorBox(box, {"Грешка при разархивиране на данните.", QString::fromStdString(settings_),
                       "Оригиналният файл е запазен като", lines[3],
                       "Махнете това, което пречи той да се върне на мястото си, или го върнете там сами, и "
                       "стартирайте програмата отново."});
  EXPECT_EQ(box.caption, " Договори");
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_TRUE(kept.starts_with(folder_ / "Temp1/")) << kept;
  EXPECT_EQ(ReadTextFile(kept), original_);
  EXPECT_FALSE(fs::exists(GetDocumentsDir())) << "no main window was created";

  // What kept it from its place goes.
  refused.reset();
  EXPECT_TRUE(NextStartGoesOnWithNoBox());
  EXPECT_EQ(ReadTextFile(settings_), original_);
  EXPECT_FALSE(fs::exists(folder_ / "Temp1"));
}

// The box's other way: the user puts the original back by hand, while
// what kept the start from doing it stays; the next start goes on.
TEST_F(UnfinishedRestoreTest, AnOriginalThatTheUserPutsBackLetsTheNextStartGoOn) {
  const std::optional<MessageBoxRecord> ended = RunStartThatEnds();
  ASSERT_TRUE(ended.has_value());
  const std::string kept = ended->text.split(QStringLiteral("\r\n")).value(3).toStdString();
  ASSERT_EQ(ReadTextFile(kept), original_);

  fs::remove(settings_);
  fs::rename(kept, settings_);
  EXPECT_TRUE(NextStartGoesOnWithNoBox());
  EXPECT_EQ(ReadTextFile(settings_), original_);
  EXPECT_FALSE(fs::exists(folder_ / "Temp1"));
}

// A file that a restore cut short added, and that the start cannot remove
// (here the program folder is read-only): the box names it and says how to
// go on; done so, the next start goes on.
TEST_F(ProgramEntryTest, AnAddedFileThatCannotBeRemovedIsNamedWithHowToGoOn) {
  WriteWorkingYear(2025);
  const std::string added = folder_ / "Data/New.ccf";
  WriteTextFile(added, "added");
  ASSERT_EQ(CreateWorkFolder(), folder_ / "Temp1");
  const platform::EntryInfo info = platform::GetEntryInfo(added);
  using namespace std::string_literals;
  WriteTextFile(folder_ / "Temp1/Journal", "Journal 2\0A\0Data/New.ccf\0"s + std::to_string(info.device) + '\0' +
                                               std::to_string(info.inode) + '\0' + std::to_string(info.size) + '\0' +
                                               std::to_string(info.modifiedNs) + '\0');
  const std::string program = folder_.Path();
  const std::optional<std::string> failures = RunWithOwnMounts({program}, [&]() -> std::string {
    if (::mount(program.c_str(), program.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, program.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      return "the program folder could not be made read-only";
    MessageBoxRecorder boxes;
    const bool goesOn = FinishInterruptedRestore();
    ::umount2(program.c_str(), MNT_DETACH);
    const QStringList expected = {"Грешка при разархивиране на данните.", QString::fromStdString(added),
                                  "Изтрийте този файл и стартирайте програмата отново."};
    return !goesOn && boxes.Boxes().size() == 1 && boxes.Lines(0) == expected ? "" : "not the box expected";
  });
  if (!failures) GTEST_SKIP() << "the system gives the test no mounts of its own";
  EXPECT_EQ(*failures, "");

  fs::remove(added);
  EXPECT_TRUE(NextStartGoesOnWithNoBox());
  EXPECT_FALSE(fs::exists(folder_ / "Temp1"));
}

namespace {

// A restore's work folder holding a journal that the program did not
// write: the start can take nothing from it.
class UnreadableJournalTest : public ProgramEntryTest {
 protected:
  void SetUp() override {
    ProgramEntryTest::SetUp();
    WriteWorkingYear(2025);
    ASSERT_EQ(CreateWorkFolder(), workFolder_);
    WriteTextFile(workFolder_ + "/Journal", "not a journal");
  }

  const std::string workFolder_ = folder_ / "Temp1";
};

}  // namespace

// Nothing waits in the work folder, so the restore never put anything
// aside: the start removes the folder and opens the main window.
TEST_F(UnreadableJournalTest, WithNothingWaitingTheStartRemovesTheWorkFolderAndGoesOn) {
  MessageBoxRecorder boxes;

  EXPECT_TRUE(RunStartThatOpens());

  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_FALSE(fs::exists(workFolder_));
}

// Originals wait in the work folder, and where each belongs is unknown:
// the start names the folder where they wait and ends, touching nothing.
// The box says what the user does; done so, whichever way the system tells
// the mounts, the next start goes on.
TEST_F(UnreadableJournalTest, WithAnOriginalWaitingTheStartSaysWhereTheOriginalsWaitAndEnds) {
  for (const MountWays& way : kEveryMountWay) {
    SCOPED_TRACE(std::string("the start") + way.name);
    if (!fs::exists(workFolder_)) {
      ASSERT_EQ(CreateWorkFolder(), workFolder_);
      WriteTextFile(workFolder_ + "/Journal", "not a journal");
    }
    WriteTextFile(workFolder_ + "/Replaced/0", "an original");
    const MountWaysSet ways(way.ways);

    const std::optional<MessageBoxRecord> ended = RunStartThatEnds();

    ASSERT_TRUE(ended.has_value());
    const MessageBoxRecord& box = *ended;
    ExpectErrorBox(box, {"Грешка при разархивиране на данните.", QString::fromStdString(workFolder_),
                         "Оригиналните файлове са запазени в", QString::fromStdString(workFolder_ + "/Replaced"),
                         "Преместете всеки от тях на мястото му според съдържанието му или извън папката на "
                         "програмата, така че тази папка да остане празна; тогава програмата ще стартира."});
    EXPECT_EQ(box.caption, " Договори");
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(ReadTextFile(workFolder_ + "/Replaced/0"), "an original");
    EXPECT_EQ(ReadTextFile(workFolder_ + "/Journal"), "not a journal");
    EXPECT_FALSE(fs::exists(GetDocumentsDir())) << "no main window was created";

    // The user keeps the original elsewhere.
    ScratchFolder elsewhere;
    fs::rename(workFolder_ + "/Replaced/0", elsewhere / "0");
    EXPECT_TRUE(NextStartGoesOnWithNoBox());
    EXPECT_EQ(fs::exists(workFolder_), !way.told) << "a work folder the start can tell is removed";
  }
}

namespace {

constexpr char kProgramFolderLine[] = "Пътищата по-долу са спрямо папката на програмата: ";
constexpr char kMoveBackHeading[] =
    "Върнете всеки от тези оригинали на мястото му: изтрийте файла след стрелката, ако го има, после преместете "
    "оригинала (преди стрелката) така, че пътят му да стане този след стрелката:";
constexpr char kPlaceTakenHeading[] =
    "На мястото на тези оригинали (преди стрелката) вече има друг файл (след стрелката). Запазете единия от двата: "
    "или изтрийте другия файл и преместете оригинала така, че пътят му да стане този след стрелката, или "
    "преместете оригинала извън папката на програмата:";
constexpr char kRemoveHeading[] = "Изтрийте тези файлове, добавени от възстановяването:";
constexpr char kRemoveFoldersHeading[] = "Изтрийте тези папки, създадени от възстановяването, ако са останали празни:";

// Does by hand what the box's details say, as a user with a file manager
// would: each section's heading says what to do with the paths under it,
// which lie in the program folder that the first line names. Of an
// original and another file at its place, the original is kept, or, where
// a folder is given, the other file, the original going to that folder. A
// section that says anything else fails the test.
void FollowTheDetails(const QString& details, const std::optional<fs::path>& originalsOut = std::nullopt) {
  QStringList sections = details.split(QStringLiteral("\n\n"));
  const QString first = sections.takeFirst();
  ASSERT_TRUE(first.startsWith(QString::fromUtf8(kProgramFolderLine))) << first.toStdString();
  const fs::path program = first.mid(QString::fromUtf8(kProgramFolderLine).size()).toStdString();
  ASSERT_FALSE(sections.isEmpty());
  ASSERT_TRUE(sections.takeLast().startsWith(QStringLiteral("Не изтривайте папката ")));
  for (const QString& section : sections) {
    QStringList lines = section.split(QLatin1Char('\n'));
    const QString heading = lines.takeFirst();
    for (const QString& line : lines) {
      const QStringList move = line.split(QStringLiteral(" → "));
      const bool placeTaken = heading == QString::fromUtf8(kPlaceTakenHeading);
      if (heading == QString::fromUtf8(kMoveBackHeading) || (placeTaken && !originalsOut)) {
        ASSERT_EQ(move.size(), 2) << line.toStdString();
        fs::remove(program / move[1].toStdString());
        fs::rename(program / move[0].toStdString(), program / move[1].toStdString());
      } else if (placeTaken) {
        ASSERT_EQ(move.size(), 2) << line.toStdString();
        fs::rename(program / move[0].toStdString(), *originalsOut / fs::path(move[0].toStdString()).filename());
      } else if (heading == QString::fromUtf8(kRemoveHeading)) {
        fs::remove(program / line.toStdString());
      } else if (heading == QString::fromUtf8(kRemoveFoldersHeading)) {
        if (fs::is_empty(program / line.toStdString())) fs::remove(program / line.toStdString());
      } else {
        FAIL() << "a section of the details that the test cannot follow: " << heading.toStdString();
      }
    }
  }
}

// A restore cut short where the system told the mounts, and the starts
// after it where none is told (another kernel, /proc gone). The restore
// replaces Income.txt, adds Data/Extra.ccf and makes Blanks with a template.
class RestoreCutShortTest : public ProgramEntryTest {
 protected:
  void SetUp() override {
    ProgramEntryTest::SetUp();
    WriteWorkingYear(2025);
    WriteTextFile(folder_ / "Income.txt", "old income");
    WriteTextFile(folder_ / "Data/Contracts.ccf", "old contracts");
    WriteTextFile(archive_, FixtureZipBytes({{"Contracts.zip", FixtureZipBytes({{"Income.txt", "new income"}})},
                                             {"Data.zip", FixtureZipBytes({{"Extra.ccf", "new"}})},
                                             {"Blanks.zip", FixtureZipBytes({{"Smetka_2025.htm", "blank"}})}}));
    old_ = Snapshot(folder_.Path());
  }

  // The restore, killed as the seam says.
  void CutShort(const platform::RenameHook& kill) {
    const ChildEnd end = RunInChild(std::chrono::seconds(20), [&] {
      platform::SetRenameHookForTests(kill);
      return RestoreData(archive_) ? 0 : 1;
    });
    ASSERT_FALSE(end.timedOut);
    ASSERT_TRUE(end.killed);
  }

  // Killed right before the journal says that every change was made.
  void CutShortAfterTheLastChange() {
    const std::string journal = folder_ / "Temp1/Journal";
    CutShort([journal, writes = 0](const std::string&, const std::string& to) mutable {
      if (to == journal && ++writes == 2) raise(SIGKILL);
      return 0;
    });
  }

  // The program folder without the work folder.
  std::map<std::string, std::string> Outside() const {
    std::map<std::string, std::string> snapshot = Snapshot(folder_.Path());
    std::erase_if(snapshot, [](const auto& entry) { return entry.first.starts_with("Temp1/"); });
    return snapshot;
  }

  const std::string archive_ = folder_ / "ContractsData.zip";
  std::map<std::string, std::string> old_;
  const MountWays& noWay_ = kEveryMountWay[std::size(kEveryMountWay) - 1];
};

}  // namespace

// The start says why it cannot go on, that a start where the mounts are
// told takes the restore back, and what the user does instead; changing
// nothing. Done by hand as its details say, the next start, still telling
// no mount, goes on: the folder is as before the restore, and the main
// window opens. A start that tells the mounts again removes the work
// folder and leaves the rest as it is.
TEST_F(RestoreCutShortTest, AStartThatCannotTellAMountSaysWhyAndHowToTakeTheRestoreBack) {
  CutShortAfterTheLastChange();
  ASSERT_EQ(ReadTextFile(folder_ / "Blanks/Smetka_2025.htm"), "blank") << "not cut short after its last change";
  const std::map<std::string, std::string> left = Snapshot(folder_.Path());
  std::optional<MessageBoxRecord> ended;
  {
    const MountWaysSet ways(noWay_.ways);
    ended = RunStartThatEnds();
  }

  ASSERT_TRUE(ended.has_value());
  const MessageBoxRecord& box = *ended;
  ExpectErrorBox(box,
                 {"Грешка при разархивиране на данните.", QString::fromStdString(folder_ / "Temp1"),
                  "Възстановяването от архив в тази папка е прекъснато. Системата не съобщава на кой монтиран том е "
                  "папката на програмата, затова програмата не може тук нито да го довърши, нито да го отмени.",
                  "Стартирайте програмата там, където е налице едно от трите: Linux 5.8 или по-нов, файлова система, "
                  "която поддържа файлови манипулатори (file handles), или достъп до /proc. Тогава тя ще отмени "
                  "възстановяването и данните ще бъдат каквито бяха преди него.",
                  "Или го отменете сами, както е описано в „Подробности“, и стартирайте програмата отново."});
  EXPECT_EQ(box.caption, " Договори");
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.details, QString::fromUtf8(kProgramFolderLine) + QString::fromStdString(folder_.Path()) +
                             "\n\n" + kMoveBackHeading + "\nTemp1/Replaced/0 → Income.txt" +
                             "\n\n" + kRemoveHeading + "\nData/Extra.ccf\nBlanks/Smetka_2025.htm" +
                             "\n\n" + kRemoveFoldersHeading + "\nBlanks" +
                             "\n\nНе изтривайте папката Temp1: по нея програмата проверява при стартиране, че "
                             "всичко е върнато.");
  EXPECT_EQ(Snapshot(folder_.Path()), left) << "the start changed something";
  EXPECT_FALSE(fs::exists(GetDocumentsDir())) << "no main window was created";

  FollowTheDetails(box.details);
  {
    const MountWaysSet ways(noWay_.ways);
    EXPECT_TRUE(NextStartGoesOnWithNoBox());
    EXPECT_EQ(Outside(), old_);
    MessageBoxRecorder boxes;
    EXPECT_TRUE(RunStartThatOpens());
    EXPECT_TRUE(boxes.Boxes().empty());
  }
  EXPECT_TRUE(FinishInterruptedRestore());
  EXPECT_FALSE(fs::exists(folder_ / "Temp1"));
  EXPECT_EQ(ReadTextFile(folder_ / "Income.txt"), "old income");
  EXPECT_FALSE(fs::exists(folder_ / "Data/Extra.ccf"));
  EXPECT_FALSE(fs::exists(folder_ / "Blanks"));
}

// The box's first way: a start that tells the mounts takes the restore
// back, and the main window opens on the folder as it was before.
TEST_F(RestoreCutShortTest, AStartThatTellsTheMountsAgainTakesTheRestoreBack) {
  CutShortAfterTheLastChange();
  {
    const MountWaysSet ways(noWay_.ways);
    ASSERT_TRUE(RunStartThatEnds().has_value());
  }
  EXPECT_TRUE(NextStartGoesOnWithNoBox());
  EXPECT_EQ(Snapshot(folder_.Path()), old_);
}

// An original whose place another file took since the restore was cut
// short (the user's own, saved there meanwhile) is named apart, with both
// ways: the user keeps the original (true) or the other file. Either way,
// followed as the details say (no section above it to refer to), the next
// start, still telling no mount, goes on; the one kept is at the place and
// the original, when not kept, is where the user put it.
class PlaceTakenTest : public RestoreCutShortTest, public testing::WithParamInterface<bool> {};

TEST_P(PlaceTakenTest, TheOriginalIsKeptOrPutAsideByTheDetails) {
  const bool keepOriginal = GetParam();
  // Killed as the restored file is put in the original's place.
  const std::string income = folder_ / "Income.txt";
  CutShort([income](const std::string&, const std::string& to) {
    if (to == income) raise(SIGKILL);
    return 0;
  });
  ASSERT_TRUE(fs::exists(folder_ / "Temp1/Replaced/0"));
  ASSERT_FALSE(fs::exists(income));
  WriteTextFile(income, "the user's income");
  ScratchFolder elsewhere;
  std::optional<MessageBoxRecord> ended;
  {
    const MountWaysSet ways(noWay_.ways);
    ended = RunStartThatEnds();
  }
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(ended->details, QString::fromUtf8(kProgramFolderLine) + QString::fromStdString(folder_.Path()) + "\n\n" +
                                kPlaceTakenHeading + "\nTemp1/Replaced/0 → Income.txt" +
                                "\n\nНе изтривайте папката Temp1: по нея програмата проверява при стартиране, че "
                                "всичко е върнато.");

  FollowTheDetails(ended->details, keepOriginal ? std::nullopt : std::optional<fs::path>(elsewhere.Path()));
  const MountWaysSet ways(noWay_.ways);
  EXPECT_TRUE(NextStartGoesOnWithNoBox());
  EXPECT_EQ(ReadTextFile(income), keepOriginal ? "old income" : "the user's income");
  if (!keepOriginal) EXPECT_EQ(ReadTextFile(elsewhere / "0"), "old income");
}

INSTANTIATE_TEST_SUITE_P(Ways, PlaceTakenTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "TheOriginalKept" : "TheOtherFileKept";
});

// Cut short at any rename, the restore is taken back by what the box's
// details say, whatever was done by then: the start after goes on, still
// telling no mount, on the folder as before the restore. Where nothing is
// left to take back, the start names nothing.
TEST_F(RestoreCutShortTest, TheDetailsTakeBackARestoreCutShortAtAnyRename) {
  bool ended = false;
  for (int number = 1; number < 100 && !ended; ++number) {
    SCOPED_TRACE("killed at the rename " + std::to_string(number));
    for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove_all(entry.path());
    for (const auto& [path, content] : old_)
      if (path.back() == '/') fs::create_directories(folder_ / path);
      else WriteTextFile(folder_ / path, content);
    const ChildEnd end = RunInChild(std::chrono::seconds(20), [&] {
      platform::SetRenameHookForTests(KillAtRename(number, false));
      return RestoreData(archive_) ? 0 : 1;
    });
    ASSERT_FALSE(end.timedOut);
    ended = !end.killed;
    const MountWaysSet ways(noWay_.ways);
    MessageBoxRecorder boxes;

    const bool goesOn = FinishInterruptedRestore();

    if (ended || Outside() == old_) {
      EXPECT_TRUE(goesOn);
      continue;
    }
    EXPECT_FALSE(goesOn);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    FollowTheDetails(boxes.Boxes()[0].details);
    EXPECT_TRUE(FinishInterruptedRestore());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(Outside(), old_);
  }
  EXPECT_TRUE(ended);
}
