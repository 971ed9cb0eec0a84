/*
 * Builds the updater's window, lays it out, fills the folder field with a copy under the home
 * folder and centres the window on the screen's free area. The install button checks the named
 * folder with CheckInstallationFolder, and only a Ready folder goes on to CopyUpdateFiles. Its
 * callback shows each source file as its copy begins, and the outcome becomes one message box,
 * after which the window closes. RunSetup owns the window for the event loop's life and shows any
 * exception that escapes it.
 */
#include "updater/Main.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/FileUtils.h"
#include "core/TextChars.h"
#include "core/platform/FileSystem.h"
#include "ui/kit/Application.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/ProgramPicture.h"
#include "ui/kit/UiText.h"
#include "updater/Installation.h"

namespace {

// The closing line of the messages for a missing file, and for a failed copy that replaced
// nothing.
constexpr char CannotUpdate[] = "Продуктът не може да се актуализира.";

// The installation folder offered at start: the copy the README suggests.
QString DefaultInstallation() { return ToQString(JoinPath(platform::HomeFolder(), ProgramFileName)); }

void SetBold(QWidget* control) {
  QFont font = control->font();
  font.setBold(true);
  control->setFont(font);
}

// Why a folder cannot be updated; empty for one that can.
QString RefusalText(InstallationCheck check) {
  switch (check) {
    case InstallationCheck::Empty: return "Моля, въведете папка.";
    case InstallationCheck::Missing: return "Въведената папка не съществува.";
    case InstallationCheck::OwnFolder: return "Въведената папка е папката на актуализацията.";
    case InstallationCheck::NotInstallation: return "Въведената папка не е папката на продукта.";
    // Ready falls through to the empty text, but CheckedFolder returns before it asks for a text
    // for Ready.
    case InstallationCheck::Ready: break;
  }
  return {};
}

}  // namespace

TFMain::TFMain() {
  setObjectName("FMain");
  setWindowTitle(" Актуализация на Договори");
  // A fixed single-border window with the system menu and a minimize button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  Application::SetMainForm(this);
  CreateControls();
  LayOutControls();
  ShowProgramPicture(Image);
  EditFolder->setText(DefaultInstallation());
  // adjustSize comes first so that rect() has the laid-out size the centring uses: a 400x300
  // window on a 1920x1040 free area gets its top-left at about (760, 370).
  adjustSize();
  move(screen()->availableGeometry().center() - rect().center());
}

void TFMain::CreateControls() {
  Image = NewControl<QLabel>("Image", this);
  Lbl9 = NewControl<QLabel>("Lbl9", "Моля, въведете името на папката, в която е инсталиран продуктът.", this);
  LblFolder = NewControl<QLabel>("LblFolder", "Папка", this);
  SetBold(LblFolder);
  EditFolder = NewControl<QLineEdit>("EditFolder", this);
  // Typed or pasted text is capped at MaxPathLength characters.
  EditFolder->setMaxLength(MaxPathLength);
  BtnBrowse = NewControl<QPushButton>("BtnBrowse", "...", this);
  LblAction = NewControl<QLabel>("LblAction", this);
  LblFile = NewControl<QLabel>("LblFile", this);
  BtnInstall = NewControl<QPushButton>("BtnInstall", "Актуализация", this);
  SetBold(BtnInstall);
  // As the default button, Install is pressed by Enter in the folder field.
  BtnInstall->setDefault(true);
  BtnCancel = NewControl<QPushButton>("BtnCancel", "Отказ", this);
  SetBold(BtnCancel);

  connect(BtnBrowse, &QPushButton::clicked, this, &TFMain::BtnBrowseClick);
  connect(BtnInstall, &QPushButton::clicked, this, &TFMain::BtnInstallClick);
  connect(BtnCancel, &QPushButton::clicked, this, &TFMain::BtnCancelClick);
}

