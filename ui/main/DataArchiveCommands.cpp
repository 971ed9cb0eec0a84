#include "ui/main/DataArchiveCommands.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
// The ways of the system to tell the program folder's mount: any one does.
constexpr char MountWays[] =
    "Linux 5.8 или по-нов, файлова система, която поддържа файлови манипулатори (file handles), или достъп до /proc";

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
                 QStringLiteral("Необходимо е едно от трите: %1. Нищо не е променено.").arg(QString::fromUtf8(MountWays)));
  return false;
}

// A size as the user reads it, in decimal units with one decimal,
// rounded up (`up`) or down, so that a size needed never reads less than
// it is, nor a size free more.
QString SizeText(int64_t bytes, bool up) {
  constexpr const char* units[] = {"MB", "GB", "TB"};
  int64_t unit = 1000 * 1000;
  for (std::size_t index = 0;; ++index, unit *= 1000) {
    const int64_t step = unit / 10;
    const int64_t tenths = bytes / step + (up && bytes % step != 0 ? 1 : 0);
    if (tenths < 10000 || index + 1 == std::size(units))
      return QStringLiteral("%1,%2 %3").arg(tenths / 10).arg(tenths % 10).arg(QLatin1String(units[index]));
  }
}

// Why a restore did not fit: the ceiling, or the free space that it needs
// with the margin it leaves.
QString ShortageText(const RestoreShortage& shortage) {
  const QString atLeast = shortage.atLeast ? QStringLiteral("поне ") : QString();
  if (shortage.needed > RestoreCeilingBytes)
    return QStringLiteral("Възстановяването би записало %1%2, а може да запише най-много %3.")
        .arg(atLeast, SizeText(shortage.needed, true), SizeText(RestoreCeilingBytes, false));
  if (shortage.available < 0) return QStringLiteral("Системата не съобщава колко място е свободно на диска.");
  const int64_t needed = std::min(shortage.needed, INT64_MAX - RestoreFreeSpaceMargin) + RestoreFreeSpaceMargin;
  return QStringLiteral("Необходимо място: %1%2, свободно: %3.")
      .arg(atLeast, SizeText(needed, true), SizeText(shortage.available, false));
}

// ---- The start that finds a restore cut short

// A path of the program folder as the user finds it there: relative to
// it, a control character (which an archive's file name may hold) shown
// as '?', so that each path keeps a line of its own.
QString ShownPath(const std::string& path) {
  const std::string prefix = JoinPath(GetProgramDir(), "");
  QString shown = ToQString(path.starts_with(prefix) ? path.substr(prefix.size()) : path);
  for (QChar& character : shown)
    if (character.category() == QChar::Other_Control) character = QLatin1Char('?');
  return shown;
}

// A heading and its paths, or moves, one a line, for the list of what to
// do by hand; nothing when there are none.
QString HandSection(const char* heading, const std::vector<std::string>& paths) {
  if (paths.empty()) return {};
  QString section = QStringLiteral("\n\n") + QString::fromUtf8(heading);
  for (const std::string& path : paths) section += QLatin1Char('\n') + ShownPath(path);
  return section;
}

QString HandSection(const char* heading, const std::vector<std::pair<std::string, std::string>>& moves) {
  if (moves.empty()) return {};
  QString section = QStringLiteral("\n\n") + QString::fromUtf8(heading);
  for (const auto& [from, to] : moves) section += QLatin1Char('\n') + ShownPath(from) + QStringLiteral(" → ") + ShownPath(to);
  return section;
}

