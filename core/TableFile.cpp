#include "core/TableFile.h"

#include <cstdint>
#include <cstring>

#include "core/TableLines.h"

namespace {

template <class Record, bool (*Parse)(std::string_view, Record&, int*),
          std::size_t (*Format)(std::string&, const Record&), std::size_t (*WriteHeader)(std::string&)>
constexpr TableFormat MakeFormat(TableCode code, const char* fileName) {
  return {code,
          fileName,
          static_cast<int32_t>(sizeof(Record)),
          [](std::string_view line, void* record, int* cutFields) {
            return Parse(line, *static_cast<Record*>(record), cutFields);
          },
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

// The length of the UTF-8 sequence that the lead byte starts; 0 when it
// cannot start one.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Whether the bytes from `position` form one whole sequence (over-long
// forms, surrogates and code points beyond U+10FFFF refused).
bool IsUtf8SequenceAt(std::string_view text, std::size_t position, std::size_t length) {
  if (position + length > text.size()) return false;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[position + i]); };
  for (std::size_t i = 1; i < length; ++i)
    if (!IsContinuationByte(byte(i))) return false;
  const unsigned char lead = byte(0), second = byte(1);
  if (lead == 0xE0 && second < 0xA0) return false;
  if (lead == 0xED && second > 0x9F) return false;
  if (lead == 0xF0 && second < 0x90) return false;
  if (lead == 0xF4 && second > 0x8F) return false;
  return true;
}

// Where the run of ASCII bytes from `position` ends, eight bytes at a
// time: most of a file's bytes are ASCII.
std::size_t AsciiRunEnd(std::string_view text, std::size_t position) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  for (uint64_t word = 0; position + sizeof word <= text.size(); position += sizeof word) {
    std::memcpy(&word, text.data() + position, sizeof word);
    if (word & kHighBits) break;
  }
  while (position < text.size() && static_cast<unsigned char>(text[position]) < 0x80) ++position;
  return position;
}

}  // namespace

bool IsMultiByteUtf8(std::string_view text) {
  bool multiByte = false;
  for (std::size_t position = AsciiRunEnd(text, 0); position < text.size(); position = AsciiRunEnd(text, position)) {
    const unsigned char lead = static_cast<unsigned char>(text[position]);
    const std::size_t length = Utf8SequenceLength(lead);
    if (length == 0 || !IsUtf8SequenceAt(text, position, length)) return false;
    multiByte = true;
    position += length;
  }
  return multiByte;
}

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
  // A line is rarely longer than its record: one allocation for the file.
  text.reserve(std::size_t(count) * format.recordSize + 256);
  FormatTablePieces(format, records, count, [&](std::string_view piece) {
    text += piece;
    return true;
  });
  return text;
}

bool FormatTablePieces(const TableFormat& format, const char* records, int32_t count,
                       const std::function<bool(std::string_view)>& piece) {
  // Small enough to stay in the cache, large enough for few writes.
  constexpr std::size_t kPieceSize = std::size_t{1} << 20;
  std::string buffer;
  buffer.reserve(kPieceSize + 4096);
  format.writeHeader(buffer);
  for (int32_t i = 0; i < count; ++i) {
    format.format(buffer, records + std::size_t(i) * format.recordSize);
    if (buffer.size() >= kPieceSize) {
      if (!piece(buffer)) return false;
      buffer.clear();
    }
  }
  return piece(buffer);
}
