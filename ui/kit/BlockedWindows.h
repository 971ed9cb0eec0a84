#pragma once
// While a modal dialog of the program is up, Qt keeps the keys and clicks
// away from the windows it blocks, but not a trigger of their actions nor a
// press of their buttons: a desktop's global menu and an accessibility
// client's press of a menu item call an action directly, and such a client
// presses a button, toggles a check box or opens a combo box's list by
// calling it directly too. A command started that way would run under the
// dialog: a record deleted while the dialog that edits it is open, a wait
// begun behind a dialog whose cell is being edited, the register's current
// row moved (by the Find window's button) under the question that deletes
// it.

class QApplication;

// From now on, every action of a window that a modal dialog blocks (the
// windows under a dialog, a dialog under a message box) is greyed, as the
// wait greys those of the windows behind it, and so is every button of it
// (push, tool, check and radio buttons), until the window is unblocked;
// each keeps its own enabled flag meanwhile (GreyedActions, HeldButtons).
// Then the window's focus comes back, and so does what a client changed
// in it meanwhile but a field's text (KeptWindowStates). A popup of such
// a window (a combo box's list that a client opens) is hidden as soon as
// it shows. The
// dialog's own actions and buttons, and those of a window shown over the
// blocked one, stay as they are. The windows keep their look otherwise:
// their fields, lists and grids are not greyed, and the register's current
// row stays marked. Called once, by the application object.
void GreyBlockedWindows(QApplication& application);
