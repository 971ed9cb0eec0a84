#include "ui/main/Main.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "core/Calendar.h"
#include "core/DataPaths.h"
#include "core/FieldKinds.h"
#include "core/FileUtils.h"
#include "core/Money.h"
#include "core/NapHistory.h"
#include "core/QuarnPeople.h"
#include "core/Settings.h"
#include "core/TableStore.h"
#include "core/YearFixedSums.h"
#include "output/CertificateBills.h"
#include "output/ReportColumns.h"
#include "ui/dialogs/EditHolidays.h"
#include "ui/dialogs/Holidays.h"
#include "ui/kit/Application.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/main/About.h"
#include "ui/main/DataArchiveCommands.h"
#include "ui/main/SelectYear.h"
#include "ui/main/Settings.h"
#include "ui/main/WindowPlacement.h"
#include "ui/output/BankFile.h"
#include "ui/output/Certificate.h"
#include "ui/output/NAPDocNo6.h"
#include "ui/output/NapHistory.h"
#include "ui/output/SetupReport.h"
#include "ui/output/ShowReport.h"
#include "ui/output/YearReport.h"
#include "ui/print/PrintStringGrid.h"
#include "ui/registers/CitizenCommands.h"
#include "ui/registers/ColumnLayouts.h"
#include "ui/registers/ColumnTables.h"
#include "ui/registers/ContractCommands.h"
#include "ui/registers/PaymentCommands.h"
#include "ui/registers/RegisterCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/registers/RegisterTree.h"
#include "ui/widgets/CreateExcelTable.h"
#include "ui/widgets/Find.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/GridWidget.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/PathFields.h"
#include "ui/widgets/PickFont.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/SpeedButtonPictures.h"

TFMain* FMain = nullptr;

