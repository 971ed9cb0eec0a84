/*
 * Draws the speed-button pictures with QPainter and turns them into icons. SpeedButtonPicture
 * hands PaintedIcon a lambda that calls DrawPicture, which picks one Draw function for each
 * SpeedPicture value. Every drawing works in the same coordinate space and uses the pen helper and
 * colours declared at the top. DrawSheet and DrawTable are shared parts that DrawNew, DrawEdit,
 * DrawWidths and DrawExport draw over.
 */
#include "ui/widgets/SpeedButtonPictures.h"

#include <QPainter>
#include <QPolygonF>

#include "ui/kit/Gdi.h"

namespace {

const QColor Ink(0x30, 0x3a, 0x46);
const QColor Paper(0xff, 0xff, 0xff);
const QColor Blue(0x2f, 0x6f, 0xb5);
const QColor Green(0x2e, 0x8b, 0x3e);
const QColor Red(0xc6, 0x28, 0x28);
const QColor Gold(0xe0, 0xa8, 0x20);
const QColor Grey(0xb8, 0xc2, 0xcc);

// Every stroke gets round caps and joins; the width is 1.2 unless another is given.
QPen InkPen(const QColor& color, qreal width = 1.2) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner, in the left part of the picture.
void DrawSheet(QPainter& p) {
  p.setPen(InkPen(Ink));
  p.setBrush(Paper);
  // The polygon cuts off the top-right corner between (11.5, 1.5) and (15.5, 5.5); the two lines
  // draw the fold's inner edges.
  p.drawPolygon(QPolygonF({{3.5, 1.5}, {11.5, 1.5}, {15.5, 5.5}, {15.5, 18.5}, {3.5, 18.5}}));
  p.drawLine(QPointF(11.5, 1.5), QPointF(11.5, 5.5));
  p.drawLine(QPointF(11.5, 5.5), QPointF(15.5, 5.5));
}

// A small table: a header row and three columns.
void DrawTable(QPainter& p, const QRectF& r) {
  p.setPen(InkPen(Ink));
  p.setBrush(Paper);
  p.drawRect(r);
  // The header band is inset by 0.6 on each side, half the pen width, so it fills inside the
  // border without covering it. Its height of 3.4 ends exactly at the header line drawn at top +
  // 4.
  p.fillRect(QRectF(r.left() + 0.6, r.top() + 0.6, r.width() - 1.2, 3.4), Grey);
  // Lines at one third and two thirds of the width make three columns: for width 15 at x 2.5 they
  // fall at 7.5 and 12.5.
  const qreal third = r.width() / 3;
  p.drawLine(QPointF(r.left() + third, r.top()), QPointF(r.left() + third, r.bottom()));
  p.drawLine(QPointF(r.left() + 2 * third, r.top()), QPointF(r.left() + 2 * third, r.bottom()));
  p.drawLine(QPointF(r.left(), r.top() + 4), QPointF(r.right(), r.top() + 4));
}

void DrawYear(QPainter& p) {
  p.setPen(InkPen(Ink));
  p.setBrush(Paper);
  p.drawRoundedRect(QRectF(2.5, 3.5, 15, 14.5), 1.5, 1.5);
  // The red band is inset by 0.6 inside the rounded frame. The two upright lines, from y 1.5 to 5,
  // cross the frame's top edge at 3.5.
  p.fillRect(QRectF(3.1, 4.1, 13.8, 3.6), Red);
  p.drawLine(QPointF(6.5, 1.5), QPointF(6.5, 5));
  p.drawLine(QPointF(13.5, 1.5), QPointF(13.5, 5));
  p.setPen(Qt::NoPen);
  p.setBrush(Ink);
  // Twelve squares without outline, in three rows of four, spaced 3 across and 2.6 down.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) p.drawRect(QRectF(4.5 + 3 * column, 9.5 + 2.6 * row, 1.8, 1.6));
}

void DrawNew(QPainter& p) {
  DrawSheet(p);
  p.setPen(InkPen(Green, 2.4));
  // The plus is centred at (14.5, 14.25), each arm 8.5 long, over the sheet's lower right corner.
  p.drawLine(QPointF(14.5, 10), QPointF(14.5, 18.5));
  p.drawLine(QPointF(10.25, 14.25), QPointF(18.75, 14.25));
}

void DrawEdit(QPainter& p) {
  DrawSheet(p);
  p.setPen(InkPen(Ink, 1));
  p.setBrush(Gold);
  p.drawPolygon(QPolygonF({{17.5, 6}, {19.5, 8}, {10.5, 17}, {7.5, 18}, {8.5, 15}}));
}

void DrawDelete(QPainter& p) {
  p.setPen(InkPen(Red, 3));
  p.drawLine(QPointF(4.5, 4.5), QPointF(15.5, 15.5));
  p.drawLine(QPointF(15.5, 4.5), QPointF(4.5, 15.5));
}

void DrawFind(QPainter& p) {
  p.setPen(InkPen(Ink, 1.6));
  p.setBrush(QColor(0xdd, 0xec, 0xf8));
  p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
  p.setPen(InkPen(Ink, 3));
  p.drawLine(QPointF(12.2, 12.2), QPointF(17.5, 17.5));
}

void DrawColumns(QPainter& p) {
  p.setPen(InkPen(Ink));
  for (int column = 0; column < 3; ++column) {
    const QRectF r(2.5 + 5.3 * column, 2.5, 4.3, 15);
    // Only the middle one of the three columns is filled blue.
    p.setBrush(column == 1 ? QColor(Blue) : QColor(Paper));
    p.drawRect(r);
  }
}

void DrawWidths(QPainter& p) {
  // The table takes the upper part; the double-headed arrow under it spans x 3 to 17 at y 15.5.
  DrawTable(p, QRectF(2.5, 1.5, 15, 10));
  p.setPen(InkPen(Blue, 1.6));
  p.drawLine(QPointF(3, 15.5), QPointF(17, 15.5));
  p.drawLine(QPointF(3, 15.5), QPointF(6, 13));
  p.drawLine(QPointF(3, 15.5), QPointF(6, 18));
  p.drawLine(QPointF(17, 15.5), QPointF(14, 13));
  p.drawLine(QPointF(17, 15.5), QPointF(14, 18));
}

void DrawPrint(QPainter& p) {
  p.setPen(InkPen(Ink));
  p.setBrush(Paper);
  p.drawRect(QRectF(5.5, 1.5, 9, 6));
  p.setBrush(Grey);
  p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
  p.setBrush(Paper);
  p.drawRect(QRectF(5.5, 11.5, 9, 7));
  p.drawLine(QPointF(7.5, 14), QPointF(12.5, 14));
  p.drawLine(QPointF(7.5, 16.3), QPointF(12.5, 16.3));
  // A small green square on the right of the printer body.
  p.fillRect(QRectF(15, 9, 1.6, 1.4), Green);
}

void DrawExport(QPainter& p) {
  DrawTable(p, QRectF(1.5, 1.5, 12, 16));
  p.setPen(InkPen(Green.darker(130), 1));
  p.setBrush(Green);
  // An arrow starting in the table's middle and passing its right edge at 13.5, with its tip at
  // 19.5.
  p.drawPolygon(QPolygonF({{9, 9}, {14, 9}, {14, 5.5}, {19.5, 11}, {14, 16.5}, {14, 13}, {9, 13}}));
}

// Each enum value has its own case; a value outside the enum draws nothing.
void DrawPicture(QPainter& p, SpeedPicture picture) {
  switch (picture) {
    case SpeedPicture::Year: DrawYear(p); break;
    case SpeedPicture::New: DrawNew(p); break;
    case SpeedPicture::Edit: DrawEdit(p); break;
    case SpeedPicture::Delete: DrawDelete(p); break;
    case SpeedPicture::Find: DrawFind(p); break;
    case SpeedPicture::Columns: DrawColumns(p); break;
    case SpeedPicture::Widths: DrawWidths(p); break;
    case SpeedPicture::Print: DrawPrint(p); break;
    case SpeedPicture::Export: DrawExport(p); break;
  }
}

}  // namespace

QIcon SpeedButtonPicture(SpeedPicture picture) {
  // The disabled look is Qt's own greyed form of the same picture.
  return PaintedIcon(SpeedPictureSize, [picture](QPainter& painter) { DrawPicture(painter, picture); });
}
