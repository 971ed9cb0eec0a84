/*
 * Checks WriteBankFile against expected files, one per bank layout. It also checks the list rows,
 * the messages about contractors with incomplete data, the clearing of marks in Payments.ccf, the
 * amounts by payment date, lists with nothing payable, failed writes, refused paths and a comma
 * locale. The tables come from BankTables, with the clock at 05.03.2025. Most tests write through
 * BankFile::Write, which gathers each message the callback receives and then reads back the bytes
 * at the path.
 */
#include "output/BankFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/TableStore.h"
#include "output/BankReasons.h"
#include "support/FailingWrites.h"
#include "support/TableFilePaths.h"
#include "tests/output/BankFileTables.h"

// The expected files in tests/fixtures/bankfiles were built apart from this
// code, from the layouts' tables, each field put at its offset. The bills written, in list
// order: 2 (1234.56), 1 (411.80), 5 (0.00, a line only for bank 3) and
// 6 (88.20); total 1734.56.

namespace bankfile_test {
namespace {

// Reads an expected file from the bankfiles folder under FIXTURES_DIR.
std::string Fixture(const std::string& name) { return ReadTextFile(std::string(FIXTURES_DIR) + "/bankfiles/" + name); }

// Holds the outcome of one write: the result, the bytes found at the path afterwards, and the
// messages in the order they were reported.
struct Written {
  BankFileResult result;
  std::string bytes;
  std::vector<std::string> messages;
};

class BankFile : public BankTables {
 protected:
  // Every call writes the same bank.txt in the test's folder, so the cases of one test replace
  // each other's file.
  Written Write(const BankFileRequest& request) {
    const std::string path = folder_ / "bank.txt";
    Written written;
    written.result =
        WriteBankFile(path, request, [&](const std::string& message) { written.messages.push_back(message); });
    written.bytes = ReadTextFile(path);
    return written;
  }
};

// Here budget switches bank 1's payment order kind, and online is copied into the request. Count
// and total are what the result must report.
struct LayoutCase {
  const char* name;
  uint32_t bankId;
  const char* payerBic;
  bool budget;
  bool online;
  RecordDate paymentDate;
  const char* fixture;
  int count;
  double total;
};

TEST_F(BankFile, EachLayoutWritesItsFile) {
  const RecordDate march2025 = Date(5, 3, 2025);
  // Paid in 2026, the bills of 2025 pay euro: 1234.56 -> 631.22,
  // 411.80 -> 210.55, 88.20 -> 45.10.
  const RecordDate january2026 = Date(5, 1, 2026);
  // The totals follow from the bills written. In leva, 1234.56 + 411.80 + 88.20 = 1734.56. Paid in
  // 2026, 631.22 + 210.55 + 45.10 = 886.87. Bank 3 also writes the 0.00 bill, so its count is 4
  // while its total stays the same.
  const LayoutCase cases[] = {
      {"a bank without a layout of its own", 11, "RZBBBGSF", false, false, march2025, "generic.txt", 3, 1734.56},
      {"bank 1 with budget payment orders", 1, "SOMBBGSF", true, false, march2025, "budget.txt", 3, 1734.56},
      {"bank 2", 2, "UBBSBGSF", false, false, march2025, "bank2.txt", 3, 1734.56},
      {"bank 3, with the bill of 0.00", 3, "UNCRBGSF", false, false, march2025, "bank3.txt", 4, 1734.56},
      {"bank 8 off-line", 8, "CECBBGSF", false, false, march2025, "bank8-offline.txt", 3, 1734.56},
      {"bank 8 on-line", 8, "CECBBGSF", false, true, march2025, "bank8-online.txt", 3, 1734.56},
      {"a euro header", 11, "RZBBBGSF", false, false, january2026, "generic-euro.txt", 3, 886.87},
      {"euro bank 3 lines and closing line", 3, "UNCRBGSF", false, false, january2026, "bank3-euro.txt", 4, 886.87},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // This runs for each case, so a budget case does not carry its payment order kind into the
    // cases after it.
    SetBudgetOrders(c.budget);
    BankFileRequest request = RequestFor(c.bankId, c.payerBic, c.paymentDate);
    request.online = c.online;
    const Written written = Write(request);
    EXPECT_TRUE(written.result.written());
    EXPECT_EQ(written.bytes, Fixture(c.fixture));
    EXPECT_EQ(written.result.count, c.count);
    // The total is a sum of doubles, so it is compared within 1e-9 rather than exactly.
    EXPECT_NEAR(written.result.total, c.total, 1e-9);
  }
}

// The request lists 2, 3, 1, 99, 4, 5, 7, 6. Only 2, 1 and 6 are written, and the rows keep the
// request's order. Bill 6 has no mark yet is written, so the bill list comes from billIds, not
// from the marks.
TEST_F(BankFile, ListRowsNameEveryWrittenPayment) {
  const Written written = Write(RequestFor(11, "RZBBBGSF"));
  ASSERT_EQ(written.result.rows.size(), 3u);
  const std::string georgi = Cp("Георги Петров Иванов");
  const BankListRow expected[] = {
      {LongName, "8203154561", 1234.56, "BG18CECB97901012345678"},
      {georgi, "7501014527", 411.80, "BG80UNCR70001520345678"},
      {georgi, "7501014527", 88.20, "BG80UNCR70001520345678"},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(written.result.rows[i].name, expected[i].name);
    EXPECT_EQ(written.result.rows[i].personalNumber, expected[i].personalNumber);
    EXPECT_DOUBLE_EQ(written.result.rows[i].amount, expected[i].amount);
    EXPECT_EQ(written.result.rows[i].iban, expected[i].iban);
  }
}

// Only contractors 3 and 4 are reported. The missing bill 99, bill 7 (whose contract names no
// contractor) and the 0.00 bill are left out without a message.
TEST_F(BankFile, ContractorsWithoutBankDataAreReportedAndLeftOut) {
  const Written written = Write(RequestFor(11, "RZBBBGSF"));
  const std::string tail = Cp("са непълни.\nТой (тя) няма да фигурира в банковия файл.");
  const std::vector<std::string> expected = {
      Cp("Данните за изпълнителя\nМария Стоянова\n") + tail,  // no bank
      Cp("Данните за изпълнителя\nПетър Колев\n") + tail,     // an IBAN of 21 characters
  };
  EXPECT_EQ(written.messages, expected);
}

struct MarkCase {
  const char* name;
  uint32_t bankId;
  std::vector<uint32_t> cleared;  // the other marks stay as they were
};

class BankFileMarks : public BankFile, public ::testing::WithParamInterface<MarkCase> {};

// The payments table is freed, created again and reloaded before the check, so the marks come from
// what Payments.ccf holds after the write, not from memory. Bill 6 started unmarked. Bills 3, 4
// and 7 were not written, and bill 8 is not in the request, so all of these keep their starting
// marks.
TEST_P(BankFileMarks, WrittenBillsLoseTheirMarksInPaymentsCcf) {
  const MarkCase& c = GetParam();
  ASSERT_TRUE(Write(RequestFor(c.bankId, "RZBBBGSF")).result.written());
  FreePaymentsTable();
  CreatePaymentsTable();
  LoadPayments();
  for (uint32_t billId = 1; billId <= 8; ++billId) {
    SCOPED_TRACE("bill " + std::to_string(billId));
    const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), billId) != c.cleared.end();
    EXPECT_EQ(MarkOf(billId), cleared || billId == 6 ? 0 : 1);
  }
}

