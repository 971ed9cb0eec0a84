/*
 * Tests the bank file formats, starting with PutFixedField's fixed-width Windows-1251 fields. It
 * checks which BankLayout ChooseBankLayout picks from the bank id, the on-line kind and the
 * budget-orders setting. For each layout's line formatter it checks that a line needs an existing
 * contractor and at least one cent, and that the currency code follows the payment date. It also
 * checks that control bytes in a name cannot break a line and that odd values keep the line's
 * fixed shape. SetBudgetOrders and SetText change the fixture's shared tables between calls, so
 * each case sets what it needs first.
 */
#include "output/BankFileFormats.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/AgencyText.h"
#include "tests/output/BankFileTables.h"

namespace bankfile_test {
namespace {

TEST(PutFixedField, TakesWindows1251BytesAndPadsWithBlanks) {
  struct Case {
    const char* name;
    std::string line;
    std::size_t position;
    std::string text;
    std::size_t width;
    std::string expected;
  };
  // The text is padded or cut to exactly width bytes at position, and the line grows with blanks
  // when it is shorter. For example, position 2, "ab" and width 5 on an empty line give two
  // blanks, "ab" and three blanks.
  const Case cases[] = {
      {"a short text is followed by blanks", "", 2, "ab", 5, "  ab   "},
      {"a long text is cut at the width", "", 0, "abcdef", 3, "abc"},
      {"Cyrillic letters take one position each", "", 0, Cp("Иван"), 6, Cp("Иван") + "  "},
      {"a Cyrillic text is cut by letters", "", 0, Cp("Петрова"), 5, Cp("Петро")},
      {"an empty text gives blanks", "", 0, "", 4, "    "},
      {"a field inside a line replaces only its positions", "0123456789", 3, "ab", 4, "012ab  789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line = c.line;
    // The return value is position plus width, the next free position in the line.
    EXPECT_EQ(PutFixedField(line, c.position, c.text, c.width), c.position + c.width);
    EXPECT_EQ(line, c.expected);
  }
}

// An empty subclass so these tests carry their own suite name while using the BankTables fixture.
class BankLayouts : public BankTables {};

TEST_F(BankLayouts, ChosenByBankFileKindAndBudgetOrders) {
  struct Case {
    const char* name;
    uint32_t bankId;
    bool online;
    bool budget;
    BankLayout expected;
  };
  // Budget orders switch bank 1 to the budget layout but leave banks 7 and 8 unchanged, and the
  // on-line flag matters only to bank 8.
  const Case cases[] = {
      {"bank 1", 1, false, false, BankLayout::Generic},
      {"bank 1 with budget orders", 1, false, true, BankLayout::Budget},
      {"bank 7 never uses the budget layout", 7, false, true, BankLayout::Generic},
      {"bank 2", 2, false, false, BankLayout::Bank2},
      {"bank 3", 3, false, false, BankLayout::Bank3},
      {"bank 8 off-line, budget orders ignored", 8, false, true, BankLayout::Bank8Offline},
      {"bank 8 on-line", 8, true, false, BankLayout::Bank8Online},
      {"the on-line kind means nothing to bank 2", 2, true, false, BankLayout::Bank2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The budget setting is shared fixture state, so each case sets it before choosing.
    SetBudgetOrders(c.budget);
    EXPECT_EQ(ChooseBankLayout(c.bankId, c.online), c.expected);
  }
}

// Contractor 9 does not exist; contractor 1 does.
TEST_F(BankLayouts, PaymentLinesNeedAContractorAndAnAmount) {
  struct Case {
    const char* name;
    // Wraps every formatter in one signature so the same checks run over all layouts; a nonzero
    // return means a line was written.
    std::function<std::size_t(std::string&, uint32_t contractorId, double amount)> format;
    // Only bank 3 writes a line for zero or an amount below one cent.
    bool writesZero;
  };
  const RecordDate from = Date(1, 2, 2025), to = Date(28, 2, 2025);
  const Case cases[] = {
      {"generic",
       [](std::string& l, uint32_t id, double a) { return FormatBankPaymentLine(l, 1, id, a, Reason, false); }, false},
      {"budget",
       [](std::string& l, uint32_t id, double a) { return FormatBankPaymentLine(l, 1, id, a, Reason, true); }, false},
      {"bank 2", [](std::string& l, uint32_t id, double a) { return FormatBank2PaymentLine(l, id, a, Reason); }, false},
      {"bank 3", [](std::string& l, uint32_t id, double a) { return FormatBank3PaymentLine(l, id, a, false); }, true},
      {"bank 8 off-line",
       [&](std::string& l, uint32_t id, double a) { return FormatBank8OfflineLine(l, id, 1, a, Reason, from, to); },
       false},
      {"bank 8 on-line",
       [](std::string& l, uint32_t id, double a) { return FormatBank8OnlineLine(l, id, 1, 5, 3, 2025, a); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line = "old";
    // An unknown contractor gives 0 and also empties the line, which starts as "old" to show that.
    EXPECT_EQ(c.format(line, 9, 100), 0u);
    EXPECT_EQ(line, "");
    // One cent is accepted by every layout.
    EXPECT_GT(c.format(line, 1, 0.01), 0u);
    // 0.009 behaves like zero: every layout but bank 3 rejects it.
    EXPECT_EQ(c.format(line, 1, 0.009) > 0, c.writesZero);
    EXPECT_EQ(c.format(line, 1, 0) > 0, c.writesZero);
  }
}

TEST_F(BankLayouts, CurrencyFollowsThePaymentDate) {
  struct Case {
    const char* name;
    std::function<std::string()> line;
    std::size_t offset;
    const char* expected;
  };
  // Header dates of 31.12.2025 give BGN and 01.01.2026 give EUR, while the bank 3 payment line
  // follows its last argument instead. The offsets are where each line puts the currency: 84 in
  // the generic header, 91 in the budget header, 67 and 38 in the bank 3 lines.
  const Case cases[] = {
      {"generic header on 31.12.2025",
       [] { std::string l; FormatBankHeaderLine(l, 1, 1, 31, 12, 2025, "B", "I", "N", false); return l; }, 84, "BGN"},
      {"generic header on 01.01.2026",
       [] { std::string l; FormatBankHeaderLine(l, 1, 1, 1, 1, 2026, "B", "I", "N", false); return l; }, 84, "EUR"},
      {"budget header on 31.12.2025",
       [] { std::string l; FormatBankHeaderLine(l, 1, 1, 31, 12, 2025, "B", "I", "N", true); return l; }, 91, "BGN"},
      {"budget header on 01.01.2026",
       [] { std::string l; FormatBankHeaderLine(l, 1, 1, 1, 1, 2026, "B", "I", "N", true); return l; }, 91, "EUR"},
      {"bank 3 line in leva", [] { std::string l; FormatBank3PaymentLine(l, 1, 1, false); return l; }, 67, "BGN"},
      {"bank 3 line in euro", [] { std::string l; FormatBank3PaymentLine(l, 1, 1, true); return l; }, 67, "EUR"},
      {"bank 3 closing line on 31.12.2025",
       [] { std::string l; FormatBank3TrailerLine(l, 1, 31, 12, 2025, "I"); return l; }, 38, "BGN"},
      {"bank 3 closing line on 01.01.2026",
       [] { std::string l; FormatBank3TrailerLine(l, 1, 1, 1, 2026, "I"); return l; }, 38, "EUR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.line().substr(c.offset, 3), c.expected);
  }
}

// A contractor imported with a control byte, a CR LF and 0x98 in his name
// still gives one line of the same length in every layout.
TEST_F(BankLayouts, TextsWithBytesOutsideTheFormatStayOnTheirLine) {
  const std::string clean = Cp("Георги Петров Иванов");
  // Overwrites the start of the clean name with kUnprintableText so both names have the same byte
  // length, and any length change must come from the formatter.
  std::string unprintable = kUnprintableText + clean.substr(kUnprintableText.size());
  struct Layout {
    const char* name;
    std::function<std::string()> line;
  };
  const std::string reason = "Pay\x02" "ment";
  const Layout layouts[] = {
      {"generic", [&] { std::string l; FormatBankPaymentLine(l, 1, 1, 5, reason, false); return l; }},
      {"budget", [&] { std::string l; FormatBankPaymentLine(l, 1, 1, 5, reason, true); return l; }},
      {"bank 2", [&] { std::string l; FormatBank2PaymentLine(l, 1, 5, reason); return l; }},
      {"bank 3", [] { std::string l; FormatBank3PaymentLine(l, 1, 5, false); return l; }},
      {"bank 8 off-line", [&] {
         std::string l;
         FormatBank8OfflineLine(l, 1, 1, 5, reason, Date(1, 2, 2025), Date(2, 2, 2025));
         return l;
       }},
      {"bank 8 on-line", [] { std::string l; FormatBank8OnlineLine(l, 1, 1, 5, 3, 2025, 5); return l; }},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    // The name is set in the shared table before each call because the formatters read the
    // contractor from it.
    SetText(CitizensData[0].Name, clean);
    const std::string cleanLine = layout.line();
    SetText(CitizensData[0].Name, unprintable);
    const std::string line = layout.line();
    // The line must stay a single line, keep the clean line's length and hold the text in its
    // shown form.
    EXPECT_TRUE(IsOneCleanLine(line)) << line;
    EXPECT_EQ(line.size(), cleanLine.size());
    EXPECT_NE(line.find(kUnprintableTextShown), std::string::npos) << line;
  }
}

TEST_F(BankLayouts, OddValuesKeepTheLineLength) {
  struct Case {
    const char* name;
    std::function<std::string()> line;
    std::string expected;
  };
  // The bank 3 trailer takes the total, day, month, year and IBAN. The total 123456789012345.67 is
  // cut to 15 positions. Day 100 gives 100032025, which is not 8 digits, so 16 blanks replace the
  // two dates and the zero total is printed as 0.00, right-aligned in 15 positions.
  const Case cases[] = {
      {"a total too long for its field is cut",
       [] { std::string l; FormatBank3TrailerLine(l, 123456789012345.67, 5, 3, 2025, PayerIban); return l; },
       "0503202505032025" + PayerIban + "BGN123456789012345\r\n"},
      {"a date that is not 8 digits gives blanks",
       [] { std::string l; FormatBank3TrailerLine(l, 0, 100, 3, 2025, PayerIban); return l; },
       std::string(16, ' ') + PayerIban + "BGN           0.00\r\n"},
      {"the on-line line leaves an invalid date empty",
       [] { std::string l; FormatBank8OnlineLine(l, 1, 1, 31, 2, 2025, 5); return l; },
       "NB;;5.00;BG80UNCR70001520345678;" + Cp("Георги Петров Иванов") + ";;;" + EmployerName.substr(0, 30) +
           ";121234567;;\r\n"},
      {"the on-line line without an assignor",
       [] { std::string l; FormatBank8OnlineLine(l, 1, 0, 5, 3, 2025, 5); return l; },
       "NB;05.03.2025;5.00;BG80UNCR70001520345678;" + Cp("Георги Петров Иванов") + ";;;;;;\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.line(), c.expected);
  }
}

}  // namespace
}  // namespace bankfile_test
