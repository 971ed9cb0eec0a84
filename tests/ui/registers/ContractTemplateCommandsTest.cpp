// New, Edit and Delete in the contract templates register and the template
// files in Blanks, on the registers fixture: templates 1 to 4, template 4
// ("Ramkov") used by no contract.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/FileUtils.h"
#include "core/Settings.h"
#include "core/platform/Process.h"
#include "support/FailingWrites.h"
#include "support/FileModesObeyed.h"
#include "tests/ui/registers/RegisterDataSupport.h"
#include "ui/registers/ContractTemplateCommands.h"

namespace {

class ContractTemplateCommands : public RegisterDataTest {
 protected:
  void SetUp() override {
    RegisterDataTest::SetUp();
    // Keeps a copy of the settings block, which TearDown puts back.
    settings_ = ContractsCfgBlock;
    // An editor that exists, so that no locator window opens.
    const std::string editor = folder / "editor";
    WriteTextFile(editor, "");
    // Copies at most one byte less than the field holds into the editor path setting.
    editor.copy(ContractsCfgBlock.HtmlEditorPath, sizeof ContractsCfgBlock.HtmlEditorPath - 1);
    // Records the argument list of each program the commands start and reports success, so no real
    // editor runs.
    platform::SetProgramStartRecorder([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
    // Template files for templates 1 and 4 in Blanks.
    WriteTextFile(BuildTemplatePath("Dogovor"), "<html>Dogovor</html>");
    WriteTextFile(BuildTemplatePath("Ramkov"), "<html>Ramkov</html>");
    Show(TableTemplates);
  }
  void TearDown() override {
    platform::SetProgramStartRecorder(nullptr);
    ContractsCfgBlock = settings_;
    RegisterDataTest::TearDown();
  }

  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  std::vector<std::vector<std::string>> started;

 private:
  ContractsCfg settings_{};
};

TEST_F(ContractTemplateCommands, ANewTemplateGetsAFreeFileNameAndOpensInTheEditor) {
  // A file named Contract_005 already exists, so the proposed file name moves on to Contract_006.
  WriteTextFile(BuildTemplatePath("Contract_005"), "");
  TestDialog<ContractTemplate> dialog([](ContractTemplate& contractTemplate) {
    std::strcpy(contractTemplate.Name, Cp("Договор за услуги").c_str());
    // The dialog creates the template file itself, as the user would by editing it.
    WriteTextFile(BuildTemplatePath(FieldText(contractTemplate.FileName)), "<html></html>");
  });
  RegisterDialogOpeners.editContractTemplate = dialog.Opener();
  NewContractTemplate(nullptr, grid);
  ASSERT_EQ(dialog.given.size(), 1u);
  EXPECT_EQ(FieldText(dialog.given[0].Name), Cp("Договор за . . ."));
  EXPECT_EQ(FieldText(dialog.given[0].FileName), "Contract_006") << "Contract_005 is taken by a file";
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2, 4, 5}));
  EXPECT_EQ(Cell(5, 2), "Contract_006");
  EXPECT_EQ(DataFile("Templates.ccf"), FixtureFile("Templates.ccf") + Cp("5;;Договор за услуги;Contract_006\r\n"));
  ASSERT_EQ(started.size(), 1u);
  // The editor is started with the new template's file path as its last argument.
  EXPECT_EQ(started[0].back(), BuildTemplatePath("Contract_006"));
}

TEST_F(ContractTemplateCommands, ARefusedTemplateLeavesTheOtherTemplatesFileAlone) {
  TestDialog<ContractTemplate> dialog(
      [](ContractTemplate& contractTemplate) { std::strcpy(contractTemplate.FileName, "Dogovor"); });
  RegisterDialogOpeners.editContractTemplate = dialog.Opener();
  NewContractTemplate(nullptr, grid);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2, 4})) << "template 1 has that file name";
  EXPECT_TRUE(Exists(BuildTemplatePath("Dogovor")));
  EXPECT_TRUE(started.empty());
  ExpectFixtureFiles({"Templates.ccf"});
}

