// The fast ways of loading and saving a table against the slow ones that
// they stand in for: plain number fields read in one pass against the
// field readers, a whole file taken at once against every line offered to
// the table's insert one by one, and a file saved in pieces against the
// whole text built at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/LineFields.h"
#include "core/TableFile.h"
#include "core/TableLines.h"
#include "core/TableStore.h"
#include "support/PackedValue.h"
#include "tests/core/StoreTestSupport.h"

namespace {

// Bit for bit, so that -0.0 and 0.0 differ.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct FieldCase {
  const char* text;
  bool plain;  // read in one pass
};

const FieldCase kFieldCases[] = {
    {"", true},
    {"0", true},
    {"7", true},
    {"12.5", true},
    {"12.50", true},
    {"1234.56", true},
    {"0.005", true},
    {"1.125", true},
    {"2.675", true},
    {"99999999999.99", true},
    {"999999999999.9", true},  // at the line limit: read as 0
    {"123456789012345", true},
    {"1234567890123456", false},  // more digits than a double keeps
    {"-5", true},
    {"-0", true},
    {"-12.34", true},
    {"-0.00", true},
    {"5.", true},
    {"007.50", true},
    {"4294967296", true},  // beyond 32 bits
    {"12345678901234.5", true},  // 17 characters: RT cuts it at 16
    {"-1234567890123.45", true},
    {".5", false},
    {"-.5", false},
    {"-", false},
    {"+5", false},
    {" 5", false},
    {"5 ", false},
    {"1.2.3", false},
    {"1e5", false},
    {"1,5", false},
    {"5-", false},
    {"abc", false},
    {"--5", false},
};

TEST(PlainFields, ReadInOnePassAsTheFieldReadersReadThem) {
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(c.text);
    for (const std::string& line : {std::string(c.text), std::string(c.text) + ";9;x"}) {
      PlainField plain;
      const bool scanned = ScanPlainField(line, 0, plain);
      EXPECT_EQ(scanned, c.plain);
      if (!scanned) continue;
      const std::string_view field = std::string_view(line).substr(0, NextFieldEnd(line, 0));
      EXPECT_EQ(plain.end, field.size());
      EXPECT_EQ(PlainFieldUint(plain), ParseUintField(field));
      EXPECT_TRUE(SameDouble(PlainFieldReal(plain), ParseRealField(field)));
      if (field.size() <= RealTextWidth)
        EXPECT_TRUE(SameDouble(PlainFieldRealText(plain), ParseRealTextField(field)));
    }
  }
}

TEST(PlainFields, ScanStartsAtTheGivenField) {
  PlainField plain;
  ASSERT_TRUE(ScanPlainField("ab;-3.25;x", 3, plain));
  EXPECT_EQ(plain.end, 8u);
  EXPECT_EQ(PlainFieldRealText(plain), -3.25);
  ASSERT_TRUE(ScanPlainField("ab;", 3, plain));
  EXPECT_EQ(plain.end, 3u);
}

// A month row's amounts are kept in whole cents, however many decimals the
// line gives them.
TEST(PlainFields, MonthRowAmountsAreReadToTheCent) {
  MonthBillSums row;
  ASSERT_TRUE(ParseMonthBillSumsLine("7;1;2024;5;1.005;2.5;0.125;1234.567;-3.994;12.34", row));
  EXPECT_EQ(Copied(row.Share), std::round(1.005 * 100.0) / 100.0);
  EXPECT_EQ(Copied(row.OtherBillsIncome), 2.5);
  EXPECT_EQ(Copied(row.OtherSourcesIncome), 0.13);
  EXPECT_EQ(Copied(row.Sums.Gross), 1234.57);
  EXPECT_EQ(Copied(row.Sums.Expenses), 3.99);  // R loses the sign
  EXPECT_EQ(Copied(row.Sums.Taxable), 12.34);
}

// ---- Whole files

template <class Record, int (*Insert)(StructuredArray&, const Record&)>
struct LoadCase {
  static bool SameAsInsertingEachLine(TableCode code, const std::string& path) {
    Record* fastData = nullptr;
    Record* slowData = nullptr;
    int32_t fastCount = 0, slowCount = 0;
    StructuredArray fast(&fastData, &fastCount), slow(&slowData, &slowCount);
    LoadTable(code, &fast, path);
    LoadTable(code, &slow, path, InsertAs<Record, Insert>);
    EXPECT_EQ(fastCount, slowCount);
    return fastCount == slowCount && std::memcmp(fastData, slowData, sizeof(Record) * std::size_t(fastCount)) == 0;
  }
};

struct FileCase {
  TableCode code;
  bool (*same)(TableCode code, const std::string& path);
};

