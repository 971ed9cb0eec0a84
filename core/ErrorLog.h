#pragma once
// Errors.log in the program folder: the findings of the sibling import in
// the sibling product's files, appended, never shortened.

#include <string>
#include <string_view>

// One entry: the local date and time, the file, then the finding's lines
// (each beginning with CR LF).
std::string ErrorLogEntry(std::string_view file, std::string_view lines);

std::string ErrorLogPath();

// Appends the text and CR LF, creating the file when it is missing.
// Nothing happens for an empty text; false when the log cannot be written.
bool WriteErrorLog(std::string_view text);
// How many writes of the log have failed since the program started: a
// caller that can tell the user compares it before and after its work.
int ErrorLogFailureCount();
