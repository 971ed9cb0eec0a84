#include "ui/kit/GreyedActions.h"

#include <QAction>
#include <QActionGroup>
#include <QSet>
#include <QWidget>

namespace {

// Whether the action or widget is the window's: shown through it, or
// through windows of its own that are not shown.
bool BelongsTo(QObject* object, const QWidget& window) {
  for (QWidget* owner = OwnerWindow(object); owner; owner = OwnerWindow(owner->parentWidget())) {
    if (owner == &window) return true;
    if (owner->isVisible()) return false;
  }
  return false;
}

// The actions that the window and its widgets own or show.
QSet<QAction*> ActionsOf(QWidget& window) {
  QSet<QAction*> actions;
  for (QAction* action : window.findChildren<QAction*>())
    if (BelongsTo(action, window)) actions.insert(action);
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets << &window;
  for (QWidget* widget : widgets)
    if (BelongsTo(widget, window))
      for (QAction* action : widget->actions()) actions.insert(action);
  return actions;
}

}  // namespace

QWidget* OwnerWindow(QObject* object) {
  while (object && !object->isWidgetType()) object = object->parent();
  if (!object) return nullptr;
  QWidget* window = static_cast<QWidget*>(object)->window();
  while (window->windowType() == Qt::Popup && window->parentWidget()) window = window->parentWidget()->window();
  return window;
}

// A disabled group disables its actions and triggers none of them, shown
// or hidden, while each keeps its own flag: an action that the program
// enables meanwhile stays disabled, one that it disables stays so, and
// enabling the group gives each the flag it has by then. The program gives
// no action a group of its own, so an action in a group is one that a
// guard around this one holds.
class GreyedActions::Group : public QActionGroup {
 public:
  Group() : QActionGroup(nullptr) {
    setExclusionPolicy(ExclusionPolicy::None);
    setEnabled(false);
  }
  ~Group() override {
    setEnabled(true);
    for (QAction* action : actions()) removeAction(action);
  }
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  void Hold(QAction& action) {
    if (!action.actionGroup()) addAction(&action);
  }
};

GreyedActions::GreyedActions(const QList<QPointer<QWidget>>& windows) : group_(std::make_unique<Group>()) {
  for (const QPointer<QWidget>& window : windows)
    if (window)
      for (QAction* action : ActionsOf(*window)) group_->Hold(*action);
}

GreyedActions::~GreyedActions() = default;
