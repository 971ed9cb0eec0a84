// Random and truncated HTML through every operation of the engine: nothing
// may crash, read outside the text or loop for ever.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "output/HtmlWordDocument.h"
#include "support/TestFolder.h"

namespace {

// Pieces that meet the engine's searches far more often than random bytes.
const char* const Pieces[] = {"&lt;", "&gt;", "&LT;", "&l",   "t;",  "<",    ">",     "<span lang=EN>",
                              "</span>", "<tr ", "</tr>", "<TR ", "\"", "<v:imagedata", "CTZ_NAME", "SUM",
                              " ",    "\r\n", "\xC8\xE2\xE0\xED", "x"};

std::string RandomHtml(std::mt19937& random, std::size_t pieces) {
  std::string html;
  std::uniform_int_distribution<std::size_t> pick(0, std::size(Pieces));
  std::uniform_int_distribution<int> byte(0, 255);
  for (std::size_t i = 0; i < pieces; ++i) {
    const std::size_t p = pick(random);
    if (p == std::size(Pieces)) {
      html += static_cast<char>(byte(random));
    } else {
      html += Pieces[p];
    }
  }
  return html;
}

// Fills with values of every length (some holding placeholders), clones nothing but looks for rows,
// switches every picture and rewrites a folder name, as the fillers do.
void Exercise(const TestFolder& folder, const std::string& html) {
  WriteTextFile(folder / "fuzz.htm", html);
  HtmlWordDocument document;
  if (!document.Load(folder / "fuzz.htm")) return;
  int count = 0;
  document.FillPlaceholders([&](const std::string& name) {
    static const char* const Values[] = {"", "1", "12.50 \xEB\xE2.", "<b>x</b>", "x&lt;CTZ_NAME&gt;&lt;SUM&gt;",
                                         "y&lt;SU"};
    return std::string(Values[(name.size() + static_cast<std::size_t>(count++)) % std::size(Values)]);
  });
  int32_t rowStart = 0;
  int32_t rowEnd = 0;
  for (int32_t from = 0; document.FindRowWithPlaceholder("CTZ_NAME", from, rowStart, rowEnd); from = rowEnd)
    ASSERT_LT(rowStart, rowEnd);
  int32_t first = 0;
  int32_t second = 0;
  for (int32_t from = 0; from >= 0 && document.FindImageSource(from, first, second);)
    from = document.ReplaceImageSource(first, second, "Bill_files/Checked.jpg");
  document.ReplaceAll("T_files/", "Bill_files/");
  document.Save(folder / "out.htm");
}

TEST(HtmlWordDocumentFuzz, RandomHtml) {
  TestFolder folder;
  std::mt19937 random(20240305);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  for (int round = 0; round < 2000; ++round) {
    const std::string html = RandomHtml(random, length(random));
    SCOPED_TRACE(round);
    Exercise(folder, html);
  }
}

TEST(HtmlWordDocumentFuzz, TruncatedTemplate) {
  TestFolder folder;
  const std::string html =
      "<html><head><meta charset=windows-1251></head><body><table>"
      "<tr style='a'><td>&lt;<span lang=EN>CTZ_</span>NAME&gt;</td><td>&lt;SUM&gt;</td></tr></table>"
      "<p><v:imagedata/><img src=\"T_files/Unchecked.jpg\" width=\"13\"></p>&lt;PAY_DATE&gt;</body></html>";
  for (std::size_t cut = 0; cut <= html.size(); ++cut) {
    SCOPED_TRACE(cut);
    Exercise(folder, html.substr(0, cut));
    Exercise(folder, html.substr(cut));
  }
}

}  // namespace
