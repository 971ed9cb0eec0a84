/*
 * Builds the flat tick-all and untick-all buttons and reads and writes the tick state of
 * check-list items. The two buttons differ only in the box picture that BoxPicture paints, with or
 * without the green tick. NewSpeedButton gives both the same flat look and picture size. Each item
 * carries its id under Qt::UserRole: AddCheckItem stores it and TickedItemIds reads it back.
 */
#include "ui/widgets/CheckListButtons.h"

#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "ui/kit/Gdi.h"
#include "ui/kit/NamedControl.h"

namespace {

const QColor Ink(0x30, 0x3a, 0x46);
const QColor Paper(0xff, 0xff, 0xff);
const QColor Green(0x2e, 0x8b, 0x3e);

// Drawn at run time, at the screen's pixel ratio.
QIcon BoxPicture(bool ticked) {
  // The box is drawn in the SpeedPictureSize square. The 13-pixel rounded box runs from 3.5 to
  // 16.5 on each axis, so it leaves an equal 3.5 margin on every side of the 20-pixel picture.
  return PaintedIcon(SpeedPictureSize, [ticked](QPainter& painter) {
    painter.setPen(QPen(Ink, 1.2));
    painter.setBrush(Paper);
    painter.drawRoundedRect(QRectF(3.5, 3.5, 13, 13), 1.5, 1.5);
    // The untick-all picture stops here, as an empty box.
    if (!ticked) return;
    QPainterPath tick;
    tick.moveTo(6.5, 10);
    tick.lineTo(9, 12.8);
    tick.lineTo(14, 6.8);
    painter.setPen(QPen(Green, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
  });
}

}  // namespace

QToolButton* NewSpeedButton(const char* name, const QIcon& picture, QWidget* parent) {
  auto* button = NewControl<QToolButton>(name, parent);
  button->setAutoRaise(true);
  button->setIcon(picture);
  button->setIconSize(QSize(SpeedPictureSize, SpeedPictureSize));
  return button;
}

QToolButton* NewTickAllButton(const char* name, QWidget* parent) {
  return NewSpeedButton(name, BoxPicture(true), parent);
}

QToolButton* NewUntickAllButton(const char* name, QWidget* parent) {
  return NewSpeedButton(name, BoxPicture(false), parent);
}

void SetAllTicked(QListWidget* list, bool ticked) {
  for (int row = 0; row < list->count(); ++row) list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void AddCheckItem(QListWidget* list, const QString& text, uint32_t id, bool ticked) {
  auto* item = new QListWidgetItem(text, list);
  item->setData(Qt::UserRole, id);
  item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Only items in the Qt::Checked state count; partially checked items are left out.
std::vector<uint32_t> TickedItemIds(const QListWidget* list) {
  std::vector<uint32_t> ids;
  for (int row = 0; row < list->count(); ++row) {
    const QListWidgetItem* item = list->item(row);
    if (item->checkState() == Qt::Checked) ids.push_back(item->data(Qt::UserRole).toUInt());
  }
  return ids;
}
