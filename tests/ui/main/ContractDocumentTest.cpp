// The contract dialog's print, from the main window on the registers
// fixture (today 10.03.2026): it writes the contract's document from the
// entries as they stand, over the document of the contract's date and
// number (once the user agreed), and the document of the contract's former
// number gives way to it. The documents stay so only with a contract that
// is stored: after Cancel, or when the contract cannot be stored, the
// stored contract has its own document again, as the user kept it, and no
// document of values that were never stored is left. Nothing else is left
// in Documents either.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MainTestSupport.h"
#include "core/FileUtils.h"
#include "support/FailingWrites.h"
#include "support/FileModesObeyed.h"
#include "support/FolderSnapshot.h"
#include "ui/dialogs/EditContract.h"
#include "ui/support/RecordedHtmlEditor.h"
#include "ui/support/UiSeams.h"

namespace {

namespace fs = std::filesystem;

// Contract 1 is 00007 of 15.01.2026; its document as the user keeps it.
constexpr char OwnDocumentName[] = "2026_01_15_00007.htm";
constexpr char OwnDocument[] = "<html>contract 00007 as the user edited it</html>";
// A new contract is 00013 of today.
constexpr char NewContractDocumentName[] = "2026_03_10_00013.htm";

class ContractDocument : public WiredMainWindowTest {
 protected:
  void SetUp() override {
    WiredMainWindowTest::SetUp();
    editor_.emplace();
    fs::copy_file(std::string(RESOURCES_DIR) + "/Income.txt", GetProgramDir() + "/Income.txt");
    fs::create_directories(GetProgramDir() + "/Blanks");
    fs::copy_file(std::string(RESOURCES_DIR) + "/Blanks/ContractTemplate.htm", GetProgramDir() + "/Blanks/Dogovor.htm");
  }
  void TearDown() override {
    editor_.reset();
    WiredMainWindowTest::TearDown();
  }

  static std::string Own() { return GetDocumentsDir() + "/" + OwnDocumentName; }

  // The documents: contract 1's own, and what else the case puts there.
  static void FreshDocuments(const std::map<std::string, std::string>& others) {
    fs::remove_all(GetDocumentsDir());
    fs::create_directories(GetDocumentsDir());
    WriteTextFile(Own(), OwnDocument);
    for (const auto& [name, content] : others) WriteTextFile(GetDocumentsDir() + "/" + name, content);
  }

  // What a document holds: a file of the user's, kept to the byte, or one
  // the print filled with the number.
  struct Held {
    std::string bytes;
    const char* printedNumber = nullptr;
  };

  // Documents holds these, and nothing else.
  static void ExpectDocuments(const std::map<std::string, Held>& held) {
    const std::map<std::string, std::string> documents = Snapshot(GetDocumentsDir());
    std::map<std::string, std::string> expected;
    for (const auto& [name, what] : held) {
      const auto found = documents.find(name);
      ASSERT_NE(found, documents.end()) << name;
      if (what.printedNumber) {
        EXPECT_NE(found->second.find(what.printedNumber), std::string::npos) << name << " printed";
        EXPECT_NE(found->second, OwnDocument) << name << " printed";
      } else {
        EXPECT_EQ(found->second, what.bytes) << name;
      }
      expected[name] = found->second;
    }
    EXPECT_EQ(documents, expected) << "nothing else in Documents";
  }

  // Contract 1's dialog: the field typed, the document printed, Cancel.
  void PrintThenCancel(QLineEdit* TFEditContract::*field, const char* text) {
    Show("Договори");
    SelectRecord(1);
    Run<TFEditContract>("CmEdit", [&](TFEditContract& dialog) {
      Type(dialog.*field, text);
      dialog.BtnPrintClick();
      dialog.reject();
    });
  }

