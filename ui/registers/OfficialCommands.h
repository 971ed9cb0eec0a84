#pragma once
// The record commands of the officials register (501). An official is never
// removed, only flagged deleted, so that the contracts and declarations
// that name him keep his data.

class QWidget;
class StringGrid;

void NewOfficial(QWidget* owner, StringGrid& grid);
void EditSelectedOfficial(QWidget* owner, StringGrid& grid);
// Asks more pointedly when the official signed a contract that is not
// deleted.
void DeleteSelectedOfficial(QWidget* mainWindow, StringGrid& grid);
