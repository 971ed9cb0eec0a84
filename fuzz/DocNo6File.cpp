// Declaration No 6 written for an assignor and a declaration made of the
// input, and the text and amount field writers on the input's text and
// amounts: the file is one line of 59 comma-separated fields (a comma
// inside double quotes belongs to its text), then CR LF and 0x1A; a field
// writer appends one field and its comma.

#include <cstdint>
#include <string>

#include "fuzz/FuzzRecords.h"
#include "fuzz/FuzzSandbox.h"
#include "output/DocNo6.h"

namespace {

constexpr std::size_t DocNo6Fields = 59;

// The fields of a line up to its CR LF; quotes in a field must come in pairs.
std::size_t CountFields(std::string_view line) {
  std::size_t fields = 1;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) ++fields;
  }
  FuzzCheck(!quoted, "a quoted text left open");
  return fields;
}

void CheckField(const std::string& field) {
  FuzzCheck(!field.empty() && field.back() == ',', "a field without its comma");
  FuzzCheck(CountFields(std::string_view(field).substr(0, field.size() - 1)) == 1, "a field writer gave other than one field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzRecordBytes bytes(AsText(data, size));
  const Employer employer = bytes.Take<Employer>();
  DocNo6Declaration declaration;
  declaration.Month = bytes.Take<uint8_t>();
  declaration.Year = bytes.Take<uint16_t>();
  declaration.PayDate = bytes.Take<RecordDate>();
  declaration.Correction = bytes.Take<uint8_t>() & 1;
  declaration.PayKind = bytes.Take<int8_t>();
  declaration.Sums.Doo = bytes.Take<double>();
  declaration.Sums.Dzpo = bytes.Take<double>();
  declaration.Sums.Zo = bytes.Take<double>();

  const std::string file = FormatDocNo6File(employer, declaration);
  FuzzCheck(file.size() >= 3 && file.compare(file.size() - 3, 3, "\r\n\x1A") == 0, "a file not ended by CR LF and 0x1A");
  FuzzCheck(CountFields(std::string_view(file).substr(0, file.size() - 3)) == DocNo6Fields,
            "a line without its 59 fields");

  const uint8_t maxLength = bytes.Take<uint8_t>();
  const double amount = bytes.Take<double>();
  const std::string text = std::string(AsText(data, size));
  std::string field;
  AppendDocNo6Text(field, text, maxLength);
  CheckField(field);
  FuzzCheck(maxLength == 0 || field.size() <= maxLength + 3u, "a text longer than its limit");
  field.clear();
  AppendDocNo6Amount(field, amount);
  CheckField(field);
  FuzzCheck(amount >= 0.01 || field == ",", "an amount below a cent written");
  return 0;
}
