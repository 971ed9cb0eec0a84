/*
 * Checks NumberInWords and AmountInWords against hand-written Bulgarian texts, each passed through
 * Cp before comparing. Two tests walk case tables under a SCOPED_TRACE that names the failing
 * case. The last test sweeps every number from 1001 to 2999 in both currencies. It builds its
 * expectation from NumberInWords of the rest below the thousand, so it checks only where "и" goes
 * after the thousands.
 */
#include "core/AmountInWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/Cp1251.h"

namespace {
// Values for the functions' euro flag, so each case reads as its currency.
constexpr bool Leva = false;
constexpr bool Euro = true;
}  // namespace

TEST(AmountInWords, NumberInWords) {
  // countingThousands asks for the forms said before "хиляди": 1 gives "една" and 2 gives "две" in
  // either currency. Euro alone gives "едно" and "две", leva "един" and "два".
  struct Case { int n; bool countingThousands, euro; const char* words; };
  // The last rows fix the range: 0, negatives and 1000000 all give an empty string, so only
  // 1..999999 has words.
  const Case cases[] = {
      {1, false, Leva, "един"},
      {1, false, Euro, "едно"},
      {1, true, Leva, "една"},
      {1, true, Euro, "една"},
      {2, false, Leva, "два"},
      {2, false, Euro, "две"},
      {2, true, Leva, "две"},
      {11, false, Leva, "единадесет"},
      {19, false, Leva, "деветнадесет"},
      {20, false, Leva, "двадесет"},
      {21, false, Leva, "двадесет и един"},
      {21, true, Leva, "двадесет и една"},
      {22, false, Euro, "двадесет и две"},
      {99, false, Leva, "деветдесет и девет"},
      {100, false, Leva, "сто"},
      {101, false, Euro, "сто и едно"},
      {110, false, Leva, "сто и десет"},
      {115, false, Leva, "сто и петнадесет"},
      {125, false, Leva, "сто двадесет и пет"},
      {200, false, Leva, "двеста"},
      {600, false, Leva, "шестстотин"},
      {620, false, Leva, "шестстотин и двадесет"},
      {999, false, Leva, "деветстотин деветдесет и девет"},
      {1000, false, Leva, "хиляда"},
      {1001, false, Euro, "хиляда и едно"},
      {1002, false, Leva, "хиляда и два"},
      {1020, false, Leva, "хиляда и двадесет"},
      {1100, false, Leva, "хиляда и сто"},
      {1011, false, Leva, "хиляда и единадесет"},
      {1022, false, Euro, "хиляда двадесет и две"},
      {1110, false, Leva, "хиляда сто и десет"},
      {1200, false, Leva, "хиляда и двеста"},
      {1234, false, Leva, "хиляда двеста тридесет и четири"},
      {1250, false, Leva, "хиляда двеста и петдесет"},
      {2000, false, Leva, "две хиляди"},
      {2000, false, Euro, "две хиляди"},
      {2001, false, Leva, "две хиляди и един"},
      {2025, false, Leva, "две хиляди двадесет и пет"},
      {21025, false, Euro, "двадесет и една хиляди двадесет и пет"},
      {21030, false, Euro, "двадесет и една хиляди и тридесет"},
      {3000, false, Leva, "три хиляди"},
      {10000, false, Leva, "десет хиляди"},
      {21000, false, Leva, "двадесет и една хиляди"},
      {21000, false, Euro, "двадесет и една хиляди"},
      {102000, false, Leva, "сто и две хиляди"},
      {102000, false, Euro, "сто и две хиляди"},
      {600600, false, Leva, "шестстотин хиляди и шестстотин"},
      {999999, false, Leva, "деветстотин деветдесет и девет хиляди деветстотин деветдесет и девет"},
      {0, false, Leva, ""},
      {-5, false, Leva, ""},
      {1000000, false, Leva, ""},
  };
  for (const Case& c : cases) {
    // The trace joins the number and its flags, e.g. "21 counting thousands euro".
    SCOPED_TRACE(std::to_string(c.n) + (c.countingThousands ? " counting thousands" : "") + (c.euro ? " euro" : ""));
    EXPECT_EQ(NumberInWords(c.n, c.countingThousands, c.euro), Cp(c.words));
  }
}