// Bank 3 also clears bill 5, because it writes a line for the 0.00 bill. The lambda turns each
// case's name into the test name.
INSTANTIATE_TEST_SUITE_P(Layouts, BankFileMarks,
                         ::testing::Values(MarkCase{"generic_bills_2_and_1", 11, {1, 2}},
                                           MarkCase{"bank3_also_the_bill_of_0_00", 3, {1, 2, 5}}),
                         [](const ::testing::TestParamInfo<MarkCase>& row) { return row.param.name; });

// Per the tables' comment, bill 1 holds 411.80 BGN and bill 8 holds 150.00 EUR. The date passed
// decides the currency paid: 411.80 becomes 210.55 on 01.01.2026, and 150.00 becomes 293.37 on
// 31.12.2025.
TEST_F(BankFile, BillAmountFollowsThePaymentDate) {
  struct AmountCase {
    const char* name;
    uint32_t billId;
    RecordDate date;
    double expected;
  };
  const AmountCase cases[] = {
      {"leva bill, leva date", 1, Date(31, 12, 2025), 411.80},
      {"leva bill, euro date", 1, Date(1, 1, 2026), 210.55},
      {"euro bill, euro date", 8, Date(1, 1, 2026), 150.00},
      {"euro bill, leva date", 8, Date(31, 12, 2025), 293.37},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t position = IndexOfId(PaymentsTable.get(), c.billId);
    ASSERT_GE(position, 0);
    EXPECT_DOUBLE_EQ(BankPaymentAmount(PaymentsData[position], c.date.Day, c.date.Month, c.date.Year), c.expected);
  }
}

