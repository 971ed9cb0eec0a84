/*
 * Picks the name a bank's file is expected to have and a folder to put it in. DefaultBankFileName
 * maps some bank ids to fixed names or names built from a date. ProposeBankFilePath keeps the
 * volume of the path the user typed, falls back to a removable volume's folder, and joins today's
 * name. The short overload reads the volumes and home folder from the platform.
 */
#include "output/BankFileNames.h"

#include <cstdio>

#include "core/FileUtils.h"
#include "core/TextChars.h"
#include "core/platform/Clock.h"
#include "core/platform/FileSystem.h"

namespace {

// Three numbers of two digits each (or more, for a larger number) between
// a prefix and a suffix: "O" 05 03 25 "P.DP0".
std::string NameWithNumbers(const char* prefix, int first, int second, int third, const char* suffix) {
  char name[64];
  // %02d pads each number to two digits. Example: "O", 5, 3, 25, "P.DP0" gives "O050325P.DP0".
  std::snprintf(name, sizeof name, "%s%02d%02d%02d%s", prefix, first, second, third, suffix);
  return name;
}

}  // namespace

std::string DefaultBankFileName(uint32_t bankId, int day, int month, int year) {
  // Example: 2025 gives 25. A year before 2000 gives a negative number in the name.
  const int shortYear = year - 2000;
  switch (bankId) {
    case 2: return "MPLSSAL.txt";
    case 5: return "Bank.pms";
    case 6: return "ZAPDEP.dat";
    // Example: 5 March 2025 gives "FP250305.PRO", year first, unlike banks 10 and 14.
    case 9: return NameWithNumbers("FP", shortYear, month, day, ".PRO");
    case 10: return NameWithNumbers("O", day, month, shortYear, "P.DP0");
    case 12: return NameWithNumbers("ZP", shortYear, month, day, ".txt");
    case 14: return NameWithNumbers("O", day, month, shortYear, "P.DP1");
    case 15: {
      char name[64];
      // This name uses the full four-digit year, e.g. "UBANK_03.2025.prn".
      std::snprintf(name, sizeof name, "UBANK_%02d.%04d.prn", month, year);
      return name;
    }
    // Every other id, banks 1, 3 and 8 included, gets "Bank.txt".
    default: return "Bank.txt";
  }
}

std::string ProposeBankFilePath(uint32_t bankId, std::string_view currentPath,
                                const std::vector<platform::Volume>& volumes, const std::string& home) {
  std::string typed(currentPath);
  // Trimming keeps surrounding blanks from hiding the typed path's volume.
  TrimText(typed);
  std::string folder = platform::VolumeFolderOf(typed, volumes, home);
  // An empty folder means the typed path matched no volume.
  if (folder.empty()) folder = platform::DefaultRemovableFolder(volumes, home);
  // The name uses today's date, not the payment date of the request.
  const platform::LocalDateTime today = platform::NowLocal();
  return JoinPath(folder, DefaultBankFileName(bankId, today.day, today.month, today.year));
}

std::string ProposeBankFilePath(uint32_t bankId, std::string_view currentPath) {
  return ProposeBankFilePath(bankId, currentPath, platform::ListVolumes(), platform::HomeFolder());
}
