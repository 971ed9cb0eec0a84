// The documents a user asks for and the program writes into its own folder
// for the HTML editor, on the registers fixture (today 10.03.2026, working
// year 2026): when one cannot be made, the command names the file that
// failed instead of doing nothing, and the editor is not started: a template
// that is missing or cannot be read as not found, a document that cannot be
// replaced as a write that failed, without the data save's "Промените не са
// записани.": no change of the data was lost.

#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MainTestSupport.h"
#include "core/FileUtils.h"
#include "support/FileModesObeyed.h"
#include "support/FolderSnapshot.h"
#include "support/TestFolder.h"
#include "support/UnreadableFile.h"
#include "ui/dialogs/EditContract.h"
#include "ui/dialogs/EditPayment.h"
#include "ui/output/Certificate.h"
#include "ui/output/NapHistory.h"
#include "ui/output/YearReport.h"
#include "ui/support/RecordedHtmlEditor.h"

namespace {

namespace fs = std::filesystem;

class DocumentCommands : public WiredMainWindowTest {
 protected:
  void SetUp() override {
    WiredMainWindowTest::SetUp();
    // After the start, which reads the settings: the editor is set.
    editor_.emplace();
    // The contract dialog offers the income kinds of the shipped list.
    fs::copy_file(std::string(RESOURCES_DIR) + "/Income.txt", GetProgramDir() + "/Income.txt");
  }
  void TearDown() override {
    editor_.reset();
    WiredMainWindowTest::TearDown();
  }

  struct DocumentCommand {
    const char* name;
    const char* document;      // in the program folder
    const char* templateFile;  // in Blanks
    std::function<void()> run;
    bool asksToReplace = false;  // before it replaces a document that is there
  };

  // Each command that fills a document, run as the user runs it: bill 2
  // (paid 02.02.2026, contractor 1 of assignor 1) for the bill's own
  // documents and the certificate, assignor 1 for the annual report and
  // the declaration protocol (official 1 carries the file), contract 1
  // (template 1, Dogovor) for the contract's.
  std::vector<DocumentCommand> Commands() {
    const auto onBill = [this](const char* command, const std::function<void(TFEditPayment&)>& click) {
      return [this, command, click] {
        Show("Сметки за изплатени суми");
        SelectRecord(2);
        Run<TFEditPayment>(command, [click](TFEditPayment& bill) {
          // The fixture's bill names no kind of insured person yet.
          bill.CmbInsureType->setCurrentIndex(2);
          bill.CmbInsureType->activated(2);
          click(bill);
        });
      };
    };
    return {
        {"bill document", "Bill.htm", "Smetka_2026.htm",
         onBill("CmEdit", [](TFEditPayment& bill) { bill.BtnPrintClick(); })},
        {"bill's income certificate", "Certificate.htm", "Sl_bel.htm",
         onBill("CmEdit", [](TFEditPayment& bill) { bill.BtnCertificateClick(); })},
        {"income certificate", "Certificate.htm", "Sl_bel.htm",
         [this] {
           Show("Сметки за изплатени суми");
           SelectRecord(2);
           Run<TFCertificate>("CmCertificate", [](TFCertificate& certificate) { certificate.BtnBlankClick(); });
         }},
        {"annual report", "Spravka_73.htm", "Spravka_73.htm",
         [this] {
           Run<TFYearReport>("CmYearReport", [](TFYearReport& report) {
             report.BtnReportClick();
             report.BtnBlankClick();
           });
         }},
        {"annual report letter", "Pismo.htm", "Pismo.htm",
         [this] {
           Run<TFYearReport>("CmYearReport", [](TFYearReport& report) {
             report.BtnReportClick();
             report.BtnLetterClick();
           });
         }},
        {"declaration protocol", "Protocol.htm", "Protocol.htm",
         [this] {
           Run<TFNapHistory>("CmNapDocNo1", [](TFNapHistory& declaration) { declaration.CmCreateProtocolClick(); });
         }},
        {"contract document", "Documents/2026_01_15_00007.htm", "Dogovor.htm",
         [this] {
           Show("Договори");
           SelectRecord(1);
           Run<TFEditContract>("CmEdit", [](TFEditContract& contract) { contract.BtnPrintClick(); });
         },
         true},
    };
  }

  // The shipped templates in the program folder, with the contract
  // template the fixture's contract names.
  static void CopyTemplates(const std::string& program) {
    fs::copy(std::string(RESOURCES_DIR) + "/Blanks", program + "/Blanks", fs::copy_options::recursive);
    fs::copy(program + "/Blanks/ContractTemplate.htm", program + "/Blanks/Dogovor.htm");
  }

