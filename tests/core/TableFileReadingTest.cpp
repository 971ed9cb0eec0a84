// Reading a table file through a reused buffer, and in pieces on threads:
// the lines, their count and the UTF-8 scan are those of the whole text,
// wherever the chunks and pieces are cut.

#include <gtest/gtest.h>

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

// Lines of every kind of ending, blank runs between them, and lines long
// enough that chunks and pieces are cut inside them.
std::string MixedText(std::size_t lineCount, std::size_t longLine) {
  static const char* const kEnds[] = {"\r\n", "\n", "\r", "\r\n  \t\r\n", "\n\n\n"};
  std::string text;
  for (std::size_t i = 0; i < lineCount; ++i) {
    if (i % 7 == 3) text += "   ";
    text += std::to_string(i) + ";" + std::string(i % 500 == 17 ? longLine : i % 90, char('a' + i % 26));
    text += kEnds[i % 5];
  }
  return text + "last line without an end";
}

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
      {"UTF-8 letters", "\xD0\x90;1\r\n" + MixedText(30000, 10) + "\xD0\x91"},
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

    std::vector<std::string> read;
    std::string chunks;
    ASSERT_TRUE(ForEachFileChunk(file, 0, size, [&](std::string_view chunk) {
      EXPECT_TRUE(chunk.size() == std::size_t(size) - chunks.size() || chunk.back() == '\n');
      chunks += chunk;
    }));
    EXPECT_EQ(chunks, c.text);
    ASSERT_TRUE(ForEachFileLine(file, 0, size, [&](std::string_view line) { read.emplace_back(line); }));
    EXPECT_EQ(read, expected);

    const TableTextPieces pieces(file, 0, size);
    ASSERT_TRUE(pieces.Read());
    EXPECT_EQ(pieces.LineCount(), int64_t(expected.size()));
    EXPECT_EQ(pieces.Utf8().IsMultiByteUtf8(), IsMultiByteUtf8(c.text));
  }
}
