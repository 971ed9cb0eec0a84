#include "core/TableFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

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

namespace {

// The lines of the records [first, last) appended to `text`.
void FormatRecords(const TableFormat& format, const char* records, int32_t first, int32_t last, std::string& text) {
  for (int32_t i = first; i < last; ++i) format.format(text, records + std::size_t(i) * format.recordSize);
}

}  // namespace

bool FormatTablePieces(const TableFormat& format, const char* records, int32_t count,
                       const std::function<bool(std::string_view)>& piece) {
  // About a megabyte of text: small enough to stay in the cache, large
  // enough for few writes.
  constexpr int32_t kPieceRecords = 8192;
  std::string header;
  format.writeHeader(header);
  if (count <= kPieceRecords) {
    FormatRecords(format, records, 0, count, header);
    return piece(header);
  }
  if (!piece(header)) return false;
  // A large table's text takes longer to build than to write: the pieces
  // are built ahead on threads of their own, each in the buffer of its
  // slot, while this thread hands the finished ones to `piece` in order.
  struct Slot {
    std::string text;
    std::future<void> built;  // destroyed first: its thread is done before the text goes
  };
  const int32_t pieces = (count + kPieceRecords - 1) / kPieceRecords;
  const int32_t slotCount = int32_t(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
  std::vector<Slot> slots(static_cast<std::size_t>(slotCount));
  const auto build = [&](int32_t index) {
    Slot& slot = slots[std::size_t(index % slotCount)];
    const int32_t first = index * kPieceRecords, last = std::min(first + kPieceRecords, count);
    const auto buildPiece = [&format, records, first, last, &slot] {
      slot.text.clear();
      FormatRecords(format, records, first, last, slot.text);
    };
    try {
      slot.built = std::async(std::launch::async, buildPiece);
    } catch (const std::system_error&) {
      // No thread to be had: the piece is built when it is asked for.
      slot.built = std::async(std::launch::deferred, buildPiece);
    }
  };
  for (int32_t index = 0; index < std::min(slotCount, pieces); ++index) build(index);
  for (int32_t index = 0; index < pieces; ++index) {
    Slot& slot = slots[std::size_t(index % slotCount)];
    slot.built.get();
    if (!piece(slot.text)) return false;
    if (index + slotCount < pieces) build(index + slotCount);
  }
  return true;
}
