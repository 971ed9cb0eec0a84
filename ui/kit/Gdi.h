#pragma once
// What the drawing code keeps of the Windows drawing conventions:
// colours written as 0x00BBGGRR, text placed by its top-left corner and the
// rounding of MulDiv.

#include <QColor>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <functional>

class QPainter;
class QWidget;

// A colour as 0x00BBGGRR: red in the lowest byte.
using TColor = std::uint32_t;

QColor ColorFromTColor(TColor color);
TColor TColorFromColor(const QColor& color);

// Draws one line of text whose top-left corner is at (x, y), with the
// painter's font and pen (Qt places text by its baseline).
void DrawTextTopLeft(QPainter& painter, int x, int y, const QString& text);

// number * numerator / denominator through a 64-bit product, rounded to the
// nearest integer, halves away from zero; -1 when the denominator is 0 or
// the result does not fit an int.
int MulDiv(int number, int numerator, int denominator);

// The widget's selection keeps its colours while another window has the
// focus, as the selection of a Windows grid or tree does.
void KeepSelectionColoursWhenInactive(QWidget& widget);

// A square picture drawn at run time by `paint`, at the screen's pixel
// ratio, on a transparent background with antialiasing.
QIcon PaintedIcon(int size, const std::function<void(QPainter&)>& paint);

