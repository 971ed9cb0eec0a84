#pragma once
// The thirteen table codes with the load and save that the program uses
// for each: the register tables by their own rules, the holiday list by its
// insert, declaration records by their file functions.

#include <string>
#include <vector>

#include "core/Holidays.h"
#include "core/NapHistory.h"
#include "core/Records.h"
#include "core/StructuredArray.h"
#include "core/TableFile.h"
#include "core/TableStore.h"

inline const std::vector<int>& AllTableCodes() {
  static const std::vector<int> codes = {
      TableContracts, TableCitizens,   TableCitizensIncome, TablePayments,  TableMonthBillsSums,
      TableFixedSums, TableEmployers,  TableOfficials,      TableHolidays,  TableNapHistory,
      TableTemplates, TableBanks,      TableBankAccounts,
  };
  return codes;
}

inline void LoadTableAsTheProgramDoes(int code, StructuredArray& array, const std::string& path) {
  if (code == TableHolidays) {
    LoadTable(code, &array, path, InsertAs<Holiday, InsertHoliday>);
  } else if (code == TableNapHistory) {
    LoadNapRecordFile(array, path);
  } else {
    LoadTable(code, &array, path);
  }
}

inline bool SaveTableAsTheProgramDoes(int code, StructuredArray& array, const std::string& path) {
  return code == TableNapHistory ? SaveNapRecordFile(array, path) : SaveTable(code, &array, path);
}
