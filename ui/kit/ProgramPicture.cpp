/*
 * Loads the program folder's picture into a label and hides the label when the image cannot be
 * read.
 */
#include "ui/kit/ProgramPicture.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "core/FileUtils.h"
#include "ui/kit/UiText.h"

void ShowProgramPicture(QLabel* image) {
  const QImage picture(ToQString(JoinPath(GetProgramDir(), AboutPictureName)));
  image->setPixmap(QPixmap::fromImage(picture));
  image->setVisible(!picture.isNull());
}
