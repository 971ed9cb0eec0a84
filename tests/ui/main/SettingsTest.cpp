/*
 * Tests the system settings dialog against the contracts configuration block. It checks how stored
 * values are shown, how OK trims paths and writes them into fixed 260-byte fields, and how the
 * four folder controls of the sibling product hide and show with the link box. It also checks how
 * the file, folder and search buttons fill their edits. The fixture resets the block to its
 * defaults and creates two program files in a test folder, which the tests use as programs that
 * exist. Seams for the modal runner, the file and folder dialogs and the search places let lambdas
 * stand in for the user and record what was asked.
 */
#include "ui/main/Settings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "support/Cp1251.h"
#include "support/TestFolder.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/AccessibilityClient.h"
#include "ui/support/SettingsWindowsSupport.h"
#include "ui/support/UiSeams.h"
#include "ui/support/WhileTheWorkRuns.h"
#include "ui/support/WindowSystemInput.h"
#include "ui/widgets/Wait.h"

namespace {

class SettingsWindow : public testing::Test {
 protected:
  void SetUp() override {
    DefaultContractsCfg(ContractsCfgBlock);
    // Whether a stored program path is shown depends on these files existing: the "programs
    // removed" case points at files that are never created and expects empty edits.
    WriteTextFile(folder / "Програми/lowriter", "#!");
    WriteTextFile(folder / "Програми/localc", "#!");
  }

  // A path of the test folder, as the settings hold it.
  std::string Stored(const std::string& utf8Name) const { return Cp(folder / utf8Name); }
  // Zeroes the whole field, then copies at most 259 bytes, so the last byte stays the closing zero
  // even for an overlong path.
  static void StorePath(char (&field)[260], const std::string& path) {
    std::memset(field, 0, sizeof field);
    std::strncpy(field, path.c_str(), sizeof field - 1);
  }

  SavedSettingsBlocks savedBlocks;
  TestFolder folder;
};

std::string FieldOf(const char (&field)[260]) { return FixedFieldText(field); }

// The folder controls of the sibling product, shown or hidden together.
std::vector<bool> QuarnControlsShown(const TFSettings& window) {
  // The order is label, edit, folder button, find button. Tests compare this against four equal
  // flags, since all four follow the link box.
  return {!window.LblQuarnDir->isHidden(), !window.EditQuarnDir->isHidden(), !window.BtnQuarnDir->isHidden(),
          !window.BtnFindQuarn->isHidden()};
}

}  // namespace

