#include "updater/Main.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/FileUtils.h"
#include "core/platform/FileSystem.h"
#include "support/Cp1251.h"
#include "support/FailingWrites.h"
#include "support/TestFolder.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/support/UiSeams.h"
#include "updater/Installation.h"

namespace fs = std::filesystem;

namespace {

constexpr char CannotUpdate[] = "Продуктът не може да се актуализира.";
constexpr fs::perms Mode0755 = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms ReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

// Every file under the folder, by its path inside it, with its content.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadTextFile(entry.path());
  }
  return files;
}

// The names ending in ".tmp" in the folder.
std::vector<std::string> TemporaryFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename().string());
  return names;
}

// The updater's folder is the test folder (the program folder the test
// sets); beside the updater it holds the new release and an installed copy
// with the user's data in "Инсталация".
class Updater : public testing::Test {
 protected:
  void SetUp() override {
    WriteTextFile(folder / "Contracts", "new program");
    WriteTextFile(folder / "Income.txt", Cp("302 Авторски\r\n"));
    WriteTextFile(installation / "Contracts", "old program");
    fs::permissions(installation / "Contracts", ReadOnly);
    WriteTextFile(installation / "Income.txt", Cp("302 Старо\r\n"));
    WriteTextFile(installation / "Data/Citizens.ccf", Cp("1;Иван;\r\n"));
    WriteTextFile(installation / "Blanks/Smetka_2025.htm", "<html/>");
    WriteTextFile(installation / "NapFiles/2025.zip", "zip");
    WriteTextFile(installation / "Contracts.cfg", "settings");
    userData = UserData();
    window.show();
  }

  // Names the folder and presses "Актуализация".
  void Update(const std::string& utf8Folder) {
    window.EditFolder->setText(QString::fromStdString(utf8Folder));
    window.BtnCancel->setFocus();
    window.BtnInstall->click();
  }

  // The installation's files other than the two an update replaces.
  std::map<std::string, std::string> UserData() const {
    std::map<std::string, std::string> files = FilesUnder(installation);
    files.erase("Contracts");
    files.erase("Income.txt");
    return files;
  }

  TestFolder folder;
  const fs::path installation = fs::path(folder.Path()) / "Инсталация";
  std::map<std::string, std::string> userData;
  MessageBoxRecorder boxes;
  TFMain window;
};

}  // namespace

TEST_F(Updater, ShowsItsWindowAtStart) {
  EXPECT_EQ(window.windowTitle(), " Актуализация на Договори");
  EXPECT_EQ(window.Lbl9->text(), "Моля, въведете името на папката, в която е инсталиран продуктът.");
  EXPECT_EQ(window.LblFolder->text(), "Папка");
  EXPECT_TRUE(window.LblFolder->font().bold());
  EXPECT_EQ(window.EditFolder->text(), QString::fromStdString(platform::Cp1251ToUtf8(
                                           JoinPath(platform::HomeFolder(), "Contracts"))));
  EXPECT_EQ(window.EditFolder->maxLength(), 259);
  EXPECT_EQ(window.BtnBrowse->text(), "...");
  EXPECT_EQ(window.LblAction->text(), "");
  EXPECT_EQ(window.LblFile->text(), "");
  EXPECT_EQ(window.BtnInstall->text(), "Актуализация");
  EXPECT_TRUE(window.BtnInstall->isDefault());
  EXPECT_TRUE(window.BtnInstall->font().bold());
  EXPECT_EQ(window.BtnCancel->text(), "Отказ");
  EXPECT_TRUE(window.BtnCancel->font().bold());

  window.BtnCancel->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Updater, ReplacesTheProgramAndIncomeCodesAndLeavesTheUserData) {
  Update("  " + installation.string() + "  ");

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, " Актуализация");
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Information);
  EXPECT_EQ(boxes.Boxes()[0].owner, &window);
  EXPECT_EQ(boxes.Lines(0), QStringList{"Актуализацията завърши успешно."});
  EXPECT_EQ(ReadTextFile(installation / "Contracts"), "new program");
  EXPECT_EQ(fs::status(installation / "Contracts").permissions(), Mode0755);
  EXPECT_EQ(ReadTextFile(installation / "Income.txt"), Cp("302 Авторски\r\n"));
  EXPECT_EQ(UserData(), userData);
  EXPECT_EQ(TemporaryFilesIn(installation), std::vector<std::string>{});
  EXPECT_EQ(window.LblAction->text(), "Копиране");
  EXPECT_EQ(window.LblFile->text(), QString::fromStdString(folder / "Income.txt"));
  EXPECT_FALSE(window.isVisible());
}

// A folder in place of Income.txt cannot be replaced by a file: found
// before the program is, so the update changes nothing and says so.
TEST_F(Updater, AFolderInPlaceOfATargetChangesNothing) {
  fs::remove(installation / "Income.txt");
  fs::create_directory(installation / "Income.txt");
  Update(installation.string());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Грешка при копиране на файл",
                                         QString::fromStdString((installation / "Income.txt").string()), CannotUpdate}));
  EXPECT_EQ(ReadTextFile(installation / "Contracts"), "old program");
  EXPECT_TRUE(fs::is_directory(installation / "Income.txt"));
  EXPECT_EQ(TemporaryFilesIn(installation), std::vector<std::string>{});
}

