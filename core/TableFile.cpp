#include "core/TableFile.h"

#include <algorithm>
#include <array>
#include <bit>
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

// Whether a whole two-byte sequence is one of the letters А to я
// (U+0410 to U+044F), those that Windows-1251 codes from 0xC0 on.
bool IsCyrillicLetter(unsigned char lead, unsigned char second) {
  return (lead == 0xD0 && second >= 0x90) || (lead == 0xD1 && second <= 0x8F);
}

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

void Utf8Scan::Add(std::string_view text) {
  bool letterBefore = false;  // the character before is a Cyrillic letter
  for (std::size_t position = 0; valid && position < text.size();) {
    const std::size_t asciiEnd = AsciiRunEnd(text, position);
    if (asciiEnd != position) {
      letterBefore = false;
      position = asciiEnd;
      continue;
    }
    const unsigned char lead = static_cast<unsigned char>(text[position]);
    const std::size_t length = Utf8SequenceLength(lead);
    valid = length != 0 && IsUtf8SequenceAt(text, position, length);
    const bool letter = valid && length == 2 && IsCyrillicLetter(lead, static_cast<unsigned char>(text[position + 1]));
    cyrillicWords = cyrillicWords || (letter && letterBefore);
    letterBefore = letter;
    position += length;
  }
}

bool IsUtf8Text(std::string_view text) {
  Utf8Scan scan;
  scan.Add(text);
  return scan.IsUtf8Text();
}

bool HasHighByte(std::string_view text) { return AsciiRunEnd(text, 0) != text.size(); }

namespace {

// Reads are a megabyte at a time: few calls, and a buffer that stays in
// the cache.
constexpr int64_t kChunkBytes = int64_t{1} << 20;
// A piece is at least this long, so that a thread gets work worth its
// start (a few milliseconds of parsing).
constexpr int64_t kMinPieceBytes = int64_t{256} << 10;
constexpr std::size_t kMaxPieces = 8;

// A digest of bytes, the same however they are cut into calls. The words
// go in turn to four lanes, so that four mixes run side by side; each step
// is a bijection of its lane's state, so that any one word changed
// changes the digest.
class ByteDigest {
 public:
  void Add(std::string_view bytes) {
    std::size_t i = 0;
    for (; pendingBytes_ != 0 && i < bytes.size(); ++i) AddPending(bytes[i]);
    for (; lane_ != 0 && i + kWord <= bytes.size(); i += kWord) AddWord(WordAt(bytes, i));
    if (lane_ == 0) {
      uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
      for (; i + 4 * kWord <= bytes.size(); i += 4 * kWord) {
        a = Mix(a, WordAt(bytes, i));
        b = Mix(b, WordAt(bytes, i + kWord));
        c = Mix(c, WordAt(bytes, i + 2 * kWord));
        d = Mix(d, WordAt(bytes, i + 3 * kWord));
      }
      lanes_ = {a, b, c, d};
    }
    for (; i + kWord <= bytes.size(); i += kWord) AddWord(WordAt(bytes, i));
    for (; i < bytes.size(); ++i) AddPending(bytes[i]);
    length_ += bytes.size();
  }

  uint64_t Value() const {
    uint64_t value = 0;
    for (const uint64_t lane : lanes_) value = Mix(value, lane);
    return Mix(Mix(value, pending_), length_);
  }

 private:
  static constexpr std::size_t kWord = sizeof(uint64_t);

  static uint64_t Mix(uint64_t state, uint64_t word) { return std::rotl((state ^ word) * 0x9E3779B97F4A7C15ull, 31); }
  static uint64_t WordAt(std::string_view bytes, std::size_t i) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    return word;
  }
  void AddWord(uint64_t word) {
    lanes_[lane_] = Mix(lanes_[lane_], word);
    lane_ = (lane_ + 1) % lanes_.size();
  }
  void AddPending(char byte) {
    pending_ |= uint64_t{static_cast<unsigned char>(byte)} << (8 * pendingBytes_);
    if (++pendingBytes_ < kWord) return;
    AddWord(pending_);
    pending_ = 0;
    pendingBytes_ = 0;
  }

  std::array<uint64_t, 4> lanes_{};
  std::size_t lane_ = 0;  // the lane of the next word
  uint64_t pending_ = 0;  // the bytes of a word not yet whole
  std::size_t pendingBytes_ = 0;
  uint64_t length_ = 0;
};

uint64_t DigestOf(std::string_view bytes) {
  ByteDigest digest;
  digest.Add(bytes);
  return digest.Value();
}

// Runs task(i) for every i below `count`: task(0) on the calling thread,
// the others on threads of their own (or on this one when none can be
// had); all done on return.
void RunPieces(std::size_t count, const std::function<void(std::size_t)>& task) {
  std::vector<std::future<void>> others;
  for (std::size_t i = 1; i < count; ++i) {
    try {
      others.push_back(std::async(std::launch::async, task, i));
    } catch (const std::system_error&) {
      others.push_back(std::async(std::launch::deferred, task, i));
    }
  }
  if (count > 0) task(0);
  for (std::future<void>& other : others) other.get();
}

// The offset behind the first line feed at or after `offset`; `end` when
// there is none before it (or a read fails: the piece before then simply
// reaches further).
int64_t NextLineStart(const platform::FileHandle& file, int64_t offset, int64_t end) {
  char window[4096];
  while (offset < end) {
    const int64_t length = std::min<int64_t>(sizeof window, end - offset);
    if (!platform::ReadAt(file, offset, window, length)) return end;
    if (const void* feed = std::memchr(window, '\n', std::size_t(length)))
      return offset + (static_cast<const char*>(feed) - window) + 1;
    offset += length;
  }
  return end;
}

}  // namespace

