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

#include "core/Records.h"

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
