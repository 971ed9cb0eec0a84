#pragma once
// The record commands of the contractors register (201), the import of a
// contractor from the sibling product and a contractor's monthly incomes.

#include <cstdint>

class QWidget;
class StringGrid;

// New contractors are kept in name order in the table; the grid shows a
// new one at its end until it is filled again.
void NewCitizen(QWidget* owner, StringGrid& grid);
// A contractor filled from the sibling product's person, then edited; he
// gets a grid row only while the grid shows the contractors register.
void NewCitizenFromImport(QWidget* owner, StringGrid& grid);
void EditSelectedCitizen(QWidget* owner, StringGrid& grid);
// Refused while a contract that is not deleted names the contractor; one
// that only deleted contracts name is flagged deleted instead of removed.
void DeleteSelectedCitizen(QWidget* mainWindow, StringGrid& grid);

// The contractor's insurable incomes from other sources, from January of
// last year to the current month, widened to every month he has an income
// in.
void EditCitizenIncomes(QWidget* owner, uint32_t citizenId);
