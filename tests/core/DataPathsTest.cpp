/*
 * Checks that IsValidTemplateFileName accepts plain names, including Cyrillic ones and ones with a
 * single inner dot, and refuses any name with a slash, a backslash, a double dot or a leading dot.
 */
#include "core/DataPaths.h"

#include <gtest/gtest.h>

#include "support/Cp1251.h"

TEST(TemplateFileNames, ANameThatCouldReachOutsideBlanksIsNotValid) {
  struct Case {
    std::string name;
    bool valid;
  };
  const Case cases[] = {
      {"Contract_005", true},
      {"Dogovor.v2", true},
      {Cp("Договор_Иванов"), true},
      {"../Contracts", false},
      {"..", false},
      {"Dogovor..old", false},
      {"sub/Dogovor", false},
      {"/etc/passwd", false},
      {"sub\\Dogovor", false},
      {".hidden", false},
      {".", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidTemplateFileName(c.name), c.valid);
  }
}
