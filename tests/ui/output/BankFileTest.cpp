/*
 * Drives the bank-file dialog TFBankFile over the BankAccountTables data. Its constructor fills
 * the assignor, bank, IBAN, reason, file-kind, period and bill lists, and the tests call the
 * Change and Exit handlers by hand after setting a combo. BtnOkClick checks the fields, writes the
 * file, clears the written bills' marks in Payments.ccf, keeps the reason in ReasonsCombo.txt and
 * leaves the list in the global FBankList. Message boxes are captured by MessageBoxRecorder, and a
 * written file is compared with what WriteBankFile makes of the same request.
 */
#include "ui/output/BankFile.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/TableStore.h"
#include "output/BankReasons.h"
#include "support/FailingWrites.h"
#include "tests/output/BankFileTables.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/output/BankList.h"
#include "ui/print/PrintSettings.h"
#include "ui/print/PrintStringGrid.h"
#include "ui/support/ListTexts.h"
#include "ui/support/RecordingPrinter.h"
#include "ui/support/UiSeams.h"

namespace bankfile_test {
namespace {

// The bill list's ids, each negative when the bill is not ticked.
std::vector<int> BillIds(const QListWidget* list) {
  std::vector<int> ids;
  for (int row = 0; row < list->count(); ++row) {
    const QListWidgetItem* item = list->item(row);
    // Multiplying by -1 packs the id and its tick into one value, so an unticked bill 6 reads -6.
    ids.push_back(item->data(Qt::UserRole).toInt() * (item->checkState() == Qt::Checked ? 1 : -1));
  }
  return ids;
}

// Sets the tick of every row holding billId. A billId that is not listed changes nothing.
void Tick(QListWidget* list, uint32_t billId, bool ticked) {
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->data(Qt::UserRole).toUInt() == billId)
      list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Selects the entry with exactly this text. When the text is missing, ASSERT_GE returns from this
// helper only, and the calling test goes on with the combo unchanged.
void Choose(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  combo->setCurrentIndex(index);
}

// The rows of a grid below its header, each cell's text.
std::vector<QStringList> GridRows(const GridData& cells) {
  std::vector<QStringList> rows;
  // Starting at FixedRows skips the header row. Cell takes the column first, then the row.
  for (int row = cells.FixedRows(); row < cells.RowCount(); ++row) {
    QStringList texts;
    for (int column = 0; column < cells.ColCount(); ++column) texts << ToQString(cells.Cell(column, row));
    rows.push_back(texts);
  }
  return rows;
}

// The bills offered at opening, as BillIds gives them: bill 6 is listed but unticked, and bills 8
// to 11 are not listed.
const std::vector<int> FebruaryBills = {1, 2, 3, 4, 5, -6, 7, 12, 13};
// A grid row with all five cells empty. This is the one row the list holds when nothing was
// written.
const QStringList EmptyRow = {"", "", "", "", ""};

// Today is 05.03.2025 (the bank tables'); the file goes to a folder of the
// test's own.
class BankFileDialogTest : public BankAccountTables {
 protected:
  // SavePayments must succeed before any dialog opens, because the tests read the marks back from
  // Payments.ccf. path_ lies in folder_, beside ReasonsCombo.txt.
  void SetUp() override {
    BankAccountTables::SetUp();
    ASSERT_TRUE(SavePayments());
    path_ = folder_ / "bank.txt";
  }
  void TearDown() override {
    // Frees the list before the tables go, since a test that presses OK leaves FBankList set.
    FreeBankList();
    BankAccountTables::TearDown();
  }

  // The marks of bills 1 to 15 as Payments.ccf holds them.
  static std::vector<int> StoredMarks() {
    // LoadPayments rereads the stored file, so the marks come from disk. It also replaces the
    // in-memory payments with the stored ones.
    LoadPayments();
    std::vector<int> marks;
    // Index 0 of the result is bill 1, so the vector's positions are the bill ids less one.
    for (uint32_t billId = 1; billId <= 15; ++billId) marks.push_back(MarkOf(billId));
    return marks;
  }

