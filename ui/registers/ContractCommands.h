#pragma once
// The record commands of the contracts register (101).

#include <cstdint>

class QWidget;
class StringGrid;

// A new contract dated today for the assignor and the contractor (0: none
// given), with income code 307 and template 1, numbered after the contracts
// of the current year (of the assignor, when given; deleted ones count).
// It gets a grid row only while the grid shows the contracts register,
// whatever assignor or year that shows.
//
// New and Edit: the document files that the dialog changed (a document its
// print wrote, wrote over or superseded, a document moved to the
// contract's new date and number) stay once the contract is stored. On
// Cancel, or when the contract cannot be stored, they are put back as they
// were: the stored contract keeps its own document, and a document of
// values that were never stored goes.
void NewContract(QWidget* owner, StringGrid& grid, uint32_t employerId, uint32_t citizenId);
void EditSelectedContract(QWidget* owner, StringGrid& grid);
// Deletes the contract with its bills (and their computed sums) and its
// document, after a question that names the bills when there are any. The
// three tables are stored together (TablesBefore), the month rows first and
// the contract last: when one cannot be written, nothing is deleted, or the
// message names what was; the document goes only once the delete is
// stored.
void DeleteSelectedContract(QWidget* mainWindow, StringGrid& grid);