bool ForEachFileChunk(const platform::FileHandle& file, int64_t begin, int64_t end,
                      const std::function<void(std::string_view)>& chunk) {
  std::vector<char> buffer(std::size_t(std::clamp<int64_t>(end - begin, 1, kChunkBytes)));
  std::size_t held = 0;  // the start of a line not yet ended, carried to the buffer's start
  for (int64_t offset = begin; offset < end;) {
    if (held == buffer.size()) buffer.resize(buffer.size() * 2);
    const int64_t length = std::min<int64_t>(int64_t(buffer.size() - held), end - offset);
    if (!platform::ReadAt(file, offset, buffer.data() + held, length)) return false;
    offset += length;
    const std::string_view text(buffer.data(), held + std::size_t(length));
    const std::size_t lastFeed = offset == end ? text.size() - 1 : text.rfind('\n');
    if (lastFeed == std::string_view::npos) {
      held = text.size();
      continue;
    }
    chunk(text.substr(0, lastFeed + 1));
    held = text.size() - (lastFeed + 1);
    std::memmove(buffer.data(), buffer.data() + lastFeed + 1, held);
  }
  return true;
}

TableTextPieces::TableTextPieces(const platform::FileHandle& file, int64_t begin, int64_t end)
    : file_(file), begin_(begin), end_(end) {
  const int64_t threads = std::clamp<int64_t>(std::thread::hardware_concurrency(), 1, kMaxPieces);
  const int64_t count = std::clamp<int64_t>((end - begin) / kMinPieceBytes, 1, threads);
  for (int64_t i = 0, pieceBegin = begin; i < count && pieceBegin < end; ++i) {
    const int64_t pieceEnd = i + 1 == count ? end : NextLineStart(file, begin + (end - begin) / count * (i + 1), end);
    if (pieceEnd <= pieceBegin) continue;
    pieces_.push_back({pieceBegin, pieceEnd});
    pieceBegin = pieceEnd;
  }
  RunPieces(pieces_.size(), [this](std::size_t i) {
    Piece& piece = pieces_[i];
    ByteDigest digest;
    piece.read = ForEachFileChunk(file_, piece.begin, piece.end, [&piece, &digest](std::string_view chunk) {
      digest.Add(chunk);
      if (piece.utf8.valid) piece.utf8.Add(chunk);
      ForEachTextLine(chunk, [&piece](std::string_view) { ++piece.lineCount; });
    });
    piece.digest = digest.Value();
  });
  for (Piece& piece : pieces_) {
    piece.firstLine = lineCount_;
    lineCount_ += piece.lineCount;
    utf8_.valid = utf8_.valid && piece.utf8.valid;
    utf8_.cyrillicWords = utf8_.cyrillicWords || piece.utf8.cyrillicWords;
    read_ = read_ && piece.read;
  }
}

bool TableTextPieces::Parse(const TableFormat& format, int64_t first, int32_t count, char* records,
                            ParsedLine* parsed) const {
  const int64_t last = first + count;
  // The pieces that hold lines of [first, last); one without lines is read
  // with the lines that follow it (the last ones when none follows), so
  // that every piece is read again.
  std::vector<const Piece*> wanted;
  for (const Piece& piece : pieces_) {
    const int64_t pieceLast = piece.firstLine + piece.lineCount;
    if (piece.lineCount > 0 ? piece.firstLine < last && pieceLast > first
                            : piece.firstLine >= first && (piece.firstLine < last || last == lineCount_))
      wanted.push_back(&piece);
  }
  const std::size_t recordSize = std::size_t(format.recordSize);
  const bool noteHighBytes = utf8_.IsUtf8Text();
  std::vector<char> same(wanted.size());
  RunPieces(wanted.size(), [&](std::size_t i) {
    const Piece& piece = *wanted[i];
    const int64_t pieceLast = piece.firstLine + piece.lineCount;
    int64_t line = piece.firstLine;
    ByteDigest digest;
    const bool read = ForEachFileChunk(file_, piece.begin, piece.end, [&](std::string_view chunk) {
      digest.Add(chunk);
      ForEachTextLine(chunk, [&](std::string_view text) {
        // Beyond the lines counted the file changed: those slots are another piece's.
        if (line >= first && line < last && line < pieceLast) {
          ParsedLine& outcome = parsed[line - first];
          int cut = 0;
          outcome.cutTexts = format.parse(text, records + std::size_t(line - first) * recordSize, &cut) ? cut : -1;
          outcome.highBytes = noteHighBytes && HasHighByte(text);
        }
        ++line;
      });
    });
    same[i] = read && line == pieceLast && digest.Value() == piece.digest;
  });
  return std::all_of(same.begin(), same.end(), [](char pieceSame) { return pieceSame != 0; });
}

bool TableTextPieces::Holds(std::string_view bytes) const {
  if (int64_t(bytes.size()) != end_ - begin_) return false;
  return std::all_of(pieces_.begin(), pieces_.end(), [&](const Piece& piece) {
    return DigestOf(bytes.substr(std::size_t(piece.begin - begin_), std::size_t(piece.end - piece.begin))) ==
           piece.digest;
  });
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
