// The version marker of the main program, found by ReadModuleVersion in the
// program's own file. It lies in the initialised data, near the end of the
// stripped executable; the zeros after it keep other bytes of the file out of
// the 2112-byte window that the reader takes the numbers from.
extern "C" {
__attribute__((used)) char ContractsModuleVersion[2112] = "Module_Version;5;1;12;2;2026____________";
}
