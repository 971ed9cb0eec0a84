// The check of a contractor's three names, with the stored form of the
// names that pass.

#include <gtest/gtest.h>

#include "support/Cp1251.h"
#include "ui/dialogs/ThreeNames.h"

namespace {

// The stored text is read only for cases that pass; for the others it is nullptr.
struct NameCase {
  const char* typed;
  bool passes;
  const char* stored;  // for the names that pass
};

// Spaces are collapsed, spaces around a hyphen are dropped, and an empty text passes. Two or four
// words, mixed scripts, digits, a dot, a hyphen at either end, many hyphens and a tab all fail.
TEST(ThreeNames, PassOrFailAsTyped) {
  const NameCase cases[] = {
      {"Иван Петров Иванов", true, "Иван Петров Иванов"},
      {"  Иван   Петров    Иванов ", true, "Иван Петров Иванов"},
      {"John Peter Smith", true, "John Peter Smith"},
      {"Анна Иванова-Петрова Колева", true, "Анна Иванова-Петрова Колева"},
      {"Анна Иванова - Петрова Колева", true, "Анна Иванова-Петрова Колева"},
      {"Анна Иванова -Петрова Колева", true, "Анна Иванова-Петрова Колева"},
      {"", true, ""},
      {"Иван Петров", false, nullptr},
      {"Анна Иванова-Петрова", false, nullptr},
      {"Иван Петров Иванов Стоев", false, nullptr},
      {"Иван Petrov Иванов", false, nullptr},
      {"Иван Петров Иванов2", false, nullptr},
      {"Иван П. Иванов", false, nullptr},
      {"-Иван Петров Иванов", false, nullptr},
      {"Иван Петров Иванов-", false, nullptr},
      {"А-Б-В-Г-Д Петров Иванов", false, nullptr},
      {"Иван\tПетров Иванов", false, nullptr},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // NormalizeThreeNames works on Windows-1251 bytes and rewrites name in place, so the result is
    // converted back before it is compared.
    std::string name = platform::Utf8ToCp1251(c.typed);
    EXPECT_EQ(NormalizeThreeNames(name), c.passes);
    if (c.passes) {
      EXPECT_EQ(platform::Cp1251ToUtf8(name), c.stored);
    }
  }
}

}  // namespace