// A new template that cannot be stored, its file made by the dialog and
// then not removable (the Blanks folder turned read-only): the box names the
// file and says how to take it back; nothing opens in the editor.
TEST_F(ContractTemplateCommands, ANewTemplatesFileThatCannotGoIsNamedWithHowToRemoveIt) {
  const std::string blanks = std::filesystem::path(BuildTemplatePath("Dogovor")).parent_path();
  const std::string file = BuildTemplatePath("Contract_005");
  TestDialog<ContractTemplate> dialog([&](ContractTemplate& contractTemplate) {
    WriteTextFile(BuildTemplatePath(FieldText(contractTemplate.FileName)), "<html></html>");
    // After making the file, the dialog makes Blanks read-only, so the command cannot remove that
    // file again.
    std::filesystem::permissions(blanks, std::filesystem::perms(0555));
  });
  RegisterDialogOpeners.editContractTemplate = dialog.Opener();
  const std::string table = DataTablePath(TableTemplates);
  MessageBoxRecorder boxes;
  {
    // The two guards last only for the command's run, and the failed write of Templates.ccf
    // happens under them.
    const FileModesObeyed obeyed;
    const ReplaceRefused refused(table, false);
    NewContractTemplate(nullptr, grid);
  }
  std::filesystem::permissions(blanks, std::filesystem::perms(0755));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectRefusal(boxes.Boxes()[0], {"Грешка при запис на файла", ToQString(table), "Промените са записани само в",
                                   ToQString(file), "Шаблонът не е записан.", "Изтрийте файла", ToQString(file)});
  // The orphaned file is still in Blanks, and the template is neither stored nor shown.
  EXPECT_TRUE(Exists(file));
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2, 4}));
  EXPECT_TRUE(started.empty());
  ExpectFixtureFiles({"Templates.ccf"});
}

TEST_F(ContractTemplateCommands, ATemplateOfALiveContractCannotBeDeleted) {
  // Template 1 is used by a live contract.
  Select(1);
  MessageBoxRecorder boxes;
  DeleteSelectedContractTemplate(nullptr, grid);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectRefusal(boxes.Boxes()[0],
                {"Има договори, в които се използва избраният шаблон.", "Шаблонът не може да бъде изтрит."});
  EXPECT_TRUE(Exists(BuildTemplatePath("Dogovor")));
  ExpectFixtureFiles({"Templates.ccf"});
}

TEST_F(ContractTemplateCommands, DeletingATemplateDeletesItsFile) {
  Select(4);
  DeleteCancelledThenConfirmed([this] { DeleteSelectedContractTemplate(nullptr, grid); }, {"Templates.ccf"},
                               {"Данните за избрания шаблон ще бъдат изтрити.", "Искате ли да продължите?"},
                               [] { EXPECT_TRUE(Exists(BuildTemplatePath("Ramkov"))); });
  // Confirming removes template 4's file Ramkov and its "4;" line.
  EXPECT_FALSE(Exists(BuildTemplatePath("Ramkov")));
  EXPECT_EQ(DataFile("Templates.ccf"), FixtureWithout("Templates.ccf", {"4;"}));
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2}));
}

TEST_F(ContractTemplateCommands, AStoredNameReachingOutsideBlanksDeletesNoFile) {
  const std::string outside = folder / "Outside.htm";
  WriteTextFile(outside, "not a template");
  // The record at index 3 now names a file one level above Blanks.
  std::strcpy(TemplatesData[3].FileName, "../Outside");
  Select(4);
  MessageBoxRecorder boxes;
  // Answers the delete question with Ok.
  boxes.AnswerNext(MbResult::Ok);
  DeleteSelectedContractTemplate(nullptr, grid);
  // The file outside Blanks survives, while the template record is still removed.
  EXPECT_TRUE(Exists(outside));
  EXPECT_EQ(DataFile("Templates.ccf"), FixtureWithout("Templates.ccf", {"4;"})) << "the record goes";
}

}  // namespace
