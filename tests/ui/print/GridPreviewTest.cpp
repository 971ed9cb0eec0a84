/*
 * Checks the preview window that the grid print dialog opens. It looks at which of the four page
 * boxes are shown, where they sit in the scroll area, and that each paints the page it stands for.
 * It also checks that the renderer switches to screen measures for the preview and back to the
 * printer's afterwards. Each test fills a grid and builds a GridDrawer and a TFPrintStringGrid
 * over a recording printer. The preview runs through a modal-runner seam that hands the open
 * window to a check instead of waiting for a user.
 */
#include "ui/print/GridPreview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <memory>

#include "tests/ui/print/PrintTestSupport.h"
#include "ui/kit/ModalRunner.h"
#include "ui/print/PrintStringGrid.h"
#include "ui/print/TableDrawer.h"
#include "ui/support/RecordingPrinter.h"
#include "ui/support/UiSeams.h"

namespace {

// A printer page at 600 pixels per inch, A5 with unprintable widths of
// 4 mm; a grid of `rows` rows and `columns` columns of 12 characters.
class PreviewTest : public testing::Test {
 protected:
  // A single printer named Laser at 600 dpi. A page of 3496 × 4960 pixels is 148 × 210 mm, and 94
  // / 600 inch is about 4 mm on each side.
  PreviewTest() : printer({QStringLiteral("Laser")}, QStringLiteral("Laser"), 600, {3496, 4960, 94, 94, 94, 94}) {}

  // Column c is titled "Column c+1" and filled with twelve copies of the letter 'a' + c, so the
  // pages across differ in their text. The dialog is shown and events are processed so that its
  // layout and page counts are ready.
  void Open(int rows, int columns) {
    std::vector<std::string> titles, texts;
    for (int column = 0; column < columns; ++column) {
      titles.push_back("Column " + std::to_string(column + 1));
      texts.push_back(std::string(12, 'a' + column));
    }
    FillGrid(grid, titles, rows, texts);
    drawer = std::make_unique<GridDrawer>(grid);
    dialog = std::make_unique<TFPrintStringGrid>(nullptr, printer, *drawer, settings, std::string());
    dialog->show();
    QApplication::processEvents();
  }

  // Runs the preview from the dialog and hands the open window to `look`.
  void Preview(const std::function<void(TFGridPreview&)>& look) {
    // The runner stands in for the modal loop: it notes that the window came up, runs look on it
    // while it is open and returns Rejected.
    bool shown = false;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& window) {
      shown = true;
      look(dynamic_cast<TFGridPreview&>(window));
      return static_cast<int>(QDialog::Rejected);
    });
    dialog->BtnPreviewClick();
    // Fails when BtnPreviewClick never reached the modal runner.
    EXPECT_TRUE(shown);
  }

  RecordingPrinter printer;
  GridData grid{1, 1, 0, 1};
  PrintSettings settings = DefaultPrintSettings();
  std::unique_ptr<GridDrawer> drawer;
  std::unique_ptr<TFPrintStringGrid> dialog;
};

// Both sides are brought to RGB32 so that operator== compares the pixels of a grabbed box with
// those of a page painted directly.
QImage Grabbed(QWidget* box) { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Paints page (vertical, horizontal) over a gray background of the box's size, for comparison with
// what a box shows.
QImage Painted(TFGridPreview& preview, QSize size, int vertical, int horizontal) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::gray);
  QPainter painter(&image);
  preview.PaintPage(painter, vertical, horizontal);
  return image;
}

}  // namespace

TEST_F(PreviewTest, OnePageShowsOnlyTheFirstBox) {
  Open(3, 2);
  ASSERT_EQ(dialog->VerticalPages(), 1);
  ASSERT_EQ(dialog->HorizontalPages(), 1);
  Preview([](TFGridPreview& preview) {
    EXPECT_EQ(preview.windowTitle(), QStringLiteral(" Превю"));
    EXPECT_FALSE(preview.PaintBox1->isHidden());
    EXPECT_TRUE(preview.PaintBox2->isHidden());
    EXPECT_TRUE(preview.PaintBox3->isHidden());
    EXPECT_TRUE(preview.PaintBox4->isHidden());
    const QSize page = preview.PaintBox1->size();
    // The boxes keep 8 pixels of space around them: page 1 stands at (8, 8), and the scroll
    // content is the page plus 8 on each side.
    EXPECT_EQ(preview.PaintBox1->pos(), QPoint(8, 8));
    EXPECT_EQ(preview.ScrollBox->widget()->size(), page + QSize(16, 16));
  });
}