TEST_F(SettingsWindow, ShowsTheStoredSettings) {
  struct Case {
    const char* name;
    ContractsCfg block;
    int payItem;
    bool saveContracts;
    QString editor, spreadsheet;
    bool linked;
    QString quarnFolder;
  };
  ContractsCfg defaults{};
  DefaultContractsCfg(defaults);
  ContractsCfg everything = defaults;
  everything.PayInCash = 1;
  everything.SaveContractsAsHtml = 0;
  StorePath(everything.HtmlEditorPath, Stored("Програми/lowriter"));
  StorePath(everything.SpreadsheetPath, Stored("Програми/localc"));
  everything.QuarnLink = 0;
  StorePath(everything.QuarnFolder, Cp("/media/Кварн/Данни"));
  // Programs that were removed since they were chosen are not shown; the
  // sibling product's folder is shown as stored.
  ContractsCfg removed = defaults;
  StorePath(removed.HtmlEditorPath, Stored("Програми/winword"));
  StorePath(removed.SpreadsheetPath, Stored("Програми/excel"));
  StorePath(removed.QuarnFolder, Cp("/nowhere/Кварн"));
  // A value of 7 shows that the combo selects the cash item for any non-zero value, not only for
  // 1.
  ContractsCfg anyNumber = defaults;
  anyNumber.PayInCash = 7;
  const Case cases[] = {
      {"defaults", defaults, 0, true, "", "", true, ""},
      {"everything set", everything, 1, false, QString::fromStdString(folder / "Програми/lowriter"),
       QString::fromStdString(folder / "Програми/localc"), false, "/media/Кварн/Данни"},
      {"programs removed", removed, 0, true, "", "", true, "/nowhere/Кварн"},
      {"any non-zero payment manner is in cash", anyNumber, 1, true, "", "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContractsCfgBlock = c.block;
    TFSettings window(nullptr);
    EXPECT_EQ(window.windowTitle(), " Настройка на системата");
    EXPECT_EQ(window.CmbPayType->count(), 2);
    EXPECT_EQ(window.CmbPayType->currentIndex(), c.payItem);
    EXPECT_EQ(window.ChkSaveContractsFiles->isChecked(), c.saveContracts);
    EXPECT_EQ(window.EditEditorExe->text(), c.editor);
    EXPECT_EQ(window.EditExcelExe->text(), c.spreadsheet);
    EXPECT_EQ(window.ChkQuarn->isChecked(), c.linked);
    EXPECT_EQ(window.EditQuarnDir->text(), c.quarnFolder);
    // All four controls follow the link box and are hidden exactly when QuarnLink is 0.
    EXPECT_EQ(QuarnControlsShown(window), std::vector<bool>(4, c.linked));
  }
}

TEST_F(SettingsWindow, OkStoresEveryFieldTrimmedAndUnchecked) {
  // The dialog has no control for Key. Setting it to 77 checks that OK writes back only its own
  // fields.
  ContractsCfgBlock.Key = 77;
  // Fills the editor path with 'x' up to the last byte, so the test can see whether OK zeroes
  // every byte behind a shorter new path.
  std::memset(ContractsCfgBlock.HtmlEditorPath, 'x', sizeof ContractsCfgBlock.HtmlEditorPath - 1);
  TFSettings window(nullptr);
  window.CmbPayType->setCurrentIndex(1);
  window.ChkSaveContractsFiles->setChecked(false);
  window.EditEditorExe->setText("  /opt/Офис/program/soffice \t");
  // No file of this name exists, yet the test expects it stored as typed, since OK does not check
  // that programs exist.
  window.EditExcelExe->setText("localc");  // not checked
  window.EditQuarnDir->setText(" /home/u/Кварн ");
  window.BtnOkClick();

  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(ContractsCfgBlock.Key, 77);
  EXPECT_EQ(ContractsCfgBlock.PayInCash, 1);
  EXPECT_EQ(ContractsCfgBlock.SaveContractsAsHtml, 0);
  EXPECT_EQ(FieldOf(ContractsCfgBlock.HtmlEditorPath), Cp("/opt/Офис/program/soffice"));
  // The new path takes 25 bytes in the stored encoding: "/opt/" is 5, the four Cyrillic letters 4,
  // and "/program/soffice" 16. Every byte from there to the field's end must be zero.
  const std::string after(ContractsCfgBlock.HtmlEditorPath + 25, sizeof ContractsCfgBlock.HtmlEditorPath - 25);
  EXPECT_EQ(after, std::string(after.size(), '\0')) << "the old path is cleared behind the new one";
  EXPECT_EQ(FieldOf(ContractsCfgBlock.SpreadsheetPath), "localc");
  EXPECT_EQ(ContractsCfgBlock.QuarnLink, 1);
  EXPECT_EQ(FieldOf(ContractsCfgBlock.QuarnFolder), Cp("/home/u/Кварн"));

  // A path as long as the edit takes fits its field with the closing zero.
  window.EditEditorExe->setText(QString(400, QChar(u'ж')));
  // The edit caps input at 259 characters, one less than the 260-byte field, so the closing zero
  // still fits.
  EXPECT_EQ(window.EditEditorExe->text().size(), 259);
  window.BtnOkClick();
  // Each 'ж' is stored as the single byte 0xE6, so 259 characters take exactly 259 bytes.
  EXPECT_EQ(FieldOf(ContractsCfgBlock.HtmlEditorPath), std::string(259, '\xE6'));
}

TEST_F(SettingsWindow, UntickingTheLinkHidesTheFolderButKeepsIt) {
  StorePath(ContractsCfgBlock.QuarnFolder, Cp("/media/Кварн"));
  TFSettings window(nullptr);
  window.show();
  // click() toggles the box as a user would. The later setChecked(true) also shows the controls,
  // so their visibility follows the box however it changes.
  window.ChkQuarn->click();
  EXPECT_EQ(QuarnControlsShown(window), std::vector<bool>(4, false));
  EXPECT_EQ(window.EditQuarnDir->text(), "/media/Кварн");
  window.BtnOk->click();
  EXPECT_EQ(ContractsCfgBlock.QuarnLink, 0);
  // The folder stays stored while the link is off, so ticking the box again shows it as before.
  EXPECT_EQ(FieldOf(ContractsCfgBlock.QuarnFolder), Cp("/media/Кварн"));

  window.ChkQuarn->setChecked(true);
  EXPECT_EQ(QuarnControlsShown(window), std::vector<bool>(4, true));
}

TEST_F(SettingsWindow, EditSettingsChangesTheBlockOnlyOnOk) {
  const ContractsCfg before = ContractsCfgBlock;
  {
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& dialog) {
      auto& window = dynamic_cast<TFSettings&>(dialog);
      window.CmbPayType->setCurrentIndex(1);
      window.EditQuarnDir->setText("/changed");
      window.BtnCancel->click();
      return dialog.result();
    });
    // On Cancel, EditSettings returns false, and the byte compare shows that nothing typed in the
    // dialog reached the block.
    EXPECT_FALSE(EditSettings(nullptr));
  }
  EXPECT_EQ(std::memcmp(&ContractsCfgBlock, &before, sizeof before), 0);

  {
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [this](QDialog& dialog) {
      auto& window = dynamic_cast<TFSettings&>(dialog);
      window.CmbPayType->setCurrentIndex(1);
      window.EditEditorExe->setText(QString::fromStdString(folder / "Програми/lowriter"));
      window.EditQuarnDir->setText("/media/Кварн");
      window.BtnOk->click();
      return dialog.result();
    });
    EXPECT_TRUE(EditSettings(nullptr));
  }
  // What the caller then saves comes back from the file.
  ASSERT_TRUE(SaveContractsCfg());
  DefaultContractsCfg(ContractsCfgBlock);
  ASSERT_TRUE(LoadContractsCfg());
  EXPECT_EQ(ContractsCfgBlock.PayInCash, 1);
  // Stored gives the path in the settings' own form, so the edit's text was converted on its way
  // into the block.
  EXPECT_EQ(FieldOf(ContractsCfgBlock.HtmlEditorPath), Stored("Програми/lowriter"));
  EXPECT_EQ(FieldOf(ContractsCfgBlock.QuarnFolder), Cp("/media/Кварн"));
}

