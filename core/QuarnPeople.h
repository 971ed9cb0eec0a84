#pragma once
// The people of the sibling personnel product as this program's
// contractors: the personnel file Movra.dat gives a person's identity,
// address and identity card, the bank data file Ledvik.dat (one record per
// person, under the person's id) the bank and IBAN. Both are in the
// sibling's data folder, QuarnFolder of the settings.

#include <cstdint>
#include <string>

#include "core/Records.h"

class TableDataContainer;

std::string QuarnPersonnelPath();
std::string QuarnBankPath();

// The person's line in the import list: the personal number and two
// blanks when there is one, then the first, middle and last names.
std::string QuarnPersonText(const TableDataContainer& people, int32_t index);

// Fills the record from the person: every field the sibling does not give
// stays zero, except QuarnLinked, which keeps its value. Texts are cut to
// their fields, their control bytes as blanks; a card date that is no
// valid date stays zero.
void TakeQuarnPerson(const TableDataContainer& people, int32_t index, Citizen& citizen);

// BankId and Iban from Ledvik.dat, when the file loads and holds the
// person; otherwise the record stays as it is.
void ReadQuarnBankDetails(uint32_t personId, Citizen& citizen);
