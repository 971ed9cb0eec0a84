/*
 * A label showing a fixed-size picture that emits Clicked on a left-button release inside itself.
 */
#include "ui/widgets/ClickImage.h"

#include <QMouseEvent>

ClickImage::ClickImage(QWidget* parent, const QPixmap& picture) : QLabel(parent) {
  setPixmap(picture);
  setFixedSize(picture.size());
  setCursor(Qt::PointingHandCursor);
}

void ClickImage::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the picture before release emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
  QLabel::mouseReleaseEvent(event);
}
