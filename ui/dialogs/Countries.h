#pragma once
// The country list of the contractor dialog: each item a two-letter code,
// two blanks and the country's name in Bulgarian ("DE  Германия"), in the
// order of the codes, Montenegro last under the Cyrillic code "МЕ". A
// foreign person's country is stored as its code alone.

#include <string>
#include <string_view>

// The items (UTF-8), ended by a null.
extern const char* const CountryItems[];

// The position of the first item that begins with the code (two
// Windows-1251 characters, already upper-cased); -1 when none does.
int FindCountryItem(std::string_view code);
