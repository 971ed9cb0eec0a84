#pragma once
// A window with what an accessibility client changes by calling its
// widgets directly, also while the window is disabled or a modal dialog
// blocks it: a tree and a list whose items it toggles, a tab bar whose tab
// it presses and the scroll bars of the tree and of a grid, whose values
// it sets. Each shows a state of its own: a current item and another one
// selected, a second page with the focus on its field, a scroll part of
// the way down.

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/kit/StringGrid.h"
#include "ui/support/AccessibilityClient.h"

struct ViewsWindow {
  ViewsWindow() {
    auto* layout = new QVBoxLayout(&window);
    tree = new QTreeWidget(&window);
    tree->setHeaderHidden(true);
    list = new QListWidget(&window);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int i = 0; i < 40; ++i) {
      new QTreeWidgetItem(tree, {QString("Фирма %1").arg(i)});
      list->addItem(QString("Колона %1").arg(i));
    }
    tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, "Лични данни");
    auto* page = new QWidget;
    iban = new QLineEdit(page);
    tabs->addTab(page, "Банкова сметка");
    grid = new StringGrid(&window);
    grid->Data().SetRowCount(200);
    for (QWidget* widget : std::initializer_list<QWidget*>{tree, list, tabs, grid}) layout->addWidget(widget);
    window.resize(300, 600);
    window.show();
    tree->setCurrentItem(tree->topLevelItem(2));
    tree->topLevelItem(4)->setSelected(true);
    list->setCurrentRow(1);
    tabs->setCurrentIndex(1);
    QApplication::setActiveWindow(&window);
    iban->setFocus();
    tree->verticalScrollBar()->setValue(3);
    grid->Data().SetTopRow(20);
    QApplication::processEvents();
  }

  std::vector<std::string> State() const {
    std::vector<std::string> state;
    const auto rows = [](const QModelIndexList& indexes) {
      std::string text;
      for (const QModelIndex& index : indexes) text += " " + std::to_string(index.row());
      return text;
    };
    state.push_back("tree: current " + std::to_string(tree->currentIndex().row()) + ", selected" +
                    rows(tree->selectionModel()->selectedRows()));
    state.push_back("list: current " + std::to_string(list->currentRow()) + ", selected" +
                    rows(list->selectionModel()->selectedRows()));
    state.push_back("tab " + std::to_string(tabs->currentIndex()) +
                    (window.focusWidget() == iban ? ", the focus on its field" : ", the focus elsewhere"));
    state.push_back("tree scrolled to " + std::to_string(tree->verticalScrollBar()->value()));
    state.push_back("grid scrolled to " + std::to_string(grid->verticalScrollBar()->value()) + ", top row " +
                    std::to_string(grid->Data().TopRow()));
    return state;
  }

  // Toggles an item of the tree and two of the list (one of them the
  // current one), presses the first tab and scrolls the tree to its end
  // and the grid down, as a client does.
  void ChangeAsAClient() {
    using namespace accessibility_client;
    ToggleItem(tree, 9);
    ToggleItem(list, 7);
    ToggleItem(list, 1);
    PressTab(tabs->tabBar(), 0);
    SetValue(tree->verticalScrollBar(), tree->verticalScrollBar()->maximum());
    SetValue(grid->verticalScrollBar(), 90);
  }

  QWidget window;
  QTreeWidget* tree;
  QListWidget* list;
  QTabWidget* tabs;
  QLineEdit* iban;
  StringGrid* grid;
};
