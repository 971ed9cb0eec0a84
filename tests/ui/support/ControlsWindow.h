#pragma once
// A window whose controls start commands without any action, as the main
// window's currency box and the Find window's buttons and boxes do, and a
// window that it owns beside it (as the Find window) with a button of its
// own: each control counts in `acted` what it did. Besides them the window
// has a field with a text to select, a field after the push button (a
// date field whose leaving the program takes up) counting the times it
// gets the focus and is left, a button the program disabled and a box
// disabled through its group.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>
#include <string>

#include "ui/support/AccessibilityClient.h"

struct ControlsWindow {
  ControlsWindow() {
    auto* layout = new QVBoxLayout(&window);
    field = new QLineEdit("Иван Петров", &window);
    push = new QPushButton("Следващ", &window);
    amount = new QLineEdit("1000.00", &window);
    tool = new QToolButton(&window);
    tool->setText("Търсене");
    check = new QCheckBox("Покажи сумите в левове", &window);
    disabledButton = new QPushButton("Изход", &window);
    disabledButton->setEnabled(false);
    group = new QGroupBox("Кварн", &window);
    inGroup = new QCheckBox("Връзка с Кварн", group);
    (new QVBoxLayout(group))->addWidget(inGroup);
    group->setEnabled(false);
    combo = new QComboBox(&window);
    combo->addItems({"Трите имена", "ЕГН/ЛНЧ", "Телефон"});
    for (QWidget* control :
         std::initializer_list<QWidget*>{field, push, amount, tool, check, disabledButton, group, combo})
      layout->addWidget(control);
    amount->installEventFilter(&amountFocus);
    QObject::connect(amount, &QLineEdit::editingFinished, [this] { ++amountLeft; });
    ownedButton = new QPushButton("Предишен", &owned);
    (new QVBoxLayout(&owned))->addWidget(ownedButton);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{push, tool, disabledButton, ownedButton})
      QObject::connect(button, &QAbstractButton::clicked, [this] { ++acted; });
    QObject::connect(check, &QCheckBox::toggled, [this] { ++acted; });
    QObject::connect(combo, &QComboBox::activated, [this] { ++acted; });
    window.show();
    owned.show();
  }

  // The controls that act when pressed or toggled.
  QList<QWidget*> Acting() const { return {push, tool, check, ownedButton}; }
  // Every button that a client presses or toggles, the disabled one too.
  QList<QWidget*> Buttons() const { return {push, tool, check, disabledButton, ownedButton}; }
  QList<const QWidget*> Everything() const {
    return {&window, field, push, amount, tool, check, disabledButton, group, inGroup, combo, &owned, ownedButton};
  }
  QList<bool> Enabled() const { return EnabledOf(Everything()); }
  QList<bool> ButtonsEnabled() const { return EnabledOf(Buttons()); }

  // Opens the combo box's list as an accessibility client does; whether
  // the list is still open once the events that came meanwhile are handled.
  bool ListStaysOpen() {
    accessibility_client::ShowList(combo);
    QApplication::processEvents();
    QApplication::processEvents();
    const bool open = combo->view()->isVisible();
    combo->hidePopup();
    return open;
  }
  std::string Focus() const {
    if (window.focusWidget() == push) return "the focus on the button";
    return window.focusWidget() != field ? "the focus elsewhere"
                                         : "the focus on the field, selected from " +
                                               std::to_string(field->selectionStart()) + " for " +
                                               std::to_string(field->selectionLength());
  }

  QWidget window;
  QDialog owned{&window};
  // Counts the times a field gets the focus.
  struct FocusCount : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::FocusIn) ++count;
      return false;
    }
    int count = 0;
  } amountFocus;

  QLineEdit* field;
  QPushButton* push;
  QLineEdit* amount;
  int amountLeft = 0;
  QToolButton* tool;
  QCheckBox* check;
  QPushButton* disabledButton;
  QGroupBox* group;
  QCheckBox* inGroup;
  QComboBox* combo;
  QPushButton* ownedButton;
  int acted = 0;

 private:
  template <typename Widgets>
  static QList<bool> EnabledOf(const Widgets& widgets) {
    QList<bool> enabled;
    for (const QWidget* widget : widgets) enabled << widget->isEnabled();
    return enabled;
  }
};
