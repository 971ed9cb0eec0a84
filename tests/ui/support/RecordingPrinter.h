#pragma once
// A printer for the tests: its own list of installed printers and default
// printer, a page of a chosen size and resolution with unprintable widths,
// and a job that draws each printed page into an image of its own. It can
// be told to fail on a page. While it lives, the program's printer object
// is this one.

#include <QImage>
#include <QPainter>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ui/print/DeviceContext.h"
#include "ui/print/PrinterObject.h"

// A white image of the size at the resolution, as a page of paper is.
inline QImage PageImage(int width, int height, int pixelsPerInch) {
  QImage image(width, height, QImage::Format_RGB32);
  const int dotsPerMeter = qRound(pixelsPerInch / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  return image;
}

class RecordingPrinter : public PrinterObject {
 public:
  // A portrait page (device units) and its unprintable widths; 127 pixels
  // per inch make 5 pixels a millimetre.
  explicit RecordingPrinter(QStringList names = {QStringLiteral("Laser"), QStringLiteral("PDF")},
                            QString defaultName = QStringLiteral("Laser"), int pixelsPerInch = 127,
                            PrinterPageMetrics portrait = {525, 740, 30, 25, 20, 35})
      : names_(std::move(names)),
        default_(std::move(defaultName)),
        portrait_(portrait),
        device_(PageImage(1, 1, pixelsPerInch)),
        context_(&device_),
        job_(&device_),
        previous_(SetPrinterForTests(this)) {}
  ~RecordingPrinter() override {
    Finish();
    SetPrinterForTests(previous_);
  }

  QStringList PrinterNames() const override { return names_; }
  QString DefaultPrinterName() const override { return default_; }
  QString PrinterName() const override { return current_; }
  void SetPrinterName(const QString& name) override { current_ = names_.contains(name) ? name : default_; }
  bool Landscape() const override { return landscape_; }
  void SetLandscape(bool landscape) override { landscape_ = landscape; }
  DeviceContext& Context() override { return context_; }

  // Landscape turns the page: its left side is the portrait's bottom.
  PrinterPageMetrics PageMetrics() const override {
    if (!landscape_) return portrait_;
    const PrinterPageMetrics& p = portrait_;
    return {p.height, p.width, p.bottom, p.left, p.top, p.right};
  }

  DeviceContext& BeginDoc() override {
    Finish();
    pages.clear();
    aborted = ended = false;
    StartPage();
    return job_;
  }
  void NewPage() override {
    if (static_cast<int>(pages.size()) + 1 == failOnPage) throw std::runtime_error("paper jam");
    StartPage();
  }
  void EndDoc() override {
    Finish();
    ended = true;
  }
  void Abort() override {
    Finish();
    aborted = true;
  }

  // The size of a page at the printer's resolution, as printed now.
  QImage BlankPage() const {
    const PrinterPageMetrics page = PageMetrics();
    return PageImage(page.width - page.left - page.right, page.height - page.top - page.bottom,
                     device_.logicalDpiX());
  }

  std::vector<QImage> pages;
  bool ended = false;
  bool aborted = false;
  int failOnPage = 0;  // the page whose NewPage fails; 0: none

 private:
  void StartPage() {
    Finish();
    pages.push_back(BlankPage());
    painter_.begin(&pages.back());
    job_.SetPainter(&painter_);
  }
  void Finish() {
    job_.SetPainter(nullptr);
    if (painter_.isActive()) painter_.end();
  }

  QStringList names_;
  QString default_;
  QString current_;
  bool landscape_ = false;
  PrinterPageMetrics portrait_;
  QImage device_;
  DeviceContext context_;
  DeviceContext job_;
  QPainter painter_;
  PrinterObject* previous_;
};
