/*
 * Checks the three program-wide settings blocks and the per-year parameter files: their defaults,
 * their scrambled files and the rules for taking a file. A saved file holds the frozen clock's key
 * in byte 0 (131 at 500 ms, set in SetUp) and the block's other bytes combined with a running key.
 * A load takes a file only when it is at least as long as the block; otherwise the block is reset
 * to its defaults. BlockFile gathers each block's address, size and functions so that the shared
 * tests loop over all three. The last test records program starts instead of running them.
 */
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/Scramble.h"
#include "core/platform/Clock.h"
#include "core/platform/Process.h"
#include "core/platform/TextCodec.h"
#include "support/PackedValue.h"
#include "support/FailingWrites.h"
#include "support/ScopedLocale.h"
#include "support/TestFolder.h"

namespace {

// The year the parameter defaults are built for. It is also the clock's year, so a replaced
// working year is expected to be 2025.
constexpr int kYear = 2025;
// Screen size handed to the desktop defaults and the desktop loader.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// One of the three program-wide blocks with its file, loader and defaults.
struct BlockFile {
  const char* name;
  void* block;
  std::size_t size;
  std::function<std::string()> path;
  std::function<bool()> load;
  std::function<bool()> save;
  // Fills the given memory instead of the global block, so expected defaults can be built without
  // touching that block.
  std::function<void(void* block)> setDefaults;
};

std::vector<BlockFile> AllBlockFiles() {
  return {
      {"Contracts.cfg", &ContractsCfgBlock, sizeof(ContractsCfg), BuildContractsCfgPath, LoadContractsCfg,
       SaveContractsCfg, [](void* block) { DefaultContractsCfg(*static_cast<ContractsCfg*>(block)); }},
      {"Parameters.cfg", &ParametersCfgBlock, sizeof(ParametersCfg), BuildParametersCfgPath, LoadParametersCfg,
       SaveParametersCfg, [](void* block) { DefaultParametersCfg(kYear, *static_cast<ParametersCfg*>(block)); }},
      {"Desktop.cfg", &DesktopCfgBlock, sizeof(DesktopCfg), BuildDesktopCfgPath,
       [] { return LoadDesktopCfg(kScreenWidth, kScreenHeight); }, SaveDesktopCfg,
       [](void* block) { DefaultDesktopCfg(kScreenWidth, kScreenHeight, *static_cast<DesktopCfg*>(block)); }},
  };
}

// Copies a block's bytes so that two states can be compared as vectors.
std::vector<uint8_t> BytesOf(const void* block, std::size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(block);
  return std::vector<uint8_t>(bytes, bytes + size);
}

// Every byte after the key differs from the defaults; the working year
// stays one that the loader keeps.
void FillWithPattern(void* block, std::size_t size) {
  // Byte 0 is skipped because it holds the file's key.
  auto* bytes = static_cast<uint8_t*>(block);
  for (std::size_t i = 1; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 5);
  // The pattern would give a working year that the loader replaces; 2024 is kept, as all years
  // from 2001 to 2099 are.
  if (block == &ParametersCfgBlock) ParametersCfgBlock.WorkingYear = 2024;
}

bool SameAfterKey(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Byte 0 is left out because saving puts the clock's key there.
  return a.size() == b.size() && std::equal(a.begin() + 1, a.end(), b.begin() + 1);
}

// at() throws on an offset past the file, failing the test instead of reading past the string.
uint8_t FileByte(const std::string& file, std::size_t offset) { return static_cast<uint8_t>(file.at(offset)); }

class Settings : public ::testing::Test {
 protected:
  // 500 ms gives key 500 / 5 + 31 = 131 for every save, unless a test sets another time.
  void SetUp() override { SetClockMilliseconds(500); }
  void TearDown() override {
    platform::SetLocalTimeForTests(std::nullopt);
    // Removes the start recorder that the HTML editor test installs.
    platform::SetProgramStartRecorder(nullptr);
  }
  static void SetClockMilliseconds(int milliseconds) {
    platform::SetLocalTimeForTests(platform::LocalDateTime{kYear, 3, 14, 10, 20, 30, milliseconds});
  }