  std::optional<RecordedHtmlEditor> editor_;
};

TEST_F(DocumentCommands, TheFileThatFailsIsNamedAndNothingIsOpened) {
  const std::string program = GetProgramDir();
  enum class Failed { Nothing, Template, Document };
  const struct {
    const char* name;
    bool templates;  // the shipped blanks are in the program folder
    bool folderForTemplate;
    bool folderForDocument;
    Failed failed;
  } ways[] = {
      // The road to the document, which the failures must take as well.
      {"written", true, false, false, Failed::Nothing},
      {"no template", false, false, false, Failed::Template},
      {"a folder in place of the template", true, true, false, Failed::Template},
      {"a folder in place of the document", true, false, true, Failed::Document},
  };
  for (const auto& way : ways) {
    for (const DocumentCommand& command : Commands()) {
      SCOPED_TRACE(std::string(way.name) + ", " + command.name);
      const std::string document = JoinPath(program, command.document);
      const std::string templatePath = program + "/Blanks/" + command.templateFile;
      if (way.templates) CopyTemplates(program);
      if (way.folderForTemplate) {
        fs::remove(templatePath);
        fs::create_directory(templatePath);
      }
      if (way.folderForDocument) fs::create_directory(document);
      MessageBoxRecorder boxes;
      command.run();
      if (way.failed == Failed::Nothing) {
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(editor_->Started(), (std::vector<std::vector<std::string>>{{editor_->Path(), document}}));
      } else {
        const QStringList expected =
            way.failed == Failed::Template
                ? QStringList{"Файлът", QString::fromStdString(templatePath), "не е открит."}
                : QStringList{"Грешка при запис на файла", QString::fromStdString(document)};
        // Asked, the user lets the document be replaced.
        const bool asked = command.asksToReplace && way.folderForDocument;
        EXPECT_EQ(boxes.Boxes().size(), asked ? 2u : 1u);
        if (!boxes.Boxes().empty()) ExpectErrorBox(boxes.Boxes().back(), expected);
        EXPECT_TRUE(editor_->Started().empty());
        EXPECT_FALSE(fs::is_regular_file(document));
      }
      editor_.emplace();
      fs::remove_all(document);
      fs::remove_all(program + "/Blanks");
    }
  }
}

// The bill's pictures go beside it first: the picture that cannot be
// copied is named, the template's one that cannot be read as not found, the
// copy (or the folder of copies) that cannot be written as a write that
// failed; neither the bill nor the editor follows.
TEST_F(DocumentCommands, ABillWhosePictureCannotBeCopiedNamesThatPicture) {
  const std::string program = GetProgramDir();
  fs::copy(std::string(RESOURCES_DIR) + "/Blanks", program + "/Blanks", fs::copy_options::recursive);
  const struct {
    const char* name;
    std::string failed;
    std::function<void()> arrange;
  } unwritable[] = {
      {"a folder in place of a copy", program + "/Bill_files/Checked.jpg",
       [&] { fs::create_directories(program + "/Bill_files/Checked.jpg"); }},
      {"a plain file in place of the folder of copies", program + "/Bill_files",
       [&] { WriteTextFile(program + "/Bill_files", "not a folder"); }},
  };
  for (const auto& way : unwritable) {
    SCOPED_TRACE(way.name);
    way.arrange();
    MessageBoxRecorder boxes;
    Commands().front().run();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], {"Грешка при запис на файла", QString::fromStdString(way.failed)});
    fs::remove_all(program + "/Bill_files");
  }
  {
    SCOPED_TRACE("the template's picture cannot be read");
    const std::string picture = program + "/Blanks/Smetka_2026_files/Checked.jpg";
    const UnreadableFile unreadable(picture);
    ASSERT_TRUE(unreadable.Holds());
    MessageBoxRecorder boxes;
    Commands().front().run();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], {"Файлът", QString::fromStdString(picture), "не е открит."});
  }
  EXPECT_FALSE(fs::exists(program + "/Bill.htm"));
  EXPECT_TRUE(editor_->Started().empty());
}

