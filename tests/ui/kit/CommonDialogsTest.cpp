/*
 * Tests the wrapper around Qt's file, folder, font and colour dialogs. Each Run*Dialog function
 * first asks an answerer installed through a Set*AnswererForTests seam and returns its answer.
 * With an empty answerer it builds the real Qt dialog and hands it to the modal runner seam
 * instead of running it. The tests install both seams with ScopedAnswerer, inspect the real dialog
 * inside the runner and then accept or reject it, so the wrapper's result follows from that
 * choice. QtNameFilters is checked on its own.
 */
#include "ui/kit/CommonDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QListView>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <fstream>

#include "support/TestFolder.h"
#include "ui/support/TestFonts.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/UiSeams.h"

// A design filter is a chain of description|pattern pairs joined by '|'. Each pair becomes
// "description (patterns)", with ';' between patterns turned into spaces, and the pairs are joined
// by ";;". A pattern already shown in the description is not added again. A description with no
// pattern gives an empty result.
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
  // Records the request to show that the wrapper passes it on unchanged, and returns a fixed path
  // as though the user had chosen it.
  ScopedAnswerer<FileDialogAnswerer> files(SetFileDialogAnswererForTests, [&](const FileDialogRequest& request) {
    asked = request;
    return std::optional<QString>("/tmp/ContractsData.zip");
  });
  // No value stands for Cancel, so RunFolderDialog below must give nullopt.
  ScopedAnswerer<FolderDialogAnswerer> folders(SetFolderDialogAnswererForTests,
                                               [](const QString&, const QString&) { return std::optional<QString>(); });
  // Returns the initial font made bold, so the bold result can only have come from this answerer.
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
  // An empty answerer makes RunFileDialog build the real QFileDialog and pass it to the modal
  // runner.
  ScopedAnswerer<FileDialogAnswerer> real(SetFileDialogAnswererForTests, {});
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.title = " Файл за НАП";
  request.filter = "Текстови файлове (*.txt)|*.txt|Всички файлове (*.*)|*.*";
  // The index counts from 1: index 2 selects the second pair, which the test expects as "Всички
  // файлове (*.*)".
  request.filterIndex = 2;
  request.initialFolder = "/tmp";
  request.fileName = "/tmp/EMPL2021.TXT";
  request.defaultExtension = "txt";
  bool shown = false;
  QStringList filters;
  QString selectedFilter, title, suffix;
  bool confirmsOverwrite = true;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  // The runner gets the built dialog instead of a modal loop. It copies the settings the wrapper
  // gave it and rejects the dialog, so RunFileDialog must return nullopt.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& shownDialog) {
    auto* dialog = qobject_cast<QFileDialog*>(&shownDialog);
    // Any other dialog is rejected without being recorded, so shown stays false.
    if (dialog == nullptr) return static_cast<int>(QDialog::Rejected);
    shown = true;
    filters = dialog->nameFilters();
    selectedFilter = dialog->selectedNameFilter();
    title = dialog->windowTitle();
    suffix = dialog->defaultSuffix();
    confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    mode = dialog->acceptMode();
    dialog->reject();
    return dialog->result();
  });
  EXPECT_EQ(RunFileDialog(nullptr, request), std::nullopt);
  ASSERT_TRUE(shown);
  EXPECT_EQ(title, " Файл за НАП");
  EXPECT_EQ(filters, QStringList({"Текстови файлове (*.txt)", "Всички файлове (*.*)"}));
  EXPECT_EQ(selectedFilter, "Всички файлове (*.*)");
  EXPECT_EQ(suffix, "txt");
  // DontConfirmOverwrite is expected to be set, so the Qt dialog itself does not ask before
  // replacing a file.
  EXPECT_FALSE(confirmsOverwrite);
  EXPECT_EQ(mode, QFileDialog::AcceptSave);
}

