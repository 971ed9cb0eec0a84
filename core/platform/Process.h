#pragma once
// Starting other programs (the HTML editor, the spreadsheet program). A
// program gets its arguments as a vector: no shell ever sees a path.

#include <functional>
#include <string>
#include <vector>

namespace platform {

// argv[0] is the program's path; all texts are Windows-1251. The program is
// found through PATH when argv[0] has no '/'. Returns true when it started;
// the caller does not wait for it.
bool StartProgram(const std::vector<std::string>& argv);

// Test seam: when set, StartProgram hands the vector to the recorder, which
// answers whether the start "succeeded", and starts nothing.
using ProgramStartRecorder = std::function<bool(const std::vector<std::string>& argv)>;
void SetProgramStartRecorder(ProgramStartRecorder recorder);

}  // namespace platform
