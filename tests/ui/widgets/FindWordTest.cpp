/*
 * Checks how the HTML editor path in the shared ContractsCfgBlock is kept or replaced. If the
 * stored file exists, it is taken as it is. If not, it is looked up through the TFFindWord window
 * and written to Contracts.cfg only when OK accepts an existing file. The fixture resets the block
 * to defaults and creates Bin and Volume folders in a test folder, which it registers as the
 * search places. Modal windows are answered by a scripted lambda installed through ScopedAnswerer.
 * SavedEditor reloads the file to show what was actually written.
 */
#include "ui/widgets/FindWord.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <filesystem>

#include "core/FileUtils.h"
#include "support/Cp1251.h"
#include "support/TestFolder.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/SettingsWindowsSupport.h"
#include "ui/support/UiSeams.h"

namespace {

class EditorLocator : public testing::Test {
 protected:
  void SetUp() override {
    // The block is global and outlives each test, so it is reset first and no editor path carries
    // over from an earlier test.
    DefaultContractsCfg(ContractsCfgBlock);
    std::filesystem::create_directories(folder / "Bin");
    std::filesystem::create_directories(folder / "Volume");
  }

  static void SetEditor(const std::string& path) {
    // Zeroing the whole field and copying at most its size minus one keeps it NUL-terminated even
    // when the path is too long for it.
    std::memset(ContractsCfgBlock.HtmlEditorPath, 0, sizeof ContractsCfgBlock.HtmlEditorPath);
    std::strncpy(ContractsCfgBlock.HtmlEditorPath, path.c_str(), sizeof ContractsCfgBlock.HtmlEditorPath - 1);
  }
  static std::string Editor() { return FixedFieldText(ContractsCfgBlock.HtmlEditorPath); }
  // The editor as Contracts.cfg holds it.
  static std::string SavedEditor() {
    // The in-memory block is copied, reset to defaults and then loaded. This way a field the file
    // leaves untouched cannot show the test's own value. The copy is put back afterwards, so the
    // check does not disturb the test's state; a failed load reads as "(no file)".
    const ContractsCfg inMemory = ContractsCfgBlock;
    DefaultContractsCfg(ContractsCfgBlock);
    const std::string saved = LoadContractsCfg() ? Editor() : "(no file)";
    ContractsCfgBlock = inMemory;
    return saved;
  }

  SavedSettingsBlocks savedBlocks;
  TestFolder folder;
  // Bin is given first and Volume second. SearchesTheProgramFoldersBeforeTheVolumes relies on that
  // split.
  ScopedSearchPlaces places{{{folder / "Bin"}, {folder / "Volume"}}};
};

}  // namespace

TEST_F(EditorLocator, AnEditorThatExistsIsTakenAtOnce) {
  WriteTextFile(folder / "Bin/lowriter", "#!");
  SetEditor(folder / "Bin/lowriter");
  // The stored editor exists, so EnsureHtmlEditor succeeds without opening a window. Because
  // nothing is written, SavedEditor then finds no Contracts.cfg.
  EXPECT_TRUE(EnsureHtmlEditor(nullptr));  // the test main fails on any window
  EXPECT_EQ(SavedEditor(), "(no file)");
}

TEST_F(EditorLocator, AMissingEditorIsFoundAndSaved) {
  // Only the volume holds an editor, under a Cyrillic folder, so the search has to reach Volume
  // and the saved path must survive the conversion to the config field.
  WriteTextFile(folder / "Volume/Програми/LibreOffice/program/soffice", "#!");
  SetEditor("/opt/removed/winword");
  QString shownFirst;
  // The lambda runs in place of the modal loop. It records the text the window opened with,
  // presses search and then OK, and returns the dialog's result as EnsureHtmlEditor will see it.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto& window = dynamic_cast<TFFindWord&>(dialog);
    shownFirst = window.EditEditorExe->text();
    window.BtnFindWord->click();
    window.BtnOk->click();
    return dialog.result();
  });
  EXPECT_TRUE(EnsureHtmlEditor(nullptr));
  EXPECT_EQ(shownFirst, "/opt/removed/winword") << "the stored path, though it is missing";
  // Cp gives the path in the form the fixed config field holds, so the comparison is made on
  // stored bytes rather than on the UTF-8 path.
  EXPECT_EQ(Editor(), Cp(folder / "Volume/Програми/LibreOffice/program/soffice"));
  EXPECT_EQ(SavedEditor(), Editor());
}

