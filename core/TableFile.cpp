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

// How far from a planned cut between pieces a line end is looked for: well
// beyond any line a record gives, and only a small part of a piece.
constexpr int64_t kCutSearchBytes = int64_t{16} << 10;

// The offset behind the first CR or LF in the kCutSearchBytes from
// `offset` (and before `end`); -1 when there is none there or a read
// fails: the piece before then simply reaches further.
int64_t LineStartNear(const platform::FileHandle& file, int64_t offset, int64_t end) {
  // Most lines are shorter than a window: little is read twice.
  char window[512];
  for (const int64_t limit = std::min(end, offset + kCutSearchBytes); offset < limit;) {
    const int64_t length = std::min<int64_t>(sizeof window, limit - offset);
    if (!platform::ReadAt(file, offset, window, length)) return -1;
    const std::string_view read(window, std::size_t(length));
    const std::size_t lineEnd = read.find_first_of("\r\n");
    if (lineEnd != std::string_view::npos) return offset + int64_t(lineEnd) + 1;
    offset += length;
  }
  return -1;
}

// Where the bytes behind the last CR or LF of the text start; npos when it
// holds none.
std::size_t BehindLastLineEnd(std::string_view text) {
  std::size_t behind = 0;
  if (const void* cr = memrchr(text.data(), '\r', text.size()))
    behind = std::size_t(static_cast<const char*>(cr) - text.data()) + 1;
  if (const void* lf = memrchr(text.data() + behind, '\n', text.size() - behind))
    behind = std::size_t(static_cast<const char*>(lf) - text.data()) + 1;
  return behind == 0 ? std::string_view::npos : behind;
}

// The file's bytes [begin, end) in chunks of whole lines, read in order
// through one reused buffer, as ForEachFileChunk hands them.
class FileChunks {
 public:
  FileChunks(const platform::FileHandle& file, int64_t begin, int64_t end) : file_(&file), offset_(begin), end_(end) {}

  // The next chunk, valid until the next call; false behind the last one
  // (the buffer then goes) and when a read fails.
  bool Next(std::string_view& chunk) {
    if (given_ > 0) {
      held_ -= given_;
      std::memmove(buffer_.data(), buffer_.data() + given_, held_);
      given_ = 0;
    }
    while (offset_ < end_) {
      if (held_ == buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, ChunkBytes()));
      const int64_t length = std::min<int64_t>(int64_t(buffer_.size() - held_), end_ - offset_);
      if (!platform::ReadAt(*file_, offset_, buffer_.data() + held_, length)) {
        failed_ = true;
        break;
      }
      offset_ += length;
      // The bytes held before hold no line end: only those just read are
      // looked through.
      const std::size_t behind = BehindLastLineEnd(std::string_view(buffer_.data() + held_, std::size_t(length)));
      held_ += std::size_t(length);
      if (offset_ == end_ || behind != std::string_view::npos) {
        given_ = offset_ == end_ ? held_ : held_ - std::size_t(length) + behind;
        chunk = std::string_view(buffer_.data(), given_);
        return true;
      }
    }
    std::vector<char>().swap(buffer_);
    held_ = 0;
    return false;
  }
  bool Failed() const { return failed_; }

 private:
  // A megabyte, less for a shorter range.
  std::size_t ChunkBytes() const { return std::size_t(std::clamp<int64_t>(end_ - offset_, 1, kChunkBytes)); }

  const platform::FileHandle* file_;
  int64_t offset_;
  int64_t end_;
  std::vector<char> buffer_;
  std::size_t held_ = 0;   // the bytes in the buffer
  std::size_t given_ = 0;  // of them, those of the chunk handed out last
  bool failed_ = false;
};

}  // namespace

bool ForEachFileChunk(const platform::FileHandle& file, int64_t begin, int64_t end,
                      const std::function<void(std::string_view)>& chunk) {
  FileChunks chunks(file, begin, end);
  for (std::string_view next; chunks.Next(next);) chunk(next);
  return !chunks.Failed();
}

// A piece's lines read a second time, one after another across the windows
// that parse them, its bytes taken into a digest on the way.
class TableTextPieces::PieceReader {
 public:
  PieceReader(const platform::FileHandle& file, const Piece& piece)
      : chunks_(file, piece.begin, piece.end), nextLine_(piece.firstLine) {}