namespace {

// ---- The command table

// One command: its item in the main menu, and its pop-up item and speed
// button when it has them. A name without a caption is a separator.
struct CommandItem {
  const char* name;
  const char* caption = nullptr;
  const char* shortcut = nullptr;
  const char* popupName = nullptr;
  const char* speedButton = nullptr;
  SpeedPicture picture = SpeedPicture::New;
  // None: the window the command opens is not in the program yet, and the
  // command stays disabled.
  TFMain::CommandHandler handler = nullptr;
  // Whether the register dialogs the command opens are in the program (the
  // command stays disabled until they are); none when it opens none.
  bool (*dialogsReady)() = nullptr;
};

bool ContractDialogReady() { return bool(RegisterDialogOpeners.editContract); }
bool BillDialogReady() { return RegisterDialogOpeners.bill.Ready(); }
bool IncomeDialogReady() { return bool(RegisterDialogOpeners.editIncome); }
bool ImportDialogsReady() { return RegisterDialogOpeners.importCitizen && RegisterDialogOpeners.editCitizen; }

const CommandItem SystemCommands[] = {
    {.name = "CmSettings", .caption = "Настройка на системата...", .handler = &TFMain::CmSettingsClick},
    {.name = "CmYear", .caption = "Избор на година...", .speedButton = "SpBtnYear", .picture = SpeedPicture::Year,
     .handler = &TFMain::CmYearClick},
    {.name = "CmEditHolidays", .caption = "Официални празници...", .handler = &TFMain::CmEditHolidaysClick},
    {.name = "CmHolidays", .caption = "Календар...", .handler = &TFMain::CmHolidaysClick},
    {.name = "Separator11"},
    {.name = "CmQuarnImport", .caption = "Импорт от Кварн...", .handler = &TFMain::CmQuarnImportClick,
     .dialogsReady = ImportDialogsReady},
    {.name = "Separator12"},
    {.name = "CmZipFiles", .caption = "Архивиране на данните", .handler = &TFMain::CmZipFilesClick},
    {.name = "CmUnzipFiles", .caption = "Възстановяване от архив...", .handler = &TFMain::CmUnzipFilesClick},
    {.name = "Separator13"},
    {.name = "CmAbout", .caption = "За продукта...", .handler = &TFMain::CmAboutClick},
    {.name = "Separator14"},
    {.name = "CmExit", .caption = "Изход", .shortcut = "Alt+F4", .handler = &TFMain::CmExitClick},
};

const CommandItem EditCommands[] = {
    {.name = "CmNew", .caption = "Нов запис...", .shortcut = "Ctrl+I", .popupName = "PopCmNew",
     .speedButton = "SpBtnNew", .picture = SpeedPicture::New, .handler = &TFMain::CmNewClick},
    {.name = "CmEdit", .caption = "Редактиране...", .shortcut = "Ctrl+E", .popupName = "PopCmEdit",
     .speedButton = "SpBtnEdit", .picture = SpeedPicture::Edit, .handler = &TFMain::CmEditClick},
    {.name = "CmDelete", .caption = "Изтриване...", .shortcut = "Ctrl+D", .popupName = "PopCmDelete",
     .speedButton = "SpBtnDelete", .picture = SpeedPicture::Delete, .handler = &TFMain::CmDeleteClick},
    {.name = "Separator21", .popupName = "PopSeparator1"},
    {.name = "CmNewContract", .caption = "Нов договор...", .popupName = "PopCmNewContract",
     .handler = &TFMain::CmNewContractClick, .dialogsReady = ContractDialogReady},
    {.name = "CmNewPayment", .caption = "Нова сметка...", .popupName = "PopCmNewPayment",
     .handler = &TFMain::CmNewPaymentClick, .dialogsReady = BillDialogReady},
    {.name = "CmEditIncome", .caption = "Доходи по месеци...", .popupName = "PopCmEditIncome",
     .handler = &TFMain::CmEditIncomeClick, .dialogsReady = IncomeDialogReady},
    {.name = "Separator22", .popupName = "PopSeparator2"},
    {.name = "CmFind", .caption = "Търсене...", .shortcut = "Ctrl+F", .popupName = "PopCmFind",
     .speedButton = "SpBtnFind", .picture = SpeedPicture::Find, .handler = &TFMain::CmFindClick},
};

const CommandItem ViewCommands[] = {
    {.name = "CmColumns", .caption = "Подбор на колони...", .shortcut = "Ctrl+T", .speedButton = "SpBtnColumns",
     .picture = SpeedPicture::Columns, .handler = &TFMain::CmColumnsClick},
    {.name = "CmWidths", .caption = "Естествени ширини", .speedButton = "SpBtnWidths", .picture = SpeedPicture::Widths,
     .handler = &TFMain::CmWidthsClick},
    {.name = "CmOriginalGrid", .caption = "Оригинален вид на таблицата", .handler = &TFMain::CmOriginalGridClick},
    {.name = "Separator31"},
    {.name = "CmTreeFont", .caption = "Шрифт за дървото...", .handler = &TFMain::CmTreeFontClick},
    {.name = "CmGridFont", .caption = "Шрифт за таблицата...", .handler = &TFMain::CmGridFontClick},
};

const CommandItem ReportCommands[] = {
    {.name = "CmReport1", .caption = "Сметки за изплатени суми...", .handler = &TFMain::CmReport1Click},
    {.name = "CmReport2", .caption = "Вноски за сметка на възложителя...", .handler = &TFMain::CmReport2Click},
    {.name = "CmReport3", .caption = "Вноски за сметка на изпълнителя...", .handler = &TFMain::CmReport3Click},
    {.name = "Separator41"},
    {.name = "CmReport4", .caption = "Дължими осигуровки и данъци...", .handler = &TFMain::CmReport4Click},
    {.name = "Separator42"},
    {.name = "CmCertificate", .caption = "Служебна бележка по чл. 45, ал. 4 ЗДДФЛ...",
     .handler = &TFMain::CmCertificateClick},
    {.name = "CmYearReport", .caption = "Годишна справка по чл. 73...", .handler = &TFMain::CmYearReportClick},
    {.name = "Separator43"},
    {.name = "CmPrint", .caption = "Отпечатване на екранната таблица...", .shortcut = "Ctrl+P", .speedButton = "SpBtnPrint",
     .picture = SpeedPicture::Print, .handler = &TFMain::CmPrintClick},
};

const CommandItem ExportCommands[] = {
    {.name = "CmNapDocNo1", .caption = "За НАП Декларация No 1...", .handler = &TFMain::CmNapDocNo1Click},
    {.name = "CmNapDocNo6", .caption = "За НАП Декларация No 6...", .handler = &TFMain::CmNapDocNo6Click},
    {.name = "Separator51"},
    {.name = "CmBankFile", .caption = "Създаване на файл за банка...", .handler = &TFMain::CmBankFileClick},
    {.name = "Separator52"},
    {.name = "CmExport", .caption = "Експорт на екранната таблица...", .speedButton = "SpBtnExport",
     .picture = SpeedPicture::Export, .handler = &TFMain::CmExportClick},
};

struct MenuSpec {
  const char* name;
  const char* caption;
  std::span<const CommandItem> items;
};

const MenuSpec Menus[] = {
    {"MenuSystem", "Система", SystemCommands},   {"MenuEdit", "Редактиране", EditCommands},
    {"MenuView", "Изглед", ViewCommands},        {"MenuReports", "Справки", ReportCommands},
    {"MenuExport", "Експорт", ExportCommands},
};

const CommandItem* FindCommand(const char* name) {
  for (const MenuSpec& menu : Menus)
    for (const CommandItem& item : menu.items)
      if (std::strcmp(item.name, name) == 0) return &item;
  return nullptr;
}

// ---- The window

constexpr int DesignedClientWidth = 1024;
constexpr int DesignedClientHeight = 565;
constexpr int MinimumWidth = 680;
constexpr int MinimumHeight = 460;
constexpr int TreeIndent = 19;
constexpr int SplitterMinimum = 140;
constexpr int DesignedRowHeight = 20;
// A speed button is its picture and 7 pixels on either side; the panel
// leaves 2 pixels above and below the buttons.
constexpr int SpeedButtonPadding = 14;
constexpr int SpeedButtonTop = 2;
// The cell text's distance from the cell's left and top edges.
constexpr int CellTextLeft = 3;
constexpr int CellTextTop = 2;
// Right-aligned texts end this far from the cell's right edge.
constexpr int CellTextRight = 4;
// The first year shown is above 2000, the last below 2100.
constexpr int FirstShownYear = 2000;
constexpr int LastShownYear = 2100;

struct RecordCommandRule {
  int tableCode;
  bool newContract;
  bool newPayment;
  bool editIncome;
};

// The register-specific commands; any other register has none of them.
constexpr RecordCommandRule RecordCommandRules[] = {
    {TableContracts, false, true, false},
    {TableCitizens, true, true, true},
    {TableEmployers, true, false, false},
};

QFont FontOf(const FontSpec& font, bool withStyle) {
  QFont qfont(ToQString(FixedFieldText(font.FaceName)), font.Size);
  qfont.setBold(withStyle && font.Bold != 0);
  qfont.setItalic(withStyle && font.Italic != 0);
  return qfont;
}

// The file name of a register's grid export.
const char* ExportFileName(int tableCode) {
  switch (tableCode) {
    case TableContracts: return "Contracts.csv";
    case TableCitizens: return "Persons.csv";
    case TablePayments: return "Payments.csv";
    case TableEmployers: return "Employers.csv";
    case TableOfficials: return "Movra.csv";
    case TableTemplates: return "Templates.csv";
    case TableBanks: return "Banks.csv";
    default: return "Table.csv";
  }
}

}  // namespace

