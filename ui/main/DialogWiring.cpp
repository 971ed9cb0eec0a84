#include "ui/main/DialogWiring.h"

#include "ui/dialogs/EditIncome.h"
#include "ui/dialogs/EditPayment.h"
#include "ui/dialogs/FixedSums.h"
#include "ui/dialogs/PaymentWorkData.h"
#include "ui/registers/RegisterDialogs.h"

void WireRegisterDialogs() {
  RegisterDialogs& openers = RegisterDialogOpeners;
  openers.editIncome = EditIncome;
  openers.editFixedSums = EditFixedSums;
  openers.bill.edit = [](QWidget* owner, Payment& bill, uint32_t presetCitizenId, uint32_t presetContractId) {
    return EditPayment(owner, &bill, presetCitizenId, presetContractId);
  };
  openers.bill.saveWorkData = SavePaymentWorkData;
  openers.bill.freeWorkData = FreePaymentWorkData;
}
