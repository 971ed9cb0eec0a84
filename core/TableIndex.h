#pragma once
// Where the record with a given id sits in a table, found through an index
// instead of a walk over the table: a position per id where the ids fill a
// range close to the table's length, else bisection over (id, position)
// pairs.
//
// An index is rebuilt lazily whenever its table may have changed: when the
// table's record pointer or count moved, or when the store's change count
// moved. Every function of the store that changes a table, and every save,
// moves that count; so do in-place edits through the published pointer once
// they are followed by a save or a re-sort, as they always are. A hit is
// verified against the record itself before it is returned, so a stale
// position is never handed out.

#include <cstdint>

class StructuredArray;

// Every change of a table's records or order made through the store.
void NoteTableChange();
// How many such changes there have been: indexes of other modules compare it
// to know when to rebuild.
uint64_t TableChangeCount();

// The position of the first record whose leading 32-bit Id equals the id;
// -1 when there is none, for id 0 and for a missing table.
int32_t IndexOfId(const StructuredArray* table, uint32_t id);

// Releases the index of a table that is being destroyed.
void DropTableIndex(const StructuredArray* table);

// The 32-bit id (or owner id) that leads every record of the id tables,
// of CitizenIncome, MonthBillSums and BankAccount.
uint32_t LeadingId(const void* record);
