#pragma once
// Amounts in Bulgarian words for the documents, in Windows-1251.

#include <string>

// "Хиляда двеста тридесет и четири лв. 56 ст.", "Две хиляди и едно евро и
// 1 цент", "Нула лв. 07 ст."; empty for 0.00. Amounts of a million or more
// have no number words: the text starts with the blank before "лв."/"евро".
std::string AmountInWords(double amount, bool euro);
// 1..999999 in words, else empty. One and two agree with the counted word:
// лев (един, два), евро (едно, две), or, when counting thousands, хиляда
// (една, две).
std::string NumberInWords(int n, bool countingThousands, bool euro);
