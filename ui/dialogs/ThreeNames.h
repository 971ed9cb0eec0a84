#pragma once
// The check of a contractor's three names (Windows-1251): Latin or
// Cyrillic letters only, never both, words joined by single blanks, a
// double name joined by a hyphen without blanks around it, and exactly
// three words.

#include <string>

// Rewrites the text into its stored form (trimmed, single blanks, no
// blanks around hyphens) and says whether it passes. An empty text passes:
// the caller decides whether the name is required.
bool NormalizeThreeNames(std::string& name);
