/*
 * Tests the About window: the version label built from a version record, the version and picture
 * that a copy of the probe program shows when run from its own folder, and that Escape and the OK
 * button close the window. The second test runs the probe as a child process on the offscreen
 * platform and reads the report it writes beside itself, first without the picture file in that
 * folder and then with it. The third swaps in a modal runner through a seam, so the dialog of
 * ShowAbout is answered by a click instead of waiting for the user.
 */
#include "ui/main/About.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "core/ModuleVersion.h"
#include "support/Cp1251.h"
#include "support/TestFolder.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/ProgramPicture.h"
#include "ui/support/UiSeams.h"

namespace fs = std::filesystem;

namespace {

const fs::path ShippedPicture = fs::path(RESOURCES_DIR) / AboutPictureName;

// Callers pass plain ints; each is cast to the width its field is stored in.
ModuleVersionInfo Version(int major, int minor, int day, int month, int year) {
  ModuleVersionInfo version;
  version.Major = static_cast<uint16_t>(major);
  version.Minor = static_cast<uint16_t>(minor);
  version.BuildDay = static_cast<uint8_t>(day);
  version.BuildMonth = static_cast<uint8_t>(month);
  version.BuildYear = static_cast<uint16_t>(year);
  return version;
}

}  // namespace

TEST(AboutWindow, VersionLabelShowsTheNumbersOnlyWithAMajorNumber) {
  struct Case {
    const char* name;
    ModuleVersionInfo version;
    QString label;
  };
  // A major of 0 leaves only the build date, while a minor of 0 still shows as "3.0"; an all-zero
  // record still prints a zero date.
  const Case cases[] = {
      {"release", Version(5, 1, 12, 2, 2026), "5.1  12.02.2026 г."},
      {"minor 0", Version(3, 0, 1, 1, 2025), "3.0  01.01.2025 г."},
      {"major 0: the build date only", Version(0, 7, 9, 11, 2025), "09.11.2025 г."},
      {"no marker", Version(0, 0, 0, 0, 0), "00.00.0000 г."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatVersionLabel(c.version), c.label);
  }
}

// The probe is the program: its own file gives the version and its folder
// the picture.
TEST(AboutWindow, ShowsTheVersionOfItsOwnProgramFileAndThePicture) {
  TestFolder folder;
  const std::string program = folder / "Програма/Contracts";
  fs::create_directories(fs::path(program).parent_path());
  // The copy is named Contracts in a folder with a Cyrillic name, and the version it reports must
  // come from that file.
  fs::copy_file(ABOUT_PROBE, program);
  QProcess probe;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  probe.setProcessEnvironment(environment);

  probe.start(QString::fromStdString(program), {"without.txt"});
  // A hung probe fails the test after 30 seconds instead of blocking it.
  ASSERT_TRUE(probe.waitForFinished(30000));
  ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
  EXPECT_EQ(ReadTextFile(folder / "Програма/without.txt"), Cp("5.1  12.02.2026 г.\nno picture"));

  // The picture arrives only after the first run, so the same program reports "no picture" and
  // then 128x152.
  fs::copy_file(ShippedPicture, folder / (std::string("Програма/") + AboutPictureName));
  probe.start(QString::fromStdString(program), {"with.txt"});
  ASSERT_TRUE(probe.waitForFinished(30000));
  ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
  EXPECT_EQ(ReadTextFile(folder / "Програма/with.txt"), Cp("5.1  12.02.2026 г.\n128x152"));
}

TEST(AboutWindow, OkAndEscapeCloseIt) {
  TestFolder folder;
  // Copied before the window is built, since the window is expected to show its picture.
  fs::copy_file(ShippedPicture, folder / AboutPictureName);
  TFAbout window(nullptr);
  EXPECT_EQ(window.windowTitle(), " За продукта");
  EXPECT_EQ(window.LblTitle->text(), "Договори");
  EXPECT_TRUE(window.LblTitle->font().bold());
  EXPECT_TRUE(window.LblVersion->font().bold());
  EXPECT_FALSE(window.Image->isHidden());

  window.show();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());

  int runs = 0;
  // Instead of a modal loop, the runner clicks BtnOk and returns the dialog's result; runs proves
  // ShowAbout ran exactly one dialog.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    ++runs;
    dialog.findChild<QPushButton*>("BtnOk")->click();
    EXPECT_FALSE(dialog.isVisible());
    return dialog.result();
  });
  ShowAbout(nullptr);
  EXPECT_EQ(runs, 1);
}