TEST_F(SettingsWindow, TheDotButtonsOpenAProgramFile) {
  struct Case {
    const char* name;
    // Pointers to members let one loop test both the editor and the spreadsheet button with their
    // edits.
    QPushButton* TFSettings::*button;
    QLineEdit* TFSettings::*edit;
    const char* title;
  };
  const Case cases[] = {
      {"editor", &TFSettings::BtnEditorExe, &TFSettings::EditEditorExe, " LibreOffice Writer"},
      {"spreadsheet", &TFSettings::BtnExcelExe, &TFSettings::EditExcelExe, " LibreOffice Calc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFSettings window(nullptr);
    window.show();
    QLineEdit* edit = window.*c.edit;
    edit->setText(" /usr/bin/old ");
    std::optional<QString> answer;
    std::vector<FileDialogRequest> requests;
    // Records each request and returns `answer`; an empty optional stands for a cancelled dialog.
    ScopedAnswerer<FileDialogAnswerer> dialogs(SetFileDialogAnswererForTests, [&](const FileDialogRequest& request) {
      requests.push_back(request);
      return answer;
    });
    // Focus is put elsewhere first, so the test can see that a cancelled dialog leaves the focus
    // alone while a chosen file moves it to the edit.
    window.CmbPayType->setFocus();
    (window.*c.button)->click();
    EXPECT_EQ(edit->text(), " /usr/bin/old ") << "cancelled";
    EXPECT_EQ(window.focusWidget(), window.CmbPayType);

    answer = "/opt/Офис/program/soffice";
    (window.*c.button)->click();
    EXPECT_EQ(edit->text(), *answer);
    EXPECT_EQ(window.focusWidget(), edit);

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, FileDialogKind::Open);
    EXPECT_EQ(requests[0].title, c.title);
    EXPECT_EQ(requests[0].filter, "Всички файлове (*)|*");
    // The dialog starts at the edit's text with the surrounding spaces trimmed.
    EXPECT_EQ(requests[0].fileName, "/usr/bin/old");
    EXPECT_TRUE(requests[0].fileMustExist);
  }
}

