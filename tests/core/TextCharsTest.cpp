/*
 * Tests the single-byte character helpers: letter and blank classes, case maps, blanking of
 * control codes, trimming and collapsing of blank runs, digit reads that saturate, case-blind
 * comparison and matching by method. Each test runs a table of cases under SCOPED_TRACE, so a
 * failing row reports its own name. Cyrillic letters are single bytes, as the case names give
 * them, and the rows for Ё and ё show that those two fall outside both the letter classes and the
 * case maps.
 */
#include "core/TextChars.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Cp1251.h"

// Each row gives the expected classes and both case maps. The neighbours of the Latin ranges ('@',
// '[', '`') check that the range bounds are exact. A byte that is no letter comes back unchanged
// from both maps.
TEST(TextChars, LetterClassesAndCaseMaps) {
  struct Case { const char* name; char c; bool latin, cyrillic; char lower, upper; };
  const Case cases[] = {
      {"A", 'A', true, false, 'a', 'A'},
      {"z", 'z', true, false, 'z', 'Z'},
      {"@ before A", '@', false, false, '@', '@'},
      {"[ after Z", '[', false, false, '[', '['},
      {"` before a", '`', false, false, '`', '`'},
      {"digit", '7', false, false, '7', '7'},
      {"А", '\xC0', false, true, '\xE0', '\xC0'},
      {"Я", '\xDF', false, true, '\xFF', '\xDF'},
      {"а", '\xE0', false, true, '\xE0', '\xC0'},
      {"я", '\xFF', false, true, '\xFF', '\xDF'},
      {"Ё is no letter", '\xA8', false, false, '\xA8', '\xA8'},
      {"ё is no letter", '\xB8', false, false, '\xB8', '\xB8'},
      {"0xBF", '\xBF', false, false, '\xBF', '\xBF'},
      {"no-break space", '\xA0', false, false, '\xA0', '\xA0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsLatinLetter(c.c), c.latin);
    EXPECT_EQ(IsCyrillicLetter(c.c), c.cyrillic);
    // IsLetterChar must equal the union of the two classes, so a byte in neither class is no
    // letter.
    EXPECT_EQ(IsLetterChar(c.c), c.latin || c.cyrillic);
    EXPECT_EQ(ToLowerChar(c.c), c.lower);
    EXPECT_EQ(ToUpperChar(c.c), c.upper);
  }
}

// Blanks are exactly the codes 1 through 32. NUL lies below that range and '!' (33) just above it.
// High bytes such as 0xA0 are no blanks, even though 0xA0 is a no-break space.
TEST(TextChars, BlanksAreTheCodesOneToThirtyTwo) {
  EXPECT_FALSE(IsBlankChar('\0'));
  EXPECT_TRUE(IsBlankChar('\x01'));
  EXPECT_TRUE(IsBlankChar('\t'));
  EXPECT_TRUE(IsBlankChar(' '));
  EXPECT_FALSE(IsBlankChar('!'));
  EXPECT_FALSE(IsBlankChar('\xA0'));
  EXPECT_FALSE(IsBlankChar('\xFF'));
}

// BlankControlChar turns each control code, DEL included, into a space and keeps every other byte.
// AgencyFileChar does the same and also turns 0x98, which has no character, into '?'. Its
// neighbours 0x97 and 0x99 stay as they are.
TEST(TextChars, WhatTheAgencysFilesMayHold) {
  struct Case { const char* name; char c; char blanked, agency; };
  const Case cases[] = {
      {"NUL", '\0', ' ', ' '},
      {"SOH", '\x01', ' ', ' '},
      {"TAB", '\t', ' ', ' '},
      {"CR", '\r', ' ', ' '},
      {"LF", '\n', ' ', ' '},
      {"US", '\x1F', ' ', ' '},
      {"DEL", '\x7F', ' ', ' '},
      {"blank", ' ', ' ', ' '},
      {"a letter", 'a', 'a', 'a'},
      {"a quote", '"', '"', '"'},
      {"0x98, no Windows-1251 character", '\x98', '\x98', '?'},
      {"0x97, an em dash", '\x97', '\x97', '\x97'},
      {"0x99, a trade mark sign", '\x99', '\x99', '\x99'},
      {"Я", '\xDF', '\xDF', '\xDF'},
      {"я", '\xFF', '\xFF', '\xFF'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BlankControlChar(c.c), c.blanked);
    EXPECT_EQ(AgencyFileChar(c.c), c.agency);
  }
  // The literal is split after \x01 so that 'b' is not read as part of that hex escape. Blanking
  // works byte by byte, so CR LF becomes two spaces. 0x98 survives because only AgencyFileChar
  // replaces it.
  std::string text = std::string("a\x01" "b\r\n") + '\x98';
  BlankControlChars(text);
  EXPECT_EQ(text, std::string("a b  ") + '\x98');
}

// Both maps rewrite Latin and Cyrillic letters in place and leave digits, commas and spaces as
// they are.
TEST(TextChars, TextCaseMaps) {
  std::string text = Cp("Стара Планина, Rila 7");
  ToUpperText(text);
  EXPECT_EQ(text, Cp("СТАРА ПЛАНИНА, RILA 7"));
  ToLowerText(text);
  EXPECT_EQ(text, Cp("стара планина, rila 7"));
}

// Both rewrites work in place and return the new length, which is checked against the expected
// text's size. TrimText strips blanks (codes 1 to 32) from the two ends only. CollapseSpaces trims
// first, then cuts each inner run of blanks down to its last character, so " \t\t" between b and c
// leaves one tab.
TEST(TextChars, TrimAndCollapseSpaces) {
  struct Case { const char* name; int (*rewrite)(std::string&); std::string text, rewritten; };
  const Case cases[] = {
      {"trim blanks and controls", TrimText, " \t a b \r\n", "a b"},
      {"trim code 1", TrimText, "\x01x\x20", "x"},
      {"trim only blanks", TrimText, " \t\r\n ", ""},
      {"trim empty", TrimText, "", ""},
      {"high bytes are no blanks", TrimText, "\xA0x\xFF", "\xA0x\xFF"},
      {"trim keeps inner runs", TrimText, " a  b ", "a  b"},
      {"collapse two blanks", CollapseSpaces, "a  b", "a b"},
      {"collapse trims first", CollapseSpaces, "  a  b  ", "a b"},
      {"a run keeps its last character", CollapseSpaces, "ab \t\tc", "ab\tc"},
      {"several runs", CollapseSpaces, "a  b   c", "a b c"},
      {"single blanks stay", CollapseSpaces, "a b c", "a b c"},
      {"collapse only blanks", CollapseSpaces, "   ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    EXPECT_EQ(c.rewrite(text), static_cast<int>(c.rewritten.size()));
    EXPECT_EQ(text, c.rewritten);
  }
}

// Removes every blank and uppercases the rest. It returns 0 when characters remain and 1 when
// nothing is left, as with an input of blanks only.
TEST(TextChars, UpperCaseNoBlanks) {
  std::string iban = " bg80 bnbg\t9661 ";
  EXPECT_EQ(UpperCaseNoBlanks(iban), 0);
  EXPECT_EQ(iban, "BG80BNBG9661");
  std::string cyrillic = Cp("аб в");
  EXPECT_EQ(UpperCaseNoBlanks(cyrillic), 0);
  EXPECT_EQ(cyrillic, Cp("АБВ"));
  std::string blanks = " \t\x01";
  EXPECT_EQ(UpperCaseNoBlanks(blanks), 1);
  EXPECT_EQ(blanks, "");
}

// Reads the digits from pos and moves pos past them. The value is capped at 2147483647 instead of
// overflowing: "2147483648" and a run of 29 nines both give 2147483647, while pos still moves to
// the end of the run. With no digit at pos, it returns 0 and pos stays put.
TEST(TextChars, ReadDigitRunSaturates) {
  struct Case { const char* text; std::size_t start; int value; std::size_t end; };
  const Case cases[] = {
      {"12.5", 0, 12, 2},
      {"a007b", 1, 7, 4},
      {"x", 0, 0, 0},
      {"2147483647", 0, 2147483647, 10},
      {"2147483648", 0, 2147483647, 10},
      {"99999999999999999999999999999", 0, 2147483647, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::size_t pos = c.start;
    EXPECT_EQ(ReadDigitRun(c.text, pos), c.value);
    EXPECT_EQ(pos, c.end);
  }
}

// Compares at most count characters with case folded and returns -1, 0 or 1. A count beyond both
// texts stops at the shorter one, which orders first, so "ab" comes before "abc". Cyrillic letters
// order after Latin ones.
TEST(TextChars, CompareTextNoCase) {
  struct Case { std::string a, b; std::size_t count; int order; };
  const Case cases[] = {
      {"ABC", "abd", 3, -1},
      {"abc", "ABC", 3, 0},
      {"abc", "abd", 2, 0},
      {"b", "a", 1, 1},
      {Cp("Стара"), Cp("сТАРА"), 5, 0},
      {Cp("Я"), "z", 1, 1},  // Cyrillic after Latin
      {"ab", "abc", 3, -1},
      {"abc", "ab", 10, 1},
      {"ab", "AB", 100, 0},  // counts beyond both texts
      {"", "", 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " vs " + c.b);
    EXPECT_EQ(CompareTextNoCase(c.a, c.b, c.count), c.order);
  }
}

// WholeText compares the whole texts with case folded, and an unknown method number (7 here) acts
// the same. WholeWord needs the pattern between separators or text ends: hyphen, comma, space, dot
// and semicolon separate, a tab does not, and a pattern spanning a separator fails. PartOfText
// finds the pattern anywhere, but never in a text shorter than the pattern.
TEST(TextChars, MatchTextByMethod) {
  const std::string mountains = Cp("Стара-планина-Рила, Пирин");
  struct Case { const char* name; std::string pattern, text; int method; bool match; };
  const Case cases[] = {
      {"whole text", Cp("ПЛАНИНА"), Cp("планина"), MatchMethod::WholeText, true},
      {"whole text, shorter pattern", Cp("план"), Cp("планина"), MatchMethod::WholeText, false},
      {"unknown method is whole text", Cp("планина"), Cp("Планина"), 7, true},
      {"word between hyphens", Cp("планина"), mountains, MatchMethod::WholeWord, true},
      {"part of a word is no word", Cp("планин"), mountains, MatchMethod::WholeWord, false},
      {"first word", Cp("стара"), mountains, MatchMethod::WholeWord, true},
      {"word before a comma", Cp("РИЛА"), mountains, MatchMethod::WholeWord, true},
      {"last word", Cp("пирин"), mountains, MatchMethod::WholeWord, true},
      {"word across a separator", Cp("Рила, Пирин"), mountains, MatchMethod::WholeWord, false},
      {"dot and semicolon separate", "b", "a.b;c", MatchMethod::WholeWord, true},
      {"tab does not separate", "b", "a\tb", MatchMethod::WholeWord, false},
      {"part", Cp("планин"), mountains, MatchMethod::PartOfText, true},
      {"part at the end", Cp("ИРИН"), mountains, MatchMethod::PartOfText, true},
      {"part at the start", Cp("стар"), mountains, MatchMethod::PartOfText, true},
      {"part missing", Cp("витоша"), mountains, MatchMethod::PartOfText, false},
      {"text shorter than pattern", Cp("пирински"), Cp("пирин"), MatchMethod::PartOfText, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MatchText(c.pattern, c.text, c.method), c.match);
  }
}
