/*
 * Tests application-wide settings. Numbers must be formatted with the C locale while the other
 * categories follow the environment. An exception thrown from an event handler must become one
 * error message box, and event delivery must go on. Qt's file type words must come out in
 * Bulgarian. Thrower throws or counts depending on the event type, and the boxes are read back
 * through MessageBoxRecorder.
 */
#include "ui/kit/Application.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QEvent>
#include <QFileInfo>
#include <clocale>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "support/TestFolder.h"
#include "ui/support/UiSeams.h"

namespace {

// User event types are offset from QEvent::User so they cannot clash with Qt's own types.
const QEvent::Type ThrowEvent = static_cast<QEvent::Type>(QEvent::User + 1);
const QEvent::Type CountEvent = static_cast<QEvent::Type>(QEvent::User + 2);
const QEvent::Type ThrowOtherEvent = static_cast<QEvent::Type>(QEvent::User + 3);

class Thrower : public QObject {
 public:
  int counted = 0;
  // Throws a std::runtime_error with a Bulgarian text or a bare int, counts CountEvent, and passes
  // every other event to QObject.
  bool event(QEvent* event) override {
    if (event->type() == ThrowEvent) throw std::runtime_error("Файлът не може да бъде прочетен");
    if (event->type() == ThrowOtherEvent) throw 42;
    if (event->type() == CountEvent) {
      ++counted;
      return true;
    }
    return QObject::event(event);
  }
};

}  // namespace

// The tests run under bg_BG.UTF-8, whose decimal point is a comma.
TEST(Application, NumbersStayInTheCLocaleWhileTheRestFollowsTheUser) {
  const std::string monetary = std::setlocale(LC_MONETARY, nullptr);
  ASSERT_NE(monetary.find("bg_BG"), std::string::npos) << "the test needs the Bulgarian locale in the environment";
  // With LC_NUMERIC left at "C", "%.2f" of 1234.5 gives "1234.50" and not the comma form of bg_BG.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", 1234.5);
  EXPECT_STREQ(text, "1234.50");
}

// The exception's own text, else a Bulgarian one; the events after it are
// still delivered.
TEST(Application, AnExceptionIsShownAndTheProgramGoesOn) {
  const struct {
    const char* name;
    QEvent::Type event;
    QString text;
  } cases[] = {
      {"an exception with a text", ThrowEvent, QStringLiteral("Файлът не може да бъде прочетен")},
      {"any other exception", ThrowOtherEvent, QStringLiteral("Неизвестна грешка.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    Thrower thrower;
    QEvent throwing(c.event);
    // sendEvent gives false because the handler never returns; the exception is caught before it
    // reaches the test.
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &throwing));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, c.text);
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  }

  MessageBoxRecorder boxes;
  Thrower thrower;
  // The counting event is queued behind the throwing one, so counted == 1 proves the queue went on
  // after the exception.
  QCoreApplication::postEvent(&thrower, new QEvent(ThrowEvent));
  QCoreApplication::postEvent(&thrower, new QEvent(CountEvent));
  QCoreApplication::sendPostedEvents(&thrower);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(thrower.counted, 1) << "events after the exception are still delivered";
}

// Qt's Bulgarian catalogue has the words of the file dialogs' type column
// under the context of Qt 5 only; the program supplies them.
TEST(Application, TheFileTypeWordsOfQtSpeakBulgarian) {
  ScratchFolder folder;
  const struct {
    const char* name;
    std::string path;
    QString type;
  } cases[] = {
      {"a folder", folder.Path(), QStringLiteral("Папка")},
      {"the root", "/", QStringLiteral("Устройство")},
      {"nothing there", folder / "gone", QStringLiteral("Неизвестен")},
  };
  // A path that does not exist is expected to give "Неизвестен".
  const QAbstractFileIconProvider icons;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(icons.type(QFileInfo(QString::fromStdString(c.path))).toStdString(), c.type.toStdString());
  }
}
