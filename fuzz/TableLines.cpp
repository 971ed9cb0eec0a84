// Every line of the input offered to every table's line reader. A line may
// be refused; a record that is read gives one CR LF line, and that line
// reads back to a record that gives the same line again.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSandbox.h"
#include "fuzz/FuzzTables.h"

namespace {

void CheckReadsBack(const TableFormat& format, std::string_view line) {
  std::vector<char> record(static_cast<std::size_t>(format.recordSize));
  if (!format.parse(line, record.data(), nullptr)) return;
  std::string first;
  const std::size_t written = format.format(first, record.data());
  FuzzCheck(written == first.size(), "the written length is not the line's");
  if (first.empty()) return;
  FuzzCheck(first.size() >= 2 && first.ends_with("\r\n"), "a record's line does not end in CR LF");
  const std::string_view body(first.data(), first.size() - 2);
  FuzzCheck(body.find_first_of("\r\n") == std::string_view::npos, "a record's line holds a line end");
  std::vector<char> again(record.size());
  FuzzCheck(format.parse(body, again.data(), nullptr), "a record's own line is refused");
  std::string second;
  format.format(second, again.data());
  FuzzCheck(second == first, "a record's own line reads back to another line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ForEachTextLine(AsText(data, size), [](std::string_view line) {
    for (const int code : AllTableCodes()) CheckReadsBack(*FindTableFormat(code), line);
  });
  return 0;
}
