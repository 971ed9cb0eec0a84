/*
 * Checks and normalises a contractor's three names by repeating one pass until nothing changes.
 * Each pass collapses blanks, checks the characters, the alphabet and the hyphen count, and then
 * removes one blank beside a hyphen. Because a pass removes at most one blank, "Ana - Maria X Y"
 * needs two removals before the final check of exactly two blanks decides.
 */
#include "ui/dialogs/ThreeNames.h"

#include <algorithm>

#include "core/TextChars.h"

namespace {

constexpr int MaxHyphens = 3;

bool IsNameChar(char c) { return IsLetterChar(c) || c == ' ' || c == '-'; }

bool MixesAlphabets(const std::string& name) {
  return std::any_of(name.begin(), name.end(), IsLatinLetter) &&
         std::any_of(name.begin(), name.end(), IsCyrillicLetter);
}

enum class HyphenCheck { Fails, Passes, Changed };

// Removes one blank beside a hyphen (the one after it first); a hyphen at
// either end fails.
HyphenCheck JoinAtHyphens(std::string& name) {
  for (std::size_t at = name.find('-'); at != std::string::npos; at = name.find('-', at + 1)) {
    if (at == 0 || at + 1 == name.size()) return HyphenCheck::Fails;
    if (name[at + 1] == ' ') {
      name.erase(at + 1, 1);
      return HyphenCheck::Changed;
    }
    if (name[at - 1] == ' ') {
      name.erase(at - 1, 1);
      return HyphenCheck::Changed;
    }
  }
  return HyphenCheck::Passes;
}

}  // namespace

bool NormalizeThreeNames(std::string& name) {
  for (;;) {
    CollapseSpaces(name);
    if (name.empty()) return true;
    if (!std::all_of(name.begin(), name.end(), IsNameChar) || MixesAlphabets(name)) return false;
    if (std::count(name.begin(), name.end(), '-') > MaxHyphens) return false;
    const HyphenCheck hyphens = JoinAtHyphens(name);
    if (hyphens == HyphenCheck::Fails) return false;
    // Passes means no blank is left beside any hyphen, so each remaining blank separates two
    // words.
    if (hyphens == HyphenCheck::Passes) return std::count(name.begin(), name.end(), ' ') == 2;
  }
}
