#pragma once
// A printer for the tests whose job is a PDF file: the program's QPrinter
// object with its output going to the file instead of a printer. It is the
// one installed printer, always the current one. While it lives, the
// program's printer object is this one.

#include <QString>
#include <string>

#include "ui/print/QtPrinterObject.h"

class PdfPrinter : public QtPrinterObject {
 public:
  explicit PdfPrinter(const std::string& path) : previous_(SetPrinterForTests(this)) {
    Device().setOutputFormat(QPrinter::PdfFormat);
    Device().setOutputFileName(QString::fromStdString(path));
    KeepPrintableArea();
  }
  ~PdfPrinter() override { SetPrinterForTests(previous_); }
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;

  QStringList PrinterNames() const override { return {Name()}; }
  QString DefaultPrinterName() const override { return Name(); }
  QString PrinterName() const override { return Name(); }
  void SetPrinterName(const QString&) override {}

 private:
  static QString Name() { return QStringLiteral("PDF"); }

  PrinterObject* previous_;
};
