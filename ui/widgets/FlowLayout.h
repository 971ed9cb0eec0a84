#pragma once
// A row of controls that wraps: the items stand left to right, each at its
// size hint, and an item that no longer fits starts a new line. The layout
// is as wide as its widest item at the least, so a window can be made narrow
// without its controls overlapping.

#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Lays the items out in the rectangle (placing them when `place`) and
  // returns the height they take.
  int Arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items_;
};
