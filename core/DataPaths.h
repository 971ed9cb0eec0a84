#pragma once
// Where the program keeps its data: the Data folder with the table files,
// the Documents folder with the filled contracts, the NapFiles archives and
// the Blanks templates, all inside the program folder; and the texts that
// name a contract or a bill by number and date.

#include <cstddef>
#include <string>
#include <string_view>

// The Data folder; empty until InitDataFolder runs, and while it is empty no
// table path is built (so nothing is ever read or written beside the
// working directory by mistake).
extern std::string DataFolder;

// DataFolder := <program folder>/Data.
void InitDataFolder();
// DataFolder/<file name>; empty while DataFolder is empty.
std::string BuildDataPath(std::string_view fileName);

std::string GetDocumentsDir();  // <program folder>/Documents
std::string GetNapFilesDir();   // <program folder>/NapFiles
// <program folder>/Blanks/<template file name>.htm
std::string BuildTemplatePath(std::string_view templateFileName);
// A template's file name becomes a path in Blanks, which the program
// deletes and renames: a name holding '/', '\' or "..", or beginning with
// '.', could reach a file outside Blanks and is not valid.
bool IsValidTemplateFileName(std::string_view templateFileName);
// BuildTemplatePath of a valid name; empty for any other, so that a name
// from an old table never leads to a file outside Blanks.
std::string BuildValidTemplatePath(std::string_view templateFileName);

// "yyyy_mm_dd" when the date is valid, then '_' (only after a date) and the
// text when it is not empty, then ".htm" when anything was written; empty
// with neither a valid date nor a text.
std::string BuildDocumentFileName(int day, int month, int year, std::string_view text);
// Documents/<BuildDocumentFileName>: the HTML document of a contract. Empty
// when the document has no file name, so that no caller ever acts on the
// Documents folder itself.
std::string BuildContractDocumentPath(int day, int month, int year, std::string_view number);

// The number when not empty, '/' between a number and a valid date, and the
// date as dd.mm.yyyy when valid.
std::string FormatNumberAndDate(std::string_view number, int day, int month, int year);
