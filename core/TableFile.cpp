#include "core/TableFile.h"

#include "core/TableLines.h"

namespace {

template <class Record, bool (*Parse)(std::string_view, Record&), std::size_t (*Format)(std::string&, const Record&),
          std::size_t (*WriteHeader)(std::string&)>
constexpr TableFormat MakeFormat(TableCode code, const char* fileName) {
  return {code,
          fileName,
          static_cast<int32_t>(sizeof(Record)),
          [](std::string_view line, void* record) { return Parse(line, *static_cast<Record*>(record)); },
          [](std::string& out, const void* record) { return Format(out, *static_cast<const Record*>(record)); },
          WriteHeader};
}

const TableFormat kFormats[] = {
    MakeFormat<Contract, ParseContractLine, FormatContractLine, WriteContractsHeader>(TableContracts, "Contracts.ccf"),
    MakeFormat<Citizen, ParseCitizenLine, FormatCitizenLine, WriteCitizensHeader>(TableCitizens, "Citizens.ccf"),
    MakeFormat<CitizenIncome, ParseCitizenIncomeLine, FormatCitizenIncomeLine, WriteCitizensIncomeHeader>(
        TableCitizensIncome, "CitizensIncome.ccf"),
    MakeFormat<Payment, ParsePaymentLine, FormatPaymentLine, WritePaymentsHeader>(TablePayments, "Payments.ccf"),
    MakeFormat<MonthBillSums, ParseMonthBillSumsLine, FormatMonthBillSumsLine, WriteMonthBillsSumsHeader>(
        TableMonthBillsSums, "MonthBillsSums.ccf"),
    MakeFormat<FixedSums, ParseFixedSumsLine, FormatFixedSumsLine, WriteFixedSumsHeader>(TableFixedSums,
                                                                                         "FixedSums.ccf"),
    MakeFormat<Employer, ParseEmployerLine, FormatEmployerLine, WriteEmployersHeader>(TableEmployers, "Employers.ccf"),
    MakeFormat<Official, ParseOfficialLine, FormatOfficialLine, WriteOfficialsHeader>(TableOfficials, "Officials.ccf"),
    MakeFormat<Holiday, ParseHolidayLine, FormatHolidayLine, WriteHolidaysHeader>(TableHolidays, "Holidays.ccf"),
    MakeFormat<NapRecord, ParseNapRecordLine, FormatNapRecordLine, WriteNapHistoryHeader>(TableNapHistory,
                                                                                          "NapHistory.ccf"),
    MakeFormat<ContractTemplate, ParseContractTemplateLine, FormatContractTemplateLine, WriteTemplatesHeader>(
        TableTemplates, "Templates.ccf"),
    MakeFormat<Bank, ParseBankLine, FormatBankLine, WriteBanksHeader>(TableBanks, "Banks.ccf"),
    MakeFormat<BankAccount, ParseBankAccountLine, FormatBankAccountLine, WriteBankAccountsHeader>(TableBankAccounts,
                                                                                                  "BankAccounts.ccf"),
};

}  // namespace

const TableFormat* FindTableFormat(int tableCode) {
  for (const TableFormat& format : kFormats)
    if (format.code == tableCode) return &format;
  return nullptr;
}

std::string TableFileName(int tableCode) {
  const TableFormat* format = FindTableFormat(tableCode);
  return format ? format->fileName : std::string();
}

std::string FormatTableText(const TableFormat& format, const char* records, int32_t count) {
  std::string text;
  format.writeHeader(text);
  for (int32_t i = 0; i < count; ++i) format.format(text, records + std::size_t(i) * format.recordSize);
  return text;
}