// Links left at the temporary names that earlier versions used point
// outside the installation: the update never writes through them, and the
// installed program is a file of its own, executable.
TEST_F(Updater, NeverWritesThroughALinkAtAnOldTemporaryName) {
  ScratchFolder elsewhere;
  const std::string outside = elsewhere / "outside";
  WriteTextFile(outside, "not the program's");
  fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(outside, installation / "Contracts.tmp");
  fs::create_hard_link(outside, installation / "Income.tmp");

  Update(installation.string());

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), QStringList{"Актуализацията завърши успешно."});
  EXPECT_EQ(ReadTextFile(outside), "not the program's");
  EXPECT_EQ(fs::status(outside).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  for (const char* name : {"Contracts", "Income.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(installation / name)));
    EXPECT_EQ(fs::hard_link_count(installation / name), 1u);
  }
  EXPECT_EQ(ReadTextFile(installation / "Contracts"), "new program");
  EXPECT_EQ(fs::status(installation / "Contracts").permissions(), Mode0755);
  EXPECT_EQ(ReadTextFile(installation / "Income.txt"), Cp("302 Авторски\r\n"));
}

TEST_F(Updater, RefusesAFolderThatIsNoOtherInstallationAndStaysOpen) {
  fs::create_directories(folder / "Празна");
  fs::create_directories(folder / "Папка/Contracts");
  fs::create_symlink(folder.Path(), folder / "връзка");
  struct Case {
    const char* name;
    std::string folder;
    QString message;
  };
  const Case cases[] = {
      {"blanks only", "   ", "Моля, въведете папка."},
      {"missing", folder / "Няма", "Въведената папка не съществува."},
      {"a file", (installation / "Income.txt").string(), "Въведената папка не съществува."},
      {"no program file", folder / "Празна", "Въведената папка не е папката на продукта."},
      {"a folder named as the program", folder / "Папка", "Въведената папка не е папката на продукта."},
      {"the updater's own", folder.Path(), "Въведената папка е папката на актуализацията."},
      {"its own with a slash", folder.Path() + "/", "Въведената папка е папката на актуализацията."},
      {"its own through a link", folder / "връзка", "Въведената папка е папката на актуализацията."},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    Update(cases[i].folder);
    ASSERT_EQ(boxes.Boxes().size(), i + 1);
    EXPECT_EQ(boxes.Boxes()[i].icon, MessageBoxIcon::Error);
    EXPECT_EQ(boxes.Lines(i), QStringList{cases[i].message});
    EXPECT_EQ(window.focusWidget(), window.EditFolder);
    EXPECT_TRUE(window.isVisible());
  }
  EXPECT_EQ(ReadTextFile(folder / "Contracts"), "new program");
  EXPECT_EQ(ReadTextFile(installation / "Contracts"), "old program");
  EXPECT_EQ(ReadTextFile(installation / "Income.txt"), Cp("302 Старо\r\n"));
}

struct FailureCase {
  const char* name;
  const char* blocked;        // the installation's file whose temporary file cannot be made
  const char* removedSource;  // taken out of the updater's folder
  const char* firstLine;
  bool inUpdaterFolder;  // where the reported file lies
  const char* reportedName;
  const char* shownFile;  // the source "Копиране" names; nullptr: none
};

void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

class UpdateFailure : public Updater, public testing::WithParamInterface<FailureCase> {};

TEST_P(UpdateFailure, IsReportedAndEndsTheUpdate) {
  const FailureCase& test = GetParam();
  std::optional<TemporaryFileBlocked> blocked;
  if (test.blocked) blocked.emplace(installation / test.blocked);
  if (test.removedSource) fs::remove(folder / test.removedSource);
  Update(installation.string());

  const fs::path reported = (test.inUpdaterFolder ? fs::path(folder.Path()) : installation) / test.reportedName;
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  EXPECT_EQ(boxes.Lines(0),
            (QStringList{test.firstLine, QString::fromStdString(reported.string()), CannotUpdate}));
  // A failed update changes nothing, whichever file it failed at.
  EXPECT_EQ(ReadTextFile(installation / "Contracts"), "old program");
  EXPECT_EQ(fs::status(installation / "Contracts").permissions(), ReadOnly);
  EXPECT_EQ(ReadTextFile(installation / "Income.txt"), Cp("302 Старо\r\n"));
  EXPECT_EQ(UserData(), userData);
  // A missing source is found before anything is said to be copied.
  EXPECT_EQ(window.LblAction->text(), test.shownFile ? "Копиране" : "");
  EXPECT_EQ(window.LblFile->text(),
            test.shownFile ? QString::fromStdString(folder / test.shownFile) : QString());
  EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Updater, UpdateFailure,
    testing::Values(
        FailureCase{"NoProgramFileToCopy", nullptr, "Contracts", "Липсващ файл", true, "Contracts", nullptr},
        FailureCase{"NoIncomeCodesToCopy", nullptr, "Income.txt", "Липсващ файл", true, "Income.txt", nullptr},
        // The copy's temporary file cannot be made: the copy cannot be written.
        FailureCase{"ProgramNotWritten", "Contracts", nullptr, "Грешка при копиране на файл", false, "Contracts",
                    "Contracts"},
        FailureCase{"IncomeCodesNotWritten", "Income.txt", nullptr, "Грешка при копиране на файл", false,
                    "Income.txt", "Income.txt"}),
    [](const testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

// Both copies are whole and flushed before the first rename; a rename
// refused after that cannot take back the one before it, and the box says
// which file is new and which is not, instead of "cannot be updated".
TEST_F(Updater, ARenameRefusedAfterTheProgramWasReplacedSaysWhichFileIsNew) {
  const std::string income = (installation / "Income.txt").string();
  {
    const RenamesRefused refused([](const std::string&, const std::string& to) {
      return std::string_view(to).ends_with("/Income.txt") ? EIO : 0;
    });
    Update(installation.string());
  }

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Грешка при копиране на файл", QString::fromStdString(income),
                                         "Този файл не е заменен, а файлът",
                                         QString::fromStdString((installation / "Contracts").string()),
                                         "вече е новият. Стартирайте актуализацията отново."}));
  EXPECT_EQ(ReadTextFile(installation / "Contracts"), "new program");
  EXPECT_EQ(ReadTextFile(installation / "Income.txt"), Cp("302 Старо\r\n"));
  EXPECT_EQ(UserData(), userData);
  EXPECT_EQ(TemporaryFilesIn(installation), std::vector<std::string>{});

  // The way on: the update again, with nothing in the way, completes it.
  window.show();
  Update(installation.string());
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Lines(1), (QStringList{"Актуализацията завърши успешно."}));
  EXPECT_EQ(ReadTextFile(installation / "Income.txt"), Cp("302 Авторски\r\n"));
}

