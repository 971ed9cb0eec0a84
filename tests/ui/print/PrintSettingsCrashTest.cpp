// A print-settings save killed at any moment leaves the old or the new
// settings whole.

#include <gtest/gtest.h>

#include <random>

#include "support/CrashInjection.h"
#include "support/TestFolder.h"
#include "ui/print/PrintSettings.h"

TEST(CrashSafety, AKilledPrintSettingsSaveLeavesOneWholeFile) {
  TestFolder folder;
  const std::string path = folder / "Print101.cfg";
  auto save = [&](int version) {
    PrintSettings settings = DefaultPrintSettings();
    settings.Copies = static_cast<uint8_t>(1 + version);
    settings.Orientation = static_cast<uint8_t>(version);
    return SavePrintSettings(path, settings);
  };
  // The key byte changes with every save; the settings after it do not.
  auto readBack = [&] { return BlockBytes(LoadPrintSettings(path), 1); };
  std::mt19937 random(20261216);
  EXPECT_EQ(KillDuringSaves({"print settings", path, save, readBack}, CrashKillsPerKind(), random),
            CrashKillsPerKind());
}
