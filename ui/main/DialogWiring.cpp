/*
 * Fills the shared opener slots with the dialog functions, so the register commands reach each
 * dialog only through its slot. Where a dialog takes its record by pointer and the slot hands a
 * reference, a small lambda passes the record's address. Where a function already fits its slot,
 * it is stored as it is.
 */
#include "ui/main/DialogWiring.h"

#include "ui/dialogs/EditBank.h"
#include "ui/dialogs/EditCitizen.h"
#include "ui/dialogs/EditContract.h"
#include "ui/dialogs/EditContractTemplate.h"
#include "ui/dialogs/EditEmployer.h"
#include "ui/dialogs/EditIncome.h"
#include "ui/dialogs/EditOfficial.h"
#include "ui/dialogs/EditPayment.h"
#include "ui/dialogs/FixedSums.h"
#include "ui/dialogs/PaymentWorkData.h"
#include "ui/dialogs/QuarnImport.h"
#include "ui/registers/RegisterDialogs.h"

void WireRegisterDialogs() {
  // A reference, so every assignment below fills the shared RegisterDialogOpeners itself.
  RegisterDialogs& openers = RegisterDialogOpeners;
  openers.editIncome = EditIncome;
  openers.editFixedSums = EditFixedSums;
  openers.editContract = [](QWidget* owner, Contract& contract, FilesBefore& documents) {
    return EditContract(owner, &contract, documents);
  };
  openers.editContractTemplate = [](QWidget* owner, ContractTemplate& contractTemplate) {
    return EditContractTemplate(owner, &contractTemplate);
  };
  openers.editCitizen = [](QWidget* owner, Citizen& citizen) { return EditCitizen(owner, &citizen); };
  openers.importCitizen = ImportCitizenFromQuarn;
  // The employer slot pairs the edit dialog with PutEmployerBankAccounts.
  openers.employer = {[](QWidget* owner, Employer& employer) { return EditEmployer(owner, &employer); },
                      PutEmployerBankAccounts};
  openers.editOfficial = [](QWidget* owner, Official& official) { return EditOfficial(owner, &official); };
  openers.editBank = [](QWidget* owner, Bank& bank) { return EditBank(owner, &bank); };
  // The two preset ids reach EditPayment unchanged.
  openers.bill.edit = [](QWidget* owner, Payment& bill, uint32_t presetCitizenId, uint32_t presetContractId) {
    return EditPayment(owner, &bill, presetCitizenId, presetContractId);
  };
  openers.bill.putWorkData = PutPaymentWorkData;
  openers.bill.freeWorkData = FreePaymentWorkData;
}