  std::string ReasonsFile() const { return ReadTextFile(folder_ / "ReasonsCombo.txt"); }

  std::string path_;
};

TEST_F(BankFileDialogTest, OpensOnTheFirstAssignorItsBanksAndThePreviousMonth) {
  // At opening the dialog shows the first assignor, with the name field hidden and disabled. It
  // selects the bank with id 11 and its BIC, the first IBAN, today's date, a single reason, one
  // file kind and the previous month as the period.
  TFBankFile dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), " Създаване на файл за банка");
  EXPECT_EQ(ComboTexts(dialog.CmbEmployer), (QStringList{ToQString(EmployerName), "Сдружение \"Родолюбец\""}));
  EXPECT_EQ(dialog.CmbEmployer->currentIndex(), 0);
  EXPECT_EQ(dialog.EditName->text(), ToQString(EmployerName));
  EXPECT_FALSE(dialog.EditName->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.EditName->isEnabled());
  EXPECT_EQ(ComboTexts(dialog.CmbBank), (QStringList{"РАЙФАЙЗЕН БАНК", "ЦЕНТРАЛНА КООПЕРАТИВНА БАНКА"}));
  EXPECT_EQ(dialog.CmbBank->currentData().toUInt(), 11u);
  EXPECT_EQ(dialog.LblBIC->text(), "RZBBBGSF");
  EXPECT_EQ(ComboTexts(dialog.CmbIBAN), (QStringList{"BG27RZBB91551012340001", "BG27RZBB91551012345670"}));
  EXPECT_EQ(dialog.CmbIBAN->currentIndex(), 0);
  EXPECT_EQ(dialog.EditDate->text(), "05.03.2025");
  EXPECT_EQ(ComboTexts(dialog.CmbReason), QStringList{"Плащане по граждански договор"});
  EXPECT_EQ(dialog.CmbReason->currentText(), "Плащане по граждански договор");
  EXPECT_TRUE(dialog.EditFileName->text().endsWith("/Bank.txt")) << dialog.EditFileName->text().toStdString();
  EXPECT_EQ(ComboTexts(dialog.CmbFileType), QStringList{"За изпращане в банката"});
  EXPECT_EQ(dialog.CmbFromDate->currentText(), "01.02.2025");
  EXPECT_EQ(dialog.CmbToDate->currentText(), "28.02.2025");
  const QStringList from = ComboTexts(dialog.CmbFromDate), to = ComboTexts(dialog.CmbToDate);
  // 21 months, April 2024 to December 2025. Each month gives its first day in the start list and
  // its last day in the end list.
  ASSERT_EQ(from.size(), 21);
  EXPECT_EQ(QStringList({from.front(), from.back(), to.front(), to.back()}),
            (QStringList{"01.04.2024", "01.12.2025", "30.04.2024", "31.12.2025"}));
  // Bill 9, marked but paid in cash, is never offered.
  EXPECT_EQ(BillIds(dialog.ChkListBills), FebruaryBills);
  // Row 7 is bill 12: a five-digit number, the bill date, two spaces and the contractor's name.
  EXPECT_EQ(dialog.ChkListBills->item(7)->text(), "00012/20.02.2025  Георги Петров Иванов");
}

