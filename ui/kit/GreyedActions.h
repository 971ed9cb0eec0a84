#pragma once
// Greying the actions of some windows for a while. A desktop's global
// menu, an accessibility client and a shortcut trigger an action directly,
// without any widget or input event that could be refused, and only a
// disabled action ignores that. The wait greys the actions of the windows
// behind it, and a window that a modal dialog blocks has its own greyed.

#include <QList>
#include <QPointer>
#include <memory>

class QObject;
class QWidget;

// The window that shows the object (a widget, or an action of one): the
// widget's window, and for a popup (a menu, a combo box's list) the window
// of the widget that opened it. None when no widget holds the object.
QWidget* OwnerWindow(QObject* object);

// While it lives, every action that the windows own or show is disabled
// and shown greyed, hidden ones included (Qt reads a hidden action as
// disabled, yet triggers it unless it is disabled itself); so is an action
// of a window they own that is not shown (a dialog kept for later), but
// not one of a shown window of their own (a dialog over them, the Find
// window), which has its own state. Each action keeps its own enabled
// flag meanwhile, and the program may set it as ever: when this goes,
// each action is enabled or disabled by its own flag again, the one it had
// or the one the program gave it meanwhile, whichever way this ends. An
// action that a guard around this one greys is left to that one.
class GreyedActions {
 public:
  explicit GreyedActions(const QList<QPointer<QWidget>>& windows);
  ~GreyedActions();
  GreyedActions(const GreyedActions&) = delete;
  GreyedActions& operator=(const GreyedActions&) = delete;

 private:
  class Group;
  std::unique_ptr<Group> group_;
};
