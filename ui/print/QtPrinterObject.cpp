/*
 * Runs a high-resolution QPrinter: orientation, page metrics in printer pixels, and a print job
 * drawn through a QPainter. Two DeviceContexts sit on the same printer. context_ is for layout,
 * and job_ holds the painter only between BeginDoc and EndDoc or Abort. Each orientation change
 * calls KeepPrintableArea again.
 */
#include "ui/print/QtPrinterObject.h"

#include <QPageLayout>
#include <algorithm>
#include <stdexcept>

// The members are built in declaration order, so printer_ exists before both contexts take its
// address.
QtPrinterObject::QtPrinterObject() : printer_(QPrinter::HighResolution), context_(&printer_), job_(&printer_) {
  KeepPrintableArea();
}

bool QtPrinterObject::Landscape() const { return printer_.pageLayout().orientation() == QPageLayout::Landscape; }

void QtPrinterObject::SetLandscape(bool landscape) {
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  KeepPrintableArea();
}

PrinterPageMetrics QtPrinterObject::PageMetrics() const {
  const int resolution = printer_.resolution();
  const QPageLayout layout = printer_.pageLayout();
  const QRect full = layout.fullRectPixels(resolution);
  const QRect printable = layout.paintRectPixels(resolution);
  PrinterPageMetrics metrics;
  metrics.width = full.width();
  metrics.height = full.height();
  metrics.left = printable.left();
  metrics.top = printable.top();
  // What is left of the width after the printable part and the left edge. For example, a full
  // width of 4960, a printable width of 4760 and a left edge of 100 give 100. The value never goes
  // below 0.
  metrics.right = std::max(full.width() - printable.width() - metrics.left, 0);
  metrics.bottom = std::max(full.height() - printable.height() - metrics.top, 0);
  return metrics;
}

DeviceContext& QtPrinterObject::BeginDoc() {
  // A painter that fails to open on the printer throws, and job_ is not handed out.
  if (!painter_.begin(&printer_)) throw std::runtime_error("the print job could not start");
  job_.SetPainter(&painter_);
  return job_;
}

void QtPrinterObject::NewPage() {
  if (!printer_.newPage()) throw std::runtime_error("the printer refused a new page");
}

void QtPrinterObject::EndDoc() { Finish(); }

void QtPrinterObject::Abort() {
  printer_.abort();
  Finish();
}

// The page margins are kept at the printer's unprintable widths, so that
// drawing starts at the printable area's corner and the margins of the
// print settings are the renderer's.
void QtPrinterObject::KeepPrintableArea() {
  printer_.setFullPage(false);
  const QPageLayout layout = printer_.pageLayout();
  printer_.setPageMargins(layout.minimumMargins(), layout.units());
}

void QtPrinterObject::Finish() {
  job_.SetPainter(nullptr);
  if (painter_.isActive()) painter_.end();
}
