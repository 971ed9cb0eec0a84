#pragma once
// The record commands of the contract templates register (801). A
// template's text lives in its file Blanks/<file name>.htm, which the
// template dialog creates; the register opens a new one in the HTML editor
// and deletes the file with the template.

class QWidget;
class StringGrid;

// A new template named "Договор за . . ." gets the file name
// Contract_<next id, three digits>, counting on past names whose files are
// in Blanks; once stored it opens in the HTML editor. A template that the
// table rejects or that cannot be stored leaves no file behind, unless
// another template has that file; a file that cannot be deleted is named.
void NewContractTemplate(QWidget* owner, StringGrid& grid);
// A file that the dialog renamed gets its stored name back when the change
// cannot be stored; a file that cannot be renamed back is named.
void EditSelectedContractTemplate(QWidget* owner, StringGrid& grid);
// Refused while a contract that is not deleted uses the template. A stored
// file name that could reach outside Blanks deletes no file.
void DeleteSelectedContractTemplate(QWidget* mainWindow, StringGrid& grid);