// The real font dialog offers the name, style and size only.
TEST(CommonDialogs, TheFontDialogOffersNameStyleAndSizeOnly) {
  ScopedAnswerer<FontDialogAnswerer> real(SetFontDialogAnswererForTests, {});
  int visibleLists = 0, visibleChecks = 0, visibleCombos = 0;
  // Counts only the visible lists, check boxes and combo boxes, because the font dialog keeps the
  // hidden ones as children.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto* fonts = qobject_cast<QFontDialog*>(&dialog);
    if (fonts == nullptr) return static_cast<int>(QDialog::Rejected);
    for (const QListView* list : dialog.findChildren<QListView*>()) visibleLists += list->isVisible();
    for (const QCheckBox* check : dialog.findChildren<QCheckBox*>()) visibleChecks += check->isVisible();
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>()) visibleCombos += combo->isVisible();
    QFont chosen = fonts->currentFont();
    // Changing the size to 14 before accepting proves the result is read from the dialog and not
    // from the initial font.
    chosen.setPointSize(14);
    fonts->setCurrentFont(chosen);
    dialog.accept();
    return dialog.result();
  });
  const std::optional<QFont> chosen = RunFontDialog(nullptr, QFont("DejaVu Sans", 10));
  EXPECT_EQ(visibleLists, 3) << "name, style and size";
  EXPECT_EQ(visibleChecks, 0) << "no effects";
  EXPECT_EQ(visibleCombos, 0) << "no writing system";
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->pointSize(), 14);
}

// The dialog starts on the style of the font's own family (DejaVu Sans
// calls its plain style "Book" and lists "Oblique" first), and OK at once
// gives the font it was opened on.
TEST(CommonDialogs, TheFontDialogStartsOnTheFontsOwnStyle) {
  const QString family = QStringLiteral("DejaVu Sans");
  const struct {
    const char* name;
    bool bold;
    bool italic;
  } cases[] = {{"plain", false, false}, {"bold", true, false}, {"italic", false, true}, {"bold italic", true, true}};
  // Skips the whole test if any of the four faces is missing, since the dialog can only start on a
  // style that exists.
  for (const auto& c : cases)
    if (!HasFace(family, c.bold, c.italic)) GTEST_SKIP() << "DejaVu Sans has no " << c.name << " face here";
  ScopedAnswerer<FontDialogAnswerer> real(SetFontDialogAnswererForTests, {});
  QFont started;
  // Records the font the dialog starts on before accepting it unchanged.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    if (auto* fonts = qobject_cast<QFontDialog*>(&dialog)) started = fonts->currentFont();
    dialog.accept();
    return dialog.result();
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFont initial(family, 11);
    initial.setBold(c.bold);
    initial.setItalic(c.italic);
    const std::optional<QFont> chosen = RunFontDialog(nullptr, initial);
    EXPECT_EQ(started.family(), family);
    EXPECT_EQ(started.pointSize(), 11);
    EXPECT_EQ(started.bold(), c.bold);
    EXPECT_EQ(started.italic(), c.italic);
    ASSERT_TRUE(chosen.has_value());
    // Accepting at once must give back exactly the font passed in, style included.
    EXPECT_TRUE(*chosen == initial) << chosen->toString().toStdString();
  }
}

