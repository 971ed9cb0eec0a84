// Random and mutated lines fed to every table's parser. A line may be
// refused, but an accepted record must give a line that reads back to the
// same record: formatting the record read from that line gives that line
// again, whatever the input was.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "tests/core/TableLineCases.h"

namespace {

constexpr int LinesPerTable = 4000;

// Bytes that steer the parsers into their paths, and any byte at all.
class LineGenerator {
 public:
  explicit LineGenerator(uint32_t seed) : random_(seed) {}

  uint32_t Below(uint32_t limit) { return static_cast<uint32_t>(random_() % limit); }

  char Byte() {
    static const std::string interesting = "0123456789;;;;..::--+ e,/\t\x01\xC0\xE0\xFF";
    switch (Below(4)) {
      case 0: return static_cast<char>(Below(256));
      default: return interesting[Below(static_cast<uint32_t>(interesting.size()))];
    }
  }

  std::string Digits(std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
    return digits;
  }

  // A number of a form the writers produce, or one just outside it.
  std::string Number() {
    switch (Below(6)) {
      case 0: return Digits(1 + Below(4));
      case 1: return Digits(1 + Below(6)) + "." + Digits(Below(4));
      case 2: return Digits(1 + Below(2)) + "." + Digits(1 + Below(2)) + "." + Digits(Below(6));
      case 3: return Digits(1 + Below(2)) + ":" + Digits(1 + Below(2)) + ":" + Digits(1 + Below(2));
      case 4: return "-" + Digits(1 + Below(3)) + "." + Digits(Below(12));
      default: return Digits(8 + Below(40));
    }
  }

  std::string RandomLine() {
    std::string line;
    const std::size_t fields = Below(45);
    for (std::size_t i = 0; i < fields; ++i) {
      if (i > 0) line += ';';
      switch (Below(4)) {
        case 0: break;
        case 1: for (uint32_t n = Below(12); n > 0; --n) line += Byte(); break;
        default: line += Number(); break;
      }
    }
    if (Below(50) == 0) line += std::string(10000, Byte());
    return line;
  }

  std::string Mutated(std::string line) {
    for (uint32_t n = 1 + Below(4); n > 0; --n) {
      const std::size_t at = line.empty() ? 0 : Below(static_cast<uint32_t>(line.size()));
      switch (Below(6)) {
        case 0: if (!line.empty()) line[at] = Byte(); break;
        case 1: line.insert(at, 1, Byte()); break;
        case 2: if (!line.empty()) line.erase(at, 1 + Below(3)); break;
        case 3: line.insert(at, Number()); break;
        case 4: line.insert(at, std::string(1, '\0')); break;
        default: line.resize(at); break;
      }
    }
    return line;
  }

 private:
  std::mt19937 random_;
};

std::string Escaped(std::string_view bytes) {
  static const char hex[] = "0123456789ABCDEF";
  std::string text;
  for (const char c : bytes.substr(0, 300)) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127 && c != '\\') {
      text += c;
    } else {
      text += "\\x";
      text += hex[u >> 4];
      text += hex[u & 15];
    }
  }
  return text;
}

// True when the record read from `line` reads back from its own line.
::testing::AssertionResult ReadsBackTheSame(const TableLineCase& table, const std::string& line, bool& accepted) {
  std::string first;
  accepted = table.reformat(line, first);
  if (!accepted) return first.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "refused but wrote";
  const std::string_view body = WithoutLineEnd(first);
  if (body.size() + 2 != first.size() || body.find_first_of("\r\n") != std::string_view::npos)
    return ::testing::AssertionFailure() << "not one CR LF line: " << Escaped(first);
  std::string second;
  if (!table.reformat(body, second)) return ::testing::AssertionFailure() << "own line refused: " << Escaped(first);
  if (second != first)
    return ::testing::AssertionFailure() << "input " << Escaped(line) << "\nwrote " << Escaped(first)
                                         << "\nthen  " << Escaped(second);
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(TableLinesFuzz, AcceptedRecordsReadBackFromTheirOwnLines) {
  std::vector<std::string> samples;
  for (const TableLineCase& table : AllTableLineCases())
    for (const std::string& line : ReadFixtureLines(table.fileName)) samples.emplace_back(WithoutLineEnd(line));

  LineGenerator generate(20240302);
  for (const TableLineCase& table : AllTableLineCases()) {
    SCOPED_TRACE(table.fileName);
    const std::vector<std::string> own = ReadFixtureLines(table.fileName);
    int accepted = 0;
    for (int i = 0; i < LinesPerTable; ++i) {
      std::string line;
      switch (generate.Below(3)) {
        case 0: line = generate.RandomLine(); break;
        case 1: line = generate.Mutated(std::string(WithoutLineEnd(own[1 + generate.Below(static_cast<uint32_t>(own.size() - 1))]))); break;
        default: line = generate.Mutated(samples[generate.Below(static_cast<uint32_t>(samples.size()))]); break;
      }
      bool wasAccepted = false;
      ASSERT_TRUE(ReadsBackTheSame(table, line, wasAccepted));
      accepted += wasAccepted;
    }
    // The mutations must leave enough lines that parse for the check to mean something.
    EXPECT_GT(accepted, LinesPerTable / 10);
  }
}
