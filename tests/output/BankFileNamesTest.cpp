/*
 * Checks the bank file names built from a bank id and a date, and the full path proposed for such
 * a name. DefaultBankFileName takes the bank id and a day, month and year. ProposeBankFilePath
 * takes a bank id, the typed text, the list of volumes and the home folder, and takes the date
 * from the local clock, which the second test pins.
 */
#include "output/BankFileNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/platform/Clock.h"

namespace {

using platform::Volume;
using platform::VolumeKind;

TEST(BankFileNames, DefaultNameByBank) {
  struct Case {
    uint32_t bankId;
    const char* expected;
  };
  // On 05.03.2025.
  const Case cases[] = {
      {2, "MPLSSAL.txt"},  {5, "Bank.pms"},      {6, "ZAPDEP.dat"},      {9, "FP250305.PRO"},
      {10, "O050325P.DP0"}, {12, "ZP250305.txt"}, {14, "O050325P.DP1"},   {15, "UBANK_03.2025.prn"},
      {1, "Bank.txt"},      {8, "Bank.txt"},      {0, "Bank.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("bank " + std::to_string(c.bankId));
    // The arguments go in the order day, month, year.
    EXPECT_EQ(DefaultBankFileName(c.bankId, 5, 3, 2025), c.expected);
  }
}

TEST(BankFileNames, ProposedPathKeepsTheVolumeOfTheTypedName) {
  struct Case {
    const char* name;
    uint32_t bankId;
    std::string typed;
    std::vector<Volume> volumes;
    std::string expected;
  };
  // The two removable volumes follow the fixed ones. A typed name with no volume of its own, or an
  // empty field, goes to the first removable volume in list order, not to the second.
  const std::vector<Volume> withStick = {{"/home/ivan", VolumeKind::Fixed},
                                         {"/home", VolumeKind::Fixed},
                                         {"/media/ivan/USB", VolumeKind::Removable},
                                         {"/media/ivan/USB2", VolumeKind::Removable}};
  // With no removable volume, an empty field falls back to the home folder passed as the last
  // argument.
  const std::vector<Volume> withoutStick = {{"/home/ivan", VolumeKind::Fixed}};
  const Case cases[] = {
      {"a name on a stick stays on it, at its top", 10, "/media/ivan/USB2/pay/pay.txt", withStick,
       "/media/ivan/USB2/O050325P.DP0"},
      {"blanks around the typed name", 10, "  /media/ivan/USB2/pay.txt ", withStick, "/media/ivan/USB2/O050325P.DP0"},
      {"a name in the home folder", 15, "/home/ivan/docs/pay.txt", withStick, "/home/ivan/UBANK_03.2025.prn"},
      {"a name without a volume goes to the first stick", 10, "pay.txt", withStick, "/media/ivan/USB/O050325P.DP0"},
      {"an empty field", 3, "", withStick, "/media/ivan/USB/Bank.txt"},
      {"no stick: the home folder", 3, "", withoutStick, "/home/ivan/Bank.txt"},
  };
  // The proposed name carries the clock's date, not a date argument, so the clock is set to
  // 05.03.2025 before the cases and released after them.
  platform::SetLocalTimeForTests(platform::LocalDateTime{2025, 3, 5, 9});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProposeBankFilePath(c.bankId, c.typed, c.volumes, "/home/ivan"), c.expected);
  }
  platform::SetLocalTimeForTests(std::nullopt);
}

}  // namespace
