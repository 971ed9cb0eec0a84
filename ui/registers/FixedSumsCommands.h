#pragma once
// The record commands of the statutory sums and percentages register (321).
// Its grid is filled again after every New and Edit, as a changed date may
// move the record.

class QWidget;
class StringGrid;

// A new record valid from 1 January of the year after the current one, or
// after the latest record's year when that is later, so that no record's
// date is proposed again. It copies the latest record; a copied record
// from before the euro gets the 2026 minimum wage and its three other
// amounts in euro.
void NewFixedSums(QWidget* owner, StringGrid& grid);
void EditSelectedFixedSums(QWidget* owner, StringGrid& grid);
void DeleteSelectedFixedSums(QWidget* mainWindow, StringGrid& grid);
