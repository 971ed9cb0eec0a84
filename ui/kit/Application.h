#pragma once
// The application object of the program: it knows the main form, shows any
// exception that reaches the event loop and keeps the program running,
// keeps the C library's numbers in the "C" locale, has Qt's own texts
// (standard buttons, the file, folder, font and colour dialogs) in Bulgarian
// and greys the actions and buttons of the windows that a modal dialog
// blocks.

#include <QApplication>

class Application : public QApplication {
 public:
  // Qt switches the C library to the user's locale; LC_NUMERIC is set back
  // to "C" at once, so that files always get '.' as the decimal point.
  // Qt's Bulgarian texts are installed before any window exists, with the
  // few words its catalogue lacks; without the catalogue Qt's other texts
  // stay English. From then on no window that a modal dialog blocks starts
  // a command (GreyBlockedWindows).
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the exception being handled, as one that reaches the event loop
  // is shown; called inside a catch block.
  static void ShowHandledException();

  // The form that owns message boxes without an owner and lends them its
  // caption; none until the main window registers itself.
  static void SetMainForm(QWidget* form);
  static QWidget* MainForm();
};
