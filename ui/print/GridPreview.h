#pragma once
// The print preview: up to four pages of the table at the screen's scale,
// drawn by the renderer exactly as it prints them on the current printer
// (the first page, the second and the last of the first column of pages,
// and the first page of the second column), in a scroll box. It has no
// buttons; the window's close box closes it.

#include <QDialog>
#include <array>

#include "ui/print/DeviceContext.h"
#include "ui/print/PrinterObject.h"

class QScrollArea;
class TableDrawer;

// A box that a page is painted into.
class PaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit PaintBox(QWidget* parent);
  std::function<void(QPainter&)> OnPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TFGridPreview : public QDialog {
  Q_OBJECT

 public:
  // The renderer must be laid out for the printer; the window lays it out
  // for the screen, and the caller lays it out for the printer again
  // afterwards (the page counts stay those of the printer).
  TFGridPreview(QWidget* owner, PrinterObject& printer, TableDrawer& drawer);

  void FormCreate();
  // Draws the page (vertical, horizontal) on white into the box.
  void PaintPage(QPainter& painter, int verticalPage, int horizontalPage);

  QScrollArea* ScrollBox;
  PaintBox* PaintBox1;
  PaintBox* PaintBox2;
  PaintBox* PaintBox3;
  PaintBox* PaintBox4;

 private:
  void PlacePages();

  PrinterObject& printer_;
  TableDrawer& drawer_;
  QWidget* pages_;
  DeviceContext screen_;
  int verticalPages_ = 0;
  int horizontalPages_ = 0;
  PrinterPageMetrics page_;  // at screen scale
};

// Nothing without a printer object.
void ShowGridPreview(QWidget* owner, PrinterObject& printer, TableDrawer& drawer);