// Where the start cannot tell the work folder's mount, it can neither
// finish nor take back the restore cut short in it: the box says so, that
// a start where the mount is told takes it back, and, under its details
// button, what the user moves and removes to take it back by hand, after
// which the start goes on (UnfinishedPlacement).
void ShowUntakenRestore(const std::string& workFolder, const TakeBackByHand& byHand) {
  const QString folderName = ShownPath(workFolder);
  QString details = QStringLiteral("Пътищата по-долу са спрямо папката на програмата: ") + ToQString(GetProgramDir());
  details += HandSection("Върнете всеки от тези оригинали на мястото му: изтрийте файла след стрелката, ако го има, "
                         "после преместете оригинала (преди стрелката) така, че пътят му да стане този след стрелката:",
                         byHand.moveBack);
  details += HandSection("На мястото на тези оригинали (преди стрелката) вече има друг файл (след стрелката). Запазете "
                         "единия от двата: или изтрийте другия файл и преместете оригинала така, че пътят му да стане "
                         "този след стрелката, или преместете оригинала извън папката на програмата:",
                         byHand.placeTaken);
  details += HandSection("Изтрийте тези файлове, добавени от възстановяването:", byHand.remove);
  details += HandSection("Изтрийте тези папки, създадени от възстановяването, ако са останали празни:",
                         byHand.removeWhenEmpty);
  details += QStringLiteral("\n\nНе изтривайте папката %1: по нея програмата проверява при стартиране, че всичко е върнато.")
                 .arg(folderName);
  ShowMessageBoxWithDetails(
      nullptr, MbFlags::IconError, QString::fromUtf8(ProgramCaption),
      {QString::fromUtf8(RestoreFailed), ToQString(workFolder),
       QStringLiteral("Възстановяването от архив в тази папка е прекъснато. Системата не съобщава на кой монтиран том "
                      "е папката на програмата, затова програмата не може тук нито да го довърши, нито да го отмени."),
       QStringLiteral("Стартирайте програмата там, където е налице едно от трите: %1. Тогава тя ще отмени "
                      "възстановяването и данните ще бъдат каквито бяха преди него.")
           .arg(QString::fromUtf8(MountWays)),
       QStringLiteral("Или го отменете сами, както е описано в „Подробности“, и стартирайте програмата отново.")},
      details);
}

// An original that the start could not put back, with where it waits, or
// the originals that wait without a journal: where they are, and what the
// user does so that the next start goes on.
void ShowUnfinishedPutBack(const UnfinishedPutBack& unfinished) {
  const bool kept = !unfinished.keptAt.empty();
  QStringList lines = {QString::fromUtf8(RestoreFailed), ToQString(unfinished.path)};
  if (unfinished.placesUnknown)
    lines << QStringLiteral("Оригиналните файлове са запазени в") << ToQString(unfinished.keptAt)
          << QStringLiteral("Преместете всеки от тях на мястото му според съдържанието му или извън папката на "
                            "програмата, така че тази папка да остане празна; тогава програмата ще стартира.");
  else if (kept)
    lines << QStringLiteral("Оригиналният файл е запазен като") << ToQString(unfinished.keptAt)
          << QStringLiteral("Махнете това, което пречи той да се върне на мястото си, или го върнете там сами, "
                            "и стартирайте програмата отново.");
  else
    lines << QStringLiteral("Изтрийте този файл и стартирайте програмата отново.");
  ShowMessageBoxWithDetails(nullptr, MbFlags::IconError, QString::fromUtf8(ProgramCaption), lines, QString());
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
  std::optional<RestoreShortage> shortage;
  const QString restart = QStringLiteral("Програмата трябва да се рестартира.");
  RunUnderWait(
      owner, QStringLiteral("Възстановяване от архив..."),
      [&] { restored = path && RestoreData(*path, &notPlaced, &putBackPending, &shortage); },
      [&] {
        if (restored)
          ShowMessageBox(owner, MbFlags::IconInformation, QString(),
                         QStringLiteral("Данните са възстановени успешно от файл"), *chosen, restart);
        else if (shortage)
          ShowMessageBox(owner, MbFlags::IconError, QString(), QString::fromUtf8(RestoreFailed), ShortageText(*shortage));
        else
          ShowMessageBox(owner, MbFlags::IconError, QString(), QString::fromUtf8(RestoreFailed),
                         notPlaced.empty() ? QString() : ToQString(notPlaced), putBackPending ? restart : QString());
      });
  return restored || putBackPending;
}

bool FinishInterruptedRestore() {
  const std::optional<UnfinishedPutBack> unfinished = FinishInterruptedRestores();
  if (!unfinished) return true;
  if (unfinished->byHand) ShowUntakenRestore(unfinished->path, *unfinished->byHand);
  else ShowUnfinishedPutBack(*unfinished);
  return false;
}
