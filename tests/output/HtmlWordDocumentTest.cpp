/*
 * These tests drive HtmlWordDocument on small HTML texts, always loaded through a file in a
 * temporary folder. Fill runs the same FillPlaceholders loop the documents use and records every
 * name it meets, including names that appear inside inserted values. Most tests are tables of
 * cases traced by name. The cases cover placeholder filling and name reading, the template's
 * character set, whole-text replacement, byte editing, table row search, switching and rewriting
 * picture sources, and load and save. The last two tests use the free block functions that work on
 * a MemoryBlock without a document.
 */
#include "output/HtmlWordDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/Cp1251.h"
#include "tests/core/StoreTestSupport.h"
#include "support/TestFolder.h"

namespace {

// A document loaded from the bytes, through a file as the program does.
class LoadedDocument {
 public:
  // Declaration order builds folder_ before document_, so the folder exists when the body writes
  // into it. The Load result is kept in loaded_, not asserted, so cases with odd bytes still run.
  explicit LoadedDocument(const std::string& bytes) {
    WriteTextFile(folder_ / "in.htm", bytes);
    loaded_ = document_.Load(folder_ / "in.htm");
  }
  HtmlWordDocument& operator*() { return document_; }
  HtmlWordDocument* operator->() { return &document_; }
  bool Loaded() const { return loaded_; }
  const TestFolder& Folder() const { return folder_; }

 private:
  TestFolder folder_;
  HtmlWordDocument document_;
  bool loaded_ = false;
};

// The names in the order the callback met them, and the whole text after filling.
struct FillResult {
  std::vector<std::string> names;
  std::string text;
};

// The fill loop every document uses, recording the names it meets.
FillResult Fill(const std::string& html, const std::map<std::string, std::string>& values) {
  LoadedDocument document(html);
  FillResult result;
  // A name without a value in the map gets an empty string, so its placeholder is removed, not
  // kept.
  document->FillPlaceholders([&](const std::string& name) {
    result.names.push_back(name);
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
  });
  // Bytes is copied only after the fill, so the text includes every replacement.
  result.text = std::string(document->Bytes());
  return result;
}

using Names = std::vector<std::string>;

// One table row: the template, the values by name, the expected text and the expected list of
// names met.
struct FillCase {
  const char* name;
  std::string html;
  std::map<std::string, std::string> values;
  std::string expected;
  Names names;
};

// Fills each case's document, checking the text and the names met.
void ExpectFills(std::span<const FillCase> cases) {
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FillResult result = Fill(c.html, c.values);
    EXPECT_EQ(result.text, c.expected);
    EXPECT_EQ(result.names, c.names);
  }
}

TEST(HtmlWordDocument, FillsPlaceholders) {
  // The expected texts show the rule: the markers and the name's letters go, tags inside the
  // placeholder stay in order, and the value takes the place of the first letter. For example,
  // "&lt;<b><i>A</i></b>&gt;" with A = value gives "<b><i>value</i></b>".
  const FillCase cases[] = {
      {"plain name", "<p>&lt;CNT_NUMBER&gt;</p>", {{"CNT_NUMBER", "00012"}}, "<p>00012</p>", {"CNT_NUMBER"}},
      {"name split by inline tags keeps the tags in order",
       "&lt;<span lang=EN-US>CNT_</span><span lang=EN-US>NUMBER</span>&gt;",
       {{"CNT_NUMBER", "7"}},
       "<span lang=EN-US>7</span><span lang=EN-US></span>",
       {"CNT_NUMBER"}},
      {"blanks around the name are trimmed and replaced",
       "x&lt; CNT_DATE &gt;y",
       {{"CNT_DATE", "05.03.2024"}},
       "x05.03.2024y",
       {"CNT_DATE"}},
      {"tags before the first letter stay before the value",
       "&lt;<b><i>A</i></b>&gt;",
       {{"A", "value"}},
       "<b><i>value</i></b>",
       {"A"}},
      {"a name of tags only loses its markers and gets no value", "a&lt;<b></b>&gt;z", {{"", "never"}}, "a<b></b>z",
       {""}},
      {"an empty value keeps the tags", "&lt;<i>X</i>&gt;", {}, "<i></i>", {"X"}},
      {"adjacent placeholders", "&lt;A&gt;&lt;B&gt;", {{"A", "1"}, {"B", "2"}}, "12", {"A", "B"}},
      {"an empty value does not hide the placeholder right after it", "&lt;A&gt;&lt;B&gt;", {{"B", "2"}}, "2",
       {"A", "B"}},
      {"a name of tags only does not hide the placeholder right after it", "&lt;<b></b>&gt;&lt;B&gt;",
       {{"B", "2"}}, "<b></b>2", {"", "B"}},
      {"a longer value than the name", "[&lt;N&gt;]", {{"N", Cp("Иван Петров")}}, "[" + Cp("Иван Петров") + "]",
       {"N"}},
      {"markers in any letter case", "&LT;Name&Gt;", {{"Name", "v"}}, "v", {"Name"}},
      {"an opening marker without a closing one is no placeholder", "text &lt;A and more", {{"A", "v"}},
       "text &lt;A and more", {}},
      {"a document of fewer than 8 bytes has none", "&lt;&gt", {}, "&lt;&gt", {}},
      {"a tag without its '>' runs to the closing marker", "&lt;AB<span&gt;", {{"AB", "1"}}, "1<span", {"AB"}},
      {"name split by LibreOffice's font and span tags",
       "&lt;<font face=\"Arial, serif\"><span style=\"font-weight: bold\">CTZ_</span></font><font "
       "face=\"Arial, serif\">NA</font><span lang=\"bg-BG\">ME</span>&gt;",
       {{"CTZ_NAME", "v"}},
       "<font face=\"Arial, serif\"><span style=\"font-weight: bold\">v</span></font><font "
       "face=\"Arial, serif\"></font><span lang=\"bg-BG\"></span>",
       {"CTZ_NAME"}},
      {"a lone '>' is a visible character", "&lt;A>B&gt;", {{"A>B", "v"}}, "v", {"A>B"}},
      {"a value that holds a placeholder is filled in turn", "&lt;A&gt;!", {{"A", "x&lt;B&gt;"}, {"B", "2"}}, "x2!",
       {"A", "B"}},
      {"Windows-1251 text around the placeholders stays",
       Cp("<p>Договор № &lt;CNT_NUMBER&gt; от &lt;<span>CNT_DATE</span>&gt; г.</p>"),
       {{"CNT_NUMBER", "00012"}, {"CNT_DATE", "05.03.2024"}},
       Cp("<p>Договор № 00012 от <span>05.03.2024</span> г.</p>"),
       {"CNT_NUMBER", "CNT_DATE"}},
  };
  ExpectFills(cases);
}

