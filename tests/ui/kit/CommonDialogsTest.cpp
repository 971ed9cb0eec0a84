#include "ui/kit/CommonDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "ui/support/UiSeams.h"

TEST(QtNameFilters, TurnsDesignFiltersIntoQtOnes) {
  struct Case {
    const char* name;
    QString filter;
    QString expected;
  };
  const Case cases[] = {
      {"pattern shown in the description", "Архивни файлове (*.zip)|*.zip", "Архивни файлове (*.zip)"},
      {"two pairs", "Текстови файлове (*.txt)|*.txt|Всички файлове (*.*)|*.*",
       "Текстови файлове (*.txt);;Всички файлове (*.*)"},
      {"pattern added", "Таблици|*.txt;*.csv", "Таблици (*.txt *.csv)"},
      {"a lone description", "Всички", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QtNameFilters(c.filter), c.expected);
  }
}

TEST(CommonDialogs, TheSeamsAnswerInsteadOfTheDialogs) {
  FileDialogRequest asked;
  ScopedAnswerer<FileDialogAnswerer> files(SetFileDialogAnswererForTests, [&](const FileDialogRequest& request) {
    asked = request;
    return std::optional<QString>("/tmp/ContractsData.zip");
  });
  ScopedAnswerer<FolderDialogAnswerer> folders(SetFolderDialogAnswererForTests,
                                               [](const QString&, const QString&) { return std::optional<QString>(); });
  ScopedAnswerer<FontDialogAnswerer> fonts(SetFontDialogAnswererForTests, [](const QFont& initial) {
    QFont bold = initial;
    bold.setBold(true);
    return std::optional<QFont>(bold);
  });
  ScopedAnswerer<ColorDialogAnswerer> colors(SetColorDialogAnswererForTests,
                                             [](const QColor&) { return std::optional<QColor>(Qt::red); });
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.title = " Архивен файл";
  EXPECT_EQ(RunFileDialog(nullptr, request), "/tmp/ContractsData.zip");
  EXPECT_EQ(asked.title, " Архивен файл");
  EXPECT_EQ(asked.kind, FileDialogKind::Save);
  EXPECT_EQ(RunFolderDialog(nullptr, " Избор на директория", "/tmp"), std::nullopt);
  EXPECT_TRUE(RunFontDialog(nullptr, QFont("DejaVu Sans", 10))->bold());
  EXPECT_EQ(RunColorDialog(nullptr, Qt::white), QColor(Qt::red));
}

// The real file dialog gets the request's settings; Cancel gives nothing.
TEST(CommonDialogs, TheFileDialogTakesTheRequest) {
  ScopedAnswerer<FileDialogAnswerer> real(SetFileDialogAnswererForTests, {});
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.title = " Файл за НАП";
  request.filter = "Текстови файлове (*.txt)|*.txt|Всички файлове (*.*)|*.*";
  request.filterIndex = 2;
  request.initialFolder = "/tmp";
  request.fileName = "/tmp/EMPL2021.TXT";
  request.defaultExtension = "txt";
  bool shown = false;
  QStringList filters;
  QString selectedFilter, title, suffix;
  bool confirmsOverwrite = true;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    shown = true;
    filters = dialog->nameFilters();
    selectedFilter = dialog->selectedNameFilter();
    title = dialog->windowTitle();
    suffix = dialog->defaultSuffix();
    confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    mode = dialog->acceptMode();
    dialog->reject();
  });
  EXPECT_EQ(RunFileDialog(nullptr, request), std::nullopt);
  ASSERT_TRUE(shown);
  EXPECT_EQ(title, " Файл за НАП");
  EXPECT_EQ(filters, QStringList({"Текстови файлове (*.txt)", "Всички файлове (*.*)"}));
  EXPECT_EQ(selectedFilter, "Всички файлове (*.*)");
  EXPECT_EQ(suffix, "txt");
  EXPECT_FALSE(confirmsOverwrite);
  EXPECT_EQ(mode, QFileDialog::AcceptSave);
}
