#include "ui/print/PrinterObject.h"

#include <QPrinterInfo>
#include <utility>

#include "ui/print/QtPrinterObject.h"

namespace {

// The system's printers, the job going to the one chosen.
class SystemPrinter : public QtPrinterObject {
 public:
  QStringList PrinterNames() const override { return QPrinterInfo::availablePrinterNames(); }
  QString DefaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }

  QString PrinterName() const override {
    return Device().outputFormat() == QPrinter::NativeFormat ? Device().printerName() : QString();
  }

  void SetPrinterName(const QString& name) override {
    const QString chosen = PrinterNames().contains(name) ? name : DefaultPrinterName();
    if (chosen.isEmpty()) return;
    Device().setPrinterName(chosen);
    KeepPrintableArea();
  }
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