// A value holding a placeholder is filled in turn, four rounds deep at one
// place; what is left then stays as text and the rest is filled as always.
TEST(HtmlWordDocument, ValuesHoldingPlaceholdersFillForFourRoundsAtOnePlace) {
  // "[&lt;A&gt;]" with A = "x&lt;A&gt;" is filled four times at that place, giving xxxx and a
  // placeholder left as text. Z after it is still filled, so the names are A four times, then Z.
  const FillCase cases[] = {
      {"a value holding its own placeholder", "[&lt;A&gt;] &lt;Z&gt;", {{"A", "x&lt;A&gt;"}, {"Z", "z"}},
       "[xxxx&lt;A&gt;] z", {"A", "A", "A", "A", "Z"}},
      {"values holding each other's", "&lt;A&gt;|&lt;<b>B</b>&gt;|&lt;Z&gt;",
       {{"A", "a&lt;B&gt;"}, {"B", "b&lt;A&gt;"}, {"Z", "z"}}, "abab&lt;A&gt;|<b>baba&lt;B&gt;</b>|z",
       {"A", "B", "A", "B", "B", "A", "B", "A", "Z"}},
      {"a placeholder after a value that holds none is not deeper", "&lt;A&gt;&lt;A&gt;&lt;A&gt;&lt;A&gt;&lt;A&gt;",
       {{"A", "1"}}, "11111", {"A", "A", "A", "A", "A"}},
      {"a value holding a placeholder whose end lies behind it", "&lt;A&gt;B&gt;.&lt;Z&gt;",
       {{"A", "x&lt;"}, {"B", "b"}, {"Z", "z"}}, "xb.z", {"A", "B", "Z"}},
  };
  ExpectFills(cases);
}

// Each value holds its placeholder twice: every round doubles the
// placeholders, and those of the fifth round stay as text.
TEST(HtmlWordDocument, ValuesThatMultiplyTheirPlaceholdersStillEnd) {
  // Each A value holds two more A placeholders. Over four rounds the callback sees 1 + 2 + 4 + 8 A
  // names before Z, and the fourth round's 8 values leave 16 placeholders behind as text.
  const FillResult result = Fill("<p>&lt;A&gt;</p>&lt;Z&gt;", {{"A", "x&lt;A&gt;y&lt;A&gt;"}, {"Z", "z"}});
  EXPECT_EQ(result.names.size(), 1u + 2 + 4 + 8 + 1);
  EXPECT_EQ(result.names.back(), "Z");
  std::size_t left = 0;
  for (std::size_t at = result.text.find("&lt;A&gt;"); at != std::string::npos; at = result.text.find("&lt;A&gt;", at + 1))
    ++left;
  EXPECT_EQ(left, 16u);
  EXPECT_TRUE(result.text.ends_with("</p>z"));
}

// The buffer size counts the terminator, and the cut happens before trimming. Size 4 keeps 3
// bytes, " AB", which trims to "AB". Size 1 keeps nothing. Tags inside the name are never part of
// it, as "ABCDEF" shows.
TEST(HtmlWordDocument, NameIsCutToTheBufferBeforeItIsTrimmed) {
  struct Case {
    const char* name;
    int bufferSize;
    std::string expected;
  };
  const Case cases[] = {
      {"whole name", 256, "ABCDEF"},
      {"three bytes, the leading blank among them", 4, "AB"},
      {"one byte holds only the terminator", 1, ""},
  };
  LoadedDocument document("&lt; AB<b>CD</b>EF &gt;");
  ASSERT_TRUE(document->FindFirstPlaceholder());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as "stale" to show the call overwrites it each time.
    std::string name = "stale";
    EXPECT_TRUE(document->GetPlaceholderName(name, c.bufferSize));
    EXPECT_EQ(name, c.expected);
  }
}

