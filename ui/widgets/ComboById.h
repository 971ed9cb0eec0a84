#pragma once
// Combo boxes whose items carry a record id (or another number) as their
// data. Filling a combo from code never runs its handler: the windows
// handle `activated`, which only the user causes.

#include <cstdint>
#include <optional>

class QComboBox;

// An entry of a constant table: the id and the text (UTF-8); a table ends
// with an entry whose text is null.
struct ComboEntry {
  int id;
  const char* text;
};

// Adds the table's entries after the items the combo has.
void AppendComboEntries(QComboBox* combo, const ComboEntry* entries);
// Empties the combo, adds the entries and selects the one with the id
// (none when no entry has it).
void FillComboById(QComboBox* combo, const ComboEntry* entries, int id);
// The id of the selected item; none when no item is selected.
std::optional<int> GetComboSelectedId(const QComboBox* combo);

// Empties the combo and lists every assignor not flagged deleted by its
// Name, the id as the item's data; selects the assignor with chosenId, else
// the first one (none when the list is empty).
void FillEmployerCombo(QComboBox* combo, uint32_t chosenId);
