// Reading a table file through a reused buffer, and in pieces on threads:
// the lines, their count, the UTF-8 scan and the check of the bytes are
// those of the whole text, wherever the chunks and pieces are cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/TableFile.h"
#include "support/TestFolder.h"

namespace {

std::vector<std::string> LinesOfText(std::string_view text) {
  std::vector<std::string> lines;
  ForEachTextLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// Lines of every kind of ending, blank runs between them, some marked
// refused, and lines long enough that chunks and pieces are cut inside
// them.
std::string MixedText(std::size_t lineCount, std::size_t longLine) {
  static const char* const kEnds[] = {"\r\n", "\n", "\r", "\r\n  \t\r\n", "\n\n\n"};
  std::string text;
  for (std::size_t i = 0; i < lineCount; ++i) {
    if (i % 7 == 3) text += "   ";
    if (i % 11 == 5) text += "#";
    text += std::to_string(i) + ";" + std::string(i % 500 == 17 ? longLine : i % 90, char('a' + i % 26));
    text += kEnds[i % 5];
  }
  return text + "last line without an end";
}

// Lines ended by lone CRs only: pieces and chunks are cut behind a CR.
std::string LoneCrLines(int lineCount) {
  std::string text;
  for (int i = 0; i < lineCount; ++i) text += std::to_string(i) + ";line\r";
  return text;
}

// Records that are the first bytes of their lines, so that a test sees
// which line was parsed into which slot; a line starting with '#' is
// refused.
constexpr int32_t kLineRecordSize = 24;
const TableFormat kLineFormat = {
    TableCode(0), "", kLineRecordSize,
    [](std::string_view line, void* record, int* cutFields) {
      std::memset(record, 0, kLineRecordSize);
      std::memcpy(record, line.data(), std::min<std::size_t>(line.size(), kLineRecordSize - 1));
      *cutFields = line.size() >= kLineRecordSize ? 1 : 0;
      return !line.starts_with('#');
    },
    nullptr, nullptr};

struct Case {
  const char* name;
  std::string text;
};

std::vector<Case> Cases() {
  return {
      {"empty", ""},
      {"blanks only", " \r\n\t\n "},
      {"one line without an end", "abc"},
      {"several megabytes of mixed lines", MixedText(40000, 300)},
      {"a line longer than the buffer", MixedText(2000, std::size_t(3) << 20)},
      {"several megabytes of lines ended by lone CRs", LoneCrLines(300000)},
      {"several megabytes without a line end", std::string(std::size_t(3) << 20, 'x')},
      {"UTF-8 words", "\xD0\x90;1\r\n" + MixedText(30000, 10) + "\xD0\x91\xD0\x92"},
      {"Windows-1251 letters", MixedText(30000, 10) + "\xC0\xC1"},
  };
}

}  // namespace

TEST(TableFileReading, ChunksAndPiecesGiveTheLinesOfTheWholeText) {
  TestFolder folder;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / "table.ccf";
    WriteTextFile(path, c.text);
    int64_t size = 0;
    const FileHandle file = OpenForReadRetry(path, &size);
    ASSERT_TRUE(file.IsValid());
    const std::vector<std::string> expected = LinesOfText(c.text);

    std::string chunks;
    ASSERT_TRUE(ForEachFileChunk(file, 0, size, [&](std::string_view chunk) {
      EXPECT_TRUE(chunk.size() == std::size_t(size) - chunks.size() || chunk.back() == '\n' || chunk.back() == '\r');
      chunks += chunk;
    }));
    EXPECT_EQ(chunks, c.text);

    TableTextPieces pieces(file, 0, size);
    ASSERT_TRUE(pieces.Read());
    ASSERT_EQ(pieces.LineCount(), int64_t(expected.size()));
    // Parsed whole, and in windows of lines that start and end inside
    // pieces: line i goes to slot i of its window.
    for (const int64_t window : {int64_t(expected.size()), int64_t(997), int64_t(6000)}) {
      SCOPED_TRACE(window);
      for (int64_t first = 0; first < int64_t(expected.size()); first += window) {
        const int32_t count = int32_t(std::min<int64_t>(window, int64_t(expected.size()) - first));
        std::vector<char> records(std::size_t(count) * kLineRecordSize);
        std::vector<ParsedLine> parsed{std::size_t(count)};
        ASSERT_TRUE(pieces.Parse(kLineFormat, first, count, records.data(), parsed.data()));
        for (int32_t i = 0; i < count; ++i) {
          const std::string& line = expected[std::size_t(first + i)];
          ASSERT_EQ(std::string(&records[std::size_t(i) * kLineRecordSize]), line.substr(0, kLineRecordSize - 1));
          ASSERT_EQ(parsed[std::size_t(i)].cutTexts, line.starts_with('#') ? -1 : int(line.size() >= kLineRecordSize));
        }
      }
    }
    EXPECT_EQ(pieces.Utf8().IsUtf8Text(), IsUtf8Text(c.text));
    // The bytes read again are checked against those the lines were
    // counted from.
    EXPECT_TRUE(pieces.Holds(c.text));
    EXPECT_FALSE(pieces.Holds(c.text + "x"));
    if (c.text.empty()) continue;
    std::string changed = c.text;
    changed[changed.size() / 2] ^= 1;
    EXPECT_FALSE(pieces.Holds(changed));
  }
}
