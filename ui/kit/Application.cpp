#include "ui/kit/Application.h"

#include <QPointer>
#include <QWidget>
#include <clocale>
#include <exception>

#include "ui/kit/MessageBox.h"

namespace {

QPointer<QWidget> mainForm;

void ShowException(const QString& text) { ShowMessageBox(nullptr, MbFlags::IconError, QString(), text); }

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { std::setlocale(LC_NUMERIC, "C"); }

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowHandledException();
  }
  return false;
}

void Application::ShowHandledException() {
  try {
    throw;
  } catch (const std::exception& error) {
    ShowException(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowException(QStringLiteral("Unknown exception"));
  }
}

void Application::SetMainForm(QWidget* form) { mainForm = form; }

QWidget* Application::MainForm() { return mainForm; }
