#include "ui/widgets/Wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "support/TestFolder.h"
#include "ui/kit/Application.h"
#include "ui/support/UiSeams.h"
#include "ui/support/WhileTheWorkRuns.h"

namespace {

// The wait windows that exist.
QList<TFWait*> WaitWindows() {
  QList<TFWait*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* wait = qobject_cast<TFWait*>(widget)) windows << wait;
  return windows;
}

class WaitWindow : public testing::Test {
 protected:
  void SetUp() override {
    mainForm.setWindowTitle(" Граждански договори");
    Application::SetMainForm(&mainForm);
  }
  void TearDown() override {
    CloseWait(0);
    Application::SetMainForm(nullptr);
  }

  TestFolder folder;
  QWidget mainForm;
};

}  // namespace

TEST_F(WaitWindow, ShowsTheCallersTextsOverItsOwn) {
  struct Case {
    const char* name;
    QString caption;
    std::optional<QString> line1, line2;
    QString shownCaption, shown1, shown2;
  };
  const Case cases[] = {
      {"defaults", {}, {}, {}, " Граждански договори", "Генериране на справка...", "Моля, почакайте."},
      {"the restore from an archive", {}, "Възстановяване от архив...", {}, " Граждански договори",
       "Възстановяване от архив...", "Моля, почакайте."},
      {"a caption and both lines", " Търсене", "Търсене на Кварн...", "", " Търсене", "Търсене на Кварн...", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowWait(&mainForm, c.caption, c.line1, c.line2);
    ASSERT_EQ(WaitWindows().size(), 1);
    TFWait* wait = WaitWindows().front();
    EXPECT_TRUE(wait->isVisible());
    EXPECT_FALSE(wait->isModal());
    EXPECT_TRUE(wait->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(wait->parentWidget(), &mainForm);
    EXPECT_EQ(wait->windowTitle(), c.shownCaption);
    EXPECT_EQ(wait->LblText1->text(), c.shown1);
    EXPECT_EQ(wait->LblText2->text(), c.shown2);
    EXPECT_TRUE(wait->LblText1->font().bold());
    // Within the few pixels of the window frame.
    EXPECT_LE((wait->frameGeometry().center() - wait->screen()->geometry().center()).manhattanLength(), 6);
  }
}

TEST_F(WaitWindow, ThereIsOnlyOneAndItClosesWhenAsked) {
  ShowWait(nullptr);
  QPointer<TFWait> first = WaitWindows().value(0);
  ASSERT_TRUE(first);
  ShowWait(nullptr, {}, "Втори");
  EXPECT_FALSE(first) << "a new wait window closes the old one";
  ASSERT_EQ(WaitWindows().size(), 1);
  QPointer<TFWait> second = WaitWindows().front();

  CloseWait(60000);
  EXPECT_TRUE(second) << "shown less than a minute ago";
  CloseWait(0);
  EXPECT_FALSE(second);
  CloseWait(0);  // none open: nothing happens
  EXPECT_TRUE(WaitWindows().isEmpty());
}

TEST_F(WaitWindow, GoesWithItsOwner) {
  auto owner = std::make_unique<QWidget>();
  ShowWait(owner.get());
  ASSERT_EQ(WaitWindows().size(), 1);
  owner.reset();
  EXPECT_TRUE(WaitWindows().isEmpty());
  CloseWait(0);  // its owner took it along: nothing left to close
}

TEST_F(WaitWindow, IsDrawnWhileTheWorkRuns) {
  WaitWindowPaints paints;
  bool seen = false;
  RunUnderWait(&mainForm, "Архивиране на данните...", [&] { seen = paints.SeenByTheWork(); });
  EXPECT_TRUE(seen) << "the window was not painted while the work ran";
  EXPECT_EQ(paints.paintedLines, QStringList({"Архивиране на данните...", "Моля, почакайте."}));
  EXPECT_TRUE(WaitWindows().isEmpty()) << "it closes when the work ends";
}

// Asked by the window manager to close while the work runs, neither the
// program's window nor the wait window goes.
TEST_F(WaitWindow, NoWindowClosesWhileTheWorkRuns) {
  mainForm.show();
  bool bothOpen = false;
  WhileTheWorkRuns closeAttempts([&] {
    TFWait* wait = WhileTheWorkRuns::WaitWindow();
    if (!wait) return false;
    mainForm.windowHandle()->close();
    wait->windowHandle()->close();
    bothOpen = mainForm.isVisible() && wait->isVisible();
    return true;
  });
  bool attempted = false;
  RunUnderWait(&mainForm, "Архивиране на данните...", [&] { attempted = closeAttempts.AwaitedByTheWork(); });
  ASSERT_TRUE(attempted);
  EXPECT_TRUE(bothOpen);
  EXPECT_TRUE(mainForm.isVisible());
  EXPECT_TRUE(WaitWindows().isEmpty());

  // Once the work is done, the window closes again.
  mainForm.windowHandle()->close();
  EXPECT_FALSE(mainForm.isVisible());
}

namespace {

// A command that runs its work under the wait window when its event comes
// through the application object, as a user's command does.
class CommandUnderWait : public QObject {
 public:
  CommandUnderWait(QWidget* owner, std::function<void()> work) : owner_(owner), work_(std::move(work)) {}
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    RunUnderWait(owner_, "Архивиране на данните...", work_);
    return true;
  }

 private:
  QWidget* owner_;
  std::function<void()> work_;
};

}  // namespace

// A command whose work fails with an exception fails as if the work had run
// on the command's thread: the application's handler shows the exception.
TEST_F(WaitWindow, AnExceptionOfTheWorkReachesTheApplicationsHandler) {
  CommandUnderWait command(&mainForm, [] { throw std::runtime_error("Няма място на диска."); });
  MessageBoxRecorder boxes;

  QEvent run(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&command, &run));

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  EXPECT_EQ(boxes.Boxes()[0].text, "Няма място на диска.");
  EXPECT_TRUE(WaitWindows().isEmpty()) << "it closes before the exception is shown";
}
