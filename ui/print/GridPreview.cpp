/*
 * Shows a print preview by running the same TableDrawer against the screen. FormCreate rescales
 * the drawer's page metrics and line width from printer pixels to screen pixels and prepares it
 * for screen_. PlacePages sizes and places up to four PaintBox widgets. Each box's paint event
 * calls PaintPage, which lends its painter to screen_ only while the drawer draws.
 */
#include "ui/print/GridPreview.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/kit/Gdi.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/print/TableDrawer.h"

namespace {

constexpr int ScreenBorder = 60;
// Gap in screen pixels around and between the page boxes.
constexpr int PageGap = 8;

}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

// A box without OnPaint paints nothing.
void PaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (OnPaint) OnPaint(painter);
}

TFGridPreview::TFGridPreview(QWidget* owner, PrinterObject& printer, TableDrawer& drawer)
    : QDialog(owner), printer_(printer), drawer_(drawer), pages_(new QWidget), screen_(pages_) {
  setObjectName("FGridPreview");
  setWindowTitle(QStringLiteral(" Превю"));
  ScrollBox = NewControl<QScrollArea>("ScrollBox", this);
  ScrollBox->setWidget(pages_);
  PaintBox** const boxes[] = {&PaintBox1, &PaintBox2, &PaintBox3, &PaintBox4};
  const char* const names[] = {"PaintBox1", "PaintBox2", "PaintBox3", "PaintBox4"};
  for (int i = 0; i < 4; ++i) *boxes[i] = NewControl<PaintBox>(names[i], pages_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ScrollBox);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  setGeometry(QRect(QPoint(), screen.size() - QSize(ScreenBorder, ScreenBorder)));
  // Centres the dialog on the screen's available area.
  move(screen.center() - rect().center());
  FormCreate();
}

// Page sizes, margins and line width go from the printer's pixels to the
// screen's; the page counts stay those of the printer.
void TFGridPreview::FormCreate() {
  // The page counts are read before the metrics are rescaled, so they stay the printer's.
  verticalPages_ = drawer_.VerticalPageCount();
  horizontalPages_ = drawer_.HorizontalPageCount();
  const int px = printer_.Context().PixelsPerInchX();
  const int py = printer_.Context().PixelsPerInchY();
  const int sx = screen_.PixelsPerInchX();
  const int sy = screen_.PixelsPerInchY();
  // With a printer at 600 and a screen at 96 pixels per inch, a page width of 4960 pixels becomes
  // 4960 * 96 / 600, about 794.
  const auto toScreenX = [&](int value) { return MulDiv(sx, value, px); };
  const auto toScreenY = [&](int value) { return MulDiv(sy, value, py); };
  const PrinterPageMetrics physical = printer_.PageMetrics();
  page_ = {toScreenX(physical.width), toScreenY(physical.height), toScreenX(physical.left),
           toScreenY(physical.top),   toScreenX(physical.right), toScreenY(physical.bottom)};
  const PageMetrics printed = drawer_.GetPageMetrics();
  drawer_.SetPageMetrics({toScreenX(printed.PageWidth), toScreenY(printed.PageHeight), toScreenX(printed.LeftMargin),
                          toScreenX(printed.RightMargin), toScreenY(printed.TopMargin),
                          toScreenY(printed.BottomMargin)});
  drawer_.SetLineWidth(toScreenX(drawer_.GetLineWidth()));
  drawer_.PrepareForDC(screen_);
  PlacePages();
}

void TFGridPreview::PlacePages() {
  struct Place {
    PaintBox* box;
    int column;
    int row;
    int verticalPage;
    int horizontalPage;
    bool shown;
  };
  // The third box shows the last vertical page, which is page 3 when there are exactly three.
  const Place places[] = {
      {PaintBox1, 0, 0, 1, 1, true},
      {PaintBox2, 0, 1, 2, 1, verticalPages_ >= 2},
      {PaintBox3, 0, 2, verticalPages_, 1, verticalPages_ >= 3},
      {PaintBox4, 1, 0, 1, 2, horizontalPages_ >= 2},
  };
  for (const Place& place : places) {
    place.box->setGeometry(PageGap + place.column * (page_.width + PageGap),
                           PageGap + place.row * (page_.height + PageGap), page_.width, page_.height);
    // The box of a page that does not exist is hidden but keeps its place.
    place.box->setVisible(place.shown);
    place.box->OnPaint = [this, place](QPainter& painter) {
      PaintPage(painter, place.verticalPage, place.horizontalPage);
    };
  }
  // Three rows of pages need 3 page heights and 4 gaps, and each missing row removes one height
  // and one gap, so a single vertical page gives one height and 2 gaps. The width is worked out
  // the same way for one or two columns.
  int height = 3 * page_.height + 4 * PageGap;
  if (verticalPages_ < 3) height -= page_.height + PageGap;
  if (verticalPages_ < 2) height -= page_.height + PageGap;
  int width = 2 * page_.width + 3 * PageGap;
  if (horizontalPages_ < 2) width -= page_.width + PageGap;
  pages_->resize(width, height);
}

void TFGridPreview::PaintPage(QPainter& painter, int verticalPage, int horizontalPage) {
  painter.fillRect(QRect(0, 0, page_.width, page_.height), Qt::white);
  // The painter is detached after drawing because it ends with this paint event.
  screen_.SetPainter(&painter);
  // The printer's left and top margins, at screen scale, offset the drawing on the page.
  drawer_.DrawPage(verticalPage, horizontalPage, page_.left, page_.top);
  screen_.SetPainter(nullptr);
}

void ShowGridPreview(QWidget* owner, PrinterObject& printer, TableDrawer& drawer) {
  TFGridPreview window(owner, printer, drawer);
  RunModal(window);
}