TEST_F(BankFileDialogTest, TheBankChoosesBicIbansFileKindsAndName) {
  // Choosing a bank refills the BIC, the IBANs and the file kinds, and replaces the typed file
  // name with one ending in /Bank.txt. The second bank adds an online kind. Returning to a bank
  // with one kind resets the choice to index 0.
  TFBankFile dialog(nullptr);
  dialog.EditFileName->setText("/nowhere/pay.txt");
  Choose(dialog.CmbBank, "ЦЕНТРАЛНА КООПЕРАТИВНА БАНКА");
  dialog.CmbBankChange();
  EXPECT_EQ(dialog.LblBIC->text(), "CECBBGSF");
  EXPECT_EQ(ComboTexts(dialog.CmbIBAN), QStringList{"BG18CECB97901012345671"});
  EXPECT_EQ(ComboTexts(dialog.CmbFileType), (QStringList{"За изпращане в банката", "За on-line банкиране"}));
  EXPECT_TRUE(dialog.EditFileName->text().endsWith("/Bank.txt"));
  dialog.CmbFileType->setCurrentIndex(1);
  Choose(dialog.CmbBank, "РАЙФАЙЗЕН БАНК");
  dialog.CmbBankChange();
  EXPECT_EQ(ComboTexts(dialog.CmbFileType), QStringList{"За изпращане в банката"});
  EXPECT_EQ(dialog.CmbFileType->currentIndex(), 0);

  // An assignor whose only bank is missing from Banks.ccf has none.
  Choose(dialog.CmbEmployer, "Сдружение \"Родолюбец\"");
  dialog.CmbEmployerChange();
  EXPECT_EQ(dialog.EditName->text(), "Сдружение \"Родолюбец\"");
  EXPECT_EQ(dialog.CmbBank->count(), 0);
  EXPECT_EQ(dialog.LblBIC->text(), "");
  EXPECT_EQ(dialog.CmbIBAN->count(), 0);
  // The bills follow the assignor: only bill 15 belongs to the second one.
  EXPECT_EQ(BillIds(dialog.ChkListBills), std::vector<int>{15});
}

TEST_F(BankFileDialogTest, ThePeriodTypedOrPickedRefillsTheBills) {
  // Each typed pair refills the list without any handler being called. A start after the end, text
  // that is not a date, or 31.02 empties the list. The short form 1.3.25 selects the same bill as
  // 01.03.2025.
  TFBankFile dialog(nullptr);
  struct Case {
    const char* from;
    const char* to;
    std::vector<int> bills;
  };
  const Case cases[] = {
      {"01.03.2025", "28.02.2025", {}},       // the start after the end
      {"01.03.2025", "31.03.2025", {14}},
      {"1.3.25", "31.03.2025", {14}},
      {"xx", "31.03.2025", {}},
      {"01.02.2025", "28.02.2025", FebruaryBills},
      {"01.02.2025", "31.02.2025", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " - " + c.to);
    dialog.CmbFromDate->setEditText(c.from);
    dialog.CmbToDate->setEditText(c.to);
    EXPECT_EQ(BillIds(dialog.ChkListBills), c.bills);
  }
  dialog.CmbFromDate->setEditText("1.2.25");
  // CmbFromDateExit rewrites the typed short form in full as dd.mm.yyyy.
  dialog.CmbFromDateExit();
  EXPECT_EQ(dialog.CmbFromDate->currentText(), "01.02.2025");
}

