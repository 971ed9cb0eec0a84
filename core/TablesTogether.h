#pragma once
// Register tables that one command changes together, stored all or none: a
// contract with its bills and their month rows, a bill with its month rows
// and its contractor's incomes, an assignor with his bank accounts.
//
// The tables are copied before the command changes them in memory. Then
// the tables that changed are saved in the order given; when a file cannot
// be written, each file saved before it is taken back: its table gets its
// copy again and is saved through the same safe write, so that every file
// holds what it held before the command. Only a file whose take-back fails
// too keeps the change, and the result names it, so that the user can be
// told exactly what was stored. After a failure every table of the group
// is read back from its file (ReloadRegisterTable): memory holds what is
// stored.

#include <string>
#include <vector>

// What saving a group of tables did.
struct TablesSaved {
  // The code of the table whose file could not be written; 0 when every
  // change is stored.
  int failedTable = 0;
  // The tables saved before it whose take-back failed: their files keep
  // the change. Empty when nothing changed.
  std::vector<int> keptTables;

  bool Stored() const { return failedTable == 0; }
};

class TablesBefore {
 public:
  // Copies the register tables of the codes, given in the order in which
  // their files are to be written.
  explicit TablesBefore(const std::vector<int>& tableCodes);

  // Saves, in their order, the tables whose records differ from their
  // copies, as described above.
  TablesSaved SaveChanged() const;

 private:
  struct Copy {
    int tableCode;
    std::string records;
  };

  bool Changed(const Copy& copy) const;
  bool TakeBack(const Copy& copy) const;

  std::vector<Copy> copies_;
};
