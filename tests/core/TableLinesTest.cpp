#include "core/TableLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/PackedValue.h"

namespace {

// Zeroes the whole array before copying, so the text always ends with a zero byte. ASSERT_LT
// fails, and returns from this helper, when the text and its terminator would not fit.
template <std::size_t N>
void SetText(char (&field)[N], const std::string& text) {
  ASSERT_LT(text.size(), N);
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size());
}

// Values are narrowed to 8, 8 and 16 bits with no check, so Date(31, 2, 2024) stays an invalid
// date for the tests that need one.
RecordDate Date(int day, int month, int year) {
  return {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
}

// Year is read through Copied, while Day and Month are compared directly.
void ExpectDate(const RecordDate& date, int day, int month, int year) {
  EXPECT_EQ(date.Day, day);
  EXPECT_EQ(date.Month, month);
  EXPECT_EQ(Copied(date.Year), year);
}

// Formats into an empty string, so the returned length must equal the whole output. A formatter
// that refuses the record returns 0 and leaves the string empty.
template <class Record, class Format>
std::string LineOf(const Record& record, Format format) {
  std::string out;
  const std::size_t length = format(out, record);
  EXPECT_EQ(length, out.size());
  return out;
}

// The fields set here are the ones that appear in "7;;15;02.03.2024;3;;1;1200.00;;307;1". Deleted,
// OfficialId and ValidUntil stay zero and are written as empty fields, and Closed, also zero, is
// not written at all.
Contract SampleContract() {
  Contract contract{};
  contract.Id = 7;
  SetText(contract.Number, "15");
  contract.Date = Date(2, 3, 2024);
  contract.CitizenId = 3;
  contract.EmployerId = 1;
  contract.Sum = 1200;
  contract.IncomeCode = 307;
  contract.TemplateId = 1;
  return contract;
}

// EGN 7503051234: born 05.03.1975; the ninth digit 3 is odd (female).
// EGN 0545150000: month code 45 means May 2005; the ninth digit 0 is even (male).
const char* const FemaleEgn1975 = "7503051234";
const char* const MaleEgn2005 = "0545150000";

}  // namespace

