#include "ui/main/DialogWiring.h"

#include "ui/dialogs/EditIncome.h"
#include "ui/dialogs/FixedSums.h"
#include "ui/registers/RegisterDialogs.h"

void WireRegisterDialogs() {
  RegisterDialogs& openers = RegisterDialogOpeners;
  openers.editIncome = EditIncome;
  openers.editFixedSums = EditFixedSums;
}
