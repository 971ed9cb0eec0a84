#pragma once
// The program's settings: three fixed-size blocks that live in memory for
// the whole run, each kept in its file in the program folder in the
// scrambled form of core/Scramble.h.
//   Contracts.cfg   ContractsCfg   payment manner, editor and spreadsheet
//                                  programs, link with the sibling product
//   Parameters.cfg  ParametersCfg  working year, statutory values, next
//                                  certificate number
//   Desktop.cfg     DesktopCfg     window placement and fonts
// Parameters_<year>.cfg files hold the statutory values of past years in
// the Parameters.cfg form; the program only reads them.
// Each load first puts the defaults into its block and keeps them when the
// file is missing, unreadable or shorter than the block; a longer file
// gives its first bytes. Each save writes the whole block atomically.
// Numbers are little-endian, doubles raw IEEE values, texts zero-terminated
// Windows-1251 in fixed fields (read them with FixedFieldText).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/StoredFont.h"

static_assert(std::endian::native == std::endian::little, "settings files are little-endian");

#pragma pack(push, 1)

struct ContractsCfg {
  uint8_t Key;                  // the scramble key of the file it came from
  uint8_t PayInCash;            // 1: new bills are paid in cash; 0: they go into the bank file
  uint8_t SaveContractsAsHtml;  // 1: keep every contract as an HTML document
  char HtmlEditorPath[260];     // the program that opens filled HTML documents
  uint8_t QuarnLink;            // 1: linked with the sibling product (its import is offered)
  char QuarnFolder[260];        // the sibling product's data folder
  char SpreadsheetPath[260];    // the program started on grid exports
};

// Rates are per cent; sums are in the currency of the working year.
struct ParametersCfg {
  uint8_t Key;
  uint16_t WorkingYear;
  double ExpensesRate1;  // recognised expenses
  double ExpensesRate2;
  double ExpensesRate3;
  double ExpensesRate4;
  double ExpensesRate5;
  double TaxRate;
  double MinimumWage;
  double MinSelfInsuredIncome;
  double MaxInsurableIncome;
  double ReducedCapacityDeduction;
  uint64_t NextCertificateNumber;  // proposed by the certificate window
  uint8_t Reserved1[24];
  double PensionBefore1960Assignor;
  double PensionBefore1960Contractor;
  double PensionAfter1959Assignor;
  double PensionAfter1959Contractor;
  double IllnessAssignor;
  double IllnessContractor;
  double UnemploymentAssignor;
  double UnemploymentContractor;
  double DzpoAssignor;  // supplementary pension
  double DzpoContractor;
  double HealthAssignor;
  double HealthContractor;
  uint8_t Reserved2[32];
};

// Positions and sizes are in pixels.
struct DesktopCfg {
  uint8_t Key;
  uint8_t Maximized;
  int32_t Left;
  int32_t Top;
  int32_t Width;
  int32_t Height;
  int32_t TreeWidth;
  FontSpec TreeFont;
  FontSpec GridFont;
  int32_t FindLeft;  // the Find window
  int32_t FindTop;
};

#pragma pack(pop)

static_assert(sizeof(ContractsCfg) == 784);
static_assert(offsetof(ContractsCfg, PayInCash) == 1);
static_assert(offsetof(ContractsCfg, SaveContractsAsHtml) == 2);
static_assert(offsetof(ContractsCfg, HtmlEditorPath) == 3);
static_assert(offsetof(ContractsCfg, QuarnLink) == 263);
static_assert(offsetof(ContractsCfg, QuarnFolder) == 264);
static_assert(offsetof(ContractsCfg, SpreadsheetPath) == 524);

