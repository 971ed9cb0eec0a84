#include "ui/main/DataArchiveCommands.h"

#include <QString>
#include <optional>
#include <string>

#include "core/DataArchive.h"
#include "core/FileUtils.h"
#include "core/WorkFolder.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/UiText.h"
#include "ui/main/Main.h"
#include "ui/widgets/Wait.h"

namespace {

constexpr char BackupFolderName[] = "Backup";
constexpr char RestoreFailed[] = "Грешка при разархивиране на данните.";
constexpr char ArchiveFileName[] = "ContractsData.zip";

FileDialogRequest ArchiveDialogRequest(FileDialogKind kind, const char* title, const std::string& folder) {
  FileDialogRequest request;
  request.kind = kind;
  request.title = QString::fromUtf8(title);
  request.filter = QStringLiteral("Архивни файлове (*.zip)|*.zip");
  request.initialFolder = ToQString(folder);
  request.fileName = ToQString(JoinPath(folder, ArchiveFileName));
  return request;
}

// Where the program cannot tell its work folder from another mount, it
// neither archives nor restores (WorkFoldersCanBeTold): the user is told
// why, before anything is asked or changed. True when the command may run.
bool WorkFolderUsable(QWidget* owner, const char* refused) {
  if (WorkFoldersCanBeTold()) return true;
  ShowMessageBox(owner, MbFlags::IconError, QString(), QString::fromUtf8(refused),
                 QStringLiteral("Системата не съобщава на кой монтиран том е папката на програмата, затова "
                                "програмата не може да разпознае работната си папка и да я премахне безопасно."),
                 QStringLiteral("Необходими са Linux 5.8 или по-нов или достъп до /proc. Нищо не е променено."));
  return false;
}

}  // namespace

void RunArchiveCommand(QWidget* owner) {
  if (!WorkFolderUsable(owner, "Архивирането на данните не е възможно на тази система.")) return;
  const std::string backup = JoinPath(GetProgramDir(), BackupFolderName);
  if (!FileExists(backup)) platform::MakeFolder(backup);
  const std::optional<QString> chosen =
      RunFileDialog(owner, ArchiveDialogRequest(FileDialogKind::Save, " Архивен файл", backup));
  if (!chosen) return;
  const std::optional<std::string> path = ToCp1251Path(*chosen);
  bool archived = false;
  RunUnderWait(
      owner, QStringLiteral("Архивиране на данните..."), [&] { archived = path && ArchiveData(*path); },
      [&] {
        if (archived)
          ShowMessageBox(owner, MbFlags::IconInformation, QString(), QStringLiteral("Данните са архивирани успешно."),
                         QStringLiteral("Създаден е файл"), *chosen);
        else
          ShowMessageBox(owner, MbFlags::IconError, QString(), QStringLiteral("Грешка при архивиране на данните."));
      });
}

bool RunRestoreCommand(QWidget* owner) {
  if (!WorkFolderUsable(owner, "Възстановяването от архив не е възможно на тази система.")) return false;
  const std::string backup = JoinPath(GetProgramDir(), BackupFolderName);
  FileDialogRequest request =
      ArchiveDialogRequest(FileDialogKind::Open, " Възстановяване от архив", FileExists(backup) ? backup : GetProgramDir());
  request.fileMustExist = true;
  const std::optional<QString> chosen = RunFileDialog(owner, request);
  if (!chosen) return false;
  const std::optional<std::string> path = ToCp1251Path(*chosen);
  std::string notPlaced;
  bool putBackPending = false, restored = false;
  const QString restart = QStringLiteral("Програмата трябва да се рестартира.");
  RunUnderWait(
      owner, QStringLiteral("Възстановяване от архив..."),
      [&] { restored = path && RestoreData(*path, &notPlaced, &putBackPending); },
      [&] {
        if (restored)
          ShowMessageBox(owner, MbFlags::IconInformation, QString(),
                         QStringLiteral("Данните са възстановени успешно от файл"), *chosen, restart);
        else
          ShowMessageBox(owner, MbFlags::IconError, QString(), QString::fromUtf8(RestoreFailed),
                         notPlaced.empty() ? QString() : ToQString(notPlaced), putBackPending ? restart : QString());
      });
  return restored || putBackPending;
}

bool FinishInterruptedRestore() {
  const std::optional<UnfinishedPutBack> unfinished = FinishInterruptedRestores();
  if (!unfinished) return true;
  const bool kept = !unfinished->keptAt.empty();
  const QString keptAs = unfinished->placesUnknown ? QStringLiteral("Оригиналните файлове са запазени в")
                                                   : QStringLiteral("Оригиналният файл е запазен като");
  ShowMessageBox(nullptr, MbFlags::IconError, QString::fromUtf8(ProgramCaption), QString::fromUtf8(RestoreFailed),
                 ToQString(unfinished->path), kept ? keptAs : QString(), kept ? ToQString(unfinished->keptAt) : QString());
  return false;
}
