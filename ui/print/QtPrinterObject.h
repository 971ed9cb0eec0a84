#pragma once
// A printer object over a QPrinter in its own resolution: the orientation,
// the page with its printable area, and the print job. Which printers there
// are, and where the job goes, is for the one that derives from it.

#include <QPainter>
#include <QPrinter>

#include "ui/print/DeviceContext.h"
#include "ui/print/PrinterObject.h"

class QtPrinterObject : public PrinterObject {
 public:
  QtPrinterObject();

  bool Landscape() const override;
  void SetLandscape(bool landscape) override;

  DeviceContext& Context() override { return context_; }
  PrinterPageMetrics PageMetrics() const override;

  DeviceContext& BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;

 protected:
  QPrinter& Device() { return printer_; }
  const QPrinter& Device() const { return printer_; }
  // Called again whenever the printer or its page changes.
  void KeepPrintableArea();

 private:
  void Finish();

  QPrinter printer_;
  QPainter painter_;
  DeviceContext context_;
  DeviceContext job_;
};
