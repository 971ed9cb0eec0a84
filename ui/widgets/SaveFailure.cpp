#include "ui/widgets/SaveFailure.h"

#include "ui/kit/MessageBox.h"
#include "ui/kit/UiText.h"

void ShowSaveFailed(QWidget* owner, const std::string& path) {
  ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), QStringLiteral("Грешка при запис на файла"),
                 ToQString(path), QStringLiteral("Промените не са записани."));
}

bool CheckSaved(QWidget* owner, bool saved, const std::string& path) {
  if (!saved) ShowSaveFailed(owner, path);
  return saved;
}

void ShowFileNotCreated(QWidget* owner, const std::string& path) {
  ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), QStringLiteral("Грешка при създаване на файл"),
                 ToQString(path));
}
