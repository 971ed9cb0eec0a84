// The template dialog on the registers fixture: templates 1 "Граждански
// договор" (file Dogovor), 2 "Авторски договор" (Avtorski), the deleted 3
// "Стар договор" (Dogovor_old) and 4 "Рамков договор" (Ramkov). Blanks
// holds the base template and the files of templates 1 and 2.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "RecordDialogCases.h"
#include "core/Settings.h"
#include "core/platform/Process.h"
#include "support/Cp1251.h"
#include "support/FailingWrites.h"
#include "ui/dialogs/EditContractTemplate.h"
#include "ui/widgets/PathFields.h"

namespace {

namespace fs = std::filesystem;

std::string Text(std::string_view cp1251) { return platform::Cp1251ToUtf8(cp1251); }

class EditContractTemplateTest : public DialogDataTest {
 protected:
  // Blanks gets the base template and the files of templates 1 and 2; template 4's Ramkov.htm is
  // never written, for the tests of a missing sample or file. The record starts with no id, as a
  // new template.
  void SetUp() override {
    DialogDataTest::SetUp();
    fs::create_directories(Blanks());
    WriteTextFile(Blank("ContractTemplate"), "base");
    WriteTextFile(Blank("Dogovor"), "civil");
    WriteTextFile(Blank("Avtorski"), "author");
    StoreFieldText(record.Name, platform::Utf8ToCp1251("Договор за . . ."));
    StoreFieldText(record.FileName, "Contract_005");
  }

  static std::string Blanks() { return GetProgramDir() + "/Blanks"; }
  // The name is used without any check, so a stored "../Secret" gives Blanks/../Secret.htm.
  static std::string Blank(const char* fileName) { return Blanks() + "/" + fileName + ".htm"; }
  static QString BlankText(const char* fileName) { return QString::fromStdString(Blank(fileName)); }

  static void FillGood(TFEditContractTemplate& dialog) {
    Type(dialog, "EditName", "Договор за услуга");
    Type(dialog, "EditFileName", "Usluga");
  }
  // A stored template as the register's Edit gives it.
  void UseStored(uint32_t id, const char* name, const char* fileName) {
    record.Id = id;
    StoreFieldText(record.Name, platform::Utf8ToCp1251(name));
    StoreFieldText(record.FileName, fileName);
  }
  // Saves and expects one error box with the lines, the record unchanged.
  void ExpectFileRefusal(TFEditContractTemplate& dialog, const QStringList& lines) {
    // Copied before the click so that the record can be compared byte for byte afterwards.
    const ContractTemplate before = record;
    MessageBoxRecorder boxes;
    dialog.BtnOkClick();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], lines);
    // Not Accepted: the dialog stays open for the user to correct the entry.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
  }

  ContractTemplate record{};
};

TEST_F(EditContractTemplateTest, BadEntriesAreRefusedInTheCheckOrder) {
  const QStringList sameName{QStringLiteral("Вече има шаблон с такова име."),
                             QStringLiteral("Името на шаблона трябва да е уникално.")};
  const QStringList sameFile{QStringLiteral("Вече има файл с такова име."),
                             QStringLiteral("Името на файла трябва да е уникално.")};
  const std::vector<BadInput<TFEditContractTemplate>> cases = {
      {"no name", [](auto& d) { Type(d, "EditName", ""); }, Required("Име"), "EditName"},
      {"no file name", [](auto& d) { Type(d, "EditFileName", " "); }, Required("Файл"), "EditFileName"},
      {"a file name into another folder", [](auto& d) { Type(d, "EditFileName", "../Usluga"); }, Invalid("Файл"),
       "EditFileName"},
      {"a hidden file name", [](auto& d) { Type(d, "EditFileName", ".Usluga"); }, Invalid("Файл"), "EditFileName"},
      {"the name of another template", [](auto& d) { Type(d, "EditName", "Граждански договор"); }, sameName,
       "EditName"},
      {"another template's file in other Latin case", [](auto& d) { Type(d, "EditFileName", "DOGOVOR"); }, sameFile,
       "EditFileName"},
      {"a deleted template's file name", [](auto& d) { Type(d, "EditFileName", "Dogovor_old"); }, sameFile,
       "EditFileName"},
  };
  // "DOGOVOR" clashes with "Dogovor", so file names are compared regardless of Latin case; a
  // deleted template's file name stays taken.
  ExpectRefusals<TFEditContractTemplate>(record, cases, FillGood, &TFEditContractTemplate::BtnOkClick);
}