const FileCase kFileCases[] = {
    {TableContracts, LoadCase<Contract, InsertContract>::SameAsInsertingEachLine},
    {TableCitizens, LoadCase<Citizen, InsertCitizen>::SameAsInsertingEachLine},
    {TableCitizensIncome, LoadCase<CitizenIncome, InsertCitizenIncome>::SameAsInsertingEachLine},
    {TablePayments, LoadCase<Payment, InsertPayment>::SameAsInsertingEachLine},
    {TableMonthBillsSums, LoadCase<MonthBillSums, InsertMonthBillSums>::SameAsInsertingEachLine},
    {TableFixedSums, LoadCase<FixedSums, InsertFixedSums>::SameAsInsertingEachLine},
    {TableEmployers, LoadCase<Employer, InsertEmployer>::SameAsInsertingEachLine},
    {TableOfficials, LoadCase<Official, InsertOfficial>::SameAsInsertingEachLine},
    {TableTemplates, LoadCase<ContractTemplate, InsertContractTemplate>::SameAsInsertingEachLine},
    {TableBanks, LoadCase<Bank, InsertBank>::SameAsInsertingEachLine},
    {TableBankAccounts, LoadCase<BankAccount, InsertBankAccount>::SameAsInsertingEachLine},
};

class TableFastPath : public StoreTest {};

TEST_F(TableFastPath, EveryFixtureLoadsAsItsLinesInsertedOneByOne) {
  for (const char* folder : {"store", "tables"}) {
    for (const FileCase& c : kFileCases) {
      const std::string path = std::string(FIXTURES_DIR) + "/" + folder + "/" + TableFileName(c.code);
      SCOPED_TRACE(path);
      EXPECT_TRUE(c.same(c.code, path));
    }
  }
}

// Out-of-order keys, duplicates, a zero id, blanks and odd numbers.
TEST_F(TableFastPath, TrickyLinesLoadAsInsertedOneByOne) {
  WriteTable(TablePayments, CrLfLines({HeaderOf(TablePayments), "5;;1;02.03.2024;100.5;;;1;1;00003;02.03.2024",
                                       "3;;1;01.03.2024;-7;;;1;1;00002;01.03.2024",
                                       "5;;2;05.03.2024;1.005;;;1;1;00009;05.03.2024", "0;;1;;12",
                                       "4;1;1; 01.01.2024 ;+3.5;;;1;1;00001;01.01.2024",
                                       "9;;1;;1234567890123456789;;;;;;;;12345678901234.56", "2;;1;;.5;;;x;2",
                                       "1;;1;;5.;;;1;1;00001;30.02.2024"}));
  WriteTable(TableMonthBillsSums,
             CrLfLines({HeaderOf(TableMonthBillsSums), "2;0;0;;10.004;5.5", "1;1;2024;3;1.005;2", "1;0;0;;7",
                        "2;0;0;;3", "1;12;2023;;-4.5;  6", "3;2;2024;1;12345678901.999"}));
  const std::string data = DataFolder + "/";
  EXPECT_TRUE(kFileCases[3].same(TablePayments, data + TableFileName(TablePayments)));
  EXPECT_TRUE(kFileCases[4].same(TableMonthBillsSums, data + TableFileName(TableMonthBillsSums)));
}

// A table of several pieces is saved with the bytes of its whole text.
TEST_F(TableFastPath, SavedInPiecesAsTheWholeText) {
  CreatePaymentsTable();
  std::mt19937 random(29);
  for (uint32_t id = 1; id <= 30000; ++id) {
    Payment bill{};
    bill.Id = id;
    bill.ContractId = random() % 500;
    bill.PaymentDate = {uint8_t(1 + random() % 28), uint8_t(1 + random() % 12), uint16_t(2016 + random() % 10)};
    bill.Paid = 1;
    bill.Sum = double(random() % 1000000) / 1000.0 + (id % 7 == 0 ? 0.125 : 0.0);
    bill.Rates[RateTax] = double(random() % 100000) / 10000.0;
    bill.WithheldYtd = id % 11 == 0 ? -5.0 : 0.0;
    std::snprintf(bill.Notes, sizeof bill.Notes, "%u;\x01note", id);
    PaymentsTable->Add(&bill);
  }
  const std::string whole = FormatTableText(*FindTableFormat(TablePayments), PaymentsTable->Data(), PaymentsCount);
  ASSERT_GT(whole.size(), std::size_t{2} << 20);
  ASSERT_TRUE(SavePayments());
  EXPECT_TRUE(ReadTable(TablePayments) == whole);
}

TEST_F(TableFastPath, AFailedPieceLeavesTheOldFile) {
  WriteTable(TablePayments, CrLfLines({HeaderOf(TablePayments), "1;;1"}));
  const std::string before = ReadTable(TablePayments);
  {
    SafeFileWriter writer(DataTablePath(TablePayments));
    ASSERT_TRUE(writer.Write("x", 1));
  }  // never committed
  EXPECT_EQ(ReadTable(TablePayments), before);
  EXPECT_FALSE(std::filesystem::exists(BuildTempPath(DataTablePath(TablePayments))));
}

}  // namespace