TEST_F(EditorLocator, NoEditorFoundLeavesTheDocumentCommandUndone) {
  SetEditor("");
  std::vector<QString> textsAfterSearch;
  bool openAfterOk = false;
  // The script presses OK on a path that does not exist and reads isVisible to see whether the
  // window stayed open. Cancel then closes it, and the rejected result makes EnsureHtmlEditor
  // return false.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto& window = dynamic_cast<TFFindWord&>(dialog);
    window.EditEditorExe->setText("/typed/by/hand");
    window.BtnFindWord->click();
    textsAfterSearch.push_back(window.EditEditorExe->text());
    window.BtnOk->click();
    openAfterOk = window.isVisible();
    window.BtnCancel->click();
    return dialog.result();
  });
  EXPECT_FALSE(EnsureHtmlEditor(nullptr));
  EXPECT_EQ(textsAfterSearch, std::vector<QString>{"/typed/by/hand"}) << "nothing found, nothing changes";
  EXPECT_TRUE(openAfterOk) << "OK on a missing file keeps the window open";
  EXPECT_EQ(Editor(), "");
  EXPECT_EQ(SavedEditor(), "(no file)");
}

TEST_F(EditorLocator, OkTakesOnlyAnExistingFile) {
  WriteTextFile(folder / "Bin/Офис/lowriter", "#!");
  const QString editor = QString::fromStdString(folder / "Bin/Офис/lowriter");
  struct Case {
    const char* name;
    QString typed;
    bool taken;
  };
  // The last case shows that blanks and tabs around a path are trimmed before its existence is
  // checked. Blank-only text is treated like an empty field.
  const Case cases[] = {
      {"empty", "", false},
      {"blanks", "   ", false},
      {"a missing file", editor + "2", false},
      {"an existing file", editor, true},
      {"with blanks around it", "  " + editor + "\t", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetEditor("/old");
    // A fresh, unshown window with no parent is built for each case, and BtnOkClick is called
    // directly instead of through a click.
    TFFindWord window(nullptr);
    EXPECT_EQ(window.windowTitle(), " Търсене на HTML редактор");
    EXPECT_EQ(window.LblEditorExe->text(), "Точен път до HTML редактор (LibreOffice Writer, Calc и пр.)");
    window.EditEditorExe->setText(c.typed);
    window.BtnOkClick();
    EXPECT_EQ(window.result() == QDialog::Accepted, c.taken);
    EXPECT_EQ(Editor(), c.taken ? Cp(folder / "Bin/Офис/lowriter") : "/old");
    EXPECT_EQ(SavedEditor(), c.taken ? Editor() : "(no file)");
    // Removing Contracts.cfg lets the next case again expect "(no file)" when it is not accepted.
    DeleteFileRetry(BuildContractsCfgPath());
  }
}

TEST_F(EditorLocator, SearchesTheProgramFoldersBeforeTheVolumes) {
  // Both places hold an editor. The one in Bin must win, and after the search focus moves to the
  // edit.
  WriteTextFile(folder / "Volume/Apps/lowriter", "#!");
  WriteTextFile(folder / "Bin/soffice", "#!");
  TFFindWord window(nullptr);
  // The window is shown so that focusWidget reports real keyboard focus.
  window.show();
  window.BtnFindWord->click();
  EXPECT_EQ(window.EditEditorExe->text(), QString::fromStdString(folder / "Bin/soffice"));
  EXPECT_EQ(window.focusWidget(), window.EditEditorExe);
}

TEST_F(EditorLocator, TheDotButtonOpensAProgramFile) {
  TFFindWord window(nullptr);
  window.EditEditorExe->setText(" /usr/bin/lowriter ");
  FileDialogRequest asked;
  // The file-dialog answerer records the request and returns a chosen file. The request must start
  // from the trimmed edit text and require the file to exist.
  ScopedAnswerer<FileDialogAnswerer> dialogs(SetFileDialogAnswererForTests, [&](const FileDialogRequest& request) {
    asked = request;
    return std::optional<QString>("/opt/libreoffice/program/soffice");
  });
  window.BtnEditorExe->click();
  EXPECT_EQ(asked.title, " LibreOffice Writer");
  EXPECT_EQ(asked.fileName, "/usr/bin/lowriter");
  EXPECT_TRUE(asked.fileMustExist);
  EXPECT_EQ(window.EditEditorExe->text(), "/opt/libreoffice/program/soffice");
}
