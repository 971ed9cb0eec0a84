#pragma once
// The payment reasons the bank file dialog offers: ReasonsCombo.txt in the
// program folder, one reason a line (Windows-1251, CR LF), rewritten whole
// after each writing of a bank file.

#include <cstddef>
#include <string>
#include <vector>

// The longest reason a bank file carries.
constexpr std::size_t BankReasonLength = 70;

// The path of ReasonsCombo.txt.
std::string BuildReasonsFilePath();

// The saved reasons in file order, blank lines and leading blanks left
// out; none when the file is missing.
std::vector<std::string> LoadBankReasons();

// Replaces ReasonsCombo.txt with the reasons; false when it could not be
// written (the old file then stays).
bool SaveBankReasons(const std::vector<std::string>& reasons);

// The reason as a file carries it: trimmed, cut to BankReasonLength
// characters, inner runs of blanks reduced to one.
std::string ReduceBankReason(std::string text);