TEST(AmountInWords, AmountsWithCurrencyAndCents) {
  // amount is a double with cents. euro switches both the currency word and the way cents are
  // written.
  struct Case { double amount; bool euro; const char* words; };
  // Whole amounts capitalise the first word. Leva cents follow as two digits and "ст.", euro cents
  // as "и N цент"/"цента". A zero whole part reads "Нула". For 1000000 the number words are empty
  // but the currency stays. Amounts that print as 0.00 (0.004, 0) give an empty string.
  const Case cases[] = {
      {1, Leva, "Един лв."},
      {1, Euro, "Едно евро"},
      {2, Leva, "Два лв."},
      {2, Euro, "Две евро"},
      {600, Leva, "Шестстотин лв."},
      {1020, Leva, "Хиляда и двадесет лв."},
      {1100, Leva, "Хиляда и сто лв."},
      {2025, Leva, "Две хиляди двадесет и пет лв."},
      {1022, Euro, "Хиляда двадесет и две евро"},
      {2001, Euro, "Две хиляди и едно евро"},
      {2000, Leva, "Две хиляди лв."},
      {2000, Euro, "Две хиляди евро"},
      {3000, Leva, "Три хиляди лв."},
      {21000, Leva, "Двадесет и една хиляди лв."},
      {21000, Euro, "Двадесет и една хиляди евро"},
      {102000, Leva, "Сто и две хиляди лв."},
      {102000, Euro, "Сто и две хиляди евро"},
      {1234.56, Leva, "Хиляда двеста тридесет и четири лв. 56 ст."},
      {2001.01, Euro, "Две хиляди и едно евро и 1 цент"},
      {1.02, Euro, "Едно евро и 2 цента"},
      {1.10, Euro, "Едно евро и 10 цента"},
      {5.05, Leva, "Пет лв. 5 ст."},
      {999999.99, Leva, "Деветстотин деветдесет и девет хиляди деветстотин деветдесет и девет лв. 99 ст."},
      {999999.99, Euro, "Деветстотин деветдесет и девет хиляди деветстотин деветдесет и девет евро и 99 цента"},
      {1000000, Leva, " лв."},
      {1000000, Euro, " евро"},
      {1000000.5, Euro, " евро и 50 цента"},
      {0.07, Leva, "Нула лв. 07 ст."},
      {0.07, Euro, "Нула евро 07 ст."},
      {0.5, Leva, "Нула лв. 50 ст."},
      {0.005, Leva, "Нула лв. 01 ст."},  // printed with two decimals as 0.01
      {0.004, Leva, ""},
      {0, Euro, ""},
  };
  for (const Case& c : cases) {
    // The expected words identify the case, since several rows share an amount.
    SCOPED_TRACE(c.words);
    EXPECT_EQ(AmountInWords(c.amount, c.euro), Cp(c.words));
  }
}

namespace {

// Splits on any run of whitespace through operator>>, so no empty words appear.
std::vector<std::string> SplitWords(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

}  // namespace

// Bulgarian joins the last word only with "и": after the thousands, "и"
// stands before a rest said in one word and nowhere else but before the
// rest's own last word.
TEST(AmountInWords, ThousandsTakeAndOnlyBeforeTheLastWord) {
  const std::string And = Cp("и");
  for (const bool euro : {Leva, Euro}) {
    // 1001..2999 covers both thousand prefixes and every rest from 1 to 999.
    for (int n = 1001; n <= 2999; ++n) {
      SCOPED_TRACE(std::to_string(n) + (euro ? " euro" : " leva"));
      const std::string thousands = Cp(n < 2000 ? "хиляда" : "две хиляди");
      // The part below the thousand, e.g. 1022 gives 22. A zero rest must leave the thousands
      // alone.
      const int rest = n % 1000;
      const std::string words = NumberInWords(n, false, euro);
      if (rest == 0) {
        EXPECT_EQ(words, thousands);
        continue;
      }
      const std::string restWords = NumberInWords(rest, false, euro);
      // A one-word rest takes "и" after the thousands: 1020 gives "хиляда и двадесет". A longer
      // rest carries its own "и": 1022 in euro gives "хиляда двадесет и две".
      const bool restIsOneWord = SplitWords(restWords).size() == 1;
      EXPECT_EQ(words, thousands + (restIsOneWord ? " " + And : "") + " " + restWords);
      const std::vector<std::string> all = SplitWords(words);
      // The thousands, "и" and a last word need at least three words, as in "хиляда и един".
      ASSERT_GE(all.size(), 3u);
      // Exactly one "и", and it must be second to last, e.g. "две хиляди и един".
      EXPECT_EQ(std::count(all.begin(), all.end(), And), 1) << "one \"и\"";
      EXPECT_EQ(all[all.size() - 2], And) << "before the last word";
    }
  }
}