TEST_F(BankFileDialogTest, OkChecksTheFieldsInOrder) {
  struct Case {
    const char* name;
    std::function<void(TFBankFile&)> set;
    QStringList lines;
  };
  const auto noAssignor = [](TFBankFile& d) { d.CmbEmployer->setCurrentIndex(-1); };
  const auto noBank = [](TFBankFile& d) {
    Choose(d.CmbEmployer, "Сдружение \"Родолюбец\"");
    d.CmbEmployerChange();
  };
  const auto badDate = [](TFBankFile& d) { d.EditDate->setText("31.02.2025"); };
  const auto noBill = [](TFBankFile& d) {
    for (int row = 0; row < d.ChkListBills->count(); ++row) d.ChkListBills->item(row)->setCheckState(Qt::Unchecked);
  };
  const QStringList pickABill = {"Моля изберете поне една сметка."};
  // Most cases break two fields, so the single message shown proves which check runs first:
  // assignor and bank before the date, the date before the bills, and the bills before the file
  // name. A date of only separators counts as not filled. A start after the end empties the list,
  // so it fails as no bill ticked.
  const Case cases[] = {
      {"no assignor", [&](TFBankFile& d) { noAssignor(d); badDate(d); }, {"Не е избран възложител."}},
      {"an assignor without banks", [&](TFBankFile& d) { noBank(d); badDate(d); }, {"Не е избрана банка."}},
      {"a date that is none", [&](TFBankFile& d) { badDate(d); noBill(d); }, {"Невалидни данни", "в поле \"Дата\"."}},
      {"no date", [](TFBankFile& d) { d.EditDate->setText(" - "); },
       {"Полето \"Дата\"", "трябва да бъде попълнено."}},
      {"no bill ticked", [&](TFBankFile& d) { noBill(d); d.EditFileName->clear(); }, pickABill},
      {"the period's start after its end", [](TFBankFile& d) { d.CmbFromDate->setEditText("01.03.2025"); },
       pickABill},
      {"no file name", [](TFBankFile& d) { d.EditFileName->setText("   "); },
       {"Полето \"Изходен файл\"", "трябва да бъде попълнено."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFBankFile dialog(nullptr);
    dialog.EditFileName->setText(ToQString(path_));
    c.set(dialog);
    MessageBoxRecorder boxes;
    dialog.BtnOkClick();
    // A failed check shows one error box. The dialog is not accepted, and neither the bank file
    // nor the reasons file is written, and no list is opened.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], c.lines);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(FBankList, nullptr);
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "ReasonsCombo.txt"));
  }
}

// OK passes the dialog's values to the writer: the file is the one the
// writer makes of them, the bills written lose their marks in Payments.ccf,
// the list shows what was written and the reasons are kept.
TEST_F(BankFileDialogTest, OkWritesTheFileOfTheChosenValues) {
  TFBankFile dialog(nullptr);
  // The surrounding spaces are there to be reduced. The path is trimmed, and the reason loses its
  // outer spaces and its runs of inner spaces, as request.reason shows.
  dialog.EditFileName->setText(ToQString("  " + path_ + " "));
  dialog.CmbReason->setEditText("  Хонорар   за  февруари ");
  MessageBoxRecorder boxes;
  dialog.BtnOkClick();

  // Two contractors with incomplete data are each reported and left out before the success box.
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  ExpectErrorBox(boxes.Boxes()[0], {"Данните за изпълнителя", "Мария Стоянова", "са непълни.",
                                    "Той (тя) няма да фигурира в банковия файл."});
  ExpectErrorBox(boxes.Boxes()[1], {"Данните за изпълнителя", "Петър Колев", "са непълни.",
                                    "Той (тя) няма да фигурира в банковия файл."});
  EXPECT_EQ(boxes.Lines(2), (QStringList{"Файлът", ToQString(path_), "е създаден успешно."}));
  EXPECT_EQ(boxes.Boxes()[2].icon, MessageBoxIcon::Information);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.EditFileName->text(), ToQString(path_));

  // The same values passed straight to WriteBankFile must produce the same bytes. billIds holds
  // the ticked bills, so bill 6 is absent.
  BankFileRequest request;
  request.employerId = 1;
  request.bankId = 11;
  request.day = 5;
  request.month = 3;
  request.year = 2025;
  request.payerBic = "RZBBBGSF";
  request.payerIban = "BG27RZBB91551012340001";
  request.payerName = EmployerName;
  request.reason = Cp("Хонорар за февруари");
  request.billIds = {1, 2, 3, 4, 5, 7, 12, 13};
  const std::string expected = folder_ / "expected.txt";
  ASSERT_TRUE(WriteBankFile(expected, request, nullptr).written());
  EXPECT_EQ(ReadTextFile(path_), ReadTextFile(expected));

  // Written: 1, 2, 12 and 13; 5 pays 0.00 and keeps its mark.
  EXPECT_EQ(StoredMarks(), (std::vector<int>{0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1}));
  EXPECT_EQ(ReasonsFile(), Cp("Плащане по граждански договор\r\nХонорар за февруари\r\n"));

  ASSERT_NE(FBankList, nullptr);
  // The list holds one row per bill written, numbered 1 to 4, then a total row with only the sum:
  // 411.80 + 1234.56 + 20.00 + 30.00 = 1696.36.
  const GridData& cells = FBankList->Grid->Data();
  EXPECT_EQ(GridRows(cells), (std::vector<QStringList>{
                                 {"1", "Георги Петров Иванов", "7501014527", "411.80", "BG80UNCR70001520345678"},
                                 {"2", ToQString(LongName), "8203154561", "1234.56", "BG18CECB97901012345678"},
                                 {"3", "Георги Петров Иванов", "7501014527", "20.00", "BG80UNCR70001520345678"},
                                 {"4", "Георги Петров Иванов", "7501014527", "30.00", "BG80UNCR70001520345678"},
                                 {"", "", "", "1696.36", ""},
                             }));
  // Header cells 1 to 4 hold the column titles, and cell 0 is not checked.
  EXPECT_EQ(ToQString(cells.Cell(1, 0)) + ToQString(cells.Cell(2, 0)) + ToQString(cells.Cell(3, 0)) +
                ToQString(cells.Cell(4, 0)),
            "ИмеЕГНСумаIBAN");

  // The next opening no longer ticks the bills written.
  TFBankFile again(nullptr);
  // Bills 1, 2, 12 and 13 come unticked, while bill 5, whose mark was kept, is ticked again.
  EXPECT_EQ(BillIds(again.ChkListBills), (std::vector<int>{-1, -2, 3, 4, 5, -6, 7, -12, -13}));
}