TEST(HtmlWordDocument, PlaceholderOperationsFailOnceTheMarkersAreGone) {
  LoadedDocument document("ab&lt;NAME&gt;cd");
  ASSERT_TRUE(document->FindFirstPlaceholder());
  // Deleting one byte shifts the text, so the stored start and end no longer sit on the markers.
  document->Delete(0, 1);  // the positions no longer point at the markers
  std::string name = "stale";
  // The name is also cleared on failure, so a caller never sees the old value.
  EXPECT_FALSE(document->GetPlaceholderName(name));
  EXPECT_EQ(name, "");
  EXPECT_FALSE(document->ReplacePlaceholder("v"));
  EXPECT_EQ(document->Bytes(), "b&lt;NAME&gt;cd");
}

TEST(HtmlWordDocument, UnreplacedPlaceholdersAreSkipped) {
  LoadedDocument document("&lt;A&gt;&lt;B&gt;");
  Names names;
  std::string name;
  // Moving on without replacing leaves each placeholder in the text, and the search still reaches
  // the next one.
  for (bool found = document->FindFirstPlaceholder(); found; found = document->FindNextPlaceholder()) {
    document->GetPlaceholderName(name);
    names.push_back(name);
  }
  EXPECT_EQ(names, (Names{"A", "B"}));
  EXPECT_EQ(document->Bytes(), "&lt;A&gt;&lt;B&gt;");
}