TEST_F(EditContractTemplateTest, ANewTemplateCopiesTheBaseTemplateUnderItsStoredNames) {
  TFEditContractTemplate dialog(nullptr, record);
  EXPECT_TRUE(dialog.BtnOpen->isHidden());
  // Template 3 is deleted, so the list holds the base template and templates 1, 2 and 4.
  ASSERT_EQ(dialog.ListBoxTemplate->count(), 4) << "the base and the three templates in use";
  EXPECT_EQ(dialog.ListBoxTemplate->currentItem()->text(), "Базов шаблон");
  // Another case is another name; a deleted template's name is free.
  Type(dialog, "EditName", "граждански  договор; нов");
  Type(dialog, "EditFileName", "Dogovor  nov");
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditContractTemplate::BtnOkClick));
  EXPECT_EQ(Text(record.Name), "граждански договор, нов");
  EXPECT_EQ(dialog.EditName->text(), "граждански договор, нов");
  EXPECT_EQ(Text(record.FileName), "Dogovor nov");
  // The base template, chosen by default, is copied under the new file name.
  EXPECT_EQ(ReadTextFile(Blank("Dogovor nov")), "base");

  ContractTemplate again{};
  TFEditContractTemplate second(nullptr, again);
  Type(second, "EditName", "Стар договор");
  Type(second, "EditFileName", "Avtorski_2");
  // Row 0 is the base template and row 1 template 1, so row 2 is template 2 and its Avtorski.htm
  // is copied.
  second.ListBoxTemplate->setCurrentRow(2);
  ASSERT_EQ(second.ListBoxTemplate->currentItem()->text(), "Авторски договор");
  ASSERT_TRUE(SavesWithoutMessage(second, &TFEditContractTemplate::BtnOkClick));
  EXPECT_EQ(ReadTextFile(Blank("Avtorski_2")), "author");
}

TEST_F(EditContractTemplateTest, ANewTemplateNeverReplacesAFileAndReportsAFailedCopy) {
  {
    TFEditContractTemplate dialog(nullptr, record);
    FillGood(dialog);
    // The file appears after the dialog is filled, so its existence is checked when OK is pressed.
    WriteTextFile(Blank("Usluga"), "someone's");
    ExpectFileRefusal(dialog, {"Файлът", BlankText("Usluga"), "вече съществува."});
    EXPECT_EQ(ReadTextFile(Blank("Usluga")), "someone's");
    fs::remove(Blank("Usluga"));
  }
  {
    TFEditContractTemplate dialog(nullptr, record);
    FillGood(dialog);
    // Row 3 is template 4, whose Ramkov.htm was never written.
    dialog.ListBoxTemplate->setCurrentRow(3);
    ExpectFileRefusal(dialog, {"Образецът", BlankText("Ramkov"), "не е открит."});
  }
  {
    TFEditContractTemplate dialog(nullptr, record);
    FillGood(dialog);
    // With the write of Usluga.htm made to fail, the message names the file to be created and no
    // part of it is left behind.
    WithFailingWrite(FailingWrite::FolderForTemporaryFile, Blank("Usluga"),
                     [&] { ExpectFileRefusal(dialog, {"Грешка при създаване на файл", BlankText("Usluga")}); });
    EXPECT_FALSE(fs::exists(Blank("Usluga")));
  }
  {
    // A sample that is there but cannot be read is named, not the new file.
    fs::create_directories(Blank("Ramkov"));
    TFEditContractTemplate dialog(nullptr, record);
    FillGood(dialog);
    dialog.ListBoxTemplate->setCurrentRow(3);
    ExpectFileRefusal(dialog, {"Образецът", BlankText("Ramkov"), "не е открит."});
    EXPECT_FALSE(fs::exists(Blank("Usluga")));
    fs::remove(Blank("Ramkov"));
  }
  // Without the base template, the sample chosen by default is missing.
  fs::remove(Blank("ContractTemplate"));
  TFEditContractTemplate dialog(nullptr, record);
  FillGood(dialog);
  ExpectFileRefusal(dialog, {"Образецът", BlankText("ContractTemplate"), "не е открит."});
}