TEST_F(BankFileDialogTest, AnEmptyFileKeepsTheDialogOpen) {
  // Only bills 5 and 6 are left, and 6 is already unticked. Bill 5 pays 0.00, so the file would be
  // empty. The result is an information box, no accept, bill 5's mark kept and no reasons file.
  TFBankFile dialog(nullptr);
  dialog.EditFileName->setText(ToQString(path_));
  for (const uint32_t billId : {1u, 2u, 3u, 4u, 7u, 12u, 13u}) Tick(dialog.ChkListBills, billId, false);
  MessageBoxRecorder boxes;
  dialog.BtnOkClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), QStringList{"Създаденият файл е празен."});
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Information);
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(MarkOf(5), 1);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ReasonsCombo.txt"));
}

// A failed writing leaves no file and keeps every mark, and says so with
// the file's path (and Payments.ccf's, when that was what failed); when the
// marks were stored cleared and could not be set again, it says that they
// were and how to go on. The list comes empty.
TEST_F(BankFileDialogTest, AFailedWriteKeepsTheMarksAndNamesTheFileLeft) {
  struct Case {
    const char* name;
    bool folderInPlace;
    rlim_t sizeLimit;  // 0: none
    bool paymentsBlocked;
    bool readOnlyAtTheFile;
    QStringList lines;
  };
  const QString error = "Грешка при създаване на файл";
  const QString path = ToQString(path_);
  // Four failures: a directory where the file goes, a 100-byte size limit hit during the header,
  // Payments.ccf blocked, and a refusal to replace the file. Only the last leaves the marks stored
  // cleared.
  const Case cases[] = {
      {"a folder in place of the file", true, 0, false, false, {error, path}},
      {"the disk fills under the header", false, 100, false, false, {error, path}},
      {"Payments.ccf cannot be saved", false, 0, true, false, {error, path}},
      {"the disk turns read-only at the file", false, 0, false, true,
       {"Грешка при запис на файла", path, "Промените са записани само в", ToQString(DataTablePath(TablePayments)),
        "Изберете сметките и създайте файла отново."}},
  };
  // Taken once, before the cases. Every case must end with the marks equal to these, so the
  // read-only case restores Payments.ccf itself.
  const std::vector<int> before = StoredMarks();
  const std::string paymentsBefore = ReadTextFile(DataTablePath(TablePayments));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with nothing at path_ and no reasons file.
    std::filesystem::remove_all(path_);
    std::filesystem::remove(folder_ / "ReasonsCombo.txt");
    if (c.folderInPlace) std::filesystem::create_directory(path_);
    // The guards cover only BtnOkClick. They are reset before the checks so the blocked files can
    // be read and restored.
    std::optional<TemporaryFileBlocked> paymentsBlocked;
    if (c.paymentsBlocked) paymentsBlocked.emplace(DataTablePath(TablePayments));
    std::optional<ReplaceRefused> readOnly;
    if (c.readOnlyAtTheFile) readOnly.emplace(path_, true);
    TFBankFile dialog(nullptr);
    dialog.EditFileName->setText(path);
    MessageBoxRecorder boxes;
    if (c.sizeLimit != 0) {
      // The limit is scoped to this block, so it covers only the writing.
      const FileSizeLimit limit(c.sizeLimit);
      dialog.BtnOkClick();
    } else {
      dialog.BtnOkClick();
    }
    paymentsBlocked.reset();
    readOnly.reset();
    // On a disk that turned read-only, the reasons cannot be kept either.
    const QStringList reasonsFailed{"Грешка при запис на файла", ToQString(folder_ / "ReasonsCombo.txt"),
                                    "Промените не са записани."};
    // The boxes are read from the back. When the disk turned read-only, the reasons error is last
    // and the file error comes before it. When Payments.ccf was blocked, its error comes just
    // before the file error.
    ASSERT_GE(boxes.Boxes().size(), c.readOnlyAtTheFile ? 2u : 1u);
    if (c.readOnlyAtTheFile) ExpectErrorBox(boxes.Boxes().back(), reasonsFailed);
    ExpectErrorBox(boxes.Boxes().end()[c.readOnlyAtTheFile ? -2 : -1], c.lines);
    if (c.paymentsBlocked)
      ExpectErrorBox(boxes.Boxes().end()[-2],
                     {"Грешка при запис на файла", ToQString(DataTablePath(TablePayments)), "Промените не са записани."});
    EXPECT_EQ(std::filesystem::exists(path_), c.folderInPlace);
    if (c.readOnlyAtTheFile) {
      EXPECT_NE(StoredMarks(), before);
      EXPECT_EQ(MarkOf(1), 0) << "as Payments.ccf holds it";
      WriteTextFile(DataTablePath(TablePayments), paymentsBefore);
      LoadPayments();
    }
    EXPECT_EQ(StoredMarks(), before);
    // Even a failed writing accepts the dialog and opens the list, which holds its single empty
    // row.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(FBankList, nullptr);
    EXPECT_EQ(GridRows(FBankList->Grid->Data()), std::vector<QStringList>{EmptyRow});
    // The reasons are kept on every failure except the read-only one.
    EXPECT_EQ(ReasonsFile(), c.readOnlyAtTheFile ? "" : Cp("Плащане по граждански договор\r\n"));
  }
}