  TestFolder folder;
};

}  // namespace

TEST_F(Settings, ContractsCfgIsWrittenScrambledWithTheClocksKey) {
  DefaultContractsCfg(ContractsCfgBlock);
  ContractsCfgBlock.PayInCash = 1;
  std::strcpy(ContractsCfgBlock.HtmlEditorPath, "/usr/bin/lowriter");
  ASSERT_TRUE(SaveContractsCfg());  // 500 ms: key 131 (0x83)

  const std::string file = ReadTextFile(folder / "Contracts.cfg");
  // 784 bytes is the size of ContractsCfg: the key takes the block's byte 0, so the file is
  // exactly as long as the block.
  ASSERT_EQ(file.size(), 784u);
  struct Case { const char* name; std::size_t offset; uint8_t stored; };
  // Byte i after the key is stored combined with (131 + i - 1) mod 256. For byte 783 that is 131 +
  // 782 = 913, minus 3 * 256, giving 145 = 0x91.
  const Case cases[] = {
      {"key", 0, 0x83},
      {"PayInCash 1 ^ 0x83", 1, 0x82},
      {"SaveContractsAsHtml 1 ^ 0x84", 2, 0x85},
      {"editor '/' ^ 0x85", 3, 0xAA},
      {"editor 'u' ^ 0x86", 4, 0xF3},
      {"QuarnLink 1 ^ 0x89 (wrapped)", 263, 0x88},
      {"empty folder 0 ^ 0x8A", 264, 0x8A},
      {"last byte 0 ^ 0x91", 783, 0x91},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileByte(file, c.offset), c.stored);
  }
  EXPECT_EQ(ContractsCfgBlock.Key, 0) << "the block in memory is not scrambled";
}

TEST_F(Settings, AFrozenClockStillGivesAKeyAndTheSaveEnds) {
  SetClockMilliseconds(2);  // 2 / 5 + 31 = 31, out of range however often drawn
  DefaultDesktopCfg(kScreenWidth, kScreenHeight, DesktopCfgBlock);
  ASSERT_TRUE(SaveDesktopCfg());

  const std::string file = ReadTextFile(folder / "Desktop.cfg");
  ASSERT_EQ(file.size(), 106u);
  // The key falls back to 32, so byte i is combined with 32 + i - 1; byte 22 uses 53 = 0x35.
  EXPECT_EQ(FileByte(file, 0), 32);
  EXPECT_EQ(FileByte(file, 1), 0x01 ^ 0x20);  // Maximized
  EXPECT_EQ(FileByte(file, 2), 50 ^ 0x21);    // Left, low byte
  EXPECT_EQ(FileByte(file, 3), 0x00 ^ 0x22);
  EXPECT_EQ(FileByte(file, 22), 'T' ^ 0x35);  // tree font face
}

TEST_F(Settings, EveryBlockComesBackAsSaved) {
  for (const BlockFile& file : AllBlockFiles()) {
    SCOPED_TRACE(file.name);
    FillWithPattern(file.block, file.size);
    const std::vector<uint8_t> saved = BytesOf(file.block, file.size);
    ASSERT_TRUE(file.save());
    // The 0xEE fill makes any byte the load skips show up.
    std::memset(file.block, 0xEE, file.size);
    ASSERT_TRUE(file.load());
    EXPECT_TRUE(SameAfterKey(BytesOf(file.block, file.size), saved));
    EXPECT_EQ(*static_cast<uint8_t*>(file.block), 131) << "byte 0 holds the file's key";
  }
}