TEST_F(SettingsWindow, FindWordLooksInTheProgramFoldersOnly) {
  WriteTextFile(folder / "Volume/lowriter", "#!");
  std::filesystem::create_directories(folder / "Bin");
  // Bin is in the first list and Volume in the second. A program that exists only under Volume is
  // not found, while one under Bin is.
  ScopedSearchPlaces places({{folder / "Bin"}, {folder / "Volume"}});
  TFSettings window(nullptr);
  window.show();
  window.EditEditorExe->setText("/old/editor");
  window.BtnFindWord->click();
  EXPECT_EQ(window.EditEditorExe->text(), "/old/editor") << "nothing found, nothing changes";

  WriteTextFile(folder / "Bin/libreoffice/soffice", "#!");
  window.BtnFindWord->click();
  EXPECT_EQ(window.EditEditorExe->text(), QString::fromStdString(folder / "Bin/libreoffice/soffice"));
  EXPECT_EQ(window.focusWidget(), window.EditEditorExe);
}

TEST_F(SettingsWindow, QuarnFolderFromTheFolderBrowser) {
  StorePath(ContractsCfgBlock.QuarnFolder, Cp("/media/Кварн"));
  TFSettings window(nullptr);
  window.show();
  std::optional<QString> answer;
  QString title, start;
  // Captures the title and start folder the browser is opened with. An empty answer stands for a
  // cancelled browser, which keeps the edit.
  ScopedAnswerer<FolderDialogAnswerer> dialogs(SetFolderDialogAnswererForTests,
                                               [&](const QString& shownTitle, const QString& startFolder) {
                                                 title = shownTitle;
                                                 start = startFolder;
                                                 return answer;
                                               });
  window.BtnQuarnDir->click();
  EXPECT_EQ(title, " Моля, посочете директорията на Кварн");
  // The browser starts at the folder the edit currently holds.
  EXPECT_EQ(start, "/media/Кварн");
  EXPECT_EQ(window.EditQuarnDir->text(), "/media/Кварн");

  answer = "/home/u/Кварн 2";
  window.BtnQuarnDir->click();
  EXPECT_EQ(window.EditQuarnDir->text(), "/home/u/Кварн 2");
  EXPECT_EQ(window.focusWidget(), window.EditQuarnDir);
}

TEST_F(SettingsWindow, FindQuarnTakesTheFolderOfTheFirstProgramWithItsData) {
  // A program with no data file beside it is passed over, however early it is met.
  WriteTextFile(folder / "Volume1/Кварн/Movra.exe", "x");  // no data beside it
  WriteTextFile(folder / "Volume2/Фирма/Кварн/Movra.exe", "x");
  WriteTextFile(folder / "Volume2/Фирма/Кварн/Movra.dat", "x");
  // This link from inside Volume1 back to Volume1 makes a loop. The search must still finish, and
  // it reports nothing in the first run.
  std::filesystem::create_directory_symlink(folder / "Volume1", folder / "Volume1/Кварн/loop");
  // Only the second list is given, holding Volume1 alone, where no program has its data beside it.
  ScopedSearchPlaces places({{}, {Cp(folder / "Volume1")}});
  TFSettings window(nullptr);
  window.show();
  window.EditQuarnDir->setText("/old");
  window.BtnFindQuarn->click();
  EXPECT_EQ(window.EditQuarnDir->text(), "/old") << "nothing found, nothing changes";

  // With Volume2 added, the match is found there. The edit gets the folder that holds the program,
  // not the program file.
  SetSearchPlacesForTests(SearchPlaces{{}, {Cp(folder / "Volume1"), Cp(folder / "Volume2")}});
  window.BtnFindQuarn->click();
  EXPECT_EQ(window.EditQuarnDir->text(), QString::fromStdString(folder / "Volume2/Фирма/Кварн"));
  EXPECT_EQ(window.focusWidget(), window.EditQuarnDir);
  // No wait window may stay among the top-level widgets once the search has returned.
  for (QWidget* widget : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<TFWait*>(widget)) << "the wait window is closed afterwards";
}