TEST_F(BankFileDialogTest, ReasonsAreKeptOnceInTheirReducedForm) {
  // The reasons file is written before the first dialog, and its first line is the reason
  // proposed. A typed reason is trimmed and its inner runs of spaces reduced to one. A reason
  // equal to a kept one is not added again, and a new one goes last.
  WriteTextFile(folder_ / "ReasonsCombo.txt", Cp("Хонорар за март\r\nАванс\r\n"));
  const struct {
    const char* typed;
    QStringList kept;
  } cases[] = {
      {" Хонорар  за   март", {"Хонорар за март", "Аванс"}},
      {"Ново   основание ", {"Хонорар за март", "Аванс", "Ново основание"}},
      {"Ново основание", {"Хонорар за март", "Аванс", "Ново основание"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TFBankFile dialog(nullptr);
    EXPECT_EQ(dialog.CmbReason->currentText(), "Хонорар за март");
    dialog.EditFileName->setText(ToQString(path_));
    dialog.CmbReason->setEditText(c.typed);
    MessageBoxRecorder boxes;
    dialog.BtnOkClick();
    // The file holds CP1251 text with CRLF after each line.
    EXPECT_EQ(ReasonsFile(), ToCp1251(c.kept.join("\r\n") + "\r\n"));
    LoadPayments();  // the marks back, for the next writing
    // Every bill is marked again in memory before the next case's dialog.
    for (int32_t i = 0; i < PaymentsCount; ++i) PaymentsData[i].IncludeInBankFile = 1;
  }
}

// The command's opener shows the list after OK, never after Cancel, and
// frees it; the list prints through the grid print dialog, which keeps its
// settings in BankPrintSettings.cfg.
TEST_F(BankFileDialogTest, TheListFollowsOkAndPrints) {
  MessageBoxRecorder boxes;
  // An A4 page at 127 pixels per inch.
  RecordingPrinter printer({QStringLiteral("Laser")}, QStringLiteral("Laser"), 127, {1050, 1485, 30, 25, 20, 35});
  std::vector<std::string> shown;
  int sheets = 0;
  // The runner answers each modal window by its type. The first bank dialog presses OK and any
  // later one is rejected. The print dialog turns on column numbers, saves the page setup and
  // prints. The list checks itself and presses print.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& window) {
    shown.push_back(window.objectName().toStdString());
    if (auto* dialog = dynamic_cast<TFBankFile*>(&window)) {
      dialog->EditFileName->setText(ToQString(path_));
      // shown already holds this dialog, so a size above 1 means a second opening.
      if (shown.size() > 1) return static_cast<int>(QDialog::Rejected);
      dialog->BtnOkClick();
      return dialog->result();
    }
    if (auto* print = dynamic_cast<TFPrintStringGrid*>(&window)) {
      print->ChkColumnNumbers->setChecked(true);
      print->BtnSavePage->click();
      // The sheets are counted before OK, to compare with the pages the printer receives.
      sheets = print->VerticalPages() * print->HorizontalPages();
      print->BtnOkClick();
      return print->result();
    }
    // Any other window must be the list. A dynamic_cast to a reference throws std::bad_cast
    // otherwise.
    auto& list = dynamic_cast<TFBankList&>(window);
    EXPECT_EQ(list.windowTitle(), " Списък за банка");
    // Six rows: the header, four bills and the total.
    EXPECT_EQ(list.Grid->Data().RowCount(), 6);
    list.BtnPrint->click();
    return static_cast<int>(QDialog::Rejected);
  });
  EXPECT_TRUE(ShowBankFileDialog(nullptr));
  EXPECT_EQ(shown, (std::vector<std::string>{"FBankFile", "FBankList", "FPrintStringGrid"}));
  // The opener frees the list itself once it is closed.
  EXPECT_EQ(FBankList, nullptr);
  EXPECT_GE(sheets, 1);
  EXPECT_EQ(static_cast<int>(printer.pages.size()), sheets);
  EXPECT_TRUE(printer.ended);
  for (const QImage& page : printer.pages) EXPECT_FALSE(page.isNull());
  ASSERT_TRUE(std::filesystem::exists(folder_ / "BankPrintSettings.cfg"));
  EXPECT_EQ(LoadPrintSettings(folder_ / "BankPrintSettings.cfg").Table.ColumnNumberRow, 1);

  // The second call shows only the bank dialog, so shown grows by one, to 4.
  EXPECT_FALSE(ShowBankFileDialog(nullptr)) << "cancelled";
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(FBankList, nullptr);
}

}  // namespace
}  // namespace bankfile_test