TFMain::TFMain() {
  FMain = this;
  Application::SetMainForm(this);
  setObjectName("FMain");
  setWindowTitle(ProgramCaption);
  setFont(QFont(QStringLiteral("Tahoma"), 9));
  setMinimumSize(MinimumWidth, MinimumHeight);
  resize(DesignedClientWidth, DesignedClientHeight);
  CreateControls();
  FormCreate();
}

TFMain::~TFMain() {
  if (FMain == this) FMain = nullptr;
}

// ---- Building the window

void TFMain::CreateControls() {
  auto* client = NewControl<QWidget>("Client", this);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(client);
  CreateTopPanel();
  CreateMidPanel();
  layout->addWidget(TopPanel);
  layout->addWidget(MidPanel, 1);
  CreateMenus();
  CreateSpeedButtons();
  ConnectGrid();
  UpdateRecordCommands(ShownTableCode);
}

void TFMain::CreateTopPanel() {
  TopPanel = NewControl<QWidget>("TopPanel");
  LblYear = NewControl<QLabel>("LblYear");
  QFont bold = font();
  bold.setBold(true);
  LblYear->setFont(bold);
  CurrencyPanel = NewControl<QLabel>("CurrencyPanel");
  CurrencyPanel->setFont(bold);
  CurrencyPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  CurrencyPanel->setAlignment(Qt::AlignCenter);
  const QFontMetrics boldMetrics(bold);
  CurrencyPanel->setFixedSize(boldMetrics.horizontalAdvance(QStringLiteral("EUR")) + 16, boldMetrics.height() + 6);
  ChkCurrency = NewControl<QCheckBox>("ChkCurrency", QStringLiteral(" Покажи сумите в левове"));
  connect(ChkCurrency, &QCheckBox::toggled, this, &TFMain::ChkCurrencyClick);

  auto* row = new QHBoxLayout(TopPanel);
  row->setContentsMargins(SpeedButtonTop, SpeedButtonTop, 8, SpeedButtonTop + 1);
  row->setSpacing(0);
  row->addStretch(1);
  row->addWidget(LblYear);
  row->addSpacing(10);
  row->addWidget(CurrencyPanel);
  row->addSpacing(10);
  row->addWidget(ChkCurrency);
}

// The speed buttons, flat, side by side from the left in table order; each
// one runs its command and is enabled with it.
void TFMain::CreateSpeedButtons() {
  auto* row = static_cast<QHBoxLayout*>(TopPanel->layout());
  int position = 0;
  for (const MenuSpec& menu : Menus) {
    for (const CommandItem& item : menu.items) {
      if (!item.speedButton) continue;
      QAction* command = findChild<QAction*>(item.name);
      auto* button = NewControl<QToolButton>(item.speedButton, TopPanel);
      button->setAutoRaise(true);
      button->setIcon(SpeedButtonPicture(item.picture));
      button->setIconSize(QSize(SpeedPictureSize, SpeedPictureSize));
      button->setFixedWidth(SpeedPictureSize + SpeedButtonPadding);
      button->setFixedHeight(SpeedPictureSize + SpeedButtonPadding - 4);
      button->setEnabled(command->isEnabled());
      connect(command, &QAction::enabledChanged, button, &QWidget::setEnabled);
      connect(button, &QToolButton::clicked, command, &QAction::trigger);
      row->insertWidget(position++, button);
    }
  }
}