void TFMain::LayOutControls() {
  // The button is just wide enough for its three dots plus 16 pixels.
  BtnBrowse->setFixedWidth(BtnBrowse->fontMetrics().horizontalAdvance("...") + 16);
  EditFolder->setMinimumWidth(360);
  auto* folder = new QHBoxLayout;
  folder->addWidget(LblFolder);
  folder->addWidget(EditFolder, 1);
  folder->addWidget(BtnBrowse);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnInstall);
  buttons->addWidget(BtnCancel);
  auto* window = new QVBoxLayout(this);
  window->addWidget(Image, 0, Qt::AlignHCenter);
  window->addSpacing(8);
  window->addWidget(Lbl9);
  window->addLayout(folder);
  window->addSpacing(8);
  window->addWidget(LblAction);
  window->addWidget(LblFile);
  window->addSpacing(8);
  window->addLayout(buttons);
  // The window takes its layout's size and cannot be resized, which matches the fixed-size window
  // flag.
  window->setSizeConstraint(QLayout::SetFixedSize);
}

void TFMain::BtnBrowseClick() {
  // The dialog opens at the current text; a cancelled dialog gives nothing and leaves the field as
  // it was.
  const std::optional<QString> folder = RunFolderDialog(this, " Избор на директория", EditFolder->text());
  if (folder) EditFolder->setText(*folder);
}

void TFMain::BtnInstallClick() { UpdateInstallation(); }

void TFMain::BtnCancelClick() { close(); }

std::optional<std::string> TFMain::CheckedFolder() {
  // A name the program cannot write as a path names no folder it could reach.
  std::optional<std::string> folder = ToCp1251Path(EditFolder->text());
  // Blanks around the typed name are removed, so they do not turn a real folder into a missing
  // one.
  if (folder) TrimText(*folder);
  const InstallationCheck check =
      folder ? CheckInstallationFolder(*folder, GetProgramDir()) : InstallationCheck::Missing;
  if (check == InstallationCheck::Ready) return folder;
  ShowUpdateMessage(this, MbFlags::IconError, RefusalText(check));
  EditFolder->setFocus();
  return std::nullopt;
}

void TFMain::ShowFile(const std::string& source) {
  LblAction->setText("Копиране");
  LblFile->setText(ToQString(source));
  // repaint draws the label at once, because the copy runs on this thread and no paint event is
  // handled until it returns.
  LblFile->repaint();
}

void TFMain::UpdateInstallation() {
  const std::optional<std::string> folder = CheckedFolder();
  if (!folder) return;
  const UpdateOutcome outcome =
      CopyUpdateFiles(GetProgramDir(), *folder, [this](const std::string& source) { ShowFile(source); });
  const QString path = ToQString(outcome.path);
  switch (outcome.kind) {
    case UpdateOutcome::Kind::Done:
      ShowUpdateMessage(this, MbFlags::IconInformation, "Актуализацията завърши успешно.");
      break;
    case UpdateOutcome::Kind::MissingFile:
      ShowUpdateMessage(this, MbFlags::IconError, "Липсващ файл", path, CannotUpdate);
      break;
    case UpdateOutcome::Kind::CopyFailed:
      // A non-empty replaced means the program file is already new but Income.txt is still old, so
      // the user is told to run the update again.
      if (outcome.replaced.empty())
        ShowUpdateMessage(this, MbFlags::IconError, "Грешка при копиране на файл", path, CannotUpdate);
      else
        ShowUpdateMessage(this, MbFlags::IconError, "Грешка при копиране на файл", path,
                          "Този файл не е заменен, а файлът", ToQString(outcome.replaced),
                          "вече е новият. Стартирайте актуализацията отново.");
      break;
  }
  // The window closes after every outcome of the copy, success or failure.
  close();
}

void ShowUpdateMessage(QWidget* owner, unsigned icon, const QString& line1, const QString& line2,
                       const QString& line3, const QString& line4, const QString& line5) {
  // Every updater message shares this caption and a single OK button.
  ShowMessageBox(owner, MbFlags::Ok | icon, " Актуализация", line1, line2, line3, line4, line5);
}

int RunSetup() {
  try {
    // The window lives inside the try, so unwinding destroys it before the handler shows the
    // exception.
    TFMain window;
    window.show();
    return QApplication::exec();
  } catch (...) {
    Application::ShowHandledException();
  }
  // A caught exception still gives the exit code 0.
  return 0;
}
