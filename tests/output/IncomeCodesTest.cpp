/*
 * Tests how an income text is found by its code in the contents of Income.txt, and how that file
 * is loaded. A table of cases drives FindIncomeText: lines end at CR with an optional LF, the
 * first blank splits the code from the text, and texts longer than 40 characters are cut. The load
 * test writes Windows-1251 text into the test folder and expects the same bytes back.
 */
#include "output/IncomeCodes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Cp1251.h"
#include "support/TestFolder.h"

namespace {

// One table row: the file text, the code looked up and the text expected back.
struct FindCase {
  const char* name;
  std::string text;
  uint16_t code;
  std::string expected;
};

// A text of `length` letters with blanks at the given indexes.
std::string Letters(std::size_t length, std::initializer_list<std::size_t> blanks) {
  std::string text(length, 'x');
  for (const std::size_t at : blanks) text[at] = ' ';
  return text;
}

TEST(FindIncomeText, ReadsTheLineOfTheCode) {
  // Only the blank at 12 lies among the first 40 characters, so the cut keeps the 12 letters
  // before it.
  const std::string sixty = Letters(60, {12, 45});
  const std::string fortyOne = Letters(41, {});
  const std::string forty = Letters(40, {3});
  // 65843 minus 65536 is 307, so the wrapped line matches code 307.
  const FindCase cases[] = {
      {"the first line", "307 Contract\r401 Rent\r", 307, "Contract"},
      {"a later line, LF after each CR", "307 Contract\r\n401 Rent\r\n", 401, "Rent"},
      {"the last line without its CR", "307 Contract\r401 Rent", 401, "Rent"},
      {"blanks around the text dropped", "  307   Contract  \t\r", 307, "Contract"},
      {"the first of two lines of one code", "307 First\r307 Second\r", 307, "First"},
      {"a code no line holds", "307 Contract\r", 302, ""},
      {"code 0 finds nothing, not even a line of 0", "0 Zero\r", 0, ""},
      {"a line whose code reads as 0 never matches", "abc Letters\r302 Author\r", 302, "Author"},
      {"a line without a blank is skipped", "307\r307 Contract\r", 307, "Contract"},
      {"codes compared as 16-bit values", "65843 Wrapped\r", 307, "Wrapped"},
      {"60 characters cut at the last blank among the first 40", "302 " + sixty + "\r", 302, sixty.substr(0, 12)},
      {"41 characters without a blank cut at 40", "302 " + fortyOne + "\r", 302, fortyOne.substr(0, 40)},
      {"exactly 40 characters stay whole", "302 " + forty + "\r", 302, forty},
      {"a text of blanks only", "302    \r", 302, ""},
      {"an empty file", "", 302, ""},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindIncomeText(c.code, c.text), c.expected);
  }
}

TEST(LoadIncomeCodes, ReadsIncomeTxtOfTheProgramFolder) {
  TestFolder folder;
  // Checked before Income.txt is written, so the folder holds no file yet.
  EXPECT_FALSE(LoadIncomeCodes()) << "a missing file gives nothing";
  const std::string text = Cp("302 Авторски възнаграждения\r\n401 Доходи от наем\r\n");
  WriteTextFile(folder / "Income.txt", text);
  const HeapBytes loaded = LoadIncomeCodes();
  ASSERT_TRUE(loaded);
  // The loaded bytes are compared unchanged, so loading must not convert the text.
  const std::string_view bytes(loaded.Data(), static_cast<std::size_t>(loaded.Size()));
  EXPECT_EQ(bytes, text);
  EXPECT_EQ(FindIncomeText(401, bytes), Cp("Доходи от наем"));
}

}  // namespace