// The first column of pages shows pages 1, 2 and the last; the second
// column's first page stands right of page 1.
TEST_F(PreviewTest, ManyPagesShowTheFirstTheSecondAndTheLast) {
  // 600 rows of 12 columns give at least 5 pages down and 2 across, enough to use all four boxes.
  Open(600, 12);
  ASSERT_GE(dialog->VerticalPages(), 5);
  ASSERT_GE(dialog->HorizontalPages(), 2);
  const int last = dialog->VerticalPages();
  Preview([last](TFGridPreview& preview) {
    const QSize page = preview.PaintBox1->size();
    // Boxes 2 and 3 stand under box 1 and box 4 stands to its right, each 8 pixels apart. The
    // content is therefore 8 + w + 8 + w + 8 wide and 8 + 3h + 24 high.
    EXPECT_EQ(preview.PaintBox2->pos(), QPoint(8, 16 + page.height()));
    EXPECT_EQ(preview.PaintBox3->pos(), QPoint(8, 24 + 2 * page.height()));
    EXPECT_EQ(preview.PaintBox4->pos(), QPoint(16 + page.width(), 8));
    EXPECT_EQ(preview.ScrollBox->widget()->size(), QSize(2 * page.width() + 24, 3 * page.height() + 32));
    for (QWidget* box : {preview.PaintBox1, preview.PaintBox2, preview.PaintBox3, preview.PaintBox4})
      EXPECT_FALSE(box->isHidden());
    // Box 3 shows the last page down and not the one before it, so the pages between page 2 and
    // the last are skipped. Box 4 is page 1 of the second column.
    EXPECT_TRUE(Grabbed(preview.PaintBox3) == Painted(preview, page, last, 1));
    EXPECT_FALSE(Grabbed(preview.PaintBox3) == Painted(preview, page, last - 1, 1));
    EXPECT_TRUE(Grabbed(preview.PaintBox2) == Painted(preview, page, 2, 1));
    EXPECT_TRUE(Grabbed(preview.PaintBox4) == Painted(preview, page, 1, 2));
  });
}

// A line of 2 printer pixels at 600 per inch is 1 screen pixel; afterwards
// the renderer is the printer's again, with its page counts.
TEST_F(PreviewTest, TheRendererGoesToTheScreenAndBack) {
  Open(600, 12);
  const int vertical = dialog->VerticalPages();
  const int horizontal = dialog->HorizontalPages();
  const PageMetrics printed = drawer->GetPageMetrics();
  Preview([&](TFGridPreview& preview) {
    // During the preview, lines of 2 printer pixels become 1 screen pixel, the drawer is prepared
    // on a context other than the printer's, and a page is under a quarter of the printed height.
    // The page count down stays as printed.
    EXPECT_EQ(drawer->GetLineWidth(), 1);
    EXPECT_NE(drawer->PreparedContext(), &printer.Context());
    EXPECT_LT(drawer->GetPageMetrics().PageHeight, printed.PageHeight / 4);
    EXPECT_EQ(drawer->VerticalPageCount(), vertical);
    // The page is white and the table starts inside its margins.
    const QImage page = Grabbed(preview.PaintBox1);
    // Pixel (2, 2) lies inside the margins, so it must be white paper.
    EXPECT_EQ(page.pixel(2, 2), qRgb(255, 255, 255));
  });
  // Once the preview closes, the printer's context, line width and page metrics are back, and the
  // dialog's page lists still have one entry per page down.
  EXPECT_EQ(drawer->GetLineWidth(), 2);
  EXPECT_EQ(drawer->PreparedContext(), &printer.Context());
  EXPECT_EQ(drawer->GetPageMetrics().PageHeight, printed.PageHeight);
  EXPECT_EQ(dialog->VerticalPages(), vertical);
  EXPECT_EQ(dialog->HorizontalPages(), horizontal);
  EXPECT_EQ(dialog->CmbVertTo->count(), vertical);
}