void TFMain::CreateMidPanel() {
  MidPanel = NewControl<QWidget>("MidPanel");
  Tree = NewControl<QTreeWidget>("Tree");
  Tree->setHeaderHidden(true);
  Tree->setIndentation(TreeIndent);
  Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The selected register stays marked while the grid has the focus.
  KeepSelectionColoursWhenInactive(*Tree);
  Tree->setMinimumWidth(SplitterMinimum);
  connect(Tree, &QTreeWidget::currentItemChanged, this, &TFMain::TreeChange);

  Grid = NewControl<StringGrid>("Grid");
  Grid->setMinimumWidth(SplitterMinimum);
  Grid->SetDefaultDrawing(false);
  Grid->SetColSizing(true);
  Grid->Data().SetDefaultRowHeight(DesignedRowHeight);

  Splitter = NewControl<QSplitter>("Splitter", Qt::Horizontal);
  Splitter->setChildrenCollapsible(false);
  Splitter->addWidget(Tree);
  Splitter->addWidget(Grid);
  Splitter->setStretchFactor(0, 0);
  Splitter->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(MidPanel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Splitter);
}

void TFMain::CreateMenus() {
  PopupMenu = NewControl<QMenu>("PopupMenu", this);
  for (const MenuSpec& spec : Menus) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(spec.caption));
    menu->setObjectName(spec.name);
    for (const CommandItem& item : spec.items) {
      QAction* command = item.caption ? menu->addAction(QString::fromUtf8(item.caption)) : menu->addSeparator();
      command->setObjectName(item.name);
      if (item.shortcut) command->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
      command->setEnabled(item.handler != nullptr);
      if (item.handler) connect(command, &QAction::triggered, this, [this, handler = item.handler] { (this->*handler)(); });
      if (!item.popupName) continue;
      QAction* popup = item.caption ? PopupMenu->addAction(command->text()) : PopupMenu->addSeparator();
      popup->setObjectName(item.popupName);
      popup->setEnabled(command->isEnabled());
      connect(popup, &QAction::triggered, command, &QAction::trigger);
    }
  }
}

void TFMain::ConnectGrid() {
  Grid->OnDrawCell = [this](QPainter& canvas, int column, int row, const QRect& rect, CellState) {
    GridDrawCell(canvas, column, row, rect);
  };
  Grid->OnSelectCell = [this](int column, int row, bool& canSelect) { GridSelectCell(column, row, canSelect); };
  Grid->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& point) {
    GridMouseDown(button, point);
  };
  Grid->OnDblClick = [this](const QPoint& point) { GridDblClick(point); };
  Grid->OnMouseWheelDown = [this](bool& handled) { GridMouseWheelDown(handled); };
  Grid->OnMouseWheelUp = [this](bool& handled) { GridMouseWheelUp(handled); };
}

// A command is enabled only when it is allowed and has its handler and its
// dialogs; its pop-up item follows it.
void TFMain::AllowCommand(const char* name, bool allowed) {
  const CommandItem* item = FindCommand(name);
  const bool enabled = allowed && item->handler != nullptr && (!item->dialogsReady || item->dialogsReady());
  findChild<QAction*>(name)->setEnabled(enabled);
  if (item->popupName) findChild<QAction*>(item->popupName)->setEnabled(enabled);
}

void TFMain::UpdateRecordCommands(int tableCode) {
  RecordCommandRule rule{tableCode, false, false, false};
  for (const RecordCommandRule& known : RecordCommandRules)
    if (known.tableCode == tableCode) rule = known;
  const std::pair<const char*, bool> shown[] = {
      {"CmNewContract", rule.newContract}, {"CmNewPayment", rule.newPayment}, {"CmEditIncome", rule.editIncome}};
  for (const auto& [name, show] : shown) {
    AllowCommand(name, show);
    findChild<QAction*>(name)->setVisible(show);
    findChild<QAction*>(FindCommand(name)->popupName)->setVisible(show);
  }
  AllowCommand("CmNew", HasRecordCommand(tableCode, RecordCommand::New));
  AllowCommand("CmEdit", HasRecordCommand(tableCode, RecordCommand::Edit));
  AllowCommand("CmDelete", HasRecordCommand(tableCode, RecordCommand::Delete));
}

// ---- Start-up

