#pragma once
// The record commands of the assignors register (401). The contracts and
// bills nodes of the tree have a level of assignors (with two or more), so
// adding or deleting an assignor builds those levels again and renaming one
// renames its nodes.

class QTreeWidget;
class QWidget;
class StringGrid;

// The assignor's bank accounts, edited in the same dialog, go to their
// table after him, under his new id; the two tables are stored together.
void NewEmployer(QWidget* owner, QTreeWidget& tree, StringGrid& grid);
void EditSelectedEmployer(QWidget* owner, QTreeWidget& tree, StringGrid& grid);
// Refused while a contract that is not deleted belongs to the assignor; one
// that only deleted contracts name is flagged deleted instead of removed.
// His bank accounts go with him, stored together.
void DeleteSelectedEmployer(QWidget* mainWindow, StringGrid& grid, QTreeWidget& tree);
