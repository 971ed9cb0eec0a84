/*
 * Checks the Windows-1251 codec against the C library's iconv table for all 256 bytes and
 * round-trips every byte and a Bulgarian sentence. It also checks that unmappable or malformed
 * UTF-8 becomes '?' with the lossless flag cleared, and tests CodePointToUtf8 on each encoded
 * length and on invalid code points.
 */
#include "core/platform/TextCodec.h"

#include <gtest/gtest.h>
#include <iconv.h>

using platform::Cp1251ToUtf8;
using platform::Utf8ToCp1251;

namespace {

// The C library's own Windows-1251 table, to check ours against.
std::string IconvToUtf8(char byte) {
  // A fresh converter for each byte carries no state from one call to the next, and it is closed
  // before the result is built.
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  char in[1] = {byte};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = 1, outLeft = sizeof out;
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // iconv signals failure with (size_t)-1, which becomes an empty string; otherwise the bytes
  // written are sizeof out minus the room left.
  return result == static_cast<size_t>(-1) ? std::string() : std::string(out, sizeof out - outLeft);
}

}  // namespace

TEST(TextCodec, EveryByteMatchesTheSystemTableAndComesBack) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp1251ToUtf8(byte);
    // 0x98 is left out only of the comparison with the system table; the round trip below still
    // covers it.
    if (b != 0x98) {
      EXPECT_EQ(utf8, IconvToUtf8(static_cast<char>(b)));
    }
    // Starts false so the check proves Utf8ToCp1251 sets the flag to true rather than leaving it.
    bool lossless = false;
    EXPECT_EQ(Utf8ToCp1251(utf8, &lossless), byte);
    EXPECT_TRUE(lossless);
  }
}

TEST(TextCodec, BulgarianTextBothWays) {
  const std::string utf8 = "Програмата вече е стартирана. №5 „Ёж“ – €";
  bool lossless = false;
  const std::string cp1251 = Utf8ToCp1251(utf8, &lossless);
  EXPECT_TRUE(lossless);
  // 41 characters, and each one, №, the quotes, the dash and € included, takes a single byte.
  EXPECT_EQ(cp1251.size(), 41u);
  EXPECT_EQ(static_cast<unsigned char>(cp1251[0]), 0xCF);  // П
  EXPECT_EQ(Cp1251ToUtf8(cp1251), utf8);
}

TEST(TextCodec, WhatHasNoWindows1251FormBecomesAQuestionMark) {
  struct Case { const char* name; std::string utf8; std::string cp1251; };
  const Case cases[] = {
      {"Greek", "αβ", "??"},
      {"emoji", "a\xF0\x9F\x98\x80" "b", "a?b"},
      {"lone continuation byte", "a\x80z", "a?z"},
      {"truncated sequence", "a\xD0", "a?"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"surrogate", "\xED\xA0\x80", "???"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts true so each case shows the flag being cleared.
    bool lossless = true;
    EXPECT_EQ(Utf8ToCp1251(c.utf8, &lossless), c.cp1251);
    EXPECT_FALSE(lossless);
  }
}

TEST(TextCodec, OneCodePointInUtf8) {
  struct Case { const char* name; char32_t codePoint; std::string utf8; };
  // A surrogate and a value past U+10FFFF both come out as EF BF BD, the UTF-8 form of the
  // replacement character U+FFFD.
  const Case cases[] = {
      {"ASCII", U'A', "A"},
      {"two bytes", U'л', "л"},
      {"three bytes", U'€', "€"},
      {"four bytes", 0x1F600, "\xF0\x9F\x98\x80"},
      {"a surrogate", 0xD800, "\xEF\xBF\xBD"},
      {"beyond Unicode", 0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::CodePointToUtf8(c.codePoint), c.utf8);
  }
}