// An accessibility client presses a button or toggles a box by calling it
// directly, with no input event that the wait could drop. While the sibling
// product's folder is searched, the settings dialog and the window that
// owns it are disabled: the client reads OK, the "..." buttons and the
// check boxes as disabled and is offered no action, and neither a press
// nor a toggle acts, not even once its click is due: the dialog stays open,
// no file dialog opens and the boxes keep their ticks; the list of a combo
// box, which the client opens also in a disabled window, closes at once. After the search
// every widget is enabled or disabled as before and the focus is back
// where it was.
TEST_F(SettingsWindow, NoControlActsThroughAnAccessibilityClientWhileTheFolderIsSearched) {
  using namespace accessibility_client;
  using window_system_input::PressKey;
  // Linking shows the find button, so its click starts the search.
  ContractsCfgBlock.QuarnLink = 1;
  const ScopedSearchPlaces places({{}, {Cp(folder / "Volume1")}});
  int fileDialogs = 0;
  // Counts every file dialog. One opening during the wait would mean a "..." button acted through
  // the client.
  const ScopedAnswerer<FileDialogAnswerer> dialogs(SetFileDialogAnswererForTests, [&](const FileDialogRequest&) {
    ++fileDialogs;
    return std::optional<QString>();
  });
  struct Case {
    const char* name;
    std::function<QWidget*(const TFSettings&)> focus;
  };
  // The focus is put on a check box in one case and on OK in the other. Both must have it again
  // after the search.
  const Case cases[] = {
      {"the focus on a check box", [](const TFSettings& w) { return w.ChkQuarn; }},
      {"the focus on OK", [](const TFSettings& w) { return w.BtnOk; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A real owner window is shown so the test can check that the window owning the dialog is
    // disabled and restored as well.
    QWidget owner;
    owner.show();
    TFSettings window(&owner);
    window.show();
    QApplication::setActiveWindow(&window);
    c.focus(window)->setFocus();
    // Disabled before the search, so the test can see it stays disabled afterwards rather than
    // being enabled with the rest.
    window.BtnExcelExe->setEnabled(false);
    const QList<QWidget*> controls{window.BtnOk, window.BtnEditorExe, window.ChkSaveContractsFiles, window.ChkQuarn};
    const auto ticks = [&window] {
      return std::pair(window.ChkSaveContractsFiles->isChecked(), window.ChkQuarn->isChecked());
    };
    // Lists the owner's enabled flag followed by each descendant's, in findChildren order, so one
    // compare covers every widget.
    const auto enabledStates = [&] {
      QList<bool> enabled{owner.isEnabled()};
      for (const QWidget* widget : owner.findChildren<QWidget*>()) enabled << widget->isEnabled();
      return enabled;
    };
    const int payTypeBefore = window.CmbPayType->currentIndex();
    // Made before the states are read: the box makes its list when first asked.
    const auto payTypeList = [&window] { return window.CmbPayType->view()->window(); };
    payTypeList();
    const QList<bool> enabledBefore = enabledStates();
    const auto ticksBefore = ticks();
    bool inTheWait = false;
    ClientReading reading;
    // Runs from a posted event while the search is underway. It records whether the wait window is
    // up, then reads and presses the controls as the client would.
    const OnPostedEvent press([&] {
      inTheWait = WhileTheWorkRuns::WaitWindow() != nullptr;
      reading = ReadAndAct(controls);
      // A combo box's list opens also in a disabled window; it closes at once.
      ShowList(window.CmbPayType);
      // A Down key in the open list would change the payment type if the list took input. The
      // unchanged index checked later shows it did not.
      if (payTypeList()->isVisible()) PressKey(payTypeList()->windowHandle(), Qt::Key_Down);
    });

    window.BtnFindQuarn->click();
    // Waits as long as a client's click takes to become due, so a delayed press would already have
    // acted before the checks.
    QTest::qWait(ClickDueMs);

    ASSERT_TRUE(inTheWait);
    EXPECT_TRUE(reading.allDisabled) << "a control read as enabled";
    EXPECT_FALSE(reading.anyActionOffered) << "a control offered its action";
    EXPECT_TRUE(window.isVisible());
    // The result is still 0, as before any close: neither OK nor Cancel acted.
    EXPECT_EQ(window.result(), 0);
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_EQ(ticks(), ticksBefore);
    EXPECT_EQ(enabledStates(), enabledBefore);
    EXPECT_FALSE(window.BtnExcelExe->isEnabled());
    EXPECT_EQ(window.focusWidget(), c.focus(window));
    EXPECT_FALSE(payTypeList()->isVisible()) << "the payment type's list stayed open";
    EXPECT_EQ(window.CmbPayType->currentIndex(), payTypeBefore);

    // After the search the client's toggle acts.
    Act(window.ChkSaveContractsFiles);
    EXPECT_NE(ticks(), ticksBefore);
  }
}