// Bills 3 and 4 lack bank data, bill 7 has no contractor and bill 99 is missing, so nothing is
// payable. The write still succeeds with the layout's frame. The two messages are for contractors
// 3 and 4, and bill 3 keeps its mark because nothing was written.
TEST_F(BankFile, WithoutAPayableBillOnlyTheFrameIsWritten) {
  struct EmptyCase {
    const char* name;
    uint32_t bankId;
    bool online;
    std::string expected;
  };
  const EmptyCase cases[] = {
      {"the header with 0.00 and 0", 11, false, Fixture("generic-empty.txt")},
      {"bank 3: the closing line alone", 3, false, Fixture("bank3-empty.txt")},
      {"bank 8 on-line: nothing", 8, true, ""},
  };
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(c.name);
    BankFileRequest request = RequestFor(c.bankId, "RZBBBGSF");
    request.online = c.online;
    request.billIds = {3, 4, 7, 99};
    const Written written = Write(request);
    EXPECT_TRUE(written.result.written());
    EXPECT_EQ(written.result.count, 0);
    EXPECT_TRUE(written.result.rows.empty());
    EXPECT_EQ(written.bytes, c.expected);
    EXPECT_EQ(written.messages.size(), 2u);
    EXPECT_EQ(MarkOf(3), 1);
  }
}

// The file and the marks change together: a failure anywhere leaves every
// mark, Payments.ccf and the path as they were (nothing new at the path);
// only a disk that turns read-only once the marks are stored keeps them
// cleared, and the result says so.
TEST_F(BankFile, AFailedWriteKeepsEveryMark) {
  // The Renames value says which guard, if any, refuses to put the finished file at the path.
  // ReadOnlyAtTheFile passes true to that guard.
  enum class Renames { Done, FileRefused, ReadOnlyAtTheFile };
  // A sizeLimit caps file size for the write call only. For example, 100 is below the 122-byte
  // generic header. For the budget layout, 129 + 2 × 347 = 823 fits under 1000 but a third line
  // (1170) does not. Bill 6 alone keeps the 677 bytes of Payments.ccf out of it.
  struct FailureCase {
    const char* name;
    uint32_t bankId;
    bool online;
    std::vector<uint32_t> bills;  // empty: the usual list
    rlim_t sizeLimit;             // 0: none
    bool folderInPlace;
    bool paymentsBlocked;
    Renames renames;
    BankFileFailure failure;
  };
  // Payments.ccf takes 677 bytes. The generic header takes 122 bytes, the
  // budget header 129 and its lines 347 each, an on-line line of bill 6 110.
  // Bill 6 has no mark, so writing it alone needs no save of Payments.ccf.
  const FailureCase cases[] = {
      {"a folder in place of the file", 11, false, {}, 0, true, false, Renames::Done, BankFileFailure::NotCreated},
      {"the disk fills under the header", 11, false, {6}, 100, false, false, Renames::Done,
       BankFileFailure::NotWritten},
      {"the disk fills under the third budget line", 1, false, {}, 1000, false, false, Renames::Done,
       BankFileFailure::NotWritten},
      {"the disk fills under an on-line line", 8, true, {6}, 100, false, false, Renames::Done,
       BankFileFailure::NotWritten},
      {"Payments.ccf cannot be saved", 11, false, {}, 0, false, true, Renames::Done, BankFileFailure::MarksNotSaved},
      {"the file cannot take its place", 11, false, {}, 0, false, false, Renames::FileRefused,
       BankFileFailure::NotCreated},
      {"the path names Payments.ccf", 11, false, {}, 0, false, false, Renames::Done, BankFileFailure::NotCreated},
      {"the disk turns read-only at the file", 11, false, {}, 0, false, false, Renames::ReadOnlyAtTheFile,
       BankFileFailure::MarksClearedNotPlaced},
  };
  // The table is saved first, so paymentsBefore is a baseline that memory and disk agree on.
  ASSERT_TRUE(SavePayments());
  const std::string paymentsBefore = ReadTextFile(DataTablePath(TablePayments));
  // Only bank 1's orders change, so only the budget case uses the budget layout.
  SetBudgetOrders(true);
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // In this case the path is Payments.ccf itself, which must not be removed beforehand.
    const bool namesPayments = std::string(c.name) == "the path names Payments.ccf";
    const std::string path = namesPayments ? DataTablePath(TablePayments) : folder_ / "bank.txt";
    // A file or folder left by the case before is removed, so the existence checks below see only
    // this case's result.
    if (!namesPayments) std::filesystem::remove(path);
    if (c.folderInPlace) std::filesystem::create_directory(path);
    // Each guard is emplaced only for its own case. Both are reset right after the call, so the
    // checks and the next case run on a normal disk.
    std::optional<TemporaryFileBlocked> paymentsBlocked;
    if (c.paymentsBlocked) paymentsBlocked.emplace(DataTablePath(TablePayments));
    std::optional<ReplaceRefused> renamesRefused;
    if (c.renames != Renames::Done) renamesRefused.emplace(path, c.renames == Renames::ReadOnlyAtTheFile);
    BankFileRequest request = RequestFor(c.bankId, "RZBBBGSF");
    request.online = c.online;
    if (!c.bills.empty()) request.billIds = c.bills;
    BankFileResult result;
    // The limit exists only inside this block, so nothing outside the write call is capped.
    if (c.sizeLimit != 0) {
      const FileSizeLimit limit(c.sizeLimit);
      result = WriteBankFile(path, request, nullptr);
    } else {
      result = WriteBankFile(path, request, nullptr);
    }
    paymentsBlocked.reset();
    renamesRefused.reset();
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(result.count, 0);
    EXPECT_TRUE(result.rows.empty());
    // Only MarksClearedNotPlaced leaves marks cleared, namely those of the written bills 1 and 2.
    // Bill 6 was already 0.
    const bool cleared = c.failure == BankFileFailure::MarksClearedNotPlaced;
    for (uint32_t billId = 1; billId <= 8; ++billId)
      EXPECT_EQ(MarkOf(billId), billId == 6 || (cleared && billId <= 2) ? 0 : 1) << billId;
    EXPECT_EQ(ReadTextFile(DataTablePath(TablePayments)) == paymentsBefore, !cleared);
    if (!namesPayments) EXPECT_EQ(std::filesystem::exists(path), c.folderInPlace);
    EXPECT_EQ(std::filesystem::is_directory(path), c.folderInPlace);
    // Reloading shows that memory matches the saved file. The old bytes are then written back and
    // loaded again, so the next case starts with every mark set.
    if (cleared) {
      LoadPayments();
      EXPECT_EQ(MarkOf(1), 0) << "memory holds what Payments.ccf holds";
      WriteTextFile(DataTablePath(TablePayments), paymentsBefore);
      LoadPayments();
    }
  }
}

