#pragma once
// A new assignor's entries that his dialog takes, typed as the user does.

#include <utility>

#include "RecordDialogCases.h"
#include "ui/dialogs/EditEmployer.h"

inline void TypeNewEmployer(TFEditEmployer& dialog, const char* name) {
  const std::pair<const char*, const char*> fields[] = {
      {"EditName", name},         {"EditBulstat", "131313131"},     {"EditTown", "Варна"},
      {"EditRegion", "Варна"},    {"EditCounty", "Варна"},          {"EditTown2", "Варна"},
      {"EditPostCode", "9000"},   {"EditAddress2", "ул. Морска 1"}, {"EditReprName", "Иван Иванов"},
      {"EditReprEgn", "7501010010"},
  };
  for (const auto& [field, text] : fields) Type(dialog, field, text);
}
