// A program that carries the version marker the way Contracts does (the
// marker object linked in, the executable stripped). It opens the About
// window on the offscreen platform and writes into the named file of its
// folder the version label and the size of the picture the window shows.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <string>

#include "core/FileUtils.h"
#include "ui/kit/UiText.h"
#include "ui/main/About.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string reportName = argv[1];
  QApplication application(argc, argv);
  TFAbout window(nullptr);
  const QPixmap picture = window.Image->pixmap();
  const QString report = window.LblVersion->text() + '\n' +
                         (window.Image->isHidden() ? QStringLiteral("no picture")
                                                   : QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()));
  const std::string bytes = ToCp1251(report);
  return SafeWriteFile(JoinPath(GetProgramDir(), reportName), bytes.data(), static_cast<int64_t>(bytes.size())) ? 0 : 1;
}
