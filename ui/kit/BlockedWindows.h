#pragma once
// While a modal dialog of the program is up, Qt keeps the keys and clicks
// away from the windows it blocks, but not a trigger of their actions: a
// desktop's global menu and an accessibility client's press of a menu item
// call an action directly. A command started that way would run under the
// dialog: a record deleted while the dialog that edits it is open, a wait
// begun behind a dialog whose cell is being edited.

class QApplication;

// From now on, every action of a window that a modal dialog blocks (the
// windows under a dialog, a dialog under a message box) is greyed, as the
// wait greys those of the windows behind it, until the window is
// unblocked; its own enabled flag is kept meanwhile (GreyedActions). The
// dialog's own actions, and those of a window shown over the blocked one,
// stay as they are. The windows keep their look otherwise. Called once,
// by the application object.
void GreyActionsOfBlockedWindows(QApplication& application);