TEST_F(EditContractTemplateTest, AChangedFileNameMovesTheFile) {
  UseStored(2, "Авторски договор", "Avtorski");
  TFEditContractTemplate dialog(nullptr, record);
  // For a stored template the sample list and its label are disabled.
  EXPECT_FALSE(dialog.ListBoxTemplate->isEnabled());
  EXPECT_FALSE(dialog.LblTemplate->isEnabled());
  Type(dialog, "EditFileName", "Dogovor");
  {
    MessageBoxRecorder boxes;
    dialog.BtnOkClick();
    // Template 1 already uses this file name, so the move is refused with one box.
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "template 1's file name";
  }
  Type(dialog, "EditFileName", "Avtorski_2026");
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditContractTemplate::BtnOkClick));
  // The file is moved, not copied: the old name is gone and the content stays.
  EXPECT_FALSE(fs::exists(Blank("Avtorski")));
  EXPECT_EQ(ReadTextFile(Blank("Avtorski_2026")), "author");
  EXPECT_EQ(Text(record.FileName), "Avtorski_2026");
}

TEST_F(EditContractTemplateTest, AMoveIsRefusedOntoAFileOrFromAMissingOne) {
  UseStored(2, "Авторски договор", "Avtorski");
  {
    TFEditContractTemplate dialog(nullptr, record);
    Type(dialog, "EditFileName", "Other");
    // The target appears after the dialog is built, so the check happens on OK.
    WriteTextFile(Blank("Other"), "other");
    ExpectFileRefusal(dialog, {"Файлът", BlankText("Other"), "вече съществува."});
    // After the refusal the source file is still in place.
    EXPECT_EQ(ReadTextFile(Blank("Avtorski")), "author");
  }
  UseStored(4, "Рамков договор", "Ramkov");
  TFEditContractTemplate dialog(nullptr, record);
  Type(dialog, "EditFileName", "Ramkov_2");
  // Ramkov.htm does not exist, so there is nothing to move; the message names the old file, not
  // the new one.
  ExpectFileRefusal(dialog, {"Файлът", BlankText("Ramkov"), "не е открит."});
}

// A file name from an old table that leads out of Blanks is a missing file:
// nothing there is moved or opened.
TEST_F(EditContractTemplateTest, AStoredNameOutsideBlanksIsNeverTouched) {
  const std::string outside = GetProgramDir() + "/Secret.htm";
  WriteTextFile(outside, "secret");
  // This stored name leads to the program folder's Secret.htm, outside Blanks.
  UseStored(4, "Рамков договор", "../Secret");
  // The message quotes the stored name as it stands, inside the Blanks path.
  const QStringList missing{"Файлът", BlankText("../Secret"), "не е открит."};
  TFEditContractTemplate dialog(nullptr, record);
  Type(dialog, "EditFileName", "Secret");
  ExpectFileRefusal(dialog, missing);
  EXPECT_EQ(ReadTextFile(outside), "secret");
  EXPECT_FALSE(fs::exists(Blank("Secret")));

  std::vector<std::vector<std::string>> started;
  // Program starts are recorded instead of made, each reported as a success.
  platform::SetProgramStartRecorder([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  MessageBoxRecorder boxes;
  dialog.BtnOpenClick();
  // Reset before the assertions, which could return early and leave the recorder set.
  platform::SetProgramStartRecorder(nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], missing);
  // No program was started for the file outside Blanks.
  EXPECT_TRUE(started.empty());
}

}  // namespace
