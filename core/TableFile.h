#pragma once
// The text table files: for each table code, its file name and the line
// codec of its record; the walk over a file's lines and the writing of a
// whole table file. Nothing here knows the rules of a table (order,
// uniqueness): the table store applies them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"
#include "core/platform/FileSystem.h"

// How the records of one table code become lines of its file and back.
struct TableFormat {
  TableCode code;
  const char* fileName;  // in the Data folder
  int32_t recordSize;
  // Zeroes the record; false refuses the line. Adds the text fields cut
  // to `cutFields` when it is given.
  bool (*parse)(std::string_view line, void* record, int* cutFields);
  // Appends the record's line with CR LF; 0 when the record gives no line.
  std::size_t (*format)(std::string& out, const void* record);
  std::size_t (*writeHeader)(std::string& out);
};

// The format of a table code; null for any other code.
const TableFormat* FindTableFormat(int tableCode);
// The file name of a table code ("Contracts.ccf"); empty for any other code.
std::string TableFileName(int tableCode);

// Calls `line` for every line of the text. Bytes 0 to 32 between lines are
// skipped (blank lines, leading blanks, control bytes); a line runs from any
// other byte to the next CR or LF or to the end, so CR LF, a lone LF and a
// lone CR all end a line.
template <class LineFunction>
void ForEachTextLine(std::string_view text, LineFunction&& line) {
  // The next CR and the next LF are each looked for again only once passed,
  // so the text is scanned once whatever its line ends.
  std::size_t nextCr = text.find('\r'), nextLf = text.find('\n');
  std::size_t position = 0;
  while (position < text.size()) {
    if (static_cast<unsigned char>(text[position]) <= 32) {
      ++position;
      continue;
    }
    if (nextCr < position) nextCr = text.find('\r', position);
    if (nextLf < position) nextLf = text.find('\n', position);
    const std::size_t lineEnd = std::min({nextCr, nextLf, text.size()});
    line(text.substr(position, lineEnd - position));
    position = lineEnd;
  }
}

// Calls `chunk` for the file's bytes [begin, end) in order, in chunks of
// whole lines (each but the last ending with a line feed) read through one
// reused buffer of a megabyte, made larger only for a longer line. The
// lines of the chunks are those of the whole bytes. False when a read
// fails.
bool ForEachFileChunk(const platform::FileHandle& file, int64_t begin, int64_t end,
                      const std::function<void(std::string_view)>& chunk);

// Calls `line` for every line of the file's bytes [begin, end), as
// ForEachTextLine does, read by ForEachFileChunk. False when a read fails.
template <class LineFunction>
bool ForEachFileLine(const platform::FileHandle& file, int64_t begin, int64_t end, LineFunction&& line) {
  return ForEachFileChunk(file, begin, end, [&](std::string_view chunk) { ForEachTextLine(chunk, line); });
}

// What a text holds of UTF-8; the scans of the pieces of a text cut at line
// feeds add up to the scan of the whole.
struct Utf8Scan {
  bool valid = true;       // valid UTF-8 so far
  bool multiByte = false;  // with a multi-byte sequence
  void Add(std::string_view text);
  bool IsMultiByteUtf8() const { return valid && multiByte; }
};

// The lines of part of a table file, parsed into consecutive records: in
// pieces of whole lines on threads of their own for a large part, as one
// piece on the calling thread for a small one. Each piece is read through
// a buffer of its own, never the whole file at once.
class TableTextPieces {
 public:
  // Splits the file's bytes [begin, end), counts their lines and scans
  // their UTF-8, the pieces on their threads.
  TableTextPieces(const platform::FileHandle& file, int64_t begin, int64_t end);
  // False when a read failed.
  bool Read() const { return read_; }
  int64_t LineCount() const { return lineCount_; }
  const Utf8Scan& Utf8() const { return utf8_; }
  // Parses the first line (most often a header) into `firstRecord` and
  // line i behind it into otherRecords + (i - 1) * the record size;
  // cutTexts[i] receives the texts cut, or -1 when the line was refused.
  // False when a read failed or the lines were not those counted.
  bool Parse(const TableFormat& format, char* firstRecord, char* otherRecords, int32_t* cutTexts) const;

 private:
  struct Piece {
    int64_t begin = 0;
    int64_t end = 0;
    int64_t firstLine = 0;
    int64_t lineCount = 0;
    Utf8Scan utf8;
    bool read = false;
  };

  const platform::FileHandle& file_;
  std::vector<Piece> pieces_;
  int64_t lineCount_ = 0;
  Utf8Scan utf8_;
  bool read_ = true;
};

// True for a text that is valid UTF-8 and holds at least one multi-byte
// sequence: a table file (Windows-1251) that a text editor saved as UTF-8.
// Windows-1251 letters seldom form such sequences, so a real table file is
// told apart within its first letters.
bool IsMultiByteUtf8(std::string_view text);

// The whole file text: the header line, then the line of every record in
// order (records that give no line are skipped).
std::string FormatTableText(const TableFormat& format, const char* records, int32_t count);
// The same text in pieces of whole lines, about a megabyte each, handed to
// `piece` in order; stops at the first piece that `piece` refuses (false).
// `piece` is called on the calling thread; the pieces of a large table are
// built ahead on threads of their own, all done on return.
bool FormatTablePieces(const TableFormat& format, const char* records, int32_t count,
                       const std::function<bool(std::string_view)>& piece);