TEST_F(Settings, ParametersRoundTripUnderACommaDecimalLocale) {
  // A comma decimal point must not change what is saved or loaded; the test stops if the locale is
  // missing.
  ScopedLocale locale("bg_BG.UTF-8");
  ASSERT_TRUE(locale.Active());
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  DefaultParametersCfg(2023, ParametersCfgBlock);
  ParametersCfgBlock.MinimumWage = 780.5;
  ParametersCfgBlock.NextCertificateNumber = 1234;
  ASSERT_TRUE(SaveParametersCfg());
  // Also writes the 2023 block as that year's own file, which is read back at the end.
  ASSERT_TRUE(SaveScrambledBlock(BuildYearParametersCfgPath(2023), &ParametersCfgBlock, sizeof(ParametersCfg)));
  EXPECT_EQ(BuildYearParametersCfgPath(2023), folder / "Parameters_2023.cfg");

  DefaultParametersCfg(kYear, ParametersCfgBlock);
  // The stored year 2023 lies in the kept range, so it replaces the current year 2025.
  ASSERT_TRUE(LoadParametersCfg());
  EXPECT_EQ(Copied(ParametersCfgBlock.WorkingYear), 2023);
  EXPECT_EQ(Copied(ParametersCfgBlock.MinimumWage), 780.5);
  // 9.9 is the default rate for 2023 and comes through the file unchanged.
  EXPECT_EQ(Copied(ParametersCfgBlock.PensionBefore1960Assignor), 9.9);
  EXPECT_EQ(Copied(ParametersCfgBlock.NextCertificateNumber), 1234u);

  ParametersCfg past;
  ASSERT_TRUE(LoadYearParametersCfg(2023, past));
  EXPECT_EQ(Copied(past.MinimumWage), 780.5);
}

// At 500 and 600 ms the keys are 131 and 151, so the files differ while the loaded blocks match
// after byte 0. The file is taken, so the 800 x 600 screen passed to the loader changes nothing.
TEST_F(Settings, SavesInOtherMillisecondsDifferButHoldTheSameBlock) {
  DefaultDesktopCfg(kScreenWidth, kScreenHeight, DesktopCfgBlock);
  const std::vector<uint8_t> saved = BytesOf(&DesktopCfgBlock, sizeof(DesktopCfg));
  std::vector<std::string> files;
  for (int milliseconds : {500, 600}) {
    SetClockMilliseconds(milliseconds);
    ASSERT_TRUE(SaveDesktopCfg());
    files.push_back(ReadTextFile(folder / "Desktop.cfg"));
    ASSERT_TRUE(LoadDesktopCfg(800, 600));
    EXPECT_TRUE(SameAfterKey(BytesOf(&DesktopCfgBlock, sizeof(DesktopCfg)), saved));
  }
  EXPECT_NE(files[0], files[1]);
}

TEST_F(Settings, ContractsDefaultsSetOnlyTheTwoFlags) {
  // The 0xEE fill exposes any byte the defaults leave unset; every byte except 2 and 263 must come
  // out zero.
  std::memset(&ContractsCfgBlock, 0xEE, sizeof(ContractsCfg));
  DefaultContractsCfg(ContractsCfgBlock);
  std::vector<uint8_t> expected(784, 0);
  expected[2] = 1;    // SaveContractsAsHtml
  expected[263] = 1;  // QuarnLink
  EXPECT_EQ(BytesOf(&ContractsCfgBlock, sizeof(ContractsCfg)), expected);
}

