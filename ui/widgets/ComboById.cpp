/*
 * Fills combo boxes whose items carry ids as their data, and reads the selected id back.
 */
#include "ui/widgets/ComboById.h"

#include <QComboBox>

#include "core/Settings.h"
#include "core/TableStore.h"
#include "ui/kit/UiText.h"

void AppendComboEntries(QComboBox* combo, const ComboEntry* entries) {
  // Stops at the first entry whose text is null; that closing entry is not added.
  for (const ComboEntry* entry = entries; entry->text != nullptr; ++entry)
    combo->addItem(QString::fromUtf8(entry->text), entry->id);
}

void FillComboById(QComboBox* combo, const ComboEntry* entries, int id) {
  if (combo == nullptr) return;
  combo->clear();
  AppendComboEntries(combo, entries);
  // findData gives -1 for an id that is not in the table, which leaves nothing selected.
  combo->setCurrentIndex(combo->findData(id));
}

std::optional<int> GetComboSelectedId(const QComboBox* combo) {
  if (combo == nullptr) return std::nullopt;
  const int index = combo->currentIndex();
  // currentIndex is -1 when the combo is empty or has no selection; that gives no value.
  if (index < 0 || index >= combo->count()) return std::nullopt;
  return combo->itemData(index).toInt();
}

void FillEmployerCombo(QComboBox* combo, uint32_t chosenId) {
  combo->clear();
  for (int32_t i = 0; i < EmployersCount; ++i) {
    const Employer& employer = EmployersData[i];
    if (!employer.Deleted) combo->addItem(ToQString(FixedFieldText(employer.Name)), employer.Id);
  }
  const int chosen = combo->findData(chosenId);
  // The first listed assignor is the fallback when chosenId is absent or belongs to a deleted one.
  combo->setCurrentIndex(chosen >= 0 ? chosen : (combo->count() > 0 ? 0 : -1));
}
