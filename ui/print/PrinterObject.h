#pragma once
// The printer object: the installed printers and the system's default one,
// the current printer with its orientation, its page and resolution, and
// the print job. The program has one, over QPrinter; a test gives its own
// through the seam at the end (a recorder of the printed pages, or a
// printer into a PDF file).

#include <QString>
#include <QStringList>

class DeviceContext;

// The physical page and the unprintable widths at its four sides, in
// device units of the printer; the drawing origin is the printable area's
// top-left corner.
struct PrinterPageMetrics {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class PrinterObject {
 public:
  virtual ~PrinterObject() = default;

  virtual QStringList PrinterNames() const = 0;
  // Empty when the system names none.
  virtual QString DefaultPrinterName() const = 0;
  // The printer jobs go to; empty when there is none.
  virtual QString PrinterName() const = 0;
  // A name that is not installed selects the system's default printer.
  virtual void SetPrinterName(const QString& name) = 0;
  virtual bool Landscape() const = 0;
  virtual void SetLandscape(bool landscape) = 0;

  // The context on which the renderer is laid out for this printer.
  virtual DeviceContext& Context() = 0;
  virtual PrinterPageMetrics PageMetrics() const = 0;

  // The print job. BeginDoc gives the context the pages are drawn on; each
  // step throws std::exception when the printer fails. Abort ends a job
  // that failed, discarding it.
  virtual DeviceContext& BeginDoc() = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual void Abort() = 0;
};

// The program's printer object, made on first use.
PrinterObject& Printer();

// Test seam: the printer object Printer() gives while set (null: the
// program's own). Returns the previous one.
PrinterObject* SetPrinterForTests(PrinterObject* printer);
