/*
 * Gathers the thirteen tables' header writers and line parsers and formatters into one list of
 * TableLineCase entries, so tests can loop over every table the same way. Reformat adapts each
 * table's Parse and Format pair to the shared reformat signature. ReadFixtureLines splits a
 * fixture into lines that keep their CR LF, and WithoutLineEnd strips that ending before a line is
 * parsed. The list is a function-local static, built on the first call and returned by reference
 * afterwards.
 */
#pragma once
// The thirteen tables' line functions behind one signature, for the tests
// that treat every table alike: fixtures, random lines, locales.

#include <string>
#include <string_view>
#include <vector>

#include "core/TableLines.h"
#include "support/TestFolder.h"

struct TableLineCase {
  const char* fileName;  // its fixture in tests/fixtures/tables
  std::size_t (*writeHeader)(std::string& out);
  // Parses the line; when accepted, appends the record's line to `out`.
  bool (*reformat)(std::string_view line, std::string& out);
};

// Parses into a local record and formats only when the parse succeeds, so a refused line leaves
// `out` untouched. The third Parse argument is passed as null, and Format's returned length is
// dropped.
template <class Record, bool (*Parse)(std::string_view, Record&, int*), std::size_t (*Format)(std::string&, const Record&)>
bool Reformat(std::string_view line, std::string& out) {
  Record record;
  if (!Parse(line, record, nullptr)) return false;
  Format(out, record);
  return true;
}

// Tests visit the tables, and report failures, in the order of this list.
inline const std::vector<TableLineCase>& AllTableLineCases() {
  static const std::vector<TableLineCase> cases = {
      {"Contracts.ccf", WriteContractsHeader, Reformat<Contract, ParseContractLine, FormatContractLine>},
      {"Citizens.ccf", WriteCitizensHeader, Reformat<Citizen, ParseCitizenLine, FormatCitizenLine>},
      {"CitizensIncome.ccf", WriteCitizensIncomeHeader,
       Reformat<CitizenIncome, ParseCitizenIncomeLine, FormatCitizenIncomeLine>},
      {"Payments.ccf", WritePaymentsHeader, Reformat<Payment, ParsePaymentLine, FormatPaymentLine>},
      {"MonthBillsSums.ccf", WriteMonthBillsSumsHeader,
       Reformat<MonthBillSums, ParseMonthBillSumsLine, FormatMonthBillSumsLine>},
      {"FixedSums.ccf", WriteFixedSumsHeader, Reformat<FixedSums, ParseFixedSumsLine, FormatFixedSumsLine>},
      {"Employers.ccf", WriteEmployersHeader, Reformat<Employer, ParseEmployerLine, FormatEmployerLine>},
      {"BankAccounts.ccf", WriteBankAccountsHeader,
       Reformat<BankAccount, ParseBankAccountLine, FormatBankAccountLine>},
      {"Officials.ccf", WriteOfficialsHeader, Reformat<Official, ParseOfficialLine, FormatOfficialLine>},
      {"Templates.ccf", WriteTemplatesHeader,
       Reformat<ContractTemplate, ParseContractTemplateLine, FormatContractTemplateLine>},
      {"Banks.ccf", WriteBanksHeader, Reformat<Bank, ParseBankLine, FormatBankLine>},
      {"Holidays.ccf", WriteHolidaysHeader, Reformat<Holiday, ParseHolidayLine, FormatHolidayLine>},
      {"NapHistory.ccf", WriteNapHistoryHeader, Reformat<NapRecord, ParseNapRecordLine, FormatNapRecordLine>},
  };
  return cases;
}

// The fixture's lines, each with its CR LF; the header line first.
inline std::vector<std::string> ReadFixtureLines(const std::string& fileName) {
  const std::string content = ReadTextFile(std::string(FIXTURES_DIR) + "/tables/" + fileName);
  std::vector<std::string> lines;
  // Splits on each CR LF and keeps it on its line. A final piece without CR LF is kept as it is,
  // and an empty file gives no lines. Example: "a\r\nb" gives "a\r\n" and "b".
  for (std::size_t start = 0; start < content.size();) {
    const std::size_t end = content.find("\r\n", start);
    // When no CR LF remains, next is the content's size, so the rest becomes the last line and the
    // loop ends.
    const std::size_t next = end == std::string::npos ? content.size() : end + 2;
    lines.push_back(content.substr(start, next - start));
    start = next;
  }
  return lines;
}

inline std::string_view WithoutLineEnd(std::string_view line) {
  // Removes only a final CR LF pair. A lone CR or LF at the end stays on the line and reaches the
  // parser.
  return line.size() >= 2 && line.substr(line.size() - 2) == "\r\n" ? line.substr(0, line.size() - 2) : line;
}
