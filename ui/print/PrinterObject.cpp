#include "ui/print/PrinterObject.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ui/print/DeviceContext.h"

namespace {

// QPrinter in its own resolution. Its page margins are kept at the
// printer's unprintable widths, so that drawing starts at the printable
// area's corner and the margins of the print settings are the renderer's.
class SystemPrinter : public PrinterObject {
 public:
  SystemPrinter() : printer_(QPrinter::HighResolution), context_(&printer_), job_(&printer_) { KeepPrintableArea(); }

  QStringList PrinterNames() const override { return QPrinterInfo::availablePrinterNames(); }
  QString DefaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }

  QString PrinterName() const override {
    return printer_.outputFormat() == QPrinter::NativeFormat ? printer_.printerName() : QString();
  }

  void SetPrinterName(const QString& name) override {
    const QString chosen = PrinterNames().contains(name) ? name : DefaultPrinterName();
    if (chosen.isEmpty()) return;
    printer_.setPrinterName(chosen);
    KeepPrintableArea();
  }

  bool Landscape() const override { return printer_.pageLayout().orientation() == QPageLayout::Landscape; }

  void SetLandscape(bool landscape) override {
    printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    KeepPrintableArea();
  }

  DeviceContext& Context() override { return context_; }

  PrinterPageMetrics PageMetrics() const override {
    const int resolution = printer_.resolution();
    const QPageLayout layout = printer_.pageLayout();
    const QRect full = layout.fullRectPixels(resolution);
    const QRect printable = layout.paintRectPixels(resolution);
    PrinterPageMetrics metrics;
    metrics.width = full.width();
    metrics.height = full.height();
    metrics.left = printable.left();
    metrics.top = printable.top();
    metrics.right = std::max(full.width() - printable.width() - metrics.left, 0);
    metrics.bottom = std::max(full.height() - printable.height() - metrics.top, 0);
    return metrics;
  }

  DeviceContext& BeginDoc() override {
    if (!painter_.begin(&printer_)) throw std::runtime_error("the print job could not start");
    job_.SetPainter(&painter_);
    return job_;
  }

  void NewPage() override {
    if (!printer_.newPage()) throw std::runtime_error("the printer refused a new page");
  }

  void EndDoc() override { Finish(); }

  void Abort() override {
    printer_.abort();
    Finish();
  }

 private:
  void KeepPrintableArea() {
    printer_.setFullPage(false);
    const QPageLayout layout = printer_.pageLayout();
    printer_.setPageMargins(layout.minimumMargins(), layout.units());
  }

  void Finish() {
    job_.SetPainter(nullptr);
    if (painter_.isActive()) painter_.end();
  }

  QPrinter printer_;
  QPainter painter_;
  DeviceContext context_;
  DeviceContext job_;
};

PrinterObject* printerForTests = nullptr;

}  // namespace

// The printer lives to the end of the program: a QPrinter must not outlive
// the application object, which a static one would.
PrinterObject& Printer() {
  if (printerForTests) return *printerForTests;
  static SystemPrinter* const printer = new SystemPrinter;
  return *printer;
}

PrinterObject* SetPrinterForTests(PrinterObject* printer) { return std::exchange(printerForTests, printer); }
