#include "ui/kit/FileDialogColumns.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace {

constexpr int NameColumn = 0;
// Size, type and date.
constexpr int FirstSampledColumn = 1;
constexpr int LastSampledColumn = 3;
// The room a file name keeps, in characters.
constexpr int NameColumnMinimumChars = 12;

// Texts as wide as the widest the locale gives the size, type and date
// columns; the type is that of a text file, the most common kind here.
QStringList LocaleColumnSamples() {
  const QLocale locale = QLocale::system();
  return {locale.formattedDataSize((Q_INT64_C(1) << 20) - 1),
          QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment(),
          locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat)};
}

void WidenColumn(QHeaderView* header, int column, int width) {
  if (width > header->sectionSize(column)) header->resizeSection(column, width);
}

// By how much the columns overrun a list of that width, beside a vertical
// scroll bar.
int ColumnsOverrun(const QTreeView* view, int viewWidth) {
  return view->header()->length() + view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth() -
         viewWidth;
}

void NarrowNameColumn(QTreeView* view, int overrun) {
  if (overrun <= 0) return;
  QHeaderView* header = view->header();
  const int minimum = view->fontMetrics().horizontalAdvance(QString(NameColumnMinimumChars, QLatin1Char('w')));
  if (header->sectionSize(NameColumn) > minimum)
    header->resizeSection(NameColumn, std::max(header->sectionSize(NameColumn) - overrun, minimum));
}

void WidenColumnsToSamples(QTreeView* view) {
  QHeaderView* header = view->header();
  const QFontMetrics metrics(view->font());
  const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  const QStringList samples = LocaleColumnSamples();
  for (int column = FirstSampledColumn; column <= LastSampledColumn; ++column) {
    const int text = metrics.horizontalAdvance(samples[column - FirstSampledColumn]) + margin;
    WidenColumn(header, column, std::max(text, header->sectionSizeHint(column)));
  }
}

void WidenColumnsToTexts(QTreeView* view) {
  QHeaderView* header = view->header();
  for (int column = FirstSampledColumn; column <= LastSampledColumn; ++column)
    WidenColumn(header, column,
                std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column),
                         header->sectionSizeHint(column)));
  NarrowNameColumn(view, ColumnsOverrun(view, view->width()));
}

// Grows the dialog when it is first shown: only then is its list laid out,
// and the window is not on the screen yet.
class DialogWidener : public QObject {
 public:
  DialogWidener(QFileDialog& dialog, QTreeView* view) : QObject(&dialog), dialog_(dialog), view_(view) {
    dialog.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ && event->type() == QEvent::Show) {
      dialog_.removeEventFilter(this);
      Widen();
    }
    return false;
  }

 private:
  void Widen() {
    const int overrun = ColumnsOverrun(view_, view_->width());
    if (overrun <= 0) return;
    const int room = std::max(dialog_.screen()->availableGeometry().width() - dialog_.width(), 0);
    const int grown = std::min(overrun, room);
    dialog_.resize(dialog_.width() + grown, dialog_.height());
    NarrowNameColumn(view_, overrun - grown);
  }

  QFileDialog& dialog_;
  QTreeView* view_;
};

}  // namespace

void FitFileColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (view == nullptr || model == nullptr) return;
  WidenColumnsToSamples(view);
  new DialogWidener(dialog, view);
  QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] { WidenColumnsToTexts(view); });
}
