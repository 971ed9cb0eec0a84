/*
 * Sets up the QApplication subclass and routes exceptions thrown from event handlers to an error
 * box instead of ending the program. The main form is kept in a QPointer, so MainForm returns null
 * once that widget is destroyed.
 */
#include "ui/kit/Application.h"

#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <clocale>
#include <exception>

#include "ui/kit/BlockedWindows.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/MissingQtTexts.h"

namespace {

QPointer<QWidget> mainForm;

void ShowException(const QString& text) { ShowMessageBox(nullptr, MbFlags::IconError, QString(), text); }

// Qt's translation of its own texts, from the folder where Qt keeps them,
// and the program's words for those it lacks, asked before it.
void InstallQtTranslation(QApplication& application) {
  auto* translation = new QTranslator(&application);
  // The translator is installed only when the catalogue loaded; otherwise it is deleted.
  // MissingQtTexts is installed after it, and Qt asks the most recently installed translator
  // first.
  if (translation->load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translation);
  else
    delete translation;
  QApplication::installTranslator(new MissingQtTexts(&application));
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  std::setlocale(LC_NUMERIC, "C");
  InstallQtTranslation(*this);
  GreyBlockedWindows(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowHandledException();
  }
  // Reached only after an exception, and reports the event as not handled.
  return false;
}

void Application::ShowHandledException() {
  try {
    // Rethrows the exception currently being handled so its type can be told apart; outside a
    // catch block this call would end the program through std::terminate.
    throw;
  } catch (const std::exception& error) {
    ShowException(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowException(QStringLiteral("Неизвестна грешка."));
  }
}

void Application::SetMainForm(QWidget* form) { mainForm = form; }

QWidget* Application::MainForm() { return mainForm; }
