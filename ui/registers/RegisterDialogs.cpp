/*
 * Tells whether a register's New and Edit commands have their dialog by testing the global
 * RegisterDialogOpeners slot for the table code. The bill and assignor registers need every
 * function of their dialog. Any other code gives false.
 */
#include "ui/registers/RegisterDialogs.h"

RegisterDialogs RegisterDialogOpeners;

bool HasRecordDialog(int tableCode) {
  const RegisterDialogs& dialogs = RegisterDialogOpeners;
  switch (tableCode) {
    case TableContracts:
      return bool(dialogs.editContract);
    case TableCitizens:
      return bool(dialogs.editCitizen);
    case TablePayments:
      return dialogs.bill.Ready();
    case TableFixedSums:
      return bool(dialogs.editFixedSums);
    case TableEmployers:
      return dialogs.employer.Ready();
    case TableOfficials:
      return bool(dialogs.editOfficial);
    case TableTemplates:
      return bool(dialogs.editContractTemplate);
    case TableBanks:
      return bool(dialogs.editBank);
    default:
      return false;
  }
}
