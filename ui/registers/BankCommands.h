#pragma once
// The record commands of the banks register (901), from which contractors
// choose their banks.

class QWidget;
class StringGrid;

// A new bank is named "НОВА БАНКА" until the user names it.
void NewBank(QWidget* owner, StringGrid& grid);
void EditSelectedBank(QWidget* owner, StringGrid& grid);
// Refused while an assignor's bank account names the bank; a contractor's
// bank does not hold it back.
void DeleteSelectedBank(QWidget* mainWindow, StringGrid& grid);