static_assert(sizeof(ParametersCfg) == 243);
static_assert(offsetof(ParametersCfg, WorkingYear) == 1);
static_assert(offsetof(ParametersCfg, ExpensesRate1) == 3);
static_assert(offsetof(ParametersCfg, ExpensesRate2) == 11);
static_assert(offsetof(ParametersCfg, ExpensesRate3) == 19);
static_assert(offsetof(ParametersCfg, ExpensesRate4) == 27);
static_assert(offsetof(ParametersCfg, ExpensesRate5) == 35);
static_assert(offsetof(ParametersCfg, TaxRate) == 43);
static_assert(offsetof(ParametersCfg, MinimumWage) == 51);
static_assert(offsetof(ParametersCfg, MinSelfInsuredIncome) == 59);
static_assert(offsetof(ParametersCfg, MaxInsurableIncome) == 67);
static_assert(offsetof(ParametersCfg, ReducedCapacityDeduction) == 75);
static_assert(offsetof(ParametersCfg, NextCertificateNumber) == 83);
static_assert(offsetof(ParametersCfg, Reserved1) == 91);
static_assert(offsetof(ParametersCfg, PensionBefore1960Assignor) == 115);
static_assert(offsetof(ParametersCfg, PensionBefore1960Contractor) == 123);
static_assert(offsetof(ParametersCfg, PensionAfter1959Assignor) == 131);
static_assert(offsetof(ParametersCfg, PensionAfter1959Contractor) == 139);
static_assert(offsetof(ParametersCfg, IllnessAssignor) == 147);
static_assert(offsetof(ParametersCfg, IllnessContractor) == 155);
static_assert(offsetof(ParametersCfg, UnemploymentAssignor) == 163);
static_assert(offsetof(ParametersCfg, UnemploymentContractor) == 171);
static_assert(offsetof(ParametersCfg, DzpoAssignor) == 179);
static_assert(offsetof(ParametersCfg, DzpoContractor) == 187);
static_assert(offsetof(ParametersCfg, HealthAssignor) == 195);
static_assert(offsetof(ParametersCfg, HealthContractor) == 203);
static_assert(offsetof(ParametersCfg, Reserved2) == 211);

static_assert(sizeof(DesktopCfg) == 106);
static_assert(offsetof(DesktopCfg, Maximized) == 1);
static_assert(offsetof(DesktopCfg, Left) == 2);
static_assert(offsetof(DesktopCfg, Top) == 6);
static_assert(offsetof(DesktopCfg, Width) == 10);
static_assert(offsetof(DesktopCfg, Height) == 14);
static_assert(offsetof(DesktopCfg, TreeWidth) == 18);
static_assert(offsetof(DesktopCfg, TreeFont) == 22);
static_assert(offsetof(DesktopCfg, GridFont) == 60);
static_assert(offsetof(DesktopCfg, FindLeft) == 98);
static_assert(offsetof(DesktopCfg, FindTop) == 102);

// The program-wide blocks, loaded when the main window is created.
extern ContractsCfg ContractsCfgBlock;
extern ParametersCfg ParametersCfgBlock;
extern DesktopCfg DesktopCfgBlock;

// The text of a fixed field: up to its first zero byte, never past its end
// (a field read from a file need not hold a zero byte).
template <std::size_t N>
std::string FixedFieldText(const char (&field)[N]) {
  const std::string_view whole(field, N);
  return std::string(whole.substr(0, whole.find('\0')));
}

// ---- Paths, all in the program folder

std::string BuildContractsCfgPath();
std::string BuildParametersCfgPath();
// Parameters_<year>.cfg
std::string BuildYearParametersCfgPath(int year);
std::string BuildDesktopCfgPath();

// ---- Defaults

// All zero, then SaveContractsAsHtml and QuarnLink set.
void DefaultContractsCfg(ContractsCfg& block);
// All zero, the working year, then the statutory values in force by
// default; only the pension rates depend on the year (2010 has its own).
void DefaultParametersCfg(int year, ParametersCfg& block);
// Maximized, and a window 100 pixels smaller than the screen centred on it;
// the Find window in the screen's middle; tree and grid in Tahoma 9.
void DefaultDesktopCfg(int screenWidth, int screenHeight, DesktopCfg& block);

// ---- Loading and saving the program-wide blocks: true when the file was
// taken or written

bool LoadContractsCfg();
bool SaveContractsCfg();
// Defaults for the current year; a stored working year outside 2001..2099
// becomes the current year, the file's other values staying.
bool LoadParametersCfg();
bool SaveParametersCfg();
// The screen size gives the defaults.
bool LoadDesktopCfg(int screenWidth, int screenHeight);
bool SaveDesktopCfg();

// The statutory values of a past year from Parameters_<year>.cfg: true only
// when the file gives a whole block holding that same working year. Else
// false, and the block is zero but for the working year.
bool LoadYearParametersCfg(int year, ParametersCfg& block);

// Starts the HTML editor (HtmlEditorPath of ContractsCfgBlock) on the file,
// without waiting; false when it cannot be started or none is set.
bool OpenInHtmlEditor(const std::string& filePath);
