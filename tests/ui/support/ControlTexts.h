#pragma once
// What a combo box or a check list shows, as one list of texts to compare.

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

inline QStringList ComboTexts(const QComboBox* combo) {
  QStringList texts;
  for (int item = 0; item < combo->count(); ++item) texts << combo->itemText(item);
  return texts;
}

// Each item's text after "+" when it is ticked and "-" when it is not.
inline QStringList TickedTexts(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) {
    const QListWidgetItem* item = list->item(row);
    texts << (item->checkState() == Qt::Checked ? "+" : "-") + item->text();
  }
  return texts;
}
