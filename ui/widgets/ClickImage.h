#pragma once
// A picture that acts as a button: a hand cursor, and Clicked when the
// left mouse button is released over it.

#include <QLabel>

class ClickImage : public QLabel {
  Q_OBJECT

 public:
  ClickImage(QWidget* parent, const QPixmap& picture);

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};
