/*
 * Builds the About dialog in code and fills its version label from the program's own module
 * version. ShowAbout runs it modally on the stack. The constructor calls CreateControls first,
 * because the picture and the version text go into labels that it creates.
 */
#include "ui/main/About.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ModuleVersion.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/ProgramPicture.h"

TFAbout::TFAbout(QWidget* owner) : QDialog(owner) {
  setObjectName("FAbout");
  setWindowTitle(" За продукта");
  CreateControls();
  ShowProgramPicture(Image);
  ModuleVersionInfo version;
  ReadOwnModuleVersion(version);
  LblVersion->setText(FormatVersionLabel(version));
}

void TFAbout::CreateControls() {
  Image = NewControl<QLabel>("Image", this);
  LblTitle = NewControl<QLabel>("LblTitle", "Договори", this);
  LblVersion = NewControl<QLabel>("LblVersion", this);
  QFont bold = LblTitle->font();
  bold.setBold(true);
  LblTitle->setFont(bold);
  LblVersion->setFont(bold);
  BtnOk = NewControl<QPushButton>("BtnOk", "OK", this);
  BtnOk->setDefault(true);

  auto* version = new QHBoxLayout;
  version->addWidget(new QLabel("Версия", this));
  version->addWidget(LblVersion);
  version->addStretch();
  auto* texts = new QVBoxLayout;
  texts->addSpacing(12);
  texts->addWidget(LblTitle);
  texts->addSpacing(8);
  texts->addLayout(version);
  texts->addStretch();
  texts->addWidget(BtnOk, 0, Qt::AlignRight);
  auto* window = new QHBoxLayout(this);
  window->setSpacing(20);
  window->addWidget(Image, 0, Qt::AlignTop);
  window->addLayout(texts);
  // SetFixedSize makes the window take its layout's size hint and keeps the user from resizing it.
  window->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
}

QString FormatVersionLabel(const ModuleVersionInfo& version) {
  QString text;
  // A major number of 0 leaves out the version numbers, so only the build date shows. Major 2,
  // minor 5 puts "2.5  " before the date.
  if (version.Major != 0) text = QString::asprintf("%u.%u  ", version.Major, version.Minor);
  // The day and month are padded with zeros to two digits, and the year to four.
  return text + QString::asprintf("%02d.%02d.%04d г.", version.BuildDay, version.BuildMonth, version.BuildYear);
}

void ShowAbout(QWidget* owner) {
  TFAbout window(owner);
  RunModal(window);
}
