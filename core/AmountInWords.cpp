#include "core/AmountInWords.h"

#include <string_view>

#include "core/FieldKinds.h"
#include "core/FileUtils.h"
#include "core/TextChars.h"
#include "core/platform/TextCodec.h"

// The words are put together in UTF-8 and converted once at the end.
namespace {

constexpr int LargestInWords = 999999;

// 3..19 at their own index.
constexpr const char* SmallNumbers[20] = {
    "", "", "", "три", "четири", "пет", "шест", "седем", "осем", "девет", "десет",
    "единадесет", "дванадесет", "тринадесет", "четиринадесет", "петнадесет",
    "шестнадесет", "седемнадесет", "осемнадесет", "деветнадесет",
};
// 20..90 at index 2..9.
constexpr const char* Tens[10] = {
    "", "", "двадесет", "тридесет", "четиридесет", "петдесет",
    "шестдесет", "седемдесет", "осемдесет", "деветдесет",
};
// 100..900 at index 1..9.
constexpr const char* Hundreds[10] = {
    "", "сто", "двеста", "триста", "четиристотин", "петстотин",
    "шестстотин", "седемстотин", "осемстотин", "деветстотин",
};

// One and two take the gender of what they count: хиляда (feminine), лев
// (masculine) or евро (neuter).
const char* OneOrTwo(int n, bool countingThousands, bool euro) {
  if (countingThousands) return n == 1 ? "една" : "две";
  if (euro) return n == 1 ? "едно" : "две";
  return n == 1 ? "един" : "два";
}

std::string Join(std::string head, std::string_view tail) {
  if (head.empty()) return std::string(tail);
  if (!tail.empty()) (head += ' ') += tail;
  return head;
}

std::string Words(int n, bool countingThousands, bool euro);

// Whether 1..999 is said in one word: 1..20, a round ten or a round
// hundred. Bulgarian puts "и" only before the last word, so the thousands
// take "и" before such a rest only ("хиляда и двадесет", but "хиляда
// двадесет и две").
bool IsOneWord(int n) { return n <= 20 || (n < 100 && n % 10 == 0) || n % 100 == 0; }

// The round head, then the rest (if any) with "и" before it when asked.
std::string WithRest(std::string head, int rest, bool joinWithAnd, bool countingThousands, bool euro) {
  if (rest == 0) return head;
  if (joinWithAnd) head = Join(std::move(head), "и");
  return Join(std::move(head), Words(rest, countingThousands, euro));
}

std::string Words(int n, bool countingThousands, bool euro) {
  if (n < 1 || n > LargestInWords) return {};
  if (n <= 2) return OneOrTwo(n, countingThousands, euro);
  if (n < 20) return SmallNumbers[n];
  if (n < 100) return WithRest(Tens[n / 10], n % 10, true, countingThousands, euro);
  if (n < 1000) {
    const int rest = n % 100;
    return WithRest(Hundreds[n / 100], rest, rest % 10 == 0 || rest <= 19, countingThousands, euro);
  }
  const std::string thousands = n < 2000 ? "хиляда" : Join(Words(n / 1000, true, euro), "хиляди");
  const int rest = n % 1000;
  return WithRest(thousands, rest, IsOneWord(rest), false, euro);
}

std::string CentsText(int cents, bool euro) {
  const std::string number = std::to_string(cents);
  if (!euro) return " " + number + " ст.";
  return " и " + number + (cents == 1 ? " цент" : " цента");
}

std::string AmountWords(int units, int cents, bool euro) {
  if (units == 0) {
    const std::string twoDigits = {static_cast<char>('0' + cents / 10), static_cast<char>('0' + cents % 10)};
    return (euro ? "нула евро " : "нула лв. ") + twoDigits + " ст.";
  }
  std::string words = Words(units, false, euro) + (euro ? " евро" : " лв.");
  if (cents != 0) words += CentsText(cents, euro);
  return words;
}

}  // namespace

std::string AmountInWords(double amount, bool euro) {
  // Units and cents as the amount is printed with two decimals.
  const std::string number = FormatNumber(FieldKind::Decimal + 2, amount);
  const std::size_t point = number.find('.');
  const int units = TextToInt(number);
  const int cents = point == std::string::npos ? 0 : TextToInt(std::string_view(number).substr(point + 1));
  if (units == 0 && cents == 0) return {};
  std::string text = platform::Utf8ToCp1251(AmountWords(units, cents, euro));
  text[0] = ToUpperChar(text[0]);
  return text;
}

std::string NumberInWords(int n, bool countingThousands, bool euro) {
  return platform::Utf8ToCp1251(Words(n, countingThousands, euro));
}