void TFMain::FormCreate() {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  LoadContractsCfg();
  LoadParametersCfg();
  const bool desktopTaken = LoadDesktopCfg(screen.width(), screen.height());
  ShowWorkingYear();
  AllowCommand("CmQuarnImport", ContractsCfgBlock.QuarnLink != 0);
  CreateDataFolders();
  LoadAllTables();
  if (!AddDefaultBanksToNewFolder()) ShowSaveFailed(this, DataTablePath(TableBanks));
  if (FixedSumsCount == 0) BuildFixedSumsFromYearFiles();
  // The holiday years generated at start-up (every one for a new folder,
  // else those after the list's last year, up to next year) must reach
  // Holidays.ccf, or the user is told they were not stored.
  if (!RebuildCalendar()) ShowSaveFailed(this, DataTablePath(TableHolidays));
  ArchiveOldNapRecords();
  ReportTableFiles();
  PlaceWindow();
  LoadGridLayouts();
  ApplyDesktopFonts();
  BuildRegisterTree(*Tree, ParametersCfgBlock.WorkingYear);
  if (!desktopTaken) WidenDefaultTree();
  Splitter->setSizes({DesktopCfgBlock.TreeWidth, width()});
  if (DesktopCfgBlock.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

// The working year on the panel, and the currency of its amounts.
void TFMain::ShowWorkingYear() {
  const int year = ParametersCfgBlock.WorkingYear;
  bool euro = false;
  if (year > FirstShownYear && year < LastShownYear) {
    LblYear->setText(QString::number(year) + QStringLiteral(" г."));
    euro = IsEuroYear(year);
  }
  ShowAmountsInEuro = euro;
  ShowCurrencyLabel(CurrencyPanel, euro);
  ChkCurrency->setChecked(!euro);
}

void TFMain::CreateDataFolders() {
  for (const std::string& folder : {GetDocumentsDir(), GetNapFilesDir()})
    if (!FileExists(folder)) platform::MakeFolder(folder);
}

// Once for each table file that did not load whole. A file that could not
// be read is left as it is: its table stays empty and is never saved in
// this run, so that nothing the file holds is overwritten. A damaged file
// was read as far as it goes and its copy keeps what the table lacks.
void TFMain::ReportTableFiles() {
  for (const std::string& path : GetUnreadableTableFiles())
    ShowMessageBox(this, MbFlags::IconError, QString(), QStringLiteral("Файлът с данни"), ToQString(path),
                   QStringLiteral("не може да бъде прочетен."),
                   QStringLiteral("Промените в тази таблица няма да бъдат записани."));
  for (const DamagedTableFile& file : GetDamagedTableFiles())
    ShowMessageBox(this, MbFlags::IconWarning, QString(), QStringLiteral("Файлът с данни"), ToQString(file.path),
                   QStringLiteral("съдържа редове, които не могат да бъдат прочетени: %1.")
                       .arg(file.damage.damagedLines),
                   QStringLiteral("Копие на файла е запазено като"), ToQString(file.copyPath));
}

void TFMain::PlaceWindow() {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  FitWindowPlacement(DesktopCfgBlock, screen.width(), screen.height());
  move(DesktopCfgBlock.Left, DesktopCfgBlock.Top);
  resize(DesktopCfgBlock.Width, DesktopCfgBlock.Height);
}

// The tree of a first start shows every item whole, also with a scroll bar
// beside it; a width the user set is kept.
void TFMain::WidenDefaultTree() {
  const int margins = 2 * Tree->frameWidth() + 2 * Tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                      Tree->verticalScrollBar()->sizeHint().width();
  int widest = 0;
  for (QTreeWidgetItemIterator item(Tree); *item; ++item) {
    int depth = Tree->rootIsDecorated() ? 1 : 0;
    for (const QTreeWidgetItem* parent = (*item)->parent(); parent; parent = parent->parent()) ++depth;
    widest = std::max(widest, depth * Tree->indentation() + Tree->fontMetrics().horizontalAdvance((*item)->text(0)));
  }
  // A copy: std::max takes references, and in the packed block the width
  // is not aligned for its type.
  const int32_t width = DesktopCfgBlock.TreeWidth;
  DesktopCfgBlock.TreeWidth = std::max(width, widest + margins);
}

// The fonts' faces and sizes; their bold and italic styles are taken only
// when the user picks a font.
void TFMain::ApplyDesktopFonts() {
  Tree->setFont(FontOf(DesktopCfgBlock.TreeFont, false));
  Grid->SetFixedColor(ColorFromTColor(GridFixedColor));
  Grid->setFont(FontOf(DesktopCfgBlock.GridFont, false));
}

void TFMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TFMain::FormShow() {
  PlaceFindWindow(DesktopCfgBlock.FindLeft, DesktopCfgBlock.FindTop);
  if (ShownOnce) return;
  ShownOnce = true;
  // Asked once the window is on the screen behind the question.
  QTimer::singleShot(0, this, &TFMain::ProposeFirstFixedSums);
}

// A folder without any statutory sums (a new one) cannot compute a bill:
// their entry is proposed at every start until the table holds a record,
// unless the window was closed before the question's turn came.
void TFMain::ProposeFirstFixedSums() {
  if (FixedSumsCount == 0 && isVisible()) ProposeFixedSums(ParametersCfgBlock.WorkingYear);
}

// ---- Closing

void TFMain::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TFMain::FormClose() {
  DesktopCfg desktop = DesktopCfgBlock;
  desktop.Maximized = isMaximized() ? 1 : 0;
  if (!isMaximized()) {
    desktop.Left = x();
    desktop.Top = y();
    desktop.Width = width();
    desktop.Height = height();
  }
  desktop.TreeWidth = Tree->width();
  if (FFind) {
    desktop.FindLeft = FFind->x();
    desktop.FindTop = FFind->y();
  }
  if (std::memcmp(&desktop, &DesktopCfgBlock, sizeof desktop) != 0) {
    DesktopCfgBlock = desktop;
    if (!SaveDesktopCfg()) ShowSaveFailed(this, BuildDesktopCfgPath());
  }
  FreeAllTables();
}

// ---- Commands

// The sibling product's import is offered only while the settings link it
// and its folder is there.
void TFMain::CmSettingsClick() {
  const ContractsCfg before = ContractsCfgBlock;
  if (!EditSettings(this)) return;
  if (!CheckSaved(this, SaveContractsCfg(), BuildContractsCfgPath())) {
    ContractsCfgBlock = before;
    return;
  }
  const std::string folder = FixedFieldText(ContractsCfgBlock.QuarnFolder);
  AllowCommand("CmQuarnImport", ContractsCfgBlock.QuarnLink != 0 && !folder.empty() && FileExists(folder));
}

// The calendar takes its official-holiday marks from the stored list. Its
// reading adds the generated holidays of the years the list now lacks (the
// user deleted next year's) and stores them, as at start-up.
void TFMain::CmEditHolidaysClick() {
  if (EditHolidays(this) && !RebuildCalendar()) ShowSaveFailed(this, DataTablePath(TableHolidays));
}

void TFMain::CmHolidaysClick() { EditCalendar(this); }

void TFMain::CmYearClick() {
  const int previous = ParametersCfgBlock.WorkingYear;
  if (!SelectYear(this) || ParametersCfgBlock.WorkingYear == previous) return;
  if (!CheckSaved(this, SaveParametersCfg(), BuildParametersCfgPath())) {
    ParametersCfgBlock.WorkingYear = previous;
    return;
  }
  ShowWorkingYear();
  SetRegisterYear(*Tree, ParametersCfgBlock.WorkingYear);
  // The contracts of the new year are shown.
  QTreeWidgetItem* contracts = Tree->topLevelItem(1);
  if (Tree->currentItem() == contracts)
    TreeChange(contracts);
  else
    Tree->setCurrentItem(contracts);
  ProposeFixedSums(ParametersCfgBlock.WorkingYear);
}

// A year without statutory values: the user may enter them, starting from
// the latest ones (once the statutory-sums dialog is in the program).
void TFMain::ProposeFixedSums(int year) {
  const auto& editFixedSums = RegisterDialogOpeners.editFixedSums;
  if (!editFixedSums || HasFixedSumsInYear(year)) return;
  if (ShowMessageBox(this, MbFlags::OkCancel | MbFlags::IconQuestion, QString(),
                     QStringLiteral("Не са въведени данни за нормативно определените"),
                     QStringLiteral("суми и проценти за избраната година."),
                     QStringLiteral("Искате ли да ги въведете?")) != MbResult::Ok)
    return;
  FixedSums record = ProposeYearFixedSums(year);
  if (!editFixedSums(this, record)) return;
  FixedSumsTable->Add(&record);
  SortFixedSums();
  // A record that did not reach the file leaves the table again.
  if (!CheckSaved(this, SaveFixedSums(), DataTablePath(TableFixedSums)))
    DeleteFixedSums(record.ValidFrom.Day, record.ValidFrom.Month, record.ValidFrom.Year);
}

void TFMain::CmAboutClick() { ShowAbout(this); }

// The declaration history lives only while its window is open.
void TFMain::CmNapDocNo1Click() {
  LoadNapHistory();
  ShowNapHistory(this, ParametersCfgBlock.WorkingYear);
  FreeNapHistory();
}

void TFMain::CmBankFileClick() {
  if (ShowBankFileDialog(this) && ShownTableCode == TablePayments)
    FillRegisterGrid(*Grid, TablePayments, CurrentEmployerFilter, CurrentYearFilter);
}

void TFMain::CmZipFilesClick() { RunArchiveCommand(this); }

// After a restore the program must start again on the restored files, and
// after one whose originals could not all be put back the next start puts
// them back: the window closes without writing a table.
void TFMain::CmUnzipFilesClick() {
  // A close asked while the restore ran may have closed the window already.
  if (RunRestoreCommand(this) && isVisible()) close();
}

void TFMain::CmExitClick() { close(); }

void TFMain::CmQuarnImportClick() {
  const std::string folder = FixedFieldText(ContractsCfgBlock.QuarnFolder);
  if (!FileExists(folder)) {
    ShowMessageBox(this, MbFlags::IconError, QString(), QStringLiteral("Директорията на Кварн"), ToQString(folder),
                   QStringLiteral("не е открита."));
    return;
  }
  const std::string personnel = QuarnPersonnelPath();
  if (!FileExists(personnel)) {
    ShowMessageBox(this, MbFlags::IconError, QString(), QStringLiteral("Файлът с данни за персонала"),
                   ToQString(personnel), QStringLiteral("не е открит."));
    return;
  }
  NewCitizenFromImport(this, *Grid);
}

void TFMain::CmNewClick() {
  NewRegisterRecord(this, *Tree, *Grid, ShownTableCode, ShownEmployerId);
  HighlightCurrentRow();
}

void TFMain::CmEditClick() {
  if (GridFocused()) EditRegisterRecord(this, *Tree, *Grid, ShownTableCode);
  HighlightCurrentRow();
}

void TFMain::CmDeleteClick() {
  if (GridFocused()) DeleteRegisterRecord(this, *Grid, ShownTableCode, *Tree);
  HighlightCurrentRow();
}

// The record commands move the current row by code, which the grid does not
// report as a selection: the highlight follows it here.
void TFMain::HighlightCurrentRow() { MakeRowCurrent(Grid->Data().Row()); }

void TFMain::CmNewContractClick() {
  const uint32_t id = CurrentRowRecordId(Grid->Data());
  if (id == 0) return;
  if (ShownTableCode == TableCitizens) NewContract(this, *Grid, 0, id);
  if (ShownTableCode == TableEmployers) NewContract(this, *Grid, id, 0);
}

// A bill changes its contract's paid total, which the contracts register
// shows: it is filled again, while it is still the register shown once the
// bill dialog closed.
void TFMain::CmNewPaymentClick() {
  const uint32_t id = CurrentRowRecordId(Grid->Data());
  if (id == 0) return;
  if (ShownTableCode == TableContracts) {
    if (NewPayment(this, *Grid, id, 0) && ShownTableCode == TableContracts)
      FillRegisterGrid(*Grid, TableContracts, CurrentEmployerFilter, CurrentYearFilter);
  } else if (ShownTableCode == TableCitizens) {
    if (AnyLiveContract([id](const Contract& contract) { return contract.CitizenId == id; }))
      NewPayment(this, *Grid, 0, id);
    else
      ShowMessageBox(this, MbFlags::IconError, QString(), QStringLiteral("Няма договори с избрания изпълнител."));
  }
}

void TFMain::CmEditIncomeClick() {
  if (const uint32_t id = CurrentRowRecordId(Grid->Data())) EditCitizenIncomes(this, id);
}

namespace {

// The report's parameters, then the report; the dialog's caption is the
// report's title.
void RunReport(QWidget* owner, int reportCode) {
  if (ShowSetupReport(owner, reportCode, " " + ReportTitle(reportCode))) ShowReport(owner, reportCode);
}

}  // namespace

void TFMain::CmReport1Click() { RunReport(this, ReportPaidBills); }

void TFMain::CmReport2Click() { RunReport(this, ReportEmployerContributions); }

void TFMain::CmReport3Click() { RunReport(this, ReportContractorContributions); }

void TFMain::CmReport4Click() { RunReport(this, ReportDuesSummary); }

bool TFMain::GridFocused() const { return focusWidget() == Grid; }

void TFMain::CmYearReportClick() { ShowYearReport(this); }

void TFMain::CmNapDocNo6Click() { ShowNapDocNo6(this); }

void TFMain::CmCertificateClick() {
  const int year = ParametersCfgBlock.WorkingYear;
  const CertificateParties parties = ChooseCertificateParties(ShownTableCode, CurrentRowRecordId(Grid->Data()), year);
  ShowCertificateDialog(this, parties.EmployerId, parties.CitizenId, year);
}

void TFMain::CmFindClick() {
  if (!FFind) return;
  FFind->SetGrid(Grid, ShownTableCode);
  FFind->show();
  FFind->raise();
  FFind->activateWindow();
}

void TFMain::CmColumnsClick() { ChooseGridColumns(*Grid); }

void TFMain::CmOriginalGridClick() { RestoreOriginalGridLayout(*Grid); }

void TFMain::CmWidthsClick() { AutoSizeGridColumns(Grid->Data(), Grid->font()); }

void TFMain::CmTreeFontClick() {
  if (ChangeDesktopFont(DesktopCfgBlock.TreeFont)) Tree->setFont(FontOf(DesktopCfgBlock.TreeFont, true));
}

void TFMain::CmGridFontClick() {
  const FontSpec& font = DesktopCfgBlock.GridFont;
  if (!ChangeDesktopFont(DesktopCfgBlock.GridFont)) return;
  SetGridFont(*Grid, ToQString(FixedFieldText(font.FaceName)), font.Size, font.Bold != 0, font.Italic != 0);
  AutoSizeGridColumns(Grid->Data(), Grid->font());
}

// The font dialog on a copy of the stored font; a changed choice is stored
// and Desktop.cfg written at once. True when the font changed; a font that
// could not be written stays unchanged.
bool TFMain::ChangeDesktopFont(FontSpec& stored) {
  FontSpec font = stored;
  if (!PickFont(this, font) || std::memcmp(&font, &stored, sizeof font) == 0) return false;
  const FontSpec before = stored;
  stored = font;
  if (CheckSaved(this, SaveDesktopCfg(), BuildDesktopCfgPath())) return true;
  stored = before;
  return false;
}

// Each register keeps its own print settings, PrintSettings<code>.cfg in
// the program folder.
void TFMain::CmPrintClick() {
  char name[32];
  std::snprintf(name, sizeof name, "PrintSettings%04d.cfg", ShownTableCode);
  PrintGrid(this, Grid->Data(), JoinPath(GetProgramDir(), name));
}

// The grid goes to Export/<register>.csv unless the user names another
// file; a spreadsheet path the user typed there is kept in memory and
// reaches Contracts.cfg with the next save of the settings.
void TFMain::CmExportClick() {
  const std::string folder = JoinPath(GetProgramDir(), "Export");
  if (!FileExists(folder)) platform::MakeFolder(folder);
  std::string path = JoinPath(folder, ExportFileName(ShownTableCode));
  const std::string stored = FixedFieldText(ContractsCfgBlock.SpreadsheetPath);
  std::string spreadsheet = stored;
  if (ExportGridToText(this, &Grid->Data(), &path, &spreadsheet) && spreadsheet != stored)
    StoreFieldText(ContractsCfgBlock.SpreadsheetPath, spreadsheet);
}

// ---- The controls

void TFMain::TreeChange(QTreeWidgetItem* node) {
  const RegisterNode* shown = RegisterNodeOf(node);
  if (!shown) return;
  ShownTableCode = shown->TableCode;
  ShownEmployerId = shown->EmployerId;
  // The currency matters only where amounts are shown.
  const bool withAmounts = ShownTableCode == TableContracts || ShownTableCode == TablePayments;
  for (QWidget* control : {static_cast<QWidget*>(CurrencyPanel), static_cast<QWidget*>(ChkCurrency)}) {
    if (control->isVisibleTo(this) != withAmounts) control->setVisible(withAmounts);
    if (control->isEnabled() != withAmounts) control->setEnabled(withAmounts);
  }
  FillRegisterGrid(*Grid, ShownTableCode, ShownEmployerId, shown->Year);
  GridData& cells = Grid->Data();
  cells.SetCurrent(cells.FixedCols(), cells.FixedRows());
  HighlightedRow = cells.FixedRows();
  SortColumn = 0;
  SortDescending = false;
  UpdateRecordCommands(ShownTableCode);
  if (isVisible() && FFind && FFind->isVisible()) FFind->SetGrid(Grid, ShownTableCode);
}

void TFMain::ChkCurrencyClick() {
  ShowAmountsInEuro = !ChkCurrency->isChecked();
  ShowCurrencyLabel(CurrencyPanel, ShowAmountsInEuro);
  if (ShownTableCode == TableContracts || ShownTableCode == TablePayments) TreeChange(Tree->currentItem());
}

// The grid draws nothing itself: fixed cells on the fixed colour, the
// highlighted row in the selection colours while the grid has the focus,
// every other cell on the window colour; the text on one line.
void TFMain::GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect) {
  const GridData& cells = Grid->Data();
  if (column >= cells.ColCount() || row >= cells.RowCount()) return;
  const bool fixed = column < cells.FixedCols() || row < cells.FixedRows();
  const bool highlighted = !fixed && row == HighlightedRow && focusWidget() == Grid;
  const QPalette& palette = Grid->palette();
  QColor background = palette.color(QPalette::Base);
  if (fixed) background = Grid->FixedColor();
  if (highlighted) background = palette.color(QPalette::Active, QPalette::Highlight);
  canvas.fillRect(rect, background);
  canvas.setPen(palette.color(QPalette::Active, highlighted ? QPalette::HighlightedText : QPalette::Text));
  const QString text = ToQString(cells.Cell(column, row));
  int left = rect.left() + CellTextLeft;
  if (IsColumnRightAligned(cells, column))
    left = rect.left() + rect.width() - CellTextRight - canvas.fontMetrics().horizontalAdvance(text);
  DrawTextTopLeft(canvas, left, rect.top() + CellTextTop, text);
}

void TFMain::GridSelectCell(int, int row, bool&) {
  if (row == HighlightedRow) return;
  HighlightedRow = row;
  Grid->viewport()->update();
}

// The row becomes the current and the highlighted one.
void TFMain::MakeRowCurrent(int row) {
  Grid->Data().SetRow(row);
  if (row == HighlightedRow) return;
  HighlightedRow = row;
  Grid->viewport()->update();
}

// A left click on a row's number selects the row, one on a caption sorts
// by its column; a right click on a data cell selects its row and opens the
// pop-up menu there.
void TFMain::GridMouseDown(Qt::MouseButton button, const QPoint& point) {
  int column = 0, row = 0;
  if (!Grid->MouseToCell(point, column, row)) return;
  const GridData& cells = Grid->Data();
  const bool fixedColumn = column < cells.FixedCols();
  if (row < cells.FixedRows()) {
    if (button == Qt::LeftButton && !fixedColumn) SortByHeader(column);
    return;
  }
  if (button == Qt::LeftButton && fixedColumn) {
    MakeRowCurrent(row);
  } else if (button == Qt::RightButton && !fixedColumn) {
    MakeRowCurrent(row);
    PopupMenu->popup(Grid->mapToGlobal(point));
  }
}

// The statutory sums keep their date order. A second click on the same
// column reverses the order.
void TFMain::SortByHeader(int column) {
  GridData& cells = Grid->Data();
  if (ShownTableCode == TableFixedSums || cells.RowCount() - cells.FixedRows() < 2) return;
  const ColumnDescriptor* descriptor = HeaderColumn(cells, column);
  SortDescending = column == SortColumn && !SortDescending;
  SortColumn = column;
  SortGridRows(cells, column, SortDescending, descriptor ? descriptor->Kind : FieldKind::Text, false);
  MakeRowCurrent(cells.FixedRows());
}

void TFMain::GridDblClick(const QPoint& point) {
  int column = 0, row = 0;
  if (Grid->MouseToCell(point, column, row) && row >= Grid->Data().FixedRows())
    findChild<QAction*>("CmEdit")->trigger();
}

void TFMain::GridMouseWheelDown(bool& handled) { GridWheelDown(*Grid, handled); }

void TFMain::GridMouseWheelUp(bool& handled) { GridWheelUp(*Grid, handled); }
