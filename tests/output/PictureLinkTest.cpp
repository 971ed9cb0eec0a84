/*
 * Checks both directions of picture links: DecodePictureLink turns a link as the document holds it
 * into a file path, and EncodePictureLink turns a path into a link. Each table case names its
 * input, the document's encoding and the expected result, with UTF-8 expected paths passed through
 * Cp before comparison. A final round trip checks that whatever a path holds, its written link is
 * read back as that path.
 */
#include "output/PictureLink.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Cp1251.h"

namespace {

// These flags name the document's encoding, given as the second argument to both functions.
constexpr bool Utf8 = true;
constexpr bool Windows1251 = false;

TEST(PictureLink, IsReadAsABrowserReadsIt) {
  struct Case {
    const char* name;
    std::string link;  // as the document holds it
    bool utf8;
    std::string path;  // in UTF-8 here; Windows-1251 from the program
  };
  // In the "each once" case, references go first, so &#37; becomes '%' and the link reads
  // "%41%2541.jpg"; escapes then give "A" and "%", and the "%41" they produce is not decoded
  // again. In the fragment case, &#35; yields a '#' before escapes are read, so it cuts the name,
  // while %3F and %23 stay as "?#".
  const Case cases[] = {
      {"a plain name", "Smetka_2026_files/Checked.jpg", Windows1251, "Smetka_2026_files/Checked.jpg"},
      {"an escaped blank", "my%20logo.jpg", Utf8, "my logo.jpg"},
      {"UTF-8 escapes in a UTF-8 document", "%D0%BB%D0%BE%D0%B3%D0%BE.jpg", Utf8, "лого.jpg"},
      {"Windows-1251 escapes in a Windows-1251 document", "%EB%EE%E3%ee.jpg", Windows1251, "лого.jpg"},
      {"plain Cyrillic in a UTF-8 document", "лого.jpg", Utf8, "лого.jpg"},
      {"plain Cyrillic in a Windows-1251 document", Cp("лого.jpg"), Windows1251, "лого.jpg"},
      {"named references", "R&amp;D &lt;1&gt; &quot;2&quot; &apos;3&apos;&nbsp;.jpg", Utf8,
       "R&D <1> \"2\" '3'\u00A0.jpg"},
      {"numeric references in a UTF-8 document", "&#1083;&#x43E;&#X433;&#1086;&#32b.jpg", Utf8, "лого b.jpg"},
      {"numeric references in a Windows-1251 document", "&#1083;&#x43E;&#X433;&#1086;.jpg", Windows1251,
       "лого.jpg"},
      {"references to no character", "&#0;&#x110000;&#99999999999;.jpg", Utf8, "???.jpg"},
      {"a character without a Windows-1251 form", "&#x4E2D;%E4%B8%AD.jpg", Utf8, "??.jpg"},
      {"bytes that are no UTF-8", "%FF.jpg", Utf8, "?.jpg"},
      {"what is no reference stays (its '#' then begins a fragment)", "&copy;&amp&.jpg&#x;", Utf8,
       "&copy;&amp&.jpg&"},
      {"what is no escape stays", "100%.jpg%zz%2", Utf8, "100%.jpg%zz%2"},
      {"references first, then escapes, each once", "&#37;41%2541.jpg", Utf8, "A%41.jpg"},
      {"a query or fragment is no part of the name", "a.jpg?v=2", Utf8, "a.jpg"},
      {"an escaped mark is part of it, a referenced one begins a fragment", "a%3F%23&#35;b.jpg", Utf8, "a?#"},
      {"escaped and referenced control bytes are decoded", "a%00b%1F&#1;.jpg", Utf8, std::string("a\0b\x1F\x01.jpg", 9)},
      {"blanks at the ends and line breaks inside go", " \tlo\r\ngo.jpg\n ", Utf8, "logo.jpg"},
  };
  // SCOPED_TRACE puts the case's name on any failure inside this iteration.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodePictureLink(c.link, c.utf8), Cp(c.path));
  }
}

TEST(PictureLink, IsWrittenSoThatEveryReaderFindsTheFile) {
  struct Case {
    const char* name;
    std::string path;  // UTF-8 here
    bool utf8;
    std::string link;
  };
  const Case cases[] = {
      {"a plain name", "Bill_files/Checked-1_(a).jpg", Utf8, "Bill_files/Checked-1_(a).jpg"},
      {"a blank, as LibreOffice writes it", "Bill_files/my logo.jpg", Utf8, "Bill_files/my%20logo.jpg"},
      {"Cyrillic in a UTF-8 document, as LibreOffice writes it", "лого.jpg", Utf8, "%D0%BB%D0%BE%D0%B3%D0%BE.jpg"},
      {"Cyrillic in a Windows-1251 document, plainly", "лого.jpg", Windows1251, Cp("лого.jpg")},
      {"marks of HTML and of addresses", "R&D #1?%\"'<>\\.jpg", Windows1251,
       "R%26D%20%231%3F%25%22%27%3C%3E%5C.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodePictureLink(Cp(c.path), c.utf8), c.link);
  }
}

// Whatever a name holds, the link written for it names it again.
TEST(PictureLink, AWrittenLinkIsReadBackAsItsPath) {
  // The path holds bytes 1 to 255, each once; byte 0 is not among them.
  std::string everyByte;
  for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  // Blanks at the ends and line breaks are ones the reader drops unless escaped. So for this round
  // trip to pass, the writer must escape them in both encodings.
  for (const std::string& path : {everyByte, std::string(" a b "), Cp("\tлого\r\n.jpg")}) {
    for (const bool utf8 : {Utf8, Windows1251}) {
      SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1251");
      EXPECT_EQ(DecodePictureLink(EncodePictureLink(path, utf8), utf8), path);
    }
  }
}

}  // namespace
