/*
 * Creates a named combo box that accepts typed text but keeps its list fixed.
 */
#include "ui/widgets/EditableCombo.h"

#include <QComboBox>

#include "ui/kit/NamedControl.h"

QComboBox* NewEditableCombo(const char* name, QWidget* parent) {
  auto* combo = NewControl<QComboBox>(name, parent);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}