  std::optional<RecordedHtmlEditor> editor_;
};

TEST_F(ContractDocument, ThePrintedDocumentStaysOnlyWithTheStoredContract) {
  struct Case {
    const char* name;
    const char* command;        // CmEdit on contract 1, or CmNew
    const char* printedNumber;  // typed before the print (null: as proposed)
    const char* numberAtOk;     // typed after the print (null: none)
    bool ok;                    // OK, else Cancel
    bool stored;                // the contracts table can be written
    std::map<std::string, std::string> before;
    std::map<std::string, Held> after;
  };
  const Held own{OwnDocument};
  const Case cases[] = {
      {"its own number printed, cancelled", "CmEdit", nullptr, nullptr, false, true, {}, {{OwnDocumentName, own}}},
      {"a new number printed, cancelled", "CmEdit", "00008", nullptr, false, true, {}, {{OwnDocumentName, own}}},
      {"its own number printed, not stored", "CmEdit", nullptr, nullptr, true, false, {}, {{OwnDocumentName, own}}},
      {"a new number printed, not stored", "CmEdit", "00008", nullptr, true, false, {}, {{OwnDocumentName, own}}},
      {"a new number printed, another one typed, not stored", "CmEdit", "00008", "00009", true, false, {},
       {{OwnDocumentName, own}}},
      {"its own number printed, stored", "CmEdit", nullptr, nullptr, true, true, {},
       {{OwnDocumentName, {"", "00007"}}}},
      {"a new number printed, stored", "CmEdit", "00008", nullptr, true, true, {},
       {{"2026_01_15_00008.htm", {"", "00008"}}}},
      {"a new number printed, another one typed, stored", "CmEdit", "00008", "00009", true, true, {},
       {{"2026_01_15_00009.htm", {"", "00008"}}}},
      {"a new contract printed, cancelled", "CmNew", nullptr, nullptr, false, true, {}, {{OwnDocumentName, own}}},
      {"a new contract printed over another file of its name, cancelled", "CmNew", nullptr, nullptr, false, true,
       {{NewContractDocumentName, "another contract's"}},
       {{OwnDocumentName, own}, {NewContractDocumentName, {"another contract's"}}}},
      {"a new contract printed, not stored", "CmNew", nullptr, nullptr, true, false, {}, {{OwnDocumentName, own}}},
      {"a new contract printed, stored", "CmNew", nullptr, nullptr, true, true, {},
       {{OwnDocumentName, own}, {NewContractDocumentName, {"", "00013"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRegisters();
    FreshDocuments(c.before);
    const std::string contracts = ReadTable(TableContracts);
    Show("Договори");
    SelectRecord(1);
    MessageBoxRecorder boxes;  // each box answered with its default button, OK
    const auto print = [&] {
      Run<TFEditContract>(c.command, [&](TFEditContract& dialog) {
        if (dialog.CmbEmployer->currentIndex() < 0) {  // a new contract: assignor 1's, with contractor 1
          dialog.CmbEmployer->setCurrentIndex(dialog.CmbEmployer->findData(1));
          dialog.CmbEmployerChange();
          dialog.CmbCitizen->setCurrentIndex(dialog.CmbCitizen->findData(1));
          Type(dialog.EditExpireDate, "31.12.2026");
        }
        Type(dialog.EditSum, "1500");
        if (c.printedNumber) Type(dialog.EditNumber, c.printedNumber);
        dialog.BtnPrintClick();
        if (c.numberAtOk) Type(dialog.EditNumber, c.numberAtOk);
        if (c.ok) {
          dialog.BtnOkClick();
        } else {
          dialog.reject();
        }
      });
    };
    if (c.stored) {
      print();
    } else {
      WithFailingWrite(FailingWrite::FolderForTemporaryFile, DataTablePath(TableContracts), print);
    }

    EXPECT_EQ(editor_->Started().size(), 1u) << "the document printed";
    // The question before a document is written over, then the failed save.
    std::vector<QString> firstLines;
    for (std::size_t box = 0; box < boxes.Boxes().size(); ++box) firstLines.push_back(boxes.Lines(box).front());
    std::vector<QString> expectedBoxes;
    if (c.command == std::string("CmEdit") || !c.before.empty())
      expectedBoxes.push_back("Вече е създаден файл за този договор.");
    if (!c.stored) expectedBoxes.push_back("Грешка при запис на файла");
    EXPECT_EQ(firstLines, expectedBoxes);
    EXPECT_EQ(ReadTable(TableContracts) == contracts, !(c.ok && c.stored)) << "the contract stored or not";
    ExpectDocuments(c.after);
    editor_.emplace();
  }
}

// A document the user may not write to is not written over: the print
// says so and changes nothing, and neither does the Cancel after it.
TEST_F(ContractDocument, ADocumentThatThePrintCannotWriteOverStaysAsItIs) {
  FreshDocuments({});
  fs::permissions(Own(), fs::perms(0444));
  MessageBoxRecorder boxes;
  {
    const FileModesObeyed obeyed;
    PrintThenCancel(&TFEditContract::EditSum, "1500");
  }

  ASSERT_EQ(boxes.Boxes().size(), 2u) << "the question, then the document not written; nothing at Cancel";
  ExpectErrorBox(boxes.Boxes()[1], {"Грешка при запис на файла", QString::fromStdString(Own())});
  EXPECT_TRUE(editor_->Started().empty());
  ExpectDocuments({{OwnDocumentName, {OwnDocument}}});
  EXPECT_EQ(fs::status(Own()).permissions(), fs::perms(0444));
}

// Cancelled, a document that cannot be put back (the disk turned
// read-only) is named, and the user's own stays in its copy beside it.
TEST_F(ContractDocument, ADocumentThatCannotBePutBackIsNamedAndKeepsItsCopy) {
  FreshDocuments({});
  MessageBoxRecorder boxes;
  const RenamesRefused refused([&](const std::string&, const std::string& to) { return to == Own() ? EROFS : 0; });
  PrintThenCancel(&TFEditContract::EditNumber, "00008");

  ASSERT_EQ(boxes.Boxes().size(), 2u) << "the question, then the file not put back";
  const QString printed = QString::fromStdString(GetDocumentsDir() + "/2026_01_15_00008.htm");
  ExpectErrorBox(boxes.Boxes()[1], {"Грешка при запис на файла", QString::fromStdString(Own()),
                                    "Преименувайте копието", QString::fromStdString(Own() + ".1.kept"), "на",
                                    QString::fromStdString(Own()), "Изтрийте файла", printed});
  ExpectDocuments({{std::string(OwnDocumentName) + ".1.kept", {OwnDocument}}, {"2026_01_15_00008.htm", {"", "00008"}}});
}

// A contract that cannot be stored, on a disk that then turns read-only:
// the box names each document that keeps the dialog's change, the one its
// print superseded among them, and where the user's own waits.
TEST_F(ContractDocument, AContractNotStoredNamesEachDocumentLeftAndTheCopyOfTheUsersOwn) {
  FreshDocuments({});
  MessageBoxRecorder boxes;
  {
    const ReplaceRefused refused(DataTablePath(TableContracts), true);
    Show("Договори");
    SelectRecord(1);
    Run<TFEditContract>("CmEdit", [&](TFEditContract& dialog) {
      Type(dialog.EditNumber, "00008");
      dialog.BtnPrintClick();
      dialog.BtnOkClick();
    });
  }

  ASSERT_EQ(boxes.Boxes().size(), 2u) << "the question, then the contract not stored";
  const std::string printed = GetDocumentsDir() + "/2026_01_15_00008.htm";
  ExpectErrorBox(boxes.Boxes()[1],
                 {"Грешка при запис на файла", QString::fromStdString(DataTablePath(TableContracts)),
                  "Промените са записани само в", QString::fromStdString(printed), QString::fromStdString(Own()),
                  "Договорът не е записан.", "Преименувайте копието", QString::fromStdString(Own() + ".1.kept"), "на",
                  QString::fromStdString(Own()), "Изтрийте файла", QString::fromStdString(printed)});
  ExpectDocuments({{std::string(OwnDocumentName) + ".1.kept", {OwnDocument}}, {"2026_01_15_00008.htm", {"", "00008"}}});
}

}  // namespace
