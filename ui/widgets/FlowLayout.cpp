/*
 * Implements a wrapping QLayout whose items are kept in items_. Arrange both measures and places
 * the items, so heightForWidth and setGeometry agree on where lines break. sizeHint asks for one
 * line, minimumSize only for the widest item.
 */
#include "ui/widgets/FlowLayout.h"

#include <QWidget>
#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

// The layout owns its items: each is taken out and deleted, while the widgets they hold are not.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int FlowLayout::count() const { return int(items_.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const { return index >= 0 && index < count() ? items_.at(index) : nullptr; }

QLayoutItem* FlowLayout::takeAt(int index) { return index >= 0 && index < count() ? items_.takeAt(index) : nullptr; }

// No expanding directions: items keep their size hints and extra space stays empty.
Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

// The items are placed at their size hints: the widest of them fits.
QSize FlowLayout::minimumSize() const {
  QSize widest;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty()) widest = widest.expandedTo(item->sizeHint());
  const QMargins margins = contentsMargins();
  return widest + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// All items on one line.
QSize FlowLayout::sizeHint() const {
  int width = 0, height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    width += (width > 0 ? spacing() : 0) + item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins margins = contentsMargins();
  return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

// Each line's items are centred on the line's height.
int FlowLayout::Arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  // spacing() can be negative when none is set, and then the items touch.
  const int gap = std::max(spacing(), 0);
  int top = area.top();
  QList<QLayoutItem*> line;
  int lineWidth = 0, lineHeight = 0;
  const auto closeLine = [&] {
    if (place) {
      int left = area.left();
      for (QLayoutItem* item : line) {
        const QSize size = item->sizeHint();
        item->setGeometry(QRect(QPoint(left, top + (lineHeight - size.height()) / 2), size));
        left += size.width() + gap;
      }
    }
    if (!line.isEmpty()) top += lineHeight + gap;
    line.clear();
    lineWidth = lineHeight = 0;
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize size = item->sizeHint();
    // A line breaks only when it already holds an item, so an item wider than the area stands
    // alone on its line and overflows.
    if (!line.isEmpty() && lineWidth + gap + size.width() > area.width()) closeLine();
    lineWidth += (line.isEmpty() ? 0 : gap) + size.width();
    lineHeight = std::max(lineHeight, size.height());
    line.append(item);
  }
  // Places the last line, which the loop never closed.
  closeLine();
  const QMargins margins = contentsMargins();
  return std::max(top - gap, area.top()) - rect.top() + margins.bottom();
}
