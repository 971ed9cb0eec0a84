/*
 * Builds the program's paths by joining fixed folder names onto the program folder, and builds the
 * texts that name a document from a date and a number. Only the table paths depend on shared
 * state: InitDataFolder must run before BuildDataPath, which otherwise returns empty.
 */
#include "core/DataPaths.h"

#include <cstdio>

#include "core/Dates.h"
#include "core/FileUtils.h"

std::string DataFolder;

void InitDataFolder() { DataFolder = JoinPath(GetProgramDir(), "Data"); }

std::string BuildDataPath(std::string_view fileName) {
  return DataFolder.empty() ? std::string() : JoinPath(DataFolder, fileName);
}

std::string GetDocumentsDir() { return JoinPath(GetProgramDir(), "Documents"); }

std::string GetNapFilesDir() { return JoinPath(GetProgramDir(), "NapFiles"); }

std::string BuildTemplatePath(std::string_view templateFileName) {
  // The extension is added after joining, so the template name is passed without it: "Bill"
  // becomes <program folder>/Blanks/Bill.htm.
  std::string path = JoinPath(JoinPath(GetProgramDir(), "Blanks"), templateFileName);
  path += ".htm";
  return path;
}

bool IsValidTemplateFileName(std::string_view templateFileName) {
  return templateFileName.find_first_of("/\\") == std::string_view::npos &&
         templateFileName.find("..") == std::string_view::npos && !templateFileName.starts_with('.');
}

std::string BuildValidTemplatePath(std::string_view templateFileName) {
  return IsValidTemplateFileName(templateFileName) ? BuildTemplatePath(templateFileName) : std::string();
}

std::string BuildDocumentFileName(int day, int month, int year, std::string_view text) {
  std::string name;
  if (IsValidDate(day, month, year)) {
    char date[16];
    // Example: 5, 3, 2024 with text "12" gives "2024_03_05", then "_12", then ".htm", which is
    // "2024_03_05_12.htm". An invalid date with the same text gives "12.htm", because no '_' is
    // added without a date.
    std::snprintf(date, sizeof date, "%04d_%02d_%02d", year, month, day);
    name = date;
  }
  if (!text.empty()) {
    if (!name.empty()) name += '_';
    name += text;
  }
  if (!name.empty()) name += ".htm";
  return name;
}

std::string BuildContractDocumentPath(int day, int month, int year, std::string_view number) {
  const std::string name = BuildDocumentFileName(day, month, year, number);
  return name.empty() ? std::string() : JoinPath(GetDocumentsDir(), name);
}

std::string FormatNumberAndDate(std::string_view number, int day, int month, int year) {
  std::string text(number);
  if (IsValidDate(day, month, year)) {
    // Example: "12" with 5.3.2024 gives "12/05.03.2024". An empty number gives "05.03.2024" alone,
    // and an invalid date leaves the number unchanged.
    if (!text.empty()) text += '/';
    text += FormatDate(day, month, year);
  }
  return text;
}
