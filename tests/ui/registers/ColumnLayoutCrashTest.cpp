// A column layout save killed at any moment leaves the old or the new
// layout whole.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/Records.h"
#include "support/CrashInjection.h"
#include "support/TestFolder.h"
#include "ui/registers/ColumnLayouts.h"
#include "ui/registers/ColumnTables.h"

TEST(CrashSafety, AKilledColumnLayoutSaveLeavesOneWholeLayout) {
  TestFolder folder;
  const ColumnDescriptor* own = RegisterColumnTable(TableContracts);
  // The copy includes the id 0 terminator entry, hence the +1.
  const std::vector<ColumnDescriptor> table(own, own + CountColumnDescriptors(own) + 1);
  const std::string path = BuildGridLayoutPath(TableContracts);
  // A version number hides or shows entry 1 and swaps entry 0 with entry 2+version. That way the
  // two saves write different, recognisable layouts.
  auto save = [&](int version) {
    std::vector<ColumnDescriptor> layout = table;
    layout[1].Visible = static_cast<uint8_t>(version);
    std::swap(layout[0], layout[2 + version]);
    return SaveColumnLayout(layout.data(), path);
  };
  // Loads the file onto a fresh built-in table and returns its raw bytes for comparison with the
  // layouts the saves wrote.
  auto readBack = [&] {
    std::vector<ColumnDescriptor> loaded = table;
    LoadColumnLayout(loaded.data(), path);
    return std::string(reinterpret_cast<const char*>(loaded.data()), loaded.size() * sizeof loaded[0]);
  };
  // A fixed seed makes the kill points the same on every run.
  std::mt19937 random(20261215);
  EXPECT_EQ(KillDuringSaves({"Grid00101.bin", path, save, readBack}, CrashKillsPerKind(), random),
            CrashKillsPerKind());
}