TEST_F(Settings, ParametersDefaultsDependOnTheYearOnlyInThePensionRates) {
  struct Case { int year; double before1960[2]; double after1959[2]; };
  // Only 2010 gives the lower pension rates; the years on either side of it, and 2025, share the
  // same ones.
  const Case cases[] = {
      {2010, {8.9, 7.1}, {6.1, 4.9}},
      {2009, {9.9, 7.9}, {7.1, 5.7}},
      {2011, {9.9, 7.9}, {7.1, 5.7}},
      {2025, {9.9, 7.9}, {7.1, 5.7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    ParametersCfg block;
    // The 0xEE fill proves that the reserved areas are zeroed by the defaults.
    std::memset(&block, 0xEE, sizeof block);
    DefaultParametersCfg(c.year, block);
    EXPECT_EQ(block.Key, 0);
    EXPECT_EQ(Copied(block.WorkingYear), c.year);
    EXPECT_EQ(Copied(block.PensionBefore1960Assignor), c.before1960[0]);
    EXPECT_EQ(Copied(block.PensionBefore1960Contractor), c.before1960[1]);
    EXPECT_EQ(Copied(block.PensionAfter1959Assignor), c.after1959[0]);
    EXPECT_EQ(Copied(block.PensionAfter1959Contractor), c.after1959[1]);
    const double expenses[] = {block.ExpensesRate1, block.ExpensesRate2, block.ExpensesRate3,
                               block.ExpensesRate4, block.ExpensesRate5};
    EXPECT_EQ(std::vector<double>(std::begin(expenses), std::end(expenses)),
              (std::vector<double>{25, 10, 40, 60, 0}));
    const double sums[] = {block.TaxRate, block.MinimumWage, block.MinSelfInsuredIncome,
                           block.MaxInsurableIncome, block.ReducedCapacityDeduction};
    EXPECT_EQ(std::vector<double>(std::begin(sums), std::end(sums)), (std::vector<double>{10, 270, 420, 2000, 7920}));
    const double funds[] = {block.IllnessAssignor, block.IllnessContractor, block.UnemploymentAssignor,
                            block.UnemploymentContractor, block.DzpoAssignor, block.DzpoContractor,
                            block.HealthAssignor, block.HealthContractor};
    EXPECT_EQ(std::vector<double>(std::begin(funds), std::end(funds)),
              (std::vector<double>{2.1, 1.4, 0.6, 0.4, 2.8, 2.2, 4.8, 3.2}));
    EXPECT_EQ(Copied(block.NextCertificateNumber), 0u);
    EXPECT_EQ(BytesOf(block.Reserved1, sizeof block.Reserved1), std::vector<uint8_t>(24, 0));
    EXPECT_EQ(BytesOf(block.Reserved2, sizeof block.Reserved2), std::vector<uint8_t>(32, 0));
  }
}

TEST_F(Settings, DesktopDefaultsFollowTheScreen) {
  struct Case { int cx, cy; int left, top, width, height, findLeft, findTop; };
  // The window sits at 50, 50 and is 100 smaller than the screen each way. The find window's
  // corner is at half the screen, halved as integers: 1025 / 2 = 512 and 767 / 2 = 383.
  const Case cases[] = {
      {1920, 1080, 50, 50, 1820, 980, 960, 540},
      {1366, 768, 50, 50, 1266, 668, 683, 384},
      {1025, 767, 50, 50, 925, 667, 512, 383},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cx) + "x" + std::to_string(c.cy));
    DesktopCfg block;
    std::memset(&block, 0xEE, sizeof block);
    DefaultDesktopCfg(c.cx, c.cy, block);
    EXPECT_EQ(block.Key, 0);
    EXPECT_EQ(block.Maximized, 1);
    EXPECT_EQ((std::vector<int>{block.Left, block.Top, block.Width, block.Height, block.FindLeft, block.FindTop}),
              (std::vector<int>{c.left, c.top, c.width, c.height, c.findLeft, c.findTop}));
    EXPECT_EQ(Copied(block.TreeWidth), 220);
    for (const FontSpec& font : {block.TreeFont, block.GridFont}) {
      std::vector<uint8_t> face(32, 0);
      std::memcpy(face.data(), "Tahoma", 6);
      EXPECT_EQ(BytesOf(font.FaceName, 32), face);
      EXPECT_EQ(Copied(font.Size), 9);
      EXPECT_EQ(font.Bold, 0);
      EXPECT_EQ(font.Italic, 0);
    }
  }
}