// An update killed once both copies are written whole beside their
// targets, as it asks to rename the first: it leaves both temporary files
// in the installation, the size of the program and of Income.txt. The next
// update removes them, as a save removes what saves of its file left in
// the program folder; a user's notes.tmp, another file's leftover and a
// leftover that is a link or has another name too stay.
TEST_F(Updater, TheNextUpdateRemovesWhatAnUpdateCutShortLeft) {
  const std::string installed = installation.string();
  const pid_t child = fork();
  if (child == 0) {
    platform::SetRenameHookForTests([](const std::string&, const std::string& to) {
      if (std::string_view(to).ends_with("/Contracts")) ::raise(SIGKILL);
      return 0;
    });
    CopyUpdateFiles(folder.Path(), Cp(installed), [](const std::string&) {});
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  const std::vector<std::string> leftovers = TemporaryFilesIn(installation);
  ASSERT_EQ(leftovers.size(), 2u);
  for (const std::string& name : leftovers)
    EXPECT_TRUE(name.starts_with("Contracts.") || name.starts_with("Income.txt.")) << name;
  EXPECT_EQ(ReadTextFile(installation / "Contracts"), "old program");

  ScratchFolder elsewhere;
  WriteTextFile(elsewhere / "outside", "not the program's");
  const std::vector<std::string> kept{"Contracts.cfg.a1B2c3.tmp", "Contracts.h4rdL1.tmp", "Income.txt.l1nk00.tmp",
                                      "notes.tmp"};
  WriteTextFile(installation / kept[0], "another file's");
  fs::create_hard_link(elsewhere / "outside", installation / kept[1]);
  fs::create_symlink(elsewhere / "outside", installation / kept[2]);
  WriteTextFile(installation / kept[3], "the user's");

  Update(installed);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), QStringList{"Актуализацията завърши успешно."});
  EXPECT_EQ(ReadTextFile(installation / "Contracts"), "new program");
  std::vector<std::string> left = TemporaryFilesIn(installation);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, kept);
  EXPECT_EQ(ReadTextFile(elsewhere / "outside"), "not the program's");
}

TEST_F(Updater, TheFolderBrowserReplacesTheTypedFolder) {
  std::vector<QString> asked;
  std::optional<QString> answer = QString::fromStdString(installation.string());
  ScopedAnswerer<FolderDialogAnswerer> browser(SetFolderDialogAnswererForTests,
                                               [&](const QString& title, const QString& start) {
                                                 asked = {title, start};
                                                 return answer;
                                               });
  window.EditFolder->setText("/somewhere");
  window.BtnBrowse->click();
  EXPECT_EQ(asked, (std::vector<QString>{" Избор на директория", "/somewhere"}));
  EXPECT_EQ(window.EditFolder->text(), QString::fromStdString(installation.string()));

  answer.reset();
  window.BtnBrowse->click();
  EXPECT_EQ(window.EditFolder->text(), QString::fromStdString(installation.string()));
}