  // The number of the line that Next gives next.
  int64_t NextLine() const { return nextLine_; }
  // Read to the piece's end (or to a failed read).
  bool Done() const { return done_; }
  // Whether the piece, read to its end, was read whole and holds the bytes
  // and lines that it held when its lines were counted.
  bool Same(const Piece& piece) const {
    return done_ && !chunks_.Failed() && nextLine_ == piece.firstLine + piece.lineCount &&
           digest_.Value() == piece.digest;
  }
  // The next line; false at the piece's end.
  bool Next(std::string_view& line) {
    while (!lines_.Next(line)) {
      std::string_view chunk;
      if (!chunks_.Next(chunk)) {
        done_ = true;
        return false;
      }
      digest_.Add(chunk);
      lines_ = TextLines(chunk);
    }
    ++nextLine_;
    return true;
  }

 private:
  FileChunks chunks_;
  ByteDigest digest_;
  TextLines lines_;
  int64_t nextLine_;
  bool done_ = false;
};

TableTextPieces::TableTextPieces(const platform::FileHandle& file, int64_t begin, int64_t end)
    : file_(file), begin_(begin), end_(end) {
  const int64_t threads = std::clamp<int64_t>(std::thread::hardware_concurrency(), 1, kMaxPieces);
  const int64_t count = std::clamp<int64_t>((end - begin) / kMinPieceBytes, 1, threads);
  int64_t pieceBegin = begin;
  for (int64_t i = 1; i < count; ++i) {
    const int64_t cut = LineStartNear(file, begin + (end - begin) / count * i, end);
    if (cut <= pieceBegin || cut >= end) continue;
    pieces_.push_back({pieceBegin, cut});
    pieceBegin = cut;
  }
  if (pieceBegin < end) pieces_.push_back({pieceBegin, end});
  readers_.resize(pieces_.size());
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

TableTextPieces::~TableTextPieces() = default;

bool TableTextPieces::Parse(const TableFormat& format, int64_t first, int32_t count, char* records,
                            ParsedLine* parsed) {
  const int64_t last = first + count;
  // The pieces that hold lines of [first, last); one without lines is read
  // with the lines that follow it (the last ones when none follows), so
  // that every piece is read again.
  std::vector<std::size_t> wanted;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    const int64_t pieceLast = piece.firstLine + piece.lineCount;
    if (piece.lineCount > 0 ? piece.firstLine < last && pieceLast > first
                            : piece.firstLine >= first && (piece.firstLine < last || last == lineCount_))
      wanted.push_back(i);
  }
  const std::size_t recordSize = std::size_t(format.recordSize);
  const bool noteHighBytes = utf8_.IsUtf8Text();
  std::vector<char> same(wanted.size());
  RunPieces(wanted.size(), [&](std::size_t i) {
    const Piece& piece = pieces_[wanted[i]];
    std::unique_ptr<PieceReader>& reader = readers_[wanted[i]];
    if (!reader || reader->Done() || reader->NextLine() > std::max(first, piece.firstLine))
      reader = std::make_unique<PieceReader>(file_, piece);
    const int64_t pieceLast = piece.firstLine + piece.lineCount;
    // A window that reaches the piece's last line reads it to its end,
    // where its bytes are checked; beyond the lines counted the file
    // changed: those slots are another piece's.
    const int64_t stop = last < pieceLast ? last : INT64_MAX;
    for (std::string_view text; reader->NextLine() < stop && reader->Next(text);) {
      const int64_t line = reader->NextLine() - 1;
      if (line < first || line >= last || line >= pieceLast) continue;
      ParsedLine& outcome = parsed[line - first];
      int cut = 0;
      outcome.cutTexts = format.parse(text, records + std::size_t(line - first) * recordSize, &cut) ? cut : -1;
      outcome.highBytes = noteHighBytes && HasHighByte(text);
    }
    same[i] = !reader->Done() || reader->Same(piece);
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

std::vector<int> TableCodes() {
  std::vector<int> codes;
  for (const TableFormat& format : kFormats) codes.push_back(format.code);
  return codes;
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
