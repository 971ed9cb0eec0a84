#include "ui/kit/Application.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <clocale>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "ui/support/UiSeams.h"

namespace {

const QEvent::Type ThrowEvent = static_cast<QEvent::Type>(QEvent::User + 1);
const QEvent::Type CountEvent = static_cast<QEvent::Type>(QEvent::User + 2);

class Thrower : public QObject {
 public:
  int counted = 0;
  bool event(QEvent* event) override {
    if (event->type() == ThrowEvent) throw std::runtime_error("Файлът не може да бъде прочетен");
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
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", 1234.5);
  EXPECT_STREQ(text, "1234.50");
}

TEST(Application, AnExceptionIsShownAndTheProgramGoesOn) {
  MessageBoxRecorder boxes;
  Thrower thrower;
  QEvent throwing(ThrowEvent);
  EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &throwing));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Файлът не може да бъде прочетен");
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);

  QCoreApplication::postEvent(&thrower, new QEvent(ThrowEvent));
  QCoreApplication::postEvent(&thrower, new QEvent(CountEvent));
  QCoreApplication::sendPostedEvents(&thrower);
  EXPECT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(thrower.counted, 1) << "events after the exception are still delivered";
}