TEST(HtmlWordDocument, ValuesFollowTheTemplatesCharacterSet) {
  struct Case {
    const char* name;
    std::string head;
    bool utf8;
  };
  const Case cases[] = {
      {"Windows-1251", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">", false},
      {"UTF-8 as LibreOffice writes it", "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/>",
       true},
      {"HTML5 form", "<meta charset=\"UTF-8\">", true},
      {"no declaration", "<title>x</title>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string body = "<p>&lt;CTZ_NAME&gt;</p>";
    // The value is given in Windows-1251. A template that declares UTF-8 gets it converted, while
    // the other templates, including one with no declaration, get it byte for byte.
    const FillResult result = Fill(c.head + body, {{"CTZ_NAME", Cp("Иван")}});
    EXPECT_EQ(result.text, c.head + "<p>" + (c.utf8 ? std::string("Иван") : Cp("Иван")) + "</p>");
  }
}

TEST(HtmlWordDocument, ReplaceAll) {
  struct Case {
    const char* name;
    std::string html;
    std::string find;
    std::string replacement;
    std::string expected;
  };
  // The second case shows the scan resumes after the inserted text. With "a" replaced by "aa",
  // "a-a" becomes "aa-aa" and the search never returns to its own output.
  const Case cases[] = {
      {"every occurrence, letters without case", "src=\"Smetka_2016_files/a.jpg\" SMETKA_2016_FILES/b.jpg",
       "Smetka_2016_files/", "Bill_files/", "src=\"Bill_files/a.jpg\" Bill_files/b.jpg"},
      {"a replacement holding the find text does not loop", "a-a", "a", "aa", "aa-aa"},
      {"a shorter replacement", "xxABxxAB", "AB", "", "xxxx"},
      {"an empty find text changes nothing", "abc", "", "z", "abc"},
      {"a text shorter than the find text", "ab", "abc", "z", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedDocument document(c.html);
    document->ReplaceAll(c.find, c.replacement);
    EXPECT_EQ(document->Bytes(), c.expected);
  }
}

TEST(HtmlWordDocument, MoveChar) {
  struct Case {
    const char* name;
    int32_t from;
    int32_t to;
    std::string expected;
  };
  // The byte is moved, not swapped. Moving index 4 to 1 in "abcdef" takes 'e' out and puts it
  // after 'a', giving "aebcdf". Positions outside the text change nothing.
  const Case cases[] = {
      {"down", 4, 1, "aebcdf"},
      {"up", 1, 4, "acdebf"},
      {"same place", 2, 2, "abcdef"},
      {"outside the text", 6, 0, "abcdef"},
      {"negative", -1, 3, "abcdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedDocument document("abcdef");
    document->MoveChar(c.from, c.to);
    EXPECT_EQ(document->Bytes(), c.expected);
  }
}

TEST(HtmlWordDocument, CopyRange) {
  struct Case {
    const char* name;
    int32_t position;
    int32_t length;
    std::string expected;
  };
  // The position is clamped to 0 and the length to the text's end. A position at the end copies
  // nothing.
  const Case cases[] = {
      {"inside", 1, 3, "bcd"},
      {"negative position counts as 0", -5, 2, "ab"},
      {"length cut at the end", 4, 100, "ef"},
      {"at the end copies nothing", 6, 2, ""},
  };
  LoadedDocument document("abcdef");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryBlock target(16, 16);
    // The target already holds "old", and no expected value has it, so CopyRange replaces the
    // target's contents, not appends to them.
    target.Append("old", 3);
    document->CopyRange(target, c.position, c.length);
    EXPECT_EQ(std::string(target.Data(), static_cast<std::size_t>(target.Size())), c.expected);
  }
}

TEST(HtmlWordDocument, InsertAndDelete) {
  LoadedDocument document("abc");
  EXPECT_TRUE(document->Insert(1, "XY", 2));
  EXPECT_EQ(document->Bytes(), "aXYbc");
  document->Delete(0, 2);
  EXPECT_EQ(document->Bytes(), "Ybc");
  // With a null source, one byte is still inserted, and its value is zero.
  EXPECT_TRUE(document->Insert(0, nullptr, 1));
  EXPECT_EQ(document->Bytes(), std::string("\0Ybc", 4));

  // Never loaded, so there is no text to insert into.
  HtmlWordDocument empty;
  EXPECT_FALSE(empty.Insert(0, "a", 1)) << "no text before the first Load";
}

TEST(HtmlWordDocument, FindRowWithPlaceholder) {
  // A row begins at "<tr" and a blank or ">": Word's "<tr style=...>",
  // LibreOffice's bare "<tr>" or a tag broken after its name.
  const std::string head = "<table><tr><td>&lt;HEAD&gt;</td></tr>";
  const std::string row1 = "<tr style='x'><td>&lt;NO&gt;</td></tr>";
  const std::string row2 = "<TR class=r><td>&lt;<span>ctz_</span>name&gt;</td><td>&lt;SUM&gt;</td></TR>";
  const std::string row3 = "<tr\r\n\tvalign=top><td>&lt;TAX&gt;</td></tr>";
  const std::string notARow = "<track kind=x><td>&lt;ZOV&gt;</td></tr><tr-x>&lt;CD&gt;</tr>";
  const std::string html = head + row1 + row2 + row3 + notARow + "</table>";
  // Each row runs from its "<tr" to the start of the next row, just after its "</tr>". So row1
  // ends at row2Start, and row3 ends where notARow begins.
  const int32_t headStart = static_cast<int32_t>(std::string("<table>").size());
  const int32_t row1Start = static_cast<int32_t>(head.size());
  const int32_t row2Start = row1Start + static_cast<int32_t>(row1.size());
  const int32_t row3Start = row2Start + static_cast<int32_t>(row2.size());
  const int32_t row3End = row3Start + static_cast<int32_t>(row3.size());
  struct Case {
    const char* name;
    std::string wanted;
    int32_t start;
    bool found;
    int32_t rowStart;
    int32_t rowEnd;
  };
  // A row is found only when it starts at or after the given position. Starting one byte into row1
  // misses it, even though its placeholder lies further on. Comparison ignores letter case and
  // drops split tags.
  const Case cases[] = {
      {"a bare <tr>", "HEAD", 0, true, headStart, row1Start},
      {"a split name in another case", "CTZ_NAME", 0, true, row2Start, row3Start},
      {"the first row that holds the name", "NO", 0, true, row1Start, row2Start},
      {"a tag name ending the line", "TAX", 0, true, row3Start, row3End},
      {"a row before the start is not found", "NO", row1Start + 1, false, 0, 0},
      {"a name no row holds", "X", 0, false, 0, 0},
      {"a tag whose name only begins with tr is no row", "ZOV", 0, false, 0, 0},
      {"nor one whose name goes on after tr", "CD", 0, false, 0, 0},
  };
  LoadedDocument document(html);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start at -1 so that the zeros expected on a miss show the call resets both outputs.
    int32_t rowStart = -1;
    int32_t rowEnd = -1;
    EXPECT_EQ(document->FindRowWithPlaceholder(c.wanted, c.start, rowStart, rowEnd), c.found);
    EXPECT_EQ(rowStart, c.rowStart);
    EXPECT_EQ(rowEnd, c.rowEnd);
  }
}

TEST(HtmlWordDocument, RowNamesAreComparedUpToTwentyThreeBytes) {
  // The row holds both names, but only the 23-byte one is found. A search for the 24-byte name
  // fails even though that placeholder is present.
  LoadedDocument document("<tr ><td>&lt;ABCDEFGHIJKLMNOPQRSTUVW&gt;&lt;ABCDEFGHIJKLMNOPQRSTUVWX&gt;</td></tr>");
  int32_t rowStart = 0;
  int32_t rowEnd = 0;
  EXPECT_TRUE(document->FindRowWithPlaceholder("ABCDEFGHIJKLMNOPQRSTUVW", 0, rowStart, rowEnd));
  EXPECT_FALSE(document->FindRowWithPlaceholder("ABCDEFGHIJKLMNOPQRSTUVWX", 0, rowStart, rowEnd));
}

TEST(HtmlWordDocument, PlaceholderAcrossTheRowEndIsNotInTheRow) {
  // The name's two halves are in different rows, so neither row counts as holding it.
  LoadedDocument document("<tr ><td>&lt;CTZ_</td></tr><tr ><td>NAME&gt;</td></tr>");
  int32_t rowStart = 0;
  int32_t rowEnd = 0;
  EXPECT_FALSE(document->FindRowWithPlaceholder("CTZ_NAME", 0, rowStart, rowEnd));
}

// Gives the pictures these sources in text order; true when each source
// found its picture between two double quotes and no picture is left.
bool SwitchesEveryPicture(HtmlWordDocument& document, const std::vector<std::string>& sources) {
  int32_t next = 0;
  int32_t first = 0;
  int32_t second = 0;
  for (const std::string& source : sources) {
    if (!document.FindImageSource(next, first, second)) return false;
    // The two positions must point at matching quote characters around the source.
    if (document.Bytes()[static_cast<std::size_t>(first)] != document.Bytes()[static_cast<std::size_t>(second)])
      return false;
    // ReplaceImageSource returns where the next search starts, or a negative value when it fails.
    next = document.ReplaceImageSource(first, second, source);
    if (next < 0) return false;
  }
  // Every picture must have been used: one more search after the last source must find nothing.
  return !document.FindImageSource(next, first, second);
}

TEST(HtmlWordDocument, PicturesAreSwitchedInTextOrder) {
  // Three VML pictures: an img directly after an empty v:imagedata, an uppercase V:IMAGEDATA that
  // carries its own src, and another img. They get the three sources in text order.
  const std::string html =
      "<p><v:imagedata/><img src=\"T_files/Unchecked.jpg\"></p>"
      "<p><V:IMAGEDATA src=\"T_files/Checked.jpg\" o:title=\"\"/></p>"
      "<p><v:imagedata/><img src=\"T_files/Unchecked.jpg\"></p>";
  LoadedDocument document(html);
  EXPECT_TRUE(SwitchesEveryPicture(*document, {"B_files/Checked.jpg", "B_files/Unchecked.jpg", "B_files/Checked.jpg"}));
  EXPECT_EQ(document->Bytes(),
            "<p><v:imagedata/><img src=\"B_files/Checked.jpg\"></p>"
            "<p><V:IMAGEDATA src=\"B_files/Unchecked.jpg\" o:title=\"\"/></p>"
            "<p><v:imagedata/><img src=\"B_files/Checked.jpg\"></p>");
}

// LibreOffice writes no VML: the pictures are the "src" values of "<img".
TEST(HtmlWordDocument, WithoutVmlPicturesTheImageSourcesAreSwitched) {
  // "<image" is a different tag, "data-src" is not src, and the alt value "src" is not an
  // attribute. So only the first and last tags are pictures, and the last is found despite its
  // line break, spaces around '=' and single quotes.
  const std::string html =
      "<p><img src=\"T_files/Unchecked.jpg\" name=\"Image1\"/></p>"
      "<p><image src=\"x.jpg\"><img alt=\"src\" data-src=\"y.jpg\"></p>"
      "<p><IMG\r\nname=\"Image2\" SRC = 'T_files/Checked.jpg' width=13></p>";
  LoadedDocument document(html);
  EXPECT_FALSE(document->HasVmlPictures());
  EXPECT_TRUE(SwitchesEveryPicture(*document, {"B_files/Checked.jpg", "B_files/Unchecked.jpg"}));
  EXPECT_EQ(document->Bytes(),
            "<p><img src=\"B_files/Checked.jpg\" name=\"Image1\"/></p>"
            "<p><image src=\"x.jpg\"><img alt=\"src\" data-src=\"y.jpg\"></p>"
            "<p><IMG\r\nname=\"Image2\" SRC = 'B_files/Unchecked.jpg' width=13></p>");
}

TEST(HtmlWordDocument, WithVmlPicturesPlainImagesAreNotPictures) {
  // Once a v:imagedata is present, the plain img before it is skipped, and first points at the
  // opening quote of the VML source.
  LoadedDocument document("<img src=\"logo.jpg\"><p><v:imagedata src=\"T_files/image001.png\"/></p>");
  EXPECT_TRUE(document->HasVmlPictures());
  int32_t first = 0;
  int32_t second = 0;
  ASSERT_TRUE(document->FindImageSource(0, first, second));
  EXPECT_EQ(document->Bytes().substr(static_cast<std::size_t>(first)), "\"T_files/image001.png\"/></p>");
}

TEST(HtmlWordDocument, PictureTagWithoutTwoQuotesAfterItIsNotAPicture) {
  struct Case {
    const char* name;
    std::string html;
    bool found;
  };
  const Case cases[] = {
      {"no quote after the tag", "<v:imagedata src=x.jpg> and some more text", false},
      {"one quote only", "<v:imagedata src=\"x.jpg> and some more text", false},
      {"too close to the end", "<v:imagedata\"\"", false},
      {"a name without '<' before it", "v:imagedata src=\"x.jpg\" more text", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedDocument document(c.html);
    int32_t first = 0;
    int32_t second = 0;
    EXPECT_EQ(document->FindImageSource(0, first, second), c.found);
  }
}

using NewSources = std::vector<std::optional<std::string>>;

struct SourcesCase {
  std::string name;
  std::string html;
  // The list says which sources the callback is expected to be shown, and the list below what each
  // becomes.
  std::vector<std::string> asked;  // the sources ReplaceImageSources shows, in order
  NewSources sources;              // what each of them becomes; nothing keeps it
  std::string expected;
};

// `count` pictures, each written by `picture` with its source: by turns
// one that grows, one that shrinks, one kept and one emptied.
SourcesCase ManyPictures(const std::string& name, int count,
                         const std::function<std::string(int index, const std::string& source)>& picture) {
  // i % 4 picks the new source, so the list repeats every four pictures: pictures 0, 1, 2 and 3
  // grow, shrink, stay and become empty. For i = 5 the new source is "s5". A kept picture's
  // expected text uses its old source.
  SourcesCase c{name};
  for (int i = 0; i < count; ++i) {
    const std::string old = "T_files/picture" + std::to_string(i) + ".png";
    const NewSources::value_type turns[] = {
        "B_files/a name much longer than the template's " + std::to_string(i) + ".png",
        "s" + std::to_string(i), std::nullopt, ""};
    const auto& source = turns[i % 4];
    c.html += picture(i, old);
    c.expected += picture(i, source.value_or(old));
    c.asked.push_back(old);
    c.sources.push_back(source);
  }
  return c;
}

// Every source goes exactly where its picture stands, whatever the sources
// before it grew or shrank by, and the rest of the text stays; a source
// that changes the tags is read with the tags it makes, as a search after
// it would read them.
TEST(HtmlWordDocument, ManyPicturesGetTheirSourcesInPlace) {
  // The last two cases show each search reading the text as already changed. In the first, the
  // inserted quote and open single quote take the second img into a quoted value, so b is never
  // asked for. In the second, once the text holds a v:imagedata the plain img tags are no longer
  // pictures, so again b is never asked for.
  const SourcesCase cases[] = {
      ManyPictures("LibreOffice's pictures between others that are none", 600,
                   [](int i, const std::string& source) {
                     const std::string n = std::to_string(i);
                     return (i % 3 ? "<p><img src=\"" + source + "\" name=\"Image" + n + "\"></p>\r\n"
                                   : "<p><IMG\r\nSRC = '" + source + "' width=13></p>\r\n") +
                            "<!-- <img src=\"c" + n + ".png\"> --><p title='<img src=\"v" + n + ".png\">'>t</p>";
                   }),
      ManyPictures("Word's pictures beside their plain copies", 600,
                   [](int i, const std::string& source) {
                     return "<!--[if gte vml 1]><v:shape><v:imagedata src=\"" + source +
                            "\" o:title=\"\"/></v:shape><![endif]--><![if !vml]><img src=\"T_files/copy" +
                            std::to_string(i) + ".gif\"><![endif]>\r\n";
                   }),
      {"a quote in a source ends its value early", "<img src=\"a\"><img src=\"b\">", {"a"}, {"x\" alt='", "c"},
       "<img src=\"x\" alt='\"><img src=\"b\">"},
      {"a '<' in a source makes the pictures Word's", "<img src=\"a\"><img src=\"b\">", {"a"},
       {"<v:imagedata x", "c"}, "<img src=\"<v:imagedata x\"><img src=\"b\">"},
  };
  for (const SourcesCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedDocument document(c.html);
    std::vector<std::string> asked;
    document->ReplaceImageSources([&](std::string_view source) {
      asked.emplace_back(source);
      // Pictures beyond the case's list are kept, by returning nullopt.
      return asked.size() <= c.sources.size() ? c.sources[asked.size() - 1] : std::nullopt;
    });
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(document->Bytes(), c.expected);
  }
}

// A source that cannot be put in (the memory ran out) stops the switch
// there: the sources before it stay put in, it and the rest stay as they
// were, and the caller is told. Going on, the positions after it would be
// shifted by a change that never happened.
TEST(HtmlWordDocument, ASourceThatCannotBePutInStopsTheSwitch) {
  const std::string pictures = "<img src=\"long/a.png\"><img src=\"b\"><img src=\"c\">";
  // Longer than the block a document starts with, so that only its growth fails.
  const std::string padding(4096, '\n');
  LoadedDocument document(pictures + padding);
  std::vector<std::string> asked;
  bool switched = true;
  {
    // The limit equals the loaded size. Shrinking "long/a.png" to "a" still fits, but the next
    // source grows past the first block and fails. "c" is therefore never asked for, and false
    // comes back.
    const MemoryBlockLimit limit(static_cast<int32_t>(pictures.size() + padding.size()));
    switched = document->ReplaceImageSources([&](std::string_view source) -> std::optional<std::string> {
      asked.emplace_back(source);
      return source == "long/a.png" ? "a" : "a source longer than its picture's";
    });
  }
  EXPECT_FALSE(switched);
  EXPECT_EQ(asked, (std::vector<std::string>{"long/a.png", "b"}));
  EXPECT_EQ(document->Bytes(), "<img src=\"a\"><img src=\"b\"><img src=\"c\">" + padding);
}

// Each "src" of "<img" and "<v:imagedata" in text order, read in the
// document's encoding; the ones rewritten are written plainly in place,
// each in its own tag, whatever the others grew or shrank by.
TEST(HtmlWordDocument, PicturePathsAreReadAndRewrittenInPlace) {
  const struct {
    const char* name;
    std::string head;
    std::string cyrillicLink;
    std::string cyrillicRewritten;
  } encodings[] = {
      {"Windows-1251", "", "%EB%EE.png", Cp("ло.png")},
      {"UTF-8", "<meta charset=\"utf-8\">", "ло.png", "%D0%BB%D0%BE.png"},
  };
  for (const auto& e : encodings) {
    SCOPED_TRACE(e.name);
    LoadedDocument document(e.head + "<v:imagedata src=\"B_files/a%20b.png\" o:title=\"\"/><img src=\"B_files/" +
                            e.cyrillicLink + "\"><img alt=\"\" src='x/%41.png'><IMG SRC=\"B_files/a&amp;b.png\">");
    // Paths come back decoded: %20 becomes a space, &amp; becomes &, and escaped bytes follow the
    // document's encoding. Only paths the predicate accepts are written back, escaped again: the
    // space stays %20, & becomes %26 and raw UTF-8 letters become escapes. x/%41.png is left
    // exactly as it was.
    EXPECT_EQ(document->PicturePaths(),
              (std::vector<std::string>{"B_files/a b.png", Cp("B_files/ло.png"), "x/A.png", "B_files/a&b.png"}));
    document->RewritePictureSources([](const std::string& path) { return path.starts_with("B_files/"); });
    EXPECT_EQ(document->Bytes(), e.head + "<v:imagedata src=\"B_files/a%20b.png\" o:title=\"\"/><img src=\"B_files/" +
                                     e.cyrillicRewritten +
                                     "\"><img alt=\"\" src='x/%41.png'><IMG SRC=\"B_files/a%26b.png\">");
  }
}

// A picture's source is read only where a tag really begins: never from a
// tag written inside another tag's quoted value (legal HTML), a comment or
// a script, and a '>' inside a quoted value ends no tag. Rewriting then
// changes the sources alone, every other byte stays.
TEST(HtmlWordDocument, APictureIsReadOnlyWhereATagReallyBegins) {
  const struct {
    const char* name;
    std::string html;
    std::vector<std::string> paths;
    std::string rewritten;
  } cases[] = {
      {"a tag inside an attribute of the picture itself",
       "<img alt=\"x <img src='B_files/%zz%4.j'>\" src=\"B_files/%zz%4.j\">", {"B_files/%zz%4.j"},
       "<img alt=\"x <img src='B_files/%zz%4.j'>\" src=\"B_files/%25zz%254.j\">"},
      {"tags inside another tag's attribute",
       "<p title='<img src=\"B_files/a.jpg\"> <v:imagedata src=\"B_files/b.jpg\">'>t</p><img src=\"B_files/c d.jpg\">",
       {"B_files/c d.jpg"},
       "<p title='<img src=\"B_files/a.jpg\"> <v:imagedata src=\"B_files/b.jpg\">'>t</p><img src=\"B_files/c%20d.jpg\">"},
      {"a '>' in a value before the source", "<img alt=\"1 > 0\" src=\"B_files/e f.jpg\">", {"B_files/e f.jpg"},
       "<img alt=\"1 > 0\" src=\"B_files/e%20f.jpg\">"},
      {"a src in another attribute's value", "<img alt=\" src='B_files/no.jpg'\" src=\"B_files/g h.jpg\">",
       {"B_files/g h.jpg"}, "<img alt=\" src='B_files/no.jpg'\" src=\"B_files/g%20h.jpg\">"},
      {"a comment and a script",
       "<!-- <img src=\"B_files/old one.jpg\"> --><script>s = '<img src=\"B_files/s t.jpg\">';</script>"
       "<img src=\"B_files/i j.jpg\">",
       {"B_files/i j.jpg"},
       "<!-- <img src=\"B_files/old one.jpg\"> --><script>s = '<img src=\"B_files/s t.jpg\">';</script>"
       "<img src=\"B_files/i%20j.jpg\">"},
      {"Word's pictures in its conditional comments",
       "<!--[if gte vml 1]><v:shape><v:imagedata src=\"B_files/k l.png\" o:title=\"\"/></v:shape><![endif]-->"
       "<![if !vml]><img src=\"B_files/k l.gif\"><![endif]>",
       {"B_files/k l.png", "B_files/k l.gif"},
       "<!--[if gte vml 1]><v:shape><v:imagedata src=\"B_files/k%20l.png\" o:title=\"\"/></v:shape><![endif]-->"
       "<![if !vml]><img src=\"B_files/k%20l.gif\"><![endif]>"},
      {"a quote that nothing closes", "<img src=\"B_files/m n.jpg\"><img alt=\"<img src='B_files/o.jpg'>",
       {"B_files/m n.jpg"}, "<img src=\"B_files/m%20n.jpg\"><img alt=\"<img src='B_files/o.jpg'>"},
      {"a comment that '--!>' ends",
       "<!-- <img src=\"B_files/old one.jpg\"> --!><img src=\"B_files/p q.jpg\"><!-- a later comment -->",
       {"B_files/p q.jpg"},
       "<!-- <img src=\"B_files/old one.jpg\"> --!><img src=\"B_files/p%20q.jpg\"><!-- a later comment -->"},
      {"the empty comment '<!-->'", "<!--><img src=\"B_files/r s.jpg\"><!-- a later comment -->", {"B_files/r s.jpg"},
       "<!--><img src=\"B_files/r%20s.jpg\"><!-- a later comment -->"},
      {"the empty comment '<!--->'", "<!---><img src=\"B_files/t u.jpg\"><!-- a later comment -->",
       {"B_files/t u.jpg"}, "<!---><img src=\"B_files/t%20u.jpg\"><!-- a later comment -->"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedDocument document(c.html);
    // Only sources in real tags are listed, and rewriting changes nothing but them.
    EXPECT_EQ(document->PicturePaths(), c.paths);
    document->RewritePictureSources([](const std::string& path) { return path.starts_with("B_files/"); });
    EXPECT_EQ(document->Bytes(), c.rewritten);
  }
}

TEST(HtmlWordDocument, LoadAndSave) {
  TestFolder folder;
  HtmlWordDocument never;
  // Saving with nothing loaded fails and creates no file.
  EXPECT_FALSE(never.Save(folder / "never.htm")) << "nothing loaded";
  EXPECT_FALSE(FileExists(folder / "never.htm"));
  EXPECT_FALSE(never.FindFirstPlaceholder());

  HtmlWordDocument document;
  EXPECT_FALSE(document.Load(""));
  // An empty or missing path makes Load fail.
  EXPECT_FALSE(document.Load(folder / "missing.htm"));
  WriteTextFile(folder / "a.htm", "first &lt;A&gt;");
  WriteTextFile(folder / "b.htm", "&lt;B&gt; second");
  ASSERT_TRUE(document.Load(folder / "a.htm"));
  ASSERT_TRUE(document.FindFirstPlaceholder());
  // A second Load replaces the text and resets the search, so FindNextPlaceholder finds B from
  // position 0.
  ASSERT_TRUE(document.Load(folder / "b.htm")) << "a second Load replaces the text";
  ASSERT_TRUE(document.FindNextPlaceholder()) << "the search starts again at 0";
  std::string name;
  EXPECT_TRUE(document.GetPlaceholderName(name));
  EXPECT_EQ(name, "B");
  EXPECT_FALSE(document.Save(""));
  // A path in a folder that does not exist fails without creating one.
  EXPECT_FALSE(document.Save(folder / "no-such-folder/out.htm"));
  ASSERT_TRUE(document.Save(folder / "out.htm"));
  EXPECT_EQ(ReadTextFile(folder / "out.htm"), "&lt;B&gt; second");
}

TEST(HtmlWordDocumentBlock, PlaceholderOperations) {
  const std::string row = "<tr ><td>&lt;<span>CTZ_</span>NAME&gt;</td><td>&lt;SUM&gt;</td></tr>";
  MemoryBlock block(1024, 1024);
  block.Append(row.data(), static_cast<int32_t>(row.size()));
  std::vector<std::string> names;
  int32_t start = 0;
  int32_t end = 0;
  std::string name;
  // The loop ends when no placeholder is left; the expected zeros show the start and end are then
  // reset to 0.
  while (FindPlaceholderInBlock(block, start, end)) {
    ASSERT_TRUE(GetPlaceholderNameInBlock(block, start, end, name));
    names.push_back(name);
    // Replacing moves the found positions on, so the next call starts after the value just
    // inserted.
    ASSERT_TRUE(ReplacePlaceholderInBlock(block, start, end, name == "SUM" ? "12.50" : Cp("Иван")));
  }
  EXPECT_EQ(names, (Names{"CTZ_NAME", "SUM"}));
  EXPECT_EQ(std::string(block.Data(), static_cast<std::size_t>(block.Size())),
            "<tr ><td><span>" + Cp("Иван") + "</span></td><td>12.50</td></tr>");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  // Positions that do not mark a placeholder's markers are refused.
  EXPECT_FALSE(GetPlaceholderNameInBlock(block, 1, 5, name));
  EXPECT_FALSE(ReplacePlaceholderInBlock(block, 1, 5, "v"));
}

TEST(HtmlWordDocumentBlock, MarkersInTheWrongOrderAreNoPlaceholder) {
  const std::string text = "&gt;x&lt;";
  MemoryBlock block(64, 64);
  block.Append(text.data(), static_cast<int32_t>(text.size()));
  std::string name;
  // A start after its end is no placeholder: both calls fail, and the block keeps its bytes.
  EXPECT_FALSE(GetPlaceholderNameInBlock(block, 5, 0, name));
  EXPECT_FALSE(ReplacePlaceholderInBlock(block, 5, 0, "v"));
  EXPECT_EQ(std::string(block.Data(), static_cast<std::size_t>(block.Size())), text);
}

}  // namespace