TEST_F(Settings, OnlyAFileAsLongAsTheBlockIsTaken) {
  // For this case the file is removed instead of written.
  constexpr int kMissing = -1;
  struct Case { const char* name; std::function<int(int blockSize)> fileLength; bool taken; };
  const Case cases[] = {
      {"missing", [](int) { return kMissing; }, false},
      {"empty", [](int) { return 0; }, false},
      {"one byte short", [](int n) { return n - 1; }, false},
      {"exact", [](int n) { return n; }, true},
      {"longer, first bytes taken", [](int n) { return n + 94; }, true},
  };
  for (const BlockFile& file : AllBlockFiles()) {
    FillWithPattern(file.block, file.size);
    const std::vector<uint8_t> written = BytesOf(file.block, file.size);
    ASSERT_TRUE(file.save());
    // The saved file plus 200 bytes of 0x7F, so every length can be cut from one image, the
    // longest being the size plus 94.
    const std::string image = ReadTextFile(file.path()) + std::string(200, '\x7F');
    std::vector<uint8_t> defaults(file.size);
    file.setDefaults(defaults.data());

    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(file.name) + ", " + c.name);
      std::filesystem::remove(file.path());
      const int length = c.fileLength(static_cast<int>(file.size));
      if (length != kMissing) WriteTextFile(file.path(), image.substr(0, length));
      std::memset(file.block, 0xEE, file.size);
      // A file shorter than the block, down to none at all, is refused, and every byte, the key
      // included, comes back as the defaults. Any longer file is taken, with its extra bytes
      // ignored.
      EXPECT_EQ(file.load(), c.taken);
      const std::vector<uint8_t> loaded = BytesOf(file.block, file.size);
      if (c.taken) {
        EXPECT_TRUE(SameAfterKey(loaded, written));
      } else {
        EXPECT_EQ(loaded, defaults);
      }
    }
  }
}

TEST_F(Settings, AFolderInPlaceOfTheFileLeavesTheDefaults) {
  for (const BlockFile& file : AllBlockFiles()) {
    SCOPED_TRACE(file.name);
    // With a folder at the file's path, the load fails and resets the block to its defaults.
    std::filesystem::create_directory(file.path());
    std::vector<uint8_t> defaults(file.size);
    file.setDefaults(defaults.data());
    std::memset(file.block, 0xEE, file.size);
    EXPECT_FALSE(file.load());
    EXPECT_EQ(BytesOf(file.block, file.size), defaults);
  }
}

