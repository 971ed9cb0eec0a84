#include "ui/widgets/ComboById.h"

#include <QComboBox>

void AppendComboEntries(QComboBox* combo, const ComboEntry* entries) {
  for (const ComboEntry* entry = entries; entry->text != nullptr; ++entry)
    combo->addItem(QString::fromUtf8(entry->text), entry->id);
}

void FillComboById(QComboBox* combo, const ComboEntry* entries, int id) {
  if (combo == nullptr) return;
  combo->clear();
  AppendComboEntries(combo, entries);
  combo->setCurrentIndex(combo->findData(id));
}

std::optional<int> GetComboSelectedId(const QComboBox* combo) {
  if (combo == nullptr) return std::nullopt;
  const int index = combo->currentIndex();
  if (index < 0 || index >= combo->count()) return std::nullopt;
  return combo->itemData(index).toInt();
}
