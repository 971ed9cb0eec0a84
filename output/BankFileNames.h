#pragma once
// The file name proposed for a bank's payment file, and where it goes.
//
// Each bank has a default name, some of them made from today's date. The
// name goes into the volume ("drive") of the path already in the field, so
// that a user who once chose a USB stick keeps writing to it; a field
// without a volume gives the first removable volume, else the home folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/Volumes.h"

// The bank's default file name on the date: "MPLSSAL.txt" for bank 2,
// "FP250305.PRO" for bank 9 on 05.03.2025, "Bank.txt" for a bank without
// a name of its own.
std::string DefaultBankFileName(uint32_t bankId, int day, int month, int year);

// The bank's default name for today in the volume of `currentPath` (the
// text in the field, trimmed), with the given volumes and home folder.
std::string ProposeBankFilePath(uint32_t bankId, std::string_view currentPath,
                                const std::vector<platform::Volume>& volumes, const std::string& home);
// The same with the mounted volumes and the user's home folder.
std::string ProposeBankFilePath(uint32_t bankId, std::string_view currentPath);
