#pragma once
// The edit dialogs that the register commands open. Each dialog's unit
// fills in its slot when the program starts; until a register's slot is
// filled, its New and Edit commands (and the special commands that need the
// same dialog) stay disabled and do nothing. Every opener edits the record
// it is given and returns true on OK; on Cancel the record is unchanged.

#include <cstdint>
#include <functional>

#include "core/FilesBefore.h"
#include "core/Records.h"

class QWidget;
class StructuredArray;

// The bill dialog works on data of its own (the computed sums, the month
// rows, the contractor's incomes) that live from the dialog's OK until the
// caller has put the bill in its table and hands them back through one of
// the other two functions.
struct BillDialog {
  // The bill dialog on the record; a new bill starts from the contractor
  // and contract given (0: none), which the dialog offers first.
  std::function<bool(QWidget* owner, Payment& bill, uint32_t presetCitizenId, uint32_t presetContractId)> edit;
  // After the bill is in its table: puts its month rows and the
  // contractor's monthly incomes in theirs (memory only: the caller stores
  // the three tables together), then frees the work data.
  std::function<void(uint32_t billId, uint32_t contractId)> putWorkData;
  // When a saved bill could not be put in its table.
  std::function<void()> freeWorkData;

  bool Ready() const { return edit && putWorkData && freeWorkData; }
};

// The assignor dialog also edits the assignor's bank accounts, which are
// put in their table after the assignor is in his (so that a new
// assignor's id is known); the caller stores the two tables together.
struct EmployerDialog {
  std::function<bool(QWidget* owner, Employer& employer)> edit;
  std::function<void(uint32_t employerId)> putBankAccounts;

  bool Ready() const { return edit && putBankAccounts; }
};

// The monthly incomes of a contractor from other sources, for the months
// from..to; edits the array of CitizenIncome records in place and returns
// true when the user saved a change. The bill to skip is left out of the
// other bills' incomes shown beside them (0: none).
using IncomeDialog = std::function<bool(QWidget* owner, uint32_t citizenId, int fromMonth, int fromYear, int toMonth,
                                        int toYear, StructuredArray& incomes, bool euro, uint32_t skipBillId)>;

struct RegisterDialogs {
  // The contract dialog notes in `documents` each change it makes to the
  // contract's document files (a print, the move to a new name), OK and
  // Cancel alike: the caller keeps the changes once the contract is
  // stored, and puts the files back otherwise.
  std::function<bool(QWidget* owner, Contract& contract, FilesBefore& documents)> editContract;
  std::function<bool(QWidget* owner, Citizen& citizen)> editCitizen;
  // Fills the record from a person of the sibling product; true when one
  // was chosen.
  std::function<bool(QWidget* owner, Citizen& citizen)> importCitizen;
  IncomeDialog editIncome;
  BillDialog bill;
  std::function<bool(QWidget* owner, FixedSums& sums)> editFixedSums;
  EmployerDialog employer;
  std::function<bool(QWidget* owner, Official& official)> editOfficial;
  std::function<bool(QWidget* owner, ContractTemplate& contractTemplate)> editContractTemplate;
  std::function<bool(QWidget* owner, Bank& bank)> editBank;
};

extern RegisterDialogs RegisterDialogOpeners;

// True when the register's New and Edit commands have their dialog.
bool HasRecordDialog(int tableCode);