// The file and folder dialogs list a folder in Bulgarian, and open wide
// enough for the size, type and date columns to show their texts whole,
// a type longer than that of a text file included.
TEST(CommonDialogs, TheFileDialogsListAFolderInBulgarianAndWhole) {
  // The column titles are compared in Bulgarian, so they can only match when Qt's qtbase_bg
  // catalogue is installed.
  if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_bg.qm")))
    GTEST_SKIP() << "Qt's Bulgarian translation is not installed";
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "Подпапка");
  // With the subfolder this makes three rows for the file dialog. The folder dialog lists only the
  // subfolder, which is one row. The .ps.gz file has a longer type text than the .TXT file.
  std::ofstream(folder / "EMPL2021.TXT") << "1\r\n";
  std::ofstream(folder / "Отчет.ps.gz") << "1\r\n";
  const QString start = QString::fromStdString(folder.Path());
  ScopedAnswerer<FileDialogAnswerer> files(SetFileDialogAnswererForTests, {});
  ScopedAnswerer<FolderDialogAnswerer> folders(SetFolderDialogAnswererForTests, {});
  const struct {
    const char* name;
    std::function<void()> open;
    int rows;
  } cases[] = {
      {"file dialog",
       [&] {
         FileDialogRequest request;
         request.initialFolder = start;
         RunFileDialog(nullptr, request);
       },
       3},
      {"folder dialog", [&] { RunFolderDialog(nullptr, QStringLiteral(" Избор на директория"), start); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool listed = false;
    // QFileSystemModel fills in the background, so this waits until the folder has the expected
    // row count and every type cell (column 2) has text. If that never happens the dialog is
    // rejected.
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
      auto* model = dialog.findChild<QFileSystemModel*>();
      if (view == nullptr || model == nullptr) return static_cast<int>(QDialog::Rejected);
      const QModelIndex root = model->index(start);
      listed = QTest::qWaitFor([&] {
        if (model->rowCount(root) != c.rows) return false;
        for (int row = 0; row < c.rows; ++row)
          if (model->index(row, 2, root).data().toString().isEmpty()) return false;
        return true;
      });
      if (!listed) return static_cast<int>(QDialog::Rejected);
      // Lets the view lay out its columns for the rows that have just arrived before the widths
      // are measured.
      QApplication::processEvents();
      QHeaderView* header = view->header();
      QStringList titles;
      for (int column = 0; column < header->count(); ++column)
        titles << model->headerData(column, Qt::Horizontal).toString();
      EXPECT_EQ(titles.join(QLatin1Char('|')).toStdString(), "Име|Размер|Тип|Дата на промяна");
      const QModelIndex subfolder = model->index(start + QStringLiteral("/Подпапка"));
      EXPECT_EQ(model->index(subfolder.row(), 2, root).data().toString().toStdString(), "Папка");
      int shown = 0;
      // Column 0, the name, is not measured. Every other column must be at least as wide as both
      // its contents and its header. The widths of all columns together must fit inside the
      // viewport.
      for (int column = 0; column < header->count(); ++column) {
        if (column > 0) {
          EXPECT_GE(header->sectionSize(column), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column)) << "column " << column;
          EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << "column " << column;
        }
        shown += header->sectionSize(column);
      }
      EXPECT_LE(shown, view->viewport()->width()) << "every column inside the list";
      dialog.reject();
      return dialog.result();
    });
    c.open();
    EXPECT_TRUE(listed);
  }
}

// The lists of the font dialog open wide enough for their texts (DejaVu
// Sans has a style "Condensed Bold Oblique").
TEST(CommonDialogs, TheFontDialogsListsShowTheirTextsWhole) {
  ScopedAnswerer<FontDialogAnswerer> real(SetFontDialogAnswererForTests, {});
  int lists = 0;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    // Processes pending events so the lists are laid out before their widths are read.
    QApplication::processEvents();
    for (QListView* list : dialog.findChildren<QListView*>()) {
      if (!list->isVisible()) continue;
      ++lists;
      // The viewport must be at least as wide as the widest item, so no name or style is cut.
      EXPECT_GE(list->viewport()->width(), static_cast<QAbstractItemView*>(list)->sizeHintForColumn(0))
          << list->model()->index(0, 0).data().toString().toStdString();
    }
    dialog.reject();
    return dialog.result();
  });
  RunFontDialog(nullptr, QFont(QStringLiteral("DejaVu Sans"), 10));
  // Expects three lists, for name, style and size; a hidden list would not have been counted.
  EXPECT_EQ(lists, 3);
}
