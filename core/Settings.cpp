/*
 * Keeps the program's three settings blocks in globals, fills them with defaults, and loads and
 * saves each one as a scrambled file in the program folder. Each Load writes defaults into its
 * global block first and then lays the file's image over it, so a missing, unreadable or short
 * file leaves the defaults and gives false. Each Save writes the global block as it stands. A
 * year's parameters are read into a caller's block from their own file instead.
 */
#include "core/Settings.h"

#include <cstring>

#include "core/FileUtils.h"
#include "core/Scramble.h"
#include "core/platform/Clock.h"

ContractsCfg ContractsCfgBlock;
ParametersCfg ParametersCfgBlock;
DesktopCfg DesktopCfgBlock;

namespace {

// The working years a loaded parameters file may carry; any other is replaced by the clock's year.
constexpr int kFirstWorkingYear = 2001;
constexpr int kLastWorkingYear = 2099;
// 2010 had its own pension rates.
constexpr int kReducedPensionYear = 2010;
constexpr char kDefaultFontFace[] = "Tahoma";
constexpr int kDefaultFontSize = 9;

int CurrentYear() { return platform::NowLocal().year; }

template <class Block>
bool LoadBlock(const std::string& path, Block& block) {
  // The whole struct is read, so a file shorter than sizeof block leaves the block untouched and
  // fails.
  return LoadScrambledBlock(path, &block, sizeof block);
}

template <class Block>
bool SaveBlock(const std::string& path, const Block& block) {
  return SaveScrambledBlock(path, &block, sizeof block);
}

void SetDefaultFont(FontSpec& font) {
  std::memset(&font, 0, sizeof font);
  // sizeof takes the terminating zero too, so the face name is copied already terminated.
  std::memcpy(font.FaceName, kDefaultFontFace, sizeof kDefaultFontFace);
  font.Size = kDefaultFontSize;
}

void SetStatutoryDefaults(ParametersCfg& block) {
  block.ExpensesRate1 = 25;
  block.ExpensesRate2 = 10;
  block.ExpensesRate3 = 40;
  block.ExpensesRate4 = 60;
  block.ExpensesRate5 = 0;
  block.TaxRate = 10;
  block.MinimumWage = 270;
  block.MinSelfInsuredIncome = 420;
  block.MaxInsurableIncome = 2000;
  block.ReducedCapacityDeduction = 7920;
  block.IllnessAssignor = 2.1;
  block.IllnessContractor = 1.4;
  block.UnemploymentAssignor = 0.6;
  block.UnemploymentContractor = 0.4;
  block.DzpoAssignor = 2.8;
  block.DzpoContractor = 2.2;
  block.HealthAssignor = 4.8;
  block.HealthContractor = 3.2;
}

void SetPensionDefaults(int year, ParametersCfg& block) {
  const bool reduced = year == kReducedPensionYear;
  block.PensionBefore1960Assignor = reduced ? 8.9 : 9.9;
  block.PensionBefore1960Contractor = reduced ? 7.1 : 7.9;
  block.PensionAfter1959Assignor = reduced ? 6.1 : 7.1;
  block.PensionAfter1959Contractor = reduced ? 4.9 : 5.7;
}

void ZeroWithYear(int year, ParametersCfg& block) {
  std::memset(&block, 0, sizeof block);
  block.WorkingYear = static_cast<uint16_t>(year);
}

}  // namespace

// ---- Paths

std::string BuildContractsCfgPath() { return JoinPath(GetProgramDir(), "Contracts.cfg"); }

std::string BuildParametersCfgPath() { return JoinPath(GetProgramDir(), "Parameters.cfg"); }

std::string BuildYearParametersCfgPath(int year) {
  std::string path = BuildParametersCfgPath();
  // Swaps the last four characters, ".cfg", for "_" plus the year and ".cfg": year Y turns
  // Parameters.cfg into Parameters_Y.cfg.
  path.replace(path.size() - 4, 4, "_" + std::to_string(year) + ".cfg");
  return path;
}

std::string BuildDesktopCfgPath() { return JoinPath(GetProgramDir(), "Desktop.cfg"); }

// ---- Defaults

void DefaultContractsCfg(ContractsCfg& block) {
  std::memset(&block, 0, sizeof block);
  block.SaveContractsAsHtml = 1;
  block.QuarnLink = 1;
}

void DefaultParametersCfg(int year, ParametersCfg& block) {
  ZeroWithYear(year, block);
  SetStatutoryDefaults(block);
  SetPensionDefaults(year, block);
}

void DefaultDesktopCfg(int screenWidth, int screenHeight, DesktopCfg& block) {
  std::memset(&block, 0, sizeof block);
  block.Maximized = 1;
  // A 1280 by 1024 screen gives a 1180 by 924 window with left and top at 50, centred.
  block.Width = screenWidth - 100;
  block.Height = screenHeight - 100;
  block.Left = (screenWidth - block.Width) / 2;
  block.Top = (screenHeight - block.Height) / 2;
  block.TreeWidth = 220;
  SetDefaultFont(block.TreeFont);
  SetDefaultFont(block.GridFont);
  block.FindLeft = screenWidth / 2;
  block.FindTop = screenHeight / 2;
}

// ---- Loading and saving

bool LoadContractsCfg() {
  DefaultContractsCfg(ContractsCfgBlock);
  return LoadBlock(BuildContractsCfgPath(), ContractsCfgBlock);
}

bool SaveContractsCfg() { return SaveBlock(BuildContractsCfgPath(), ContractsCfgBlock); }

bool LoadParametersCfg() {
  const int year = CurrentYear();
  DefaultParametersCfg(year, ParametersCfgBlock);
  const bool taken = LoadBlock(BuildParametersCfgPath(), ParametersCfgBlock);
  // A file that holds a year out of range, such as 0, keeps its other values but takes the clock's
  // year.
  const int storedYear = ParametersCfgBlock.WorkingYear;
  if (storedYear < kFirstWorkingYear || storedYear > kLastWorkingYear)
    ParametersCfgBlock.WorkingYear = static_cast<uint16_t>(year);
  return taken;
}

bool SaveParametersCfg() { return SaveBlock(BuildParametersCfgPath(), ParametersCfgBlock); }

bool LoadDesktopCfg(int screenWidth, int screenHeight) {
  DefaultDesktopCfg(screenWidth, screenHeight, DesktopCfgBlock);
  return LoadBlock(BuildDesktopCfgPath(), DesktopCfgBlock);
}

bool SaveDesktopCfg() { return SaveBlock(BuildDesktopCfgPath(), DesktopCfgBlock); }

bool LoadYearParametersCfg(int year, ParametersCfg& block) {
  ZeroWithYear(year, block);
  // Loading goes into a copy, so a failed read or a file for another year leaves the caller's
  // block zeroed with only the asked year set.
  ParametersCfg stored = block;
  if (!LoadBlock(BuildYearParametersCfgPath(year), stored) || stored.WorkingYear != block.WorkingYear) return false;
  block = stored;
  return true;
}

// ---- The HTML editor

bool OpenInHtmlEditor(const std::string& filePath) {
  // Uses the editor path from the contracts block as it stands, so LoadContractsCfg must have run
  // for the user's setting to apply.
  return RunProgramArgs(FixedFieldText(ContractsCfgBlock.HtmlEditorPath), filePath);
}
