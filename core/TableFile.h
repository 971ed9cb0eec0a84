#pragma once
// The text table files: for each table code, its file name and the line
// codec of its record; the walk over a file's lines and the writing of a
// whole table file. Nothing here knows the rules of a table (order,
// uniqueness): the table store applies them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
// The code of every table that has a file.
std::vector<int> TableCodes();

// The lines of a text, one at a time. Bytes 0 to 32 between lines are
// skipped (blank lines, leading blanks, control bytes); a line runs from any
// other byte to the next CR or LF or to the end, so CR LF, a lone LF and a
// lone CR all end a line.
class TextLines {
 public:
  explicit TextLines(std::string_view text = {}) : text_(text), nextCr_(text.find('\r')), nextLf_(text.find('\n')) {}

  // The next line; false when none is left.
  bool Next(std::string_view& line) {
    while (position_ < text_.size() && static_cast<unsigned char>(text_[position_]) <= 32) ++position_;
    if (position_ == text_.size()) return false;
    // The next CR and the next LF are each looked for again only once
    // passed, so the text is scanned once whatever its line ends.
    if (nextCr_ < position_) nextCr_ = text_.find('\r', position_);
    if (nextLf_ < position_) nextLf_ = text_.find('\n', position_);
    const std::size_t lineEnd = std::min({nextCr_, nextLf_, text_.size()});
    line = text_.substr(position_, lineEnd - position_);
    position_ = lineEnd;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t nextCr_;
  std::size_t nextLf_;
  std::size_t position_ = 0;
};

// Calls `line` for every line of the text, as TextLines gives them.
template <class LineFunction>
void ForEachTextLine(std::string_view text, LineFunction&& line) {
  TextLines lines(text);
  for (std::string_view each; lines.Next(each);) line(each);
}

// Calls `chunk` for the file's bytes [begin, end) in order, in chunks of
// whole lines (each but the last ending with a CR or LF) read through one
// reused buffer of a megabyte, made larger only for a longer line. The
// lines of the chunks are those of the whole bytes. False when a read
// fails.
bool ForEachFileChunk(const platform::FileHandle& file, int64_t begin, int64_t end,
                      const std::function<void(std::string_view)>& chunk);

// What a text holds of UTF-8; the scans of the pieces of a text cut behind
// line ends add up to the scan of the whole.
struct Utf8Scan {
  bool valid = true;           // valid UTF-8 so far
  bool cyrillicWords = false;  // with two Cyrillic letters side by side
  void Add(std::string_view text);
  bool IsUtf8Text() const { return valid && cyrillicWords; }
};

// True for a text that reads as UTF-8 with words of Cyrillic letters (two
// side by side): a table file that a text editor saved as UTF-8. The
// program's Windows-1251 text forms valid UTF-8 only by accident, a
// capital letter followed by a dash, a quote, "№" or "ї" making one
// two-byte sequence; such a letter stands among characters that are no
// letters, so the program's own files are read as the Windows-1251 they
// are.
bool IsUtf8Text(std::string_view text);
// Whether the text holds a byte from 128 on.
bool HasHighByte(std::string_view text);

// What parsing one line of a table file gave.
struct ParsedLine {
  int32_t cutTexts = -1;   // the texts cut to their fields; -1 when the line was refused
  bool highBytes = false;  // holds a byte from 128 on (looked for in a UTF-8 file only)
};

// The lines of part of a table file, parsed into consecutive records: in
// pieces of whole lines on threads of their own for a large part, as one
// piece on the calling thread for a small one. Each piece is read through
// a buffer of its own, never the whole file at once; the pieces are cut
// behind line ends of any kind.
class TableTextPieces {
 public:
  // Splits the file's bytes [begin, end), counts their lines, scans their
  // UTF-8 and takes a digest of each piece, the pieces on their threads.
  TableTextPieces(const platform::FileHandle& file, int64_t begin, int64_t end);
  ~TableTextPieces();
  TableTextPieces(const TableTextPieces&) = delete;
  TableTextPieces& operator=(const TableTextPieces&) = delete;
  // False when a read failed.
  bool Read() const { return read_; }
  int64_t LineCount() const { return lineCount_; }
  const Utf8Scan& Utf8() const { return utf8_; }
  // Parses the lines [first, first + count) of the part, line i into
  // records + (i - first) * the record size and its outcome into
  // parsed[i - first]. Windows of lines that follow one another read each
  // piece once: a piece goes on where the window before left it, and its
  // bytes are checked once it is read to its end. A window that starts
  // before where a piece was left reads that piece again from its start.
  // False when a read failed or a piece read to its end is not what it was
  // when its lines were counted: the file changed.
  bool Parse(const TableFormat& format, int64_t first, int32_t count, char* records, ParsedLine* parsed);
  // Whether the bytes (of the whole part) are those its lines were
  // counted from.
  bool Holds(std::string_view bytes) const;

 private:
  struct Piece {
    int64_t begin = 0;
    int64_t end = 0;
    int64_t firstLine = 0;
    int64_t lineCount = 0;
    Utf8Scan utf8;
    uint64_t digest = 0;
    bool read = false;
  };
  class PieceReader;

  const platform::FileHandle& file_;
  int64_t begin_ = 0;
  int64_t end_ = 0;
  std::vector<Piece> pieces_;
  // The second reading of each piece, made when it is first parsed.
  std::vector<std::unique_ptr<PieceReader>> readers_;
  int64_t lineCount_ = 0;
  Utf8Scan utf8_;
  bool read_ = true;
};

// The whole file text: the header line, then the line of every record in
// order (records that give no line are skipped).
std::string FormatTableText(const TableFormat& format, const char* records, int32_t count);
// The same text in pieces of whole lines, about a megabyte each, handed to
// `piece` in order; stops at the first piece that `piece` refuses (false).
// `piece` is called on the calling thread; the pieces of a large table are
// built ahead on threads of their own, all done on return.
bool FormatTablePieces(const TableFormat& format, const char* records, int32_t count,
                       const std::function<bool(std::string_view)>& piece);