TEST_F(Settings, AStoredWorkingYearOutsideTheRangeBecomesTheCurrentYear) {
  struct Case { int stored; int loaded; };
  // Years 2001 to 2099 are kept, while 0, 2000, 2100 and 65535 become 2025, the clock's year; the
  // load still succeeds.
  const Case cases[] = {{0, kYear}, {2000, kYear}, {2001, 2001}, {2099, 2099}, {2100, kYear}, {65535, kYear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    DefaultParametersCfg(2015, ParametersCfgBlock);
    ParametersCfgBlock.WorkingYear = static_cast<uint16_t>(c.stored);
    ParametersCfgBlock.MinimumWage = 933;
    ASSERT_TRUE(SaveParametersCfg());
    EXPECT_TRUE(LoadParametersCfg());
    EXPECT_EQ(Copied(ParametersCfgBlock.WorkingYear), c.loaded);
    EXPECT_EQ(Copied(ParametersCfgBlock.MinimumWage), 933) << "the file's other values stay";
  }
}

TEST_F(Settings, WithoutParametersCfgTheWorkingYearIsTheCurrentOne) {
  // Without the file, the load reports false and the defaults use the clock's year; 270 is the
  // default minimum wage.
  EXPECT_FALSE(LoadParametersCfg());
  EXPECT_EQ(Copied(ParametersCfgBlock.WorkingYear), kYear);
  EXPECT_EQ(Copied(ParametersCfgBlock.MinimumWage), 270);
}

TEST_F(Settings, APastYearsFileIsTakenOnlyWithItsOwnYear) {
  struct Case { const char* name; std::optional<int> storedYear; std::size_t length; bool taken; };
  const Case cases[] = {
      {"its own year", 2015, 243, true},
      {"its own year, longer file", 2015, 300, true},
      {"another stored year", 2014, 243, false},
      {"missing", std::nullopt, 0, false},
      {"short", 2015, 242, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = BuildYearParametersCfgPath(2015);
    EXPECT_EQ(path, folder / "Parameters_2015.cfg");
    std::filesystem::remove(path);
    ParametersCfg stored;
    if (c.storedYear) {
      DefaultParametersCfg(*c.storedYear, stored);
      stored.MinimumWage = 240;
      ASSERT_TRUE(SaveScrambledBlock(path, &stored, sizeof stored));
      // Pads the saved file with 'x' and cuts it to the case's length.
      WriteTextFile(path, (ReadTextFile(path) + std::string(100, 'x')).substr(0, c.length));
    }

    ParametersCfg block;
    std::memset(&block, 0xEE, sizeof block);
    EXPECT_EQ(LoadYearParametersCfg(2015, block), c.taken);
    if (c.taken) {
      EXPECT_TRUE(SameAfterKey(BytesOf(&block, sizeof block), BytesOf(&stored, sizeof stored)));
    } else {
      // A refused past-year file leaves all zeros except the requested year, not the full
      // defaults.
      ParametersCfg expected;
      std::memset(&expected, 0, sizeof expected);
      expected.WorkingYear = 2015;
      EXPECT_EQ(BytesOf(&block, sizeof block), BytesOf(&expected, sizeof expected));
    }
  }
}

TEST_F(Settings, AFailedSaveKeepsTheOldFile) {
  DefaultDesktopCfg(kScreenWidth, kScreenHeight, DesktopCfgBlock);
  ASSERT_TRUE(SaveDesktopCfg());
  const std::string before = ReadTextFile(folder / "Desktop.cfg");
  // The changed width must not reach the file when the save fails.
  DesktopCfgBlock.TreeWidth = 300;

  {
    // The temporary file cannot be created while this object lives.
    const TemporaryFileBlocked blocked(folder / "Desktop.cfg");
    EXPECT_FALSE(SaveDesktopCfg()) << "the temporary file cannot be made";
  }
  EXPECT_EQ(ReadTextFile(folder / "Desktop.cfg"), before);

  std::filesystem::remove(folder / "Desktop.cfg");
  // Replaces the file with a folder holding a file, to check that the save neither removes that
  // folder nor writes into it.
  WriteTextFile(folder / "Desktop.cfg/inside", "x");
  EXPECT_FALSE(SaveDesktopCfg()) << "a folder is in the file's place";
  EXPECT_EQ(ReadTextFile(folder / "Desktop.cfg/inside"), "x");
  EXPECT_FALSE(FileExists(folder / "*.tmp"));
}

TEST_F(Settings, TheHtmlEditorGetsTheFileAsOneArgument) {
  std::vector<std::vector<std::string>> started;
  // Records each start's argument list instead of starting a program; returning true reports the
  // start as made.
  platform::SetProgramStartRecorder([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  // Blanks, quotes and a semicolon must stay inside one argument, with nothing split or quoted.
  const std::string document = platform::Utf8ToCp1251("/home/u/Договори/Договор 1 \"a\";.htm");
  DefaultContractsCfg(ContractsCfgBlock);
  EXPECT_FALSE(OpenInHtmlEditor(document)) << "no editor set";

  std::strcpy(ContractsCfgBlock.HtmlEditorPath, "/usr/bin/lowriter");
  EXPECT_TRUE(OpenInHtmlEditor(document));

  // A field read from a file may lack its zero byte: the path ends with it.
  std::memset(ContractsCfgBlock.HtmlEditorPath, 'e', sizeof ContractsCfgBlock.HtmlEditorPath);
  // QuarnLink sits right after the 260-byte editor field (file offsets 263 and 3), so a read past
  // the field's end would pick up this 1.
  ContractsCfgBlock.QuarnLink = 1;
  EXPECT_TRUE(OpenInHtmlEditor(document));

  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"/usr/bin/lowriter", document}));
  // The editor path is all 260 bytes of the field, and the first call without an editor recorded
  // nothing.
  EXPECT_EQ(started[1], (std::vector<std::string>{std::string(260, 'e'), document}));
}