// Every picture the bill shows must be in its template's picture folder:
// one that is missing there is named as a missing template is, even when a
// copy of it that an earlier bill left beside the bill (the same picture, or
// one of another year's template) would stand in for it; neither the bill
// nor the editor follows.
TEST_F(DocumentCommands, ABillWhosePictureIsMissingNamesThatPicture) {
  const std::string program = GetProgramDir();
  const std::string pictures = program + "/Blanks/Smetka_2026_files/";
  const std::string billTemplate = program + "/Blanks/Smetka_2026.htm";
  const std::string oldCopies = program + "/Bill_files/";
  const auto oldCopy = [&](const std::string& name) { WriteTextFile(oldCopies + name, "an earlier bill's picture"); };
  // Pictures the user added to the template, before its end.
  const auto addToTemplate = [&](const std::string& html) {
    std::string text = ReadTextFile(billTemplate);
    text.insert(text.rfind("</body>"), html);
    WriteTextFile(billTemplate, text);
  };
  const struct {
    const char* name;
    std::function<void()> arrange;
    std::string missing;  // in the template's picture folder, as the message shows it
  } cases[] = {
      {"the unchecked box's picture", [&] { fs::remove(pictures + "Unchecked.jpg"); }, "Unchecked.jpg"},
      {"the checked box's picture, with an old copy beside the bill",
       [&] {
         fs::remove(pictures + "Checked.jpg");
         oldCopy("Checked.jpg");
       },
       "Checked.jpg"},
      {"the whole picture folder, with old copies beside the bill (the first box is checked)",
       [&] {
         fs::remove_all(pictures);
         oldCopy("Checked.jpg");
         oldCopy("Unchecked.jpg");
       },
       "Checked.jpg"},
      {"a link in place of the picture, which is not copied, with an old copy beside the bill",
       [&] {
         fs::remove(pictures + "Checked.jpg");
         fs::create_symlink("Unchecked.jpg", pictures + "Checked.jpg");
         oldCopy("Checked.jpg");
       },
       "Checked.jpg"},
      {"a logo the template shows, with another year's beside the bill",
       [&] {
         addToTemplate("<p><img src=\"Smetka_2026_files/Logo.jpg\" alt=\"\"></p>");
         oldCopy("Logo.jpg");
       },
       "Logo.jpg"},
      {"Word's picture of a logo, whose other reader's picture is there",
       [&] {
         addToTemplate("<p><v:imagedata src=\"Smetka_2026_files/image001.png\" o:title=\"\"/>"
                       "<img src=\"Smetka_2026_files/image002.png\"></p>");
         WriteTextFile(pictures + "image002.png", "logo");
         oldCopy("image001.png");
       },
       "image001.png"},
      {"a template saved again in UTF-8, with a picture of a Cyrillic name",
       [&] {
         std::string text = ReadTextFile(billTemplate);
         const std::string charset = "charset=windows-1251";
         text.replace(text.find(charset), charset.size(), "charset=utf-8");
         WriteTextFile(billTemplate, text);
         addToTemplate("<p><img src=\"Smetka_2026_files/Лого.jpg\"></p>");
         oldCopy("Лого.jpg");
       },
       "Лого.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::copy(std::string(RESOURCES_DIR) + "/Blanks", program + "/Blanks", fs::copy_options::recursive);
    c.arrange();
    MessageBoxRecorder boxes;
    Commands().front().run();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    if (!boxes.Boxes().empty())
      ExpectErrorBox(boxes.Boxes()[0], {"Файлът", QString::fromStdString(pictures + c.missing), "не е открит."});
    EXPECT_TRUE(editor_->Started().empty());
    EXPECT_FALSE(fs::exists(program + "/Bill.htm"));
    editor_.emplace();
    fs::remove_all(program + "/Bill.htm");
    fs::remove_all(oldCopies);
    fs::remove_all(program + "/Blanks");
  }
}

// A bill that cannot be written is named as a write that failed, and the
// earlier bill's pictures in Bill_files stay as they were: the new ones
// take their places only with the bill.
TEST_F(DocumentCommands, ABillThatCannotBeWrittenKeepsTheEarlierBillsPictures) {
  const std::string program = GetProgramDir();
  const std::string bill = program + "/Bill.htm";
  fs::copy(std::string(RESOURCES_DIR) + "/Blanks", program + "/Blanks", fs::copy_options::recursive);
  const struct {
    const char* name;
    std::function<void()> arrange;
  } ways[] = {
      {"a read-only older bill",
       [&] {
         WriteTextFile(bill, "an older bill");
         fs::permissions(bill, fs::perms(0444));
       }},
      {"a folder at the bill's name", [&] { WriteTextFile(bill + "/inside", "kept"); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    for (const char* picture : {"Checked.jpg", "Unchecked.jpg"})
      WriteTextFile(program + "/Bill_files/" + picture, "an earlier bill's picture");
    way.arrange();
    const std::map<std::string, std::string> before = Snapshot(program + "/Bill_files");
    MessageBoxRecorder boxes;
    {
      const FileModesObeyed obeyed;
      Commands().front().run();
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], {"Грешка при запис на файла", QString::fromStdString(bill)});
    EXPECT_EQ(Snapshot(program + "/Bill_files"), before);
    EXPECT_TRUE(editor_->Started().empty());
    editor_.emplace();
    fs::permissions(bill, fs::perms(0755));
    fs::remove_all(bill);
    fs::remove_all(program + "/Bill_files");
  }
}

}  // namespace
