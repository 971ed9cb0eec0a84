#pragma once
// Editable combo boxes. Their lists are fixed: what the user types stays in
// the edit, and Enter never adds it to the list as an item.

class QComboBox;
class QWidget;

QComboBox* NewEditableCombo(const char* name, QWidget* parent);
