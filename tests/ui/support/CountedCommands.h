#pragma once
// Commands whose starts are counted: each action's trigger that gets
// through adds one, whoever triggers it (a global menu, an accessibility
// client, a shortcut).

#include <gtest/gtest.h>

#include <QAction>
#include <QList>
#include <QObject>
#include <utility>

#include "ui/support/AccessibilityClient.h"

struct CountedCommands {
  explicit CountedCommands(QList<QAction*> counted) : actions(std::move(counted)) {
    for (QAction* action : actions) QObject::connect(action, &QAction::triggered, &counter, [this] { ++started; });
  }

  QList<bool> Enabled() const {
    QList<bool> enabled;
    for (const QAction* action : actions) enabled << action->isEnabled();
    return enabled;
  }
  // Triggers each, as a global menu does; how many started.
  int TriggerEach() {
    const int startedBefore = started;
    for (QAction* action : actions) action->trigger();
    return started - startedBefore;
  }
  // Triggers each, and presses `item` in its menu as an accessibility
  // client does; how many started.
  int TriggerEachAndPress(QAction* item) {
    const int startedBefore = started;
    TriggerEach();
    EXPECT_TRUE(accessibility_client::PressMenuItem(item)) << "no menu shows the item";
    return started - startedBefore;
  }

  const QList<QAction*> actions;
  int started = 0;
  // The counting ends with it, also for an action that outlives it.
  QObject counter;
};