// A bank file never takes the place of a table's file in Data: not of
// Payments.ccf, whose marks it stores, nor of another table's, which the
// windows would go on showing while the file held the bank's lines, and
// whose records the next start would lose. Nor of ReasonsCombo.txt, which
// the command writes next, over the file said to be created. Whether the
// file is there or not, and through a link to the Data folder too: not
// created, and every mark and file as it was.
TEST_F(BankFile, APathOfATableFileOrOfTheReasonsIsRefused) {
  // The table is saved first so that its bytes can be compared after each refused write.
  ASSERT_TRUE(SavePayments());
  const std::string paymentsBefore = ReadTextFile(DataTablePath(TablePayments));
  // The reasons file is written first, so its case checks a file that exists.
  WriteTextFile(BuildReasonsFilePath(), "Заплата\r\n");
  // Each case gives the path to pass and the file to watch; the helper also gets a link path under
  // the test folder.
  std::vector<PathOfAFile> cases = TableFilePaths(TableContracts, TableNapHistory, folder_ / "data-link");
  cases.push_back({"ReasonsCombo.txt", BuildReasonsFilePath(), BuildReasonsFilePath()});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The watched file's state is taken before the call and must be equal after it.
    const FileState before = FileState::Of(c.file);
    const BankFileResult result = WriteBankFile(c.path, RequestFor(11, "RZBBBGSF"), nullptr);
    EXPECT_EQ(result.failure, BankFileFailure::NotCreated);
    EXPECT_EQ(FileState::Of(c.file), before);
    for (uint32_t billId = 1; billId <= 8; ++billId) EXPECT_EQ(MarkOf(billId), billId == 6 ? 0 : 1) << billId;
    EXPECT_EQ(ReadTextFile(DataTablePath(TablePayments)), paymentsBefore);
  }
}

// The bytes must match the same fixtures written under the default locale, so amounts keep a point
// even where the locale uses a comma.
TEST_F(BankFile, AmountsKeepTheirPointUnderACommaLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // The test stops here if the system lacks this locale.
  ASSERT_NE(std::setlocale(LC_ALL, "bg_BG.UTF-8"), nullptr) << "the bg_BG.UTF-8 locale is missing";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  BankFileRequest request = RequestFor(8, "CECBBGSF");
  const Written offline = Write(request);
  request.online = true;
  const Written online = Write(request);
  // The locale is restored before the comparisons, so the expectations and later tests run under
  // the saved locale.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(offline.bytes, Fixture("bank8-offline.txt"));
  EXPECT_EQ(online.bytes, Fixture("bank8-online.txt"));
}

}  // namespace
}  // namespace bankfile_test
