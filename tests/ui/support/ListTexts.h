#pragma once
// The texts of a combo box's items and of a check list's items, as a test
// compares them.

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

inline QStringList ComboTexts(const QComboBox* combo) {
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  return texts;
}

// Each item's text with "+" before it when ticked and "-" when not.
inline QStringList CheckListTexts(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) {
    const QListWidgetItem* item = list->item(row);
    texts << (item->checkState() == Qt::Checked ? "+" : "-") + item->text();
  }
  return texts;
}
