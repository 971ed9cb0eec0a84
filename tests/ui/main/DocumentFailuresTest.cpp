// The documents a user asks for and the program writes into its own folder
// for the HTML editor, on the registers fixture (today 10.03.2026, working
// year 2026): when one cannot be written, whether its template is missing
// or its file cannot be replaced, the command names the file instead of
// doing nothing, and the editor is not started.

#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MainTestSupport.h"
#include "core/FileUtils.h"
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
  }
  void TearDown() override {
    editor_.reset();
    WiredMainWindowTest::TearDown();
  }

  struct DocumentCommand {
    const char* name;
    const char* document;  // in the program folder
    std::function<void()> run;
  };

  // Each command that fills a document, run as the user runs it: bill 2
  // (paid 02.02.2026, contractor 1 of assignor 1) for the bill's own
  // documents and the certificate, assignor 1 for the annual report and
  // the declaration protocol (official 1 carries the file).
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
        {"bill document", "Bill.htm", onBill("CmEdit", [](TFEditPayment& bill) { bill.BtnPrintClick(); })},
        {"bill's income certificate", "Certificate.htm",
         onBill("CmEdit", [](TFEditPayment& bill) { bill.BtnCertificateClick(); })},
        {"income certificate", "Certificate.htm",
         [this] {
           Show("Сметки за изплатени суми");
           SelectRecord(2);
           Run<TFCertificate>("CmCertificate", [](TFCertificate& certificate) { certificate.BtnBlankClick(); });
         }},
        {"annual report", "Spravka_73.htm",
         [this] {
           Run<TFYearReport>("CmYearReport", [](TFYearReport& report) {
             report.BtnReportClick();
             report.BtnBlankClick();
           });
         }},
        {"annual report letter", "Pismo.htm",
         [this] {
           Run<TFYearReport>("CmYearReport", [](TFYearReport& report) {
             report.BtnReportClick();
             report.BtnLetterClick();
           });
         }},
        {"declaration protocol", "Protocol.htm",
         [this] {
           Run<TFNapHistory>("CmNapDocNo1", [](TFNapHistory& declaration) { declaration.CmCreateProtocolClick(); });
         }},
    };
  }

  std::optional<RecordedHtmlEditor> editor_;
};

TEST_F(DocumentCommands, ADocumentThatCannotBeWrittenIsNamedAndNotOpened) {
  const std::string program = GetProgramDir();
  const struct {
    const char* name;
    bool templates;  // the shipped blanks are in the program folder
    bool folderInItsPlace;
  } ways[] = {
      // The road to the document, which the failures must take as well.
      {"written", true, false},
      {"no template", false, false},
      {"a folder in place of the document", true, true},
  };
  for (const auto& way : ways) {
    for (const DocumentCommand& command : Commands()) {
      SCOPED_TRACE(std::string(way.name) + ", " + command.name);
      const std::string document = JoinPath(program, command.document);
      if (way.templates)
        fs::copy(std::string(RESOURCES_DIR) + "/Blanks", program + "/Blanks", fs::copy_options::recursive);
      if (way.folderInItsPlace) fs::create_directory(document);
      const bool written = way.templates && !way.folderInItsPlace;
      MessageBoxRecorder boxes;
      command.run();
      if (written) {
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(editor_->Started(), (std::vector<std::vector<std::string>>{{editor_->Path(), document}}));
      } else {
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        if (!boxes.Boxes().empty())
          ExpectErrorBox(boxes.Boxes()[0],
                         {"Грешка при запис на файла", QString::fromStdString(document), "Промените не са записани."});
        EXPECT_TRUE(editor_->Started().empty());
      }
      editor_.emplace();
      fs::remove_all(document);
      fs::remove_all(program + "/Blanks");
    }
  }
}

// The bill's pictures go beside it first: one that cannot be written is
// named, and neither the bill nor the editor follows.
TEST_F(DocumentCommands, ABillWhosePictureCannotBeWrittenNamesThePicture) {
  const std::string program = GetProgramDir();
  fs::copy(std::string(RESOURCES_DIR) + "/Blanks", program + "/Blanks", fs::copy_options::recursive);
  const std::string picture = program + "/Bill_files/Checked.jpg";
  fs::create_directories(picture);
  MessageBoxRecorder boxes;
  Commands().front().run();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], {"Грешка при запис на файла", QString::fromStdString(picture), "Промените не са записани."});
  EXPECT_FALSE(fs::exists(program + "/Bill.htm"));
  EXPECT_TRUE(editor_->Started().empty());
}

}  // namespace