// Each header must be appended after the text already in `out`, its returned length must count
// only the header, and the header without its CR LF must be refused as a record, so a header never
// loads as data.
TEST(TableLines, HeadersAreWrittenAndRefusedAsRecords) {
  struct Case {
    const char* name;
    std::function<std::size_t(std::string&)> write;
    std::function<bool(std::string_view)> parse;
    std::string expected;
  };
  const Case cases[] = {
      {"Contracts", WriteContractsHeader, [](std::string_view l) { Contract r; return ParseContractLine(l, r); },
       "<ID>;<DEL>;<NUMBER>;<DATE>;<CITIZEN>;<EMPLOYER>;<SUM>;<EXPIRE>\r\n"},
      {"Citizens", WriteCitizensHeader, [](std::string_view l) { Citizen r; return ParseCitizenLine(l, r); },
       "<ID>;<DEL>;<QUARN>;<NAME>;<EGN>;<POST>;<TOWN>;<COUNTY>;<ADDRESS>;<ID_NUMBER>;<ID_DATE>;<ID_RELEASE>;"
       "<BANK>;<BIC>;<IBAN>;<PHONE>;<MAIL>;<NOTES>\r\n"},
      {"CitizensIncome", WriteCitizensIncomeHeader,
       [](std::string_view l) { CitizenIncome r; return ParseCitizenIncomeLine(l, r); },
       "<CITIZEN_ID>;<MONTH>;<YEAR>;<INCOME>\r\n"},
      {"Payments", WritePaymentsHeader, [](std::string_view l) { Payment r; return ParsePaymentLine(l, r); },
       "<ID>;<DEL>;<CONTRACT>;<DATE>;<SUM>;<FROM>;<TO>;<BILL>;<BILL_NUMBER>;<BILL_DATE>;<NOTES>\r\n"},
      {"MonthBillsSums", WriteMonthBillsSumsHeader,
       [](std::string_view l) { MonthBillSums r; return ParseMonthBillSumsLine(l, r); },
       "<BILL_ID>;<MONTH>;<YEAR>;<DAYS>;<SUM>;<SINT>;<SEXT>;<BILL_SUMS>\r\n"},
      {"FixedSums", WriteFixedSumsHeader, [](std::string_view l) { FixedSums r; return ParseFixedSumsLine(l, r); },
       "<DATE>;<EXP1>;<EXP2>;<EXP3>;<EXP4>;<EXP5>\r\n"},
      {"Employers", WriteEmployersHeader, [](std::string_view l) { Employer r; return ParseEmployerLine(l, r); },
       "<ID>;<DEL>;<NAME>;<BULSTAT>;<TOWN>;<NAP>;<NAP_IBAN>;<ADDR1>;<ADDR2>;<PHONE>\r\n"},
      {"BankAccounts", WriteBankAccountsHeader,
       [](std::string_view l) { BankAccount r; return ParseBankAccountLine(l, r); },
       "<EMPLOYER_ID>;<BANK_ID>;<IBAN>\r\n"},
      {"Officials", WriteOfficialsHeader, [](std::string_view l) { Official r; return ParseOfficialLine(l, r); },
       "<ID>;<DEL>;<EMPLOYER_ID>;<NAME>;<EGN>;<POSITION><LEADER>;<MAKER>;<PAYER>\r\n"},
      {"Templates", WriteTemplatesHeader,
       [](std::string_view l) { ContractTemplate r; return ParseContractTemplateLine(l, r); },
       "<ID>;<DEL>;<NAME>;<FILE_NAME>\r\n"},
      {"Banks", WriteBanksHeader, [](std::string_view l) { Bank r; return ParseBankLine(l, r); },
       "<ID>;<DEL>;<NAME>;<BIC>\r\n"},
      {"Holidays", WriteHolidaysHeader, [](std::string_view l) { Holiday r; return ParseHolidayLine(l, r); },
       "<FROM_DATE>;<TO_DATE>;<DAYS>;<NAME>\r\n"},
      {"NapHistory", WriteNapHistoryHeader, [](std::string_view l) { NapRecord r; return ParseNapRecordLine(l, r); },
       "<ID>;<EMPLOYER>;<MONTH>;<YEAR>;<MANUAL>;<TO_SEND>;<SENT>;<FILE_TIME>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "kept";
    EXPECT_EQ(c.write(out), c.expected.size());
    EXPECT_EQ(out, "kept" + c.expected);
    // Cutting the last two bytes removes the CR LF, which is the form in which lines reach the
    // parsers.
    EXPECT_FALSE(c.parse(std::string_view(c.expected).substr(0, c.expected.size() - 2)));
  }
}

TEST(TableLines, ContractLineInLineOrder) {
  // Fields in order: Id 7, empty Deleted, Number 15, Date, CitizenId 3, empty OfficialId,
  // EmployerId 1, Sum 1200.00, empty ValidUntil, IncomeCode 307 and TemplateId 1.
  const std::string expected = "7;;15;02.03.2024;3;;1;1200.00;;307;1\r\n";
  // The line must be appended after "previous\r\n", and the returned length counts only the new
  // line.
  std::string out = "previous\r\n";
  EXPECT_EQ(FormatContractLine(out, SampleContract()), expected.size());
  EXPECT_EQ(out, "previous\r\n" + expected);

  Contract read{};
  // A line of twelve fields that ends with Closed, so each field's position in the line order is
  // checked. PaidTotal is expected to stay 0.
  ASSERT_TRUE(ParseContractLine("8;1;00016;15.01.2026;4;2;1;350.50;31.12.2026;401;9;1", read));
  EXPECT_EQ(read.Id, 8u);
  EXPECT_EQ(read.Deleted, 1);
  EXPECT_STREQ(read.Number, "00016");
  ExpectDate(read.Date, 15, 1, 2026);
  EXPECT_EQ(Copied(read.CitizenId), 4u);
  EXPECT_EQ(Copied(read.OfficialId), 2u);
  EXPECT_EQ(Copied(read.EmployerId), 1u);
  EXPECT_EQ(Copied(read.Sum), 350.5);
  ExpectDate(read.ValidUntil, 31, 12, 2026);
  EXPECT_EQ(Copied(read.IncomeCode), 401);
  EXPECT_EQ(Copied(read.TemplateId), 9u);
  EXPECT_EQ(read.Closed, 1);
  EXPECT_EQ(Copied(read.PaidTotal), 0.0);
}

// Sums below 0.01, zero and negative sums included, are written as an empty field and read back as
// 0. From 0.01 up they are written with two decimals: -5 gives an empty eighth field, and 1200
// gives "1200.00".
TEST(TableLines, AmountsBelowACentAreEmptyAndReadAsZero) {
  struct Case { const char* name; double sum; std::string line; };
  const Case cases[] = {
      {"0.004", 0.004, "7;;15;02.03.2024;3;;1;;;307;1\r\n"},
      {"0", 0.0, "7;;15;02.03.2024;3;;1;;;307;1\r\n"},
      {"-5", -5.0, "7;;15;02.03.2024;3;;1;;;307;1\r\n"},
      {"0.01", 0.01, "7;;15;02.03.2024;3;;1;0.01;;307;1\r\n"},
      {"1200", 1200.0, "7;;15;02.03.2024;3;;1;1200.00;;307;1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Contract contract = SampleContract();
    contract.Sum = c.sum;
    const std::string line = LineOf(contract, FormatContractLine);
    EXPECT_EQ(line, c.line);
    Contract read{};
    ASSERT_TRUE(ParseContractLine(std::string_view(line).substr(0, line.size() - 2), read));
    // The expected value read back is the sum itself only when it is at least a cent.
    EXPECT_EQ(Copied(read.Sum), c.sum >= 0.01 ? c.sum : 0.0);
  }
}

TEST(TableLines, RealsWithMoreDecimalsReadAsTheirLineKeepsThem) {
  // A contract's sum keeps two decimals; a bill's expenses rate three.
  Contract contract{};
  // 1200.0049 is rounded to two decimals and kept as 1200.00.
  ASSERT_TRUE(ParseContractLine("7;;15;02.03.2024;3;;1;1200.0049;;307;1", contract));
  EXPECT_EQ(Copied(contract.Sum), 1200.0);
  Payment payment{};
  // "1" and nineteen ';' put 6.2025580 in field 20, the expenses rate, which is rounded to three
  // decimals: 6.203.
  ASSERT_TRUE(ParsePaymentLine("1" + std::string(18, ';') + ";6.2025580", payment));
  EXPECT_EQ(Copied(payment.Rates[RateExpenses]), 6.203);
}

TEST(TableLines, PercentagesTakeThreeDecimalsInABillAndTwoInStatutorySums) {
  Payment payment{};
  payment.Id = 1;
  payment.Rates[RateExpenses] = 9.9;
  payment.Rates[RateTax] = 0.0005;
  // Fields 1..19 hold the id only; the two percentages are fields 20 and 21.
  EXPECT_EQ(LineOf(payment, FormatPaymentLine), "1" + std::string(18, ';') + ";9.900\r\n");

  FixedSums sums{};
  sums.ValidFrom = Date(1, 1, 2024);
  sums.ExpensesRate1 = 9.9;
  sums.TaxRate = 10.004;
  // Statutory sums take two decimals: 9.9 gives 9.90 and 10.004 gives 10.00. TaxRate is field 7,
  // after four empty expense fields.
  EXPECT_EQ(LineOf(sums, FormatFixedSumsLine), "01.01.2024;9.90;;;;;10.00\r\n");
}

// Each formatter must return 0 and append nothing when its key is missing or invalid: an id of 0,
// a zero contractor or employer id, an impossible date such as 31.02.2024, or a month of 13.
TEST(TableLines, RecordsWithoutKeyGiveNoLine) {
  struct Case { const char* name; std::function<std::size_t(std::string&)> format; };
  const Case cases[] = {
      {"contract id 0", [](std::string& o) { Contract r = SampleContract(); r.Id = 0; return FormatContractLine(o, r); }},
      {"income without contractor", [](std::string& o) { CitizenIncome r{0, 1, 2024, 5}; return FormatCitizenIncomeLine(o, r); }},
      {"employer id 0", [](std::string& o) { Employer r{}; SetText(r.Name, "X"); return FormatEmployerLine(o, r); }},
      {"account without employer", [](std::string& o) { BankAccount r{0, 4, {}}; return FormatBankAccountLine(o, r); }},
      {"bank id 0", [](std::string& o) { Bank r{}; SetText(r.Name, "X"); return FormatBankLine(o, r); }},
      {"statutory sums without a valid date",
       [](std::string& o) { FixedSums r{}; r.ValidFrom = Date(31, 2, 2024); r.TaxRate = 10; return FormatFixedSumsLine(o, r); }},
      {"declaration record of month 13", [](std::string& o) {
         NapRecord r{}; r.CitizenId = 3; r.Month = 13; r.Year = 2024; return FormatNapRecordLine(o, r); }},
      {"declaration record without contractor", [](std::string& o) {
         NapRecord r{}; r.Month = 1; r.Year = 2024; return FormatNapRecordLine(o, r); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "kept";
    EXPECT_EQ(c.format(out), 0u);
    EXPECT_EQ(out, "kept");
  }
}

// An id line is accepted only with a non-zero leading id and at least one ';'. "-7;" reads as id
// 7. In a 10 KB line the number is cut to at most 10 bytes, and NUL bytes inside the line do not
// end it.
TEST(TableLines, IdLinesAreRefusedWithoutSeparatorOrId) {
  struct Case { const char* name; std::string line; bool accepted; };
  const Case cases[] = {
      {"no separator", "7", false},
      {"id 0", "0;;15", false},
      {"no digits in the id", "x;;15", false},
      {"empty line", "", false},
      {"id with a sign", "-7;", true},
      {"id alone with a separator", "7;", true},
      {"a 10 KB line", "7;;" + std::string(10000, 'x'), true},
      {"NUL bytes", std::string("7\0;\0", 4), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from SampleContract rather than a zeroed record shows that a refused line still
    // clears the old fields.
    Contract contract = SampleContract();
    EXPECT_EQ(ParseContractLine(c.line, contract), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(contract.Id, 7u);
      EXPECT_LE(std::strlen(contract.Number), 10u);
    } else {
      EXPECT_EQ(contract.Id, 0u);  // zeroed even when refused
    }
  }
}

// A formatter drops trailing empty fields, but only down to the record's key.
TEST(TableLines, AnIdAloneKeepsOneSeparator) {
  // "9" alone would be refused when read back: a line without ';'.
  Contract contract{};
  contract.Id = 9;
  EXPECT_EQ(LineOf(contract, FormatContractLine), "9;\r\n");
  ASSERT_TRUE(ParseContractLine("9;", contract));
  EXPECT_EQ(contract.Id, 9u);

  MonthBillSums emptyTotal{};
  emptyTotal.BillId = 11;
  EXPECT_EQ(LineOf(emptyTotal, FormatMonthBillSumsLine), "11;\r\n");

  // Tables keyed by a date take their key alone.
  Holiday holiday{};
  holiday.From = Date(1, 1, 2024);
  holiday.To = Date(1, 1, 2024);
  // Both dates are written because To is set; Days 0 and the empty Name are dropped.
  EXPECT_EQ(LineOf(holiday, FormatHolidayLine), "01.01.2024;01.01.2024\r\n");
  FixedSums sums{};
  sums.ValidFrom = Date(1, 1, 2024);
  EXPECT_EQ(LineOf(sums, FormatFixedSumsLine), "01.01.2024\r\n");
  // The date alone is accepted when read, so this line reads back.
  ASSERT_TRUE(ParseFixedSumsLine("01.01.2024", sums));
}

TEST(TableLines, FlagsAreReadByTheirOwnCode) {
  // Every field 2 where a flag could be; F1 flags stay 0, F* flags become 1.
  std::string twos;
  // Gives ";2" for fields 2 through 40, so every field after the id holds 2.
  for (int field = 2; field <= 40; ++field) twos += ";2";

  Payment payment{};
  ASSERT_TRUE(ParsePaymentLine("1" + twos, payment));
  // Deleted is an exact-one flag, so 2 leaves it at 0, while every payment flag in the list below
  // becomes 1.
  EXPECT_EQ(payment.Deleted, 0);
  for (const uint8_t flag : {payment.Paid, payment.HasBill, payment.ReducedCapacity, payment.PensionerNoInsurance,
                             payment.InsuredElsewhere, payment.AtMaxInsurableIncome, payment.MedicalResident,
                             payment.PaidInCash, payment.IncludeInBankFile, payment.SpareFlag, payment.TaxLastQuarter})
    EXPECT_EQ(flag, 1);

  Citizen citizen{};
  ASSERT_TRUE(ParseCitizenLine("1" + twos, citizen));
  EXPECT_EQ(citizen.Deleted, 0);
  EXPECT_EQ(citizen.QuarnLinked, 0);
  EXPECT_EQ(citizen.Pensioner, 1);
  EXPECT_EQ(citizen.ReducedCapacity, 1);

  Official official{};
  ASSERT_TRUE(ParseOfficialLine("1" + twos, official));
  for (const uint8_t flag : {official.Deleted, official.IsLeader, official.IsChiefAccountant, official.MakesReports,
                             official.PaysSums, official.IsCarrier})
    EXPECT_EQ(flag, 0);

  NapRecord record{};
  // substr(6) drops ";2;2;2", the 2s of fields 2 to 4, so fields 1 to 4 are "1;2;3;2024" and
  // fields 5 through 40 hold 2.
  ASSERT_TRUE(ParseNapRecordLine("1;2;3;2024" + twos.substr(6), record));  // fields 5 on
  for (const uint8_t flag : {record.Manual, record.ToSend, record.Sent, record.ContinuedInsurance, record.InEuro})
    EXPECT_EQ(flag, 0);

  Contract contract{};
  ASSERT_TRUE(ParseContractLine("1" + twos, contract));
  EXPECT_EQ(contract.Deleted, 0);
  EXPECT_EQ(contract.Closed, 0);
}

TEST(TableLines, MissingTrailingFieldsReadAsEmpty) {
  Contract contract = SampleContract();
  ASSERT_TRUE(ParseContractLine("9;;\xC4-17", contract));
  EXPECT_EQ(contract.Id, 9u);
  EXPECT_STREQ(contract.Number, "\xC4-17");
  EXPECT_EQ(Copied(contract.Date.Year), 0);
  EXPECT_EQ(Copied(contract.EmployerId), 0u);
  EXPECT_EQ(Copied(contract.Sum), 0.0);
  EXPECT_EQ(Copied(contract.IncomeCode), 0);
  EXPECT_EQ(contract.Closed, 0);
  EXPECT_EQ(LineOf(contract, FormatContractLine), "9;;\xC4-17\r\n");
}

// An exact flag is 1 for "1" and "-1" only. 257 gives 0, so it is not cut to its low byte before
// the comparison. An any-number flag is 1 for every non-zero number. Empty text and "x" give 0 for
// both kinds.
TEST(TableLines, FlagsFromExactlyOneOrFromAnyNumber) {
  struct Case { const char* name; const char* field; uint8_t exact; uint8_t any; };
  const Case cases[] = {
      {"empty", "", 0, 0}, {"1", "1", 1, 1}, {"2", "2", 0, 1}, {"0", "0", 0, 0}, {"-1", "-1", 1, 1},
      {"257", "257", 0, 1}, {"x", "x", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Contract contract{};
    // "7;" puts the field in field 2, Deleted. At 687 seven ';' put it in field 8, Paid.
    ASSERT_TRUE(ParseContractLine(std::string("7;") + c.field, contract));
    EXPECT_EQ(contract.Deleted, c.exact);  // F1: a Deleted of 2 is not deleted
    Payment payment{};
    ASSERT_TRUE(ParsePaymentLine(std::string("7;;;;;;;") + c.field, payment));
    EXPECT_EQ(payment.Paid, c.any);  // F*: a Paid of 2 is paid
  }
}

TEST(TableLines, NumbersAreNarrowedToTheirField) {
  Contract contract{};
  // IncomeCode is 16 bits: 65537 narrows to 1.
  ASSERT_TRUE(ParseContractLine("7;;;;;;;;;65537;99999999999", contract));
  EXPECT_EQ(Copied(contract.IncomeCode), 1);
  // 99999999999 does not fit in 32 bits and reads as 4294967295, the largest value, not as its
  // wrapped remainder.
  EXPECT_EQ(Copied(contract.TemplateId), 4294967295u);
}

TEST(TableLines, TextsAreTrimmedCutAndCannotBreakTheLine) {
  Citizen citizen{};
  const std::string name60(60, '\xC0');
  // Field 4, the name, is 60 bytes with spaces around it: the spaces are trimmed and the name is
  // cut to 48 bytes. Field 6 "  12  " becomes "12".
  ASSERT_TRUE(ParseCitizenLine("3;;;  " + name60 + "  ;1;  12  ", citizen));
  EXPECT_EQ(std::string(citizen.Name), std::string(48, '\xC0'));
  EXPECT_STREQ(citizen.PersonalNumber, "12");

  // A text that holds the separator or line breaks is written without them.
  Bank bank{};
  bank.Id = 4;
  SetText(bank.Name, "A;B\r\nC");
  SetText(bank.Bic, "STSABGSF");
  // ';' becomes ',' and CR and LF each become a space, so "A;B\r\nC" is written as "A,B  C" and
  // the line keeps its field count.
  EXPECT_EQ(LineOf(bank, FormatBankLine), "4;;A,B  C;STSABGSF\r\n");
  Bank read{};
  ASSERT_TRUE(ParseBankLine("4;;A,B  C;STSABGSF", read));
  EXPECT_STREQ(read.Name, "A,B  C");
  EXPECT_STREQ(read.Bic, "STSABGSF");

  // A full field without its terminating zero is written to its end only.
  ContractTemplate full{};
  full.Id = 2;
  std::memset(full.Name, 'N', sizeof full.Name);
  SetText(full.FileName, "F");
  EXPECT_EQ(LineOf(full, FormatContractTemplateLine), "2;;" + std::string(49, 'N') + ";F\r\n");
}

// For kind 0, which is an empty field or an unknown kind such as 7, the birth date and sex come
// from the EGN, and fields 7 and 8 are ignored. An odd ninth digit gives sex 1 and an even one
// gives 2. An EGN that fails leaves the birth date zero, while sex is still 1 here. Kinds 1 and 3
// read both fields from the line, and a sex other than 1 or 2, such as 1200, reads as 0.
TEST(TableLines, CitizenBirthDateAndSexComeFromTheEgnOfKindZero) {
  struct Case { const char* name; std::string line; int kind; int day, month, year; int sex; };
  const Case cases[] = {
      {"EGN of 1975, line fields ignored", std::string("3;;;N;;") + FemaleEgn1975 + ";01.01.2000;2", 0, 5, 3, 1975, 1},
      {"EGN of 2005", std::string("3;;;N;0;") + MaleEgn2005 + ";;1", 0, 15, 5, 2005, 2},
      {"no valid EGN", "3;;;N;;7503051235;01.01.2000;2", 0, 0, 0, 0, 1},
      {"kind 1 reads the line", std::string("3;;;N;1;") + FemaleEgn1975 + ";01.01.2000;2", 1, 1, 1, 2000, 2},
      {"kind 3 reads the line", "3;;;N;3;123456789;;1", 3, 0, 0, 0, 1},
      {"an unknown kind counts as EGN", std::string("3;;;N;7;") + FemaleEgn1975 + ";01.01.2000;2", 0, 5, 3, 1975, 1},
      {"a sex that is never written reads as none", "3;;;N;3;123456789;;1200", 3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Citizen citizen{};
    ASSERT_TRUE(ParseCitizenLine(c.line, citizen));
    EXPECT_EQ(citizen.IdentifierKind, c.kind);
    ExpectDate(citizen.BirthDate, c.day, c.month, c.year);
    EXPECT_EQ(citizen.Sex, c.sex);
  }
}

TEST(TableLines, CitizenConditionalFieldsAreWrittenByKind) {
  struct Case { const char* name; uint8_t kind; uint8_t sex; std::string line; };
  // Fields 5 (kind), 7 (birth date) and 8 (sex); Pensioner 2 is written as its value in field 24.
  const std::string ToPensioner(16, ';');  // from field 8 to field 24
  const Case cases[] = {
      {"kind 0: no kind, no birth date", 0, 2, "3;;;N;;E;;2" + ToPensioner + "2\r\n"},
      {"kind 1", 1, 1, "3;;;N;1;E;12.08.1980;1" + ToPensioner + "2\r\n"},
      {"no sex", 2, 0, "3;;;N;2;E;12.08.1980;" + ToPensioner + "2\r\n"},
      {"sex 3 is not written", 3, 3, "3;;;N;3;E;12.08.1980;" + ToPensioner + "2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Citizen citizen{};
    citizen.Id = 3;
    SetText(citizen.Name, "N");
    SetText(citizen.PersonalNumber, "E");
    citizen.IdentifierKind = c.kind;
    citizen.BirthDate = Date(12, 8, 1980);
    citizen.Sex = c.sex;
    citizen.Pensioner = 2;
    EXPECT_EQ(LineOf(citizen, FormatCitizenLine), c.line);
  }
  Citizen read{};
  // Pensioner 2 in field 24 reads as 1, and the 5 in field 25 sets ReducedCapacity, so both are
  // any-number flags.
  ASSERT_TRUE(ParseCitizenLine("3;;;N;1;E;12.08.1980;1" + ToPensioner + "2;5", read));
  EXPECT_EQ(read.Pensioner, 1);
  EXPECT_EQ(read.ReducedCapacity, 1);
}

TEST(TableLines, PaymentDatesDependOnPaidAndHasBill) {
  struct Case { const char* name; std::string line; int paymentDay; std::string number; int billDay; };
  // Fields 4 payment date, 8 Paid, 9 HasBill, 10 bill number, 11 bill date.
  const Case cases[] = {
      {"paid with a bill", "11;;7;20.03.2024;;;;1;1;00007;21.03.2024", 20, "00007", 21},
      {"not paid: no payment date", "11;;7;20.03.2024;;;;;1;00007;21.03.2024", 0, "00007", 21},
      {"no bill: number and date not read", "11;;7;20.03.2024;;;;1;;00007;21.03.2024", 20, "", 0},
      {"Paid and HasBill of 2", "11;;7;20.03.2024;;;;2;2;00007;21.03.2024", 20, "00007", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Payment payment{};
    ASSERT_TRUE(ParsePaymentLine(c.line, payment));
    EXPECT_EQ(payment.PaymentDate.Day, c.paymentDay);
    EXPECT_EQ(std::string(payment.BillNumber), c.number);
    EXPECT_EQ(payment.BillDate.Day, c.billDay);
  }

  // Writing: the bill number and date only with HasBill; the payment date always.
  Payment payment{};
  payment.Id = 11;
  payment.PaymentDate = Date(20, 3, 2024);
  SetText(payment.BillNumber, "00007");
  payment.BillDate = Date(21, 3, 2024);
  // HasBill is 0, so the bill number and date are dropped, and the trailing empty fields with
  // them; the line ends at the payment date.
  EXPECT_EQ(LineOf(payment, FormatPaymentLine), "11;;;20.03.2024\r\n");
  payment.HasBill = 1;
  // Field 9 holds HasBill. Paid stays empty, yet the payment date is still written.
  EXPECT_EQ(LineOf(payment, FormatPaymentLine), "11;;;20.03.2024;;;;;1;00007;21.03.2024\r\n");
}

TEST(TableLines, PaymentRatesAndTrailingFlag) {
  Payment payment{};
  payment.Id = 5;
  payment.Sum = 100;
  payment.Rates[RateMinimumWage] = 933;
  payment.Rates[RateHealth] = 3.2;
  payment.TaxLastQuarter = 1;
  SetText(payment.Notes, "\xC1\xE5\xEB\xE5\xE6\xEA\xE0");
  // 5 Sum; 22 MinimumWage; 35 the contractor's health; 39 Notes; 40 TaxLastQuarter.
  const std::string expected = "5;;;;100.00" + std::string(17, ';') + "933.00" + std::string(13, ';') + "3.200" +
                               std::string(4, ';') + "\xC1\xE5\xEB\xE5\xE6\xEA\xE0;1\r\n";
  EXPECT_EQ(LineOf(payment, FormatPaymentLine), expected);

  Payment read{};
  ASSERT_TRUE(ParsePaymentLine(expected.substr(0, expected.size() - 2), read));
  EXPECT_EQ(Copied(read.Sum), 100.0);
  EXPECT_EQ(Copied(read.Rates[RateMinimumWage]), 933.0);
  EXPECT_EQ(Copied(read.Rates[RateHealth]), 3.2);
  // A rate that is empty on the line reads as 0.
  EXPECT_EQ(Copied(read.Rates[RateEmployerHealth]), 0.0);
  EXPECT_STREQ(read.Notes, "\xC1\xE5\xEB\xE5\xE6\xEA\xE0");
  EXPECT_EQ(read.TaxLastQuarter, 1);
}

TEST(TableLines, CitizenIncomeWritesZerosAndUpToNineDecimals) {
  CitizenIncome income{3, 0, 0, 0.0};
  // This table writes zeros as "0" rather than as empty fields.
  EXPECT_EQ(LineOf(income, FormatCitizenIncomeLine), "3;0;0;0\r\n");
  income = {3, 2, 2024, 1250.125};
  // The income keeps its three decimals, with no padding to a fixed count.
  EXPECT_EQ(LineOf(income, FormatCitizenIncomeLine), "3;2;2024;1250.125\r\n");

  CitizenIncome read{};
  // Month 300 narrows to 300 - 256 = 44. Spaces around the income are allowed, and its minus sign
  // is kept.
  ASSERT_TRUE(ParseCitizenIncomeLine("3;300;2024; -12.5 ", read));
  EXPECT_EQ(read.Month, 44);  // 300 narrowed to 8 bits
  EXPECT_EQ(Copied(read.Year), 2024);
  EXPECT_EQ(Copied(read.Income), -12.5);
}

TEST(TableLines, MonthRowTotalsAreRecomputedFromTheirParts) {
  MonthBillSums row{};
  // Fields 8 Gross, 13 Pension, 14 Illness, 15 Unemployment, 16 Dzpo, 17 Health, 18 ContributionsTotal
  // (stored 999.99, replaced), 20 AdvanceTax, 21 ToReceive (stored 1.00, replaced), 22, 23 and 24 the
  // assignor's pension, illness and unemployment.
  ASSERT_TRUE(ParseMonthBillSumsLine(
      "11;3;2024;10;1.00;;;1000.00;;;;;50.00;10.00;5.00;20.00;30.00;999.99;;80.00;1.00;60.00;12.00;3.00", row));
  EXPECT_EQ(row.BillId, 11u);
  EXPECT_EQ(row.Month, 3);
  EXPECT_EQ(Copied(row.Year), 2024);
  EXPECT_EQ(Copied(row.WorkDays), 10);
  // The bill id inside Sums stays 0, though the row's BillId is 11.
  EXPECT_EQ(Copied(row.Sums.BillId), 0u);
  // DooTotal 65 = 50 + 10 + 5; ContributionsTotal 115 = 65 + Dzpo 20 + Health 30; EmployerDooTotal
  // 75 = 60 + 12 + 3.
  EXPECT_DOUBLE_EQ(row.Sums.DooTotal, 65.0);
  EXPECT_DOUBLE_EQ(row.Sums.ContributionsTotal, 115.0);
  EXPECT_DOUBLE_EQ(row.Sums.EmployerDooTotal, 75.0);
  EXPECT_DOUBLE_EQ(row.Sums.ToReceive, 805.0);  // 1000 - 115 - 80

  // Parts finer than a cent are taken as the line could hold them.
  ASSERT_TRUE(ParseMonthBillSumsLine("11;;;;;;;0.05;;;;;0.004;0.004;0.004;0.004;0.004;0.02", row));
  EXPECT_EQ(Copied(row.Sums.ContributionsTotal), 0.0);
  EXPECT_EQ(Copied(row.Sums.Gross), 0.05);
  EXPECT_EQ(Copied(row.Sums.ToReceive), 0.05);
}

// ToReceive is Gross less the contributions and the advance tax: 100 - 60 - 30 - 9.995 leaves
// 0.005, which is cleared. With AdvanceTax 9 it is 100 - 90 - 9 = 1.
TEST(TableLines, RecomputeBillTotalsClearsAnAmountToReceiveBelowACent) {
  BillSums sums{};
  sums.Gross = 100;
  sums.Pension = 60;
  sums.Health = 30;
  sums.AdvanceTax = 9.995;
  RecomputeBillTotals(sums);
  EXPECT_EQ(Copied(sums.ToReceive), 0.0);  // 0.005 is below a cent
  sums.AdvanceTax = 9;
  RecomputeBillTotals(sums);
  EXPECT_DOUBLE_EQ(sums.ToReceive, 1.0);
}

TEST(TableLines, StatutorySumsAreKeyedByTheirDate) {
  FixedSums sums{};
  // The date is the key: an impossible date and an empty one are both refused.
  EXPECT_FALSE(ParseFixedSumsLine("31.02.2024;25.00", sums));
  EXPECT_FALSE(ParseFixedSumsLine(";25.00", sums));
  // Field 23 is the contractor's health percentage.
  ASSERT_TRUE(ParseFixedSumsLine("01.01.2026;-25.00;;;;;10.00;620.20" + std::string(15, ';') + "3.20", sums));
  ExpectDate(sums.ValidFrom, 1, 1, 2026);
  EXPECT_EQ(Copied(sums.ExpensesRate1), 25.0);  // R loses the sign
  EXPECT_EQ(Copied(sums.TaxRate), 10.0);
  EXPECT_EQ(Copied(sums.MinimumWage), 620.2);
  EXPECT_EQ(Copied(sums.Health.Contractor), 3.2);
  // The employer's health share is empty on the line and reads as 0.
  EXPECT_EQ(Copied(sums.Health.Employer), 0.0);
}

TEST(TableLines, HolidayToDefaultsToFrom) {
  Holiday holiday{};
  // An empty To takes From's date.
  ASSERT_TRUE(ParseHolidayLine("06.05.2024;;1;\xC3\xE5\xEE\xF0\xE3\xFC\xEE\xE2\xE4\xE5\xED", holiday));
  ExpectDate(holiday.From, 6, 5, 2024);
  ExpectDate(holiday.To, 6, 5, 2024);
  EXPECT_EQ(holiday.Days, 1);
  // An invalid To, day 32, also falls back to From.
  ASSERT_TRUE(ParseHolidayLine("06.05.2024;32.05.2024", holiday));
  ExpectDate(holiday.To, 6, 5, 2024);
  // An empty From is refused, since From is the key.
  EXPECT_FALSE(ParseHolidayLine(";06.05.2024;1;X", holiday));

  // Without a valid From the holiday is still written, and refused when read back.
  holiday = {};
  holiday.To = Date(6, 5, 2024);
  holiday.Days = 1;
  SetText(holiday.Name, "X");
  EXPECT_EQ(LineOf(holiday, FormatHolidayLine), ";06.05.2024;1;X\r\n");
}

TEST(TableLines, DeclarationRecordTimeAndMonth) {
  NapRecord record{};
  // Fields 8 and 9 are the file date and an hh:mm:ss time.
  ASSERT_TRUE(ParseNapRecordLine("3;1;3;2024;;;1;05.04.2024;14:05:00", record));
  EXPECT_EQ(record.FileHour, 14);
  EXPECT_EQ(record.FileMinute, 5);
  ExpectDate(record.FileDate, 5, 4, 2024);

  // Seconds are dropped.
  ASSERT_TRUE(ParseNapRecordLine("3;1;3;2024;;;1;06.04.2024;23:59:30", record));
  EXPECT_EQ(record.FileHour, 23);
  EXPECT_EQ(record.FileMinute, 59);
  // A time belongs to a stamp's date: without one it is not kept.
  ASSERT_TRUE(ParseNapRecordLine("3;1;3;2024;;;1;;23:59:30", record));
  // Summing the hour and the minute checks that both are 0.
  EXPECT_EQ(record.FileHour + record.FileMinute, 0);

  // A month of 13, an empty month and a contractor id of 0 are all refused.
  EXPECT_FALSE(ParseNapRecordLine("3;1;13;2024", record));
  EXPECT_FALSE(ParseNapRecordLine("3;1;;2024", record));
  EXPECT_FALSE(ParseNapRecordLine("0;1;3;2024", record));

  // The file date and time are written for every record with a stamp: a set
  // kept unsent stays a set of its own when read back.
  record = {};
  record.CitizenId = 3;
  record.Month = 3;
  record.Year = 2024;
  record.CoveredDays[0] = 1;
  record.ExtraAmount1 = 10;
  // CoveredDays[0] and ExtraAmount1 are set, yet the expected line ends at the year.
  EXPECT_EQ(LineOf(record, FormatNapRecordLine), "3;;3;2024\r\n") << "no stamp, no time";
  record.FileDate = Date(5, 4, 2024);
  record.FileHour = 14;
  record.FileMinute = 5;
  EXPECT_EQ(LineOf(record, FormatNapRecordLine), "3;;3;2024;;;;05.04.2024;14:05:00\r\n");
  NapRecord kept{};
  ASSERT_TRUE(ParseNapRecordLine("3;;3;2024;;;;05.04.2024;14:05:00", kept));
  EXPECT_EQ(kept.Sent, 0);
  ExpectDate(kept.FileDate, 5, 4, 2024);
  EXPECT_EQ(kept.FileHour, 14);
  EXPECT_EQ(kept.FileMinute, 5);
  record.Sent = 1;
  EXPECT_EQ(LineOf(record, FormatNapRecordLine), "3;;3;2024;;;1;05.04.2024;14:05:00\r\n");
  // An hour of 25 is no valid time, so only the date is written.
  record.FileHour = 25;
  EXPECT_EQ(LineOf(record, FormatNapRecordLine), "3;;3;2024;;;1;05.04.2024\r\n");
}

TEST(TableLines, DeclarationRecordFieldsInLineOrder) {
  NapRecord record{};
  // Fields: 10 CorrectionCode, 11 InsuredKind, 12 WorkedDays, 13 to 17 PeriodStart, 18 to 22
  // PeriodEnd, 23 DaysCode, 24 ContinuedInsurance, 25 to 34 the ten rates, 35 InsurableIncome, 36
  // ExtraAmount2 and 37 InEuro.
  ASSERT_TRUE(ParseNapRecordLine(
      "5;1;1;2026;1;1;;;;2;12;21;1;2;3;4;5;6;7;8;9;10;ABCDEFG;1;8.220;6.580;;;;;2.800;2.200;4.800;3.200;620.20;-15.50;1",
      record));
  EXPECT_EQ(record.EmployerId, 1u);
  EXPECT_EQ(record.Manual, 1);
  EXPECT_EQ(record.ToSend, 1);
  EXPECT_EQ(record.Sent, 0);
  EXPECT_EQ(record.CorrectionCode, 2u);
  EXPECT_EQ(record.InsuredKind, 12);
  EXPECT_EQ(record.WorkedDays, 21);
  EXPECT_EQ(record.PeriodStart[0], 1);
  EXPECT_EQ(record.PeriodStart[4], 5);
  EXPECT_EQ(record.PeriodEnd[0], 6);
  EXPECT_EQ(record.PeriodEnd[4], 10);
  // DaysCode keeps five bytes of "ABCDEFG".
  EXPECT_STREQ(record.DaysCode, "ABCDE");
  EXPECT_EQ(record.ContinuedInsurance, 1);
  EXPECT_EQ(Copied(record.Rates[0]), 8.22);
  EXPECT_EQ(Copied(record.Rates[9]), 3.2);
  EXPECT_EQ(Copied(record.InsurableIncome), 620.2);
  // -15.50 reads as 15.5: this amount loses its sign.
  EXPECT_EQ(Copied(record.ExtraAmount2), 15.5);
  EXPECT_EQ(record.InEuro, 1);
}

TEST(TableLines, EmployerAndOfficialFieldsInLineOrder) {
  Employer employer{};
  // Fields from 8 on: RegistrationAddress, Address, Phone, Region, Municipality, Town, PostCode,
  // Email, RepresentativeName and RepresentativeEgn.
  ASSERT_TRUE(ParseEmployerLine("1;;N;B;RT;NO;NI;RA;A;P;RG;M;T;1504;E;RN;RE", employer));
  EXPECT_STREQ(employer.RegistrationAddress, "RA");
  EXPECT_STREQ(employer.Address, "A");
  EXPECT_STREQ(employer.Phone, "P");
  EXPECT_STREQ(employer.Region, "RG");
  EXPECT_STREQ(employer.Municipality, "M");
  EXPECT_STREQ(employer.Town, "T");
  EXPECT_STREQ(employer.PostCode, "1504");
  EXPECT_STREQ(employer.Email, "E");
  EXPECT_STREQ(employer.RepresentativeName, "RN");
  EXPECT_STREQ(employer.RepresentativeEgn, "RE");

  Official official{};
  // Fields 7 to 11 are the flags IsLeader, IsChiefAccountant, MakesReports, PaysSums and
  // IsCarrier, followed by the address fields and the ID card's number, date and issuer.
  ASSERT_TRUE(ParseOfficialLine("1;;2;N;E;P;1;;1;;1;A;M;R;IC;01.06.2019;II", official));
  EXPECT_EQ(Copied(official.EmployerId), 2u);
  EXPECT_STREQ(official.Egn, "E");
  EXPECT_STREQ(official.Position, "P");
  EXPECT_EQ(official.IsLeader, 1);
  EXPECT_EQ(official.IsChiefAccountant, 0);
  EXPECT_EQ(official.MakesReports, 1);
  EXPECT_EQ(official.PaysSums, 0);
  EXPECT_EQ(official.IsCarrier, 1);
  EXPECT_STREQ(official.Address, "A");
  EXPECT_STREQ(official.Municipality, "M");
  EXPECT_STREQ(official.Region, "R");
  EXPECT_STREQ(official.IdCardNumber, "IC");
  ExpectDate(official.IdCardDate, 1, 6, 2019);
  EXPECT_STREQ(official.IdCardIssuer, "II");
}
