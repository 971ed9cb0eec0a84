// The controls of the grid print dialog and their layout.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/kit/NamedControl.h"
#include "ui/print/PrintStringGrid.h"
#include "ui/widgets/EditableCombo.h"

namespace {

// Spacing between the tab widget and the column of dialog buttons to its right.
constexpr int ButtonGap = 6;
// Bottom margin of the button column, so Cancel's lower edge stays this many pixels above the
// bottom of the tab widget beside it.
constexpr int CancelAbovePageBottom = 16;
// Distance from the top of Ok to the top of Cancel. The spacing added between them is this minus
// Ok's height; for example, a 26-pixel-high Ok leaves a 10-pixel gap.
constexpr int OkAboveCancel = 36;
// Fixed width of every "..." button, both the font buttons and the colour button.
constexpr int FontButtonWidth = 28;

// A pick-only list that widens to fit its longest item. Callers that need a set width replace the
// size policy afterwards, as the printer list does.
QComboBox* NewList(const char* name, QWidget* parent) {
  auto* combo = NewControl<QComboBox>(name, parent);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return combo;
}

// An editable combo box as wide as `characters` characters, that takes at
// most that many.
QComboBox* NewShortCombo(const char* name, QWidget* parent, int characters) {
  // The combo from NewEditableCombo has a line edit, which ConnectHandlers relies on for
  // textEdited. The length cap stops typing past `characters`; with 5, a margin such as "50.00"
  // just fits.
  QComboBox* combo = NewEditableCombo(name, parent);
  combo->lineEdit()->setMaxLength(characters);
  // The size policy set next makes this minimum the combo's width, so the width does not follow
  // the longest item.
  combo->setMinimumContentsLength(characters);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return combo;
}

// The buddy lets the label's mnemonic move focus to `field`. The label is parented to `parent`,
// and the layout it goes into positions it.
QLabel* FieldLabel(const QString& text, QWidget* field, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(field);
  return label;
}

// A read-only number, right-aligned. It is made at least as wide as "0000.00" in its own font, so
// values up to four digits with two decimals fit without the grid changing width.
QLabel* ValueLabel(const char* name, QWidget* parent) {
  auto* label = NewControl<QLabel>(name, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000.00")));
  return label;
}

// Every save button starts disabled. Its clicked signal is still connected in ConnectHandlers.
QPushButton* NewSaveButton(const char* name, const QString& caption, QWidget* parent) {
  auto* button = NewControl<QPushButton>(name, caption, parent);
  button->setEnabled(false);
  return button;
}

// A tab page: its rows from the top, the save button at the bottom left.
QVBoxLayout* TabColumn(QWidget* tab) {
  // The layout is installed on `tab` and keeps a 10-pixel margin on all four sides.
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(10, 10, 10, 10);
  return column;
}

// Call this after all of a tab's rows. The stretch takes the spare height, which keeps the rows at
// the top and puts the save button at the bottom left.
void EndTab(QVBoxLayout* column, QPushButton* saveButton) {
  column->addStretch(1);
  column->addWidget(saveButton, 0, Qt::AlignLeft);
}

}  // namespace

// Builds the four tab pages in order, with page 0 current, and puts a button column to their
// right. This must run before ConnectHandlers, which connects signals on the widgets whose
// pointers are stored here.
void TFPrintStringGrid::CreateControls() {
  PageControl = NewControl<QTabWidget>("PageControl", this);
  PageControl->addTab(CreatePrintTab(), QStringLiteral(" Печат "));
  PageControl->addTab(CreatePageTab(), QStringLiteral(" Страница "));
  PageControl->addTab(CreateFontsTab(), QStringLiteral(" Шрифтове "));
  PageControl->addTab(CreateTableTab(), QStringLiteral(" Таблица "));
  PageControl->setCurrentIndex(0);
  BtnPreview = NewControl<QPushButton>("BtnPreview", QStringLiteral("Превю..."), this);
  BtnOk = NewControl<QPushButton>("BtnOk", QStringLiteral("Печат"), this);
  BtnOk->setDefault(true);
  BtnCancel = NewControl<QPushButton>("BtnCancel", QStringLiteral("Отказ"), this);

  auto* buttons = new QVBoxLayout;
  // The top margin equals the tab bar's height, so Preview lines up with the top of the tab page
  // and not with the tab bar.
  buttons->setContentsMargins(0, PageControl->tabBar()->sizeHint().height(), 0, CancelAbovePageBottom);
  buttons->addWidget(BtnPreview);
  // The stretch takes the free height, which pushes Ok and Cancel to the bottom of the column.
  buttons->addStretch(1);
  buttons->addWidget(BtnOk);
  buttons->addSpacing(OkAboveCancel - BtnOk->sizeHint().height());
  buttons->addWidget(BtnCancel);
  auto* window = new QHBoxLayout(this);
  window->setSpacing(ButtonGap);
  window->addWidget(PageControl);
  window->addLayout(buttons);
  // The window takes its layout's size hint and cannot be resized by the user.
  window->setSizeConstraint(QLayout::SetFixedSize);
}

// Builds the print tab: printer and density, orientation and copy count, the physical page sizes
// next to the user margins, and the page ranges. Each widget it creates is stored in a member that
// ConnectHandlers later uses.
QWidget* TFPrintStringGrid::CreatePrintTab() {
  auto* tab = new QWidget;
  CmbPrinter = NewList("CmbPrinter", tab);
  // At least 28 characters wide whatever the printer names are. The size policy set next replaces
  // NewList's fit-to-contents policy.
  CmbPrinter->setMinimumContentsLength(28);
  CmbPrinter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Created with no text; it sits to the right of the printer combo.
  LblDensity = NewControl<QLabel>("LblDensity", tab);
  CmbOrientation = NewList("CmbOrientation", tab);
  CmbOrientation->addItems({QStringLiteral("Портрет"), QStringLiteral("Пейзаж")});

  auto* page = new QGroupBox(QStringLiteral("Печатна страница (в милиметри)"), tab);
  // Grid columns: 0 holds the physical captions, 1 their values, 2 is an empty gap, 3 holds the
  // margin captions, 4 the margin combos, and 5 takes the spare width.
  auto* sizes = new QGridLayout(page);
  sizes->addWidget(new QLabel(QStringLiteral("Физически размери"), page), 0, 0, 1, 2);
  sizes->addWidget(new QLabel(QStringLiteral("Потребителски полета"), page), 0, 3, 1, 2);
  // Three parallel arrays share an index. The first holds the addresses of the member pointers, so
  // the loop assigns each member through it.
  QLabel** physical[] = {&LblPageWidth, &LblPageHeight, &LblPageLeft, &LblPageRight, &LblPageTop, &LblPageBottom};
  const char* physicalNames[] = {"LblPageWidth", "LblPageHeight", "LblPageLeft",
                                 "LblPageRight", "LblPageTop",    "LblPageBottom"};
  const QString physicalCaptions[] = {QStringLiteral("Ширина"), QStringLiteral("Височина"), QStringLiteral("Ляво"),
                                      QStringLiteral("Дясно"),  QStringLiteral("Горе"),     QStringLiteral("Долу")};
  // Value rows 1 to 6 go below the two headings in row 0.
  for (int i = 0; i < 6; ++i) {
    *physical[i] = ValueLabel(physicalNames[i], page);
    sizes->addWidget(new QLabel(physicalCaptions[i], page), i + 1, 0);
    sizes->addWidget(*physical[i], i + 1, 1);
  }
  // Margin combos fill rows 1 to 4 of columns 3 and 4. Their captions reuse
  // physicalCaptions[2..5], which follow the same left, right, top, bottom order as this array.
  QComboBox** margins[] = {&CmbLeft, &CmbRight, &CmbTop, &CmbBottom};
  const char* marginNames[] = {"CmbLeft", "CmbRight", "CmbTop", "CmbBottom"};
  for (int i = 0; i < 4; ++i) {
    QComboBox* margin = *margins[i] = NewShortCombo(marginNames[i], page, 5);
    // Eleven items: 0.00, 5.00, up to 50.00 millimetres. The widest one is five characters, which
    // matches the cap of 5 set on each combo.
    for (int millimetres = 0; millimetres <= 50; millimetres += 5)
      margin->addItem(QString::asprintf("%d.00", millimetres));
    sizes->addWidget(FieldLabel(physicalCaptions[i + 2], margin, page), i + 1, 3);
    sizes->addWidget(margin, i + 1, 4);
  }
  // Column 2 keeps a 24-pixel gap between the two halves. The stretch on column 5 keeps columns 0
  // to 4 at their natural widths.
  sizes->setColumnMinimumWidth(2, 24);
  sizes->setColumnStretch(5, 1);

  CmbCopyCount = NewShortCombo("CmbCopyCount", tab, 5);
  // Items run from 1 to MaxCopies, so index 0 is "1", and that item is selected.
  for (int copies = 1; copies <= MaxCopies; ++copies) CmbCopyCount->addItem(QString::number(copies));
  CmbCopyCount->setCurrentIndex(0);

  auto* pages = new QGroupBox(QStringLiteral("Страници за отпечатване"), tab);
  auto* ranges = new QGridLayout(pages);
  // Index is row * 2 + end. Row 0 is vertical and row 1 horizontal; end 0 is the "from" combo and
  // end 1 the "to" combo. For example, row 1 with end 1 gives index 3, CmbHorzTo, placed at grid
  // column 4 with its label in column 3.
  QComboBox** rangeCombos[] = {&CmbVertFrom, &CmbVertTo, &CmbHorzFrom, &CmbHorzTo};
  const char* rangeNames[] = {"CmbVertFrom", "CmbVertTo", "CmbHorzFrom", "CmbHorzTo"};
  const QString directions[] = {QStringLiteral("Вертикално"), QStringLiteral("Хоризонтално")};
  for (int row = 0; row < 2; ++row) {
    ranges->addWidget(new QLabel(directions[row], pages), row, 0);
    for (int end = 0; end < 2; ++end) {
      // The range combos are left empty here.
      QComboBox* combo = *rangeCombos[row * 2 + end] = NewShortCombo(rangeNames[row * 2 + end], pages, 5);
      ranges->addWidget(FieldLabel(end == 0 ? QStringLiteral("От") : QStringLiteral("До"), combo, pages), row,
                        1 + end * 2);
      ranges->addWidget(combo, row, 2 + end * 2);
    }
  }
  // Column 5 takes the spare width, keeping the range fields at their natural sizes.
  ranges->setColumnStretch(5, 1);

  BtnSaveSpaces =
      NewSaveButton("BtnSaveSpaces", QStringLiteral("Запомни параметрите за следващото отпечатване"), tab);

  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(FieldLabel(QStringLiteral("Принтер"), CmbPrinter, tab));
  printerRow->addWidget(CmbPrinter, 1);
  printerRow->addWidget(LblDensity);
  auto* settingsRow = new QHBoxLayout;
  settingsRow->addWidget(FieldLabel(QStringLiteral("Ориентация"), CmbOrientation, tab));
  settingsRow->addWidget(CmbOrientation);
  settingsRow->addSpacing(24);
  settingsRow->addWidget(FieldLabel(QStringLiteral("Брой копия"), CmbCopyCount, tab));
  settingsRow->addWidget(CmbCopyCount);
  settingsRow->addStretch(1);
  // Rows from the top: the printer, orientation with copies, the page-size group, and the
  // page-range group. EndTab then adds the save button below them.
  QVBoxLayout* column = TabColumn(tab);
  column->addLayout(printerRow);
  column->addLayout(settingsRow);
  column->addWidget(page);
  column->addWidget(pages);
  EndTab(column, BtnSaveSpaces);
  return tab;
}

// Builds the page tab: a page-numbering list, which gets no items here, then six option check
// boxes stacked in the order listed below.
QWidget* TFPrintStringGrid::CreatePageTab() {
  auto* tab = new QWidget;
  CmbPageNumbering = NewList("CmbPageNumbering", tab);
  ChkFirstPage = NewControl<QCheckBox>("ChkFirstPage", QStringLiteral(" Номериране на първа страница"), tab);
  ChkPrintColTitles =
      NewControl<QCheckBox>("ChkPrintColTitles", QStringLiteral(" Заглавия на колоните на всяка страница"), tab);
  ChkColumnNumbers = NewControl<QCheckBox>("ChkColumnNumbers", QStringLiteral(" Ред за номериране на колоните"), tab);
  ChkPrintHeader = NewControl<QCheckBox>(
      "ChkPrintHeader", QStringLiteral(" Текст над таблицата (Header) на всяка страница"), tab);
  ChkSectionsHorz = NewControl<QCheckBox>(
      "ChkSectionsHorz", QStringLiteral(" Заглавия на разделите на всяка хоризонтална страница"), tab);
  ChkPrintFooter = NewControl<QCheckBox>(
      "ChkPrintFooter", QStringLiteral(" Текст под таблицата (Footer) на всяка страница"), tab);
  BtnSavePage = NewSaveButton("BtnSavePage", QStringLiteral("Запомни оформлението за следващото отпечатване"), tab);

  auto* numbering = new QHBoxLayout;
  numbering->addWidget(FieldLabel(QStringLiteral("Номериране на страниците"), CmbPageNumbering, tab));
  numbering->addWidget(CmbPageNumbering);
  numbering->addStretch(1);
  QVBoxLayout* column = TabColumn(tab);
  column->addLayout(numbering);
  // The order of this list is the top-to-bottom order of the boxes on the tab.
  for (QCheckBox* check : {ChkFirstPage, ChkPrintColTitles, ChkColumnNumbers, ChkPrintHeader, ChkSectionsHorz,
                           ChkPrintFooter})
    column->addWidget(check);
  EndTab(column, BtnSavePage);
  return tab;
}

// Builds the fonts tab. The body font gets a description label and a "..." button. Each of the
// four other fonts adds a check box that turns on its separate font, with its own label and
// button.
QWidget* TFPrintStringGrid::CreateFontsTab() {
  auto* tab = new QWidget;
  auto* fonts = new QGridLayout;
  // Column 0 is a 20-pixel indent under the captions. Column 1 stretches to hold a font's
  // description, and column 2 holds its "..." button.
  fonts->setColumnMinimumWidth(0, 20);
  fonts->setColumnStretch(1, 1);
  LblBodyFontText = NewControl<QLabel>("LblBodyFontText", tab);
  BtnBodyFont = NewControl<QPushButton>("BtnBodyFont", QStringLiteral("..."), tab);
  BtnBodyFont->setFixedWidth(FontButtonWidth);
  fonts->addWidget(new QLabel(QStringLiteral("Основен шрифт (за тялото на таблицата)"), tab), 0, 0, 1, 3);
  fonts->addWidget(LblBodyFontText, 1, 1);
  fonts->addWidget(BtnBodyFont, 1, 2);

  // Ties one separate font's index in fontControls_ to the three member pointers it fills. It also
  // carries their object names, in the order check, label, button, and the check box caption.
  struct SeparateFont {
    int font;
    QCheckBox** check;
    QLabel** label;
    QPushButton** button;
    const char* names[3];
    QString caption;
  };
  const SeparateFont separate[] = {
      {PrintFont::Titles, &ChkTitlesFont, &LblTitlesFontText, &BtnTitlesFont,
       {"ChkTitlesFont", "LblTitlesFontText", "BtnTitlesFont"},
       QStringLiteral(" Отделен шрифт за заглавията на колоните")},
      {PrintFont::Header, &ChkHeaderFont, &LblHeaderFontText, &BtnHeaderFont,
       {"ChkHeaderFont", "LblHeaderFontText", "BtnHeaderFont"},
       QStringLiteral(" Отделен шрифт за текста над таблицата (Header)")},
      {PrintFont::Sections, &ChkSectionsFont, &LblSectionsFontText, &BtnSectionsFont,
       {"ChkSectionsFont", "LblSectionsFontText", "BtnSectionsFont"},
       QStringLiteral(" Отделен шрифт за заглавията на разделите")},
      {PrintFont::Footer, &ChkFooterFont, &LblFooterFontText, &BtnFooterFont,
       {"ChkFooterFont", "LblFooterFontText", "BtnFooterFont"},
       QStringLiteral(" Отделен шрифт за текста под таблицата (Footer)")},
  };
  // Each separate font uses three rows: an 8-pixel spacer, the check box across all columns, then
  // the label and button. Titles takes rows 2 to 4, Header 5 to 7, Sections 8 to 10 and Footer 11
  // to 13.
  int row = 2;
  for (const SeparateFont& font : separate) {
    *font.check = NewControl<QCheckBox>(font.names[0], font.caption, tab);
    *font.label = NewControl<QLabel>(font.names[1], tab);
    *font.button = NewControl<QPushButton>(font.names[2], QStringLiteral("..."), tab);
    (*font.button)->setFixedWidth(FontButtonWidth);
    // Stores the trio under the font's PrintFont value, so code can find a font's controls by that
    // index as well as by member name.
    fontControls_[static_cast<std::size_t>(font.font)] = {*font.check, *font.label, *font.button};
    fonts->setRowMinimumHeight(row++, 8);
    fonts->addWidget(*font.check, row++, 0, 1, 3);
    fonts->addWidget(*font.label, row, 1);
    fonts->addWidget(*font.button, row++, 2);
  }
  BtnSaveFonts = NewSaveButton("BtnSaveFonts", QStringLiteral("Запомни шрифтовете за следващото отпечатване"), tab);
  QVBoxLayout* column = TabColumn(tab);
  column->addLayout(fonts);
  EndTab(column, BtnSaveFonts);
  return tab;
}

// Builds the table tab: line thickness, horizontal row lines, the extra cell space, and the colour
// of the title background with its red, green and blue parts and a preview panel.
QWidget* TFPrintStringGrid::CreateTableTab() {
  auto* tab = new QWidget;
  CmbLine = NewList("CmbLine", tab);
  // One item per width from MinTableLineWidth to MaxTableLineWidth inclusive, so item i stands for
  // width MinTableLineWidth + i.
  for (int width = MinTableLineWidth; width <= MaxTableLineWidth; ++width) CmbLine->addItem(QString::number(width));
  ChkDrawHorzLines = NewControl<QCheckBox>("ChkDrawHorzLines", QStringLiteral(" Разделяне на редовете с линии"), tab);
  CmbExtraSpaceHorz = NewList("CmbExtraSpaceHorz", tab);
  CmbExtraSpaceVert = NewList("CmbExtraSpaceVert", tab);
  // Both lists get 11 items. Horizontal space steps by 0.5 from 0.0 to 5.0; for example, step 3
  // gives "1.5". Vertical space steps by 0.25 from 0.00 to 2.50; step 3 gives "0.75" and step 10
  // gives "2.50".
  for (int step = 0; step <= 10; ++step) {
    CmbExtraSpaceHorz->addItem(QString::asprintf("%d.%d", step / 2, step % 2 * 5));
    CmbExtraSpaceVert->addItem(QString::asprintf("%d.%02d", step / 4, step % 4 * 25));
  }
  ChkGrayTitles = NewControl<QCheckBox>(
      "ChkGrayTitles", QStringLiteral(" Заглавията на колоните се отпечатват на цветен фон"), tab);
  // The middle letter of "Rеd" is the Cyrillic е.
  LblR = NewControl<QLabel>("LblR", QStringLiteral("Rеd"), tab);
  LblG = NewControl<QLabel>("LblG", QStringLiteral("Green"), tab);
  LblB = NewControl<QLabel>("LblB", QStringLiteral("Blue"), tab);
  CmbRed = NewShortCombo("CmbRed", tab, 3);
  // Nine preset values for each colour part. The combos are capped at three characters, so typed
  // values have at most three digits.
  for (const int part : {0, 32, 64, 96, 128, 160, 192, 224, 255}) CmbRed->addItem(QString::number(part));
  CmbGreen = NewShortCombo("CmbGreen", tab, 3);
  CmbBlue = NewShortCombo("CmbBlue", tab, 3);
  // Green and Blue copy Red's items, so all three lists are the same. This must come after Red is
  // filled.
  for (QComboBox* part : {CmbGreen, CmbBlue})
    for (int item = 0; item < CmbRed->count(); ++item) part->addItem(CmbRed->itemText(item));
  BtnColor = NewControl<QPushButton>("BtnColor", QStringLiteral("..."), tab);
  BtnColor->setFixedWidth(FontButtonWidth);
  // Shows the caption "Title" in a sunken frame of at least 80 by 40 pixels.
  ColorPanel = NewControl<QLabel>("ColorPanel", QStringLiteral("Title"), tab);
  ColorPanel->setAlignment(Qt::AlignCenter);
  ColorPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ColorPanel->setMinimumSize(80, 40);
  BtnSaveTable = NewSaveButton("BtnSaveTable", QStringLiteral("Запомни оформлението за следващото отпечатване"), tab);

  auto* line = new QHBoxLayout;
  line->addWidget(FieldLabel(QStringLiteral("Дебелина на линията (пиксели)"), CmbLine, tab));
  line->addWidget(CmbLine);
  line->addStretch(1);
  auto* spaces = new QGroupBox(QStringLiteral("Допълнително пространство в клетките (милиметри)"), tab);
  auto* spaceRow = new QHBoxLayout(spaces);
  spaceRow->addWidget(FieldLabel(QStringLiteral("Хоризонтално"), CmbExtraSpaceHorz, spaces));
  spaceRow->addWidget(CmbExtraSpaceHorz);
  spaceRow->addSpacing(24);
  spaceRow->addWidget(FieldLabel(QStringLiteral("Вертикално"), CmbExtraSpaceVert, spaces));
  spaceRow->addWidget(CmbExtraSpaceVert);
  spaceRow->addStretch(1);
  // Columns: 0 is a 20-pixel indent, 1 holds the part letters, 2 the part combos, 3 the colour
  // button in the middle row, 4 the preview panel spanning all three rows, and 5 takes the spare
  // width.
  auto* colour = new QGridLayout;
  colour->setColumnMinimumWidth(0, 20);
  const std::pair<QLabel*, QComboBox*> parts[] = {{LblR, CmbRed}, {LblG, CmbGreen}, {LblB, CmbBlue}};
  for (int i = 0; i < 3; ++i) {
    // Pairs each letter label with its combo, as FieldLabel does for the other fields.
    parts[i].first->setBuddy(parts[i].second);
    colour->addWidget(parts[i].first, i, 1);
    colour->addWidget(parts[i].second, i, 2);
  }
  colour->addWidget(BtnColor, 1, 3);
  colour->addWidget(ColorPanel, 0, 4, 3, 1);
  colour->setColumnStretch(5, 1);
  // Rows from the top: line thickness, the row-line check box, the space group, the
  // coloured-titles check box and the colour grid. The save button goes last.
  QVBoxLayout* column = TabColumn(tab);
  column->addLayout(line);
  column->addWidget(ChkDrawHorzLines);
  column->addWidget(spaces);
  column->addWidget(ChkGrayTitles);
  column->addLayout(colour);
  EndTab(column, BtnSaveTable);
  return tab;
}

// Edits and check boxes report every change, combo boxes only the user's
// (the code that fills them runs no handler).
void TFPrintStringGrid::ConnectHandlers() {
  connect(CmbPrinter, &QComboBox::activated, this, &TFPrintStringGrid::CmbPrinterChange);
  connect(CmbOrientation, &QComboBox::activated, this, &TFPrintStringGrid::CmbOrientationChange);
  for (QComboBox* margin : {CmbLeft, CmbRight, CmbTop, CmbBottom}) {
    // The lambda captures which margin changed, so one handler serves all four. Picks from the
    // list arrive through activated, and typing arrives through the line edit's textEdited.
    connect(margin, &QComboBox::activated, this, [this, margin] { CmbSpaceChange(margin); });
    connect(margin->lineEdit(), &QLineEdit::textEdited, this, [this, margin] { CmbSpaceChange(margin); });
  }
  connect(CmbCopyCount, &QComboBox::activated, this, &TFPrintStringGrid::CmbCopyCountChange);
  // Copy counts can be picked or typed, so both signals go to the same handler.
  connect(CmbCopyCount->lineEdit(), &QLineEdit::textEdited, this, &TFPrintStringGrid::CmbCopyCountChange);
  // These four lists have no line edit to watch and share one handler.
  for (QComboBox* design : {CmbPageNumbering, CmbLine, CmbExtraSpaceHorz, CmbExtraSpaceVert})
    connect(design, &QComboBox::activated, this, &TFPrintStringGrid::DesignComboClick);
  for (QCheckBox* design : {ChkFirstPage, ChkPrintColTitles, ChkColumnNumbers, ChkPrintHeader, ChkSectionsHorz,
                            ChkPrintFooter, ChkDrawHorzLines})
    connect(design, &QCheckBox::toggled, this, &TFPrintStringGrid::DesignCheckClick);
  connect(BtnBodyFont, &QPushButton::clicked, this, &TFPrintStringGrid::BtnBodyFontClick);
  // Each separate-font check box has its own handler.
  connect(ChkTitlesFont, &QCheckBox::toggled, this, &TFPrintStringGrid::ChkTitlesFontClick);
  connect(ChkHeaderFont, &QCheckBox::toggled, this, &TFPrintStringGrid::ChkHeaderFontClick);
  connect(ChkSectionsFont, &QCheckBox::toggled, this, &TFPrintStringGrid::ChkSectionsFontClick);
  connect(ChkFooterFont, &QCheckBox::toggled, this, &TFPrintStringGrid::ChkFooterFontClick);
  connect(BtnTitlesFont, &QPushButton::clicked, this, &TFPrintStringGrid::BtnTitlesFontClick);
  connect(BtnHeaderFont, &QPushButton::clicked, this, &TFPrintStringGrid::BtnHeaderFontClick);
  connect(BtnSectionsFont, &QPushButton::clicked, this, &TFPrintStringGrid::BtnSectionsFontClick);
  connect(BtnFooterFont, &QPushButton::clicked, this, &TFPrintStringGrid::BtnFooterFontClick);
  connect(BtnColor, &QPushButton::clicked, this, &TFPrintStringGrid::BtnColorClick);
  // Red, green and blue share one handler, both for picks from the list and for typing.
  for (QComboBox* part : {CmbRed, CmbGreen, CmbBlue}) {
    connect(part, &QComboBox::activated, this, &TFPrintStringGrid::ColorComboChange);
    connect(part->lineEdit(), &QLineEdit::textEdited, this, &TFPrintStringGrid::ColorComboChange);
  }
  connect(ChkGrayTitles, &QCheckBox::toggled, this, &TFPrintStringGrid::ChkGrayTitlesClick);
  connect(BtnSaveSpaces, &QPushButton::clicked, this, &TFPrintStringGrid::BtnSaveSpacesClick);
  connect(BtnSavePage, &QPushButton::clicked, this, &TFPrintStringGrid::BtnSavePageClick);
  connect(BtnSaveFonts, &QPushButton::clicked, this, &TFPrintStringGrid::BtnSaveFontsClick);
  connect(BtnSaveTable, &QPushButton::clicked, this, &TFPrintStringGrid::BtnSaveTableClick);
  connect(BtnPreview, &QPushButton::clicked, this, &TFPrintStringGrid::BtnPreviewClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFPrintStringGrid::BtnOkClick);
  // Cancel closes the dialog through QDialog::reject with no handler of its own.
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}
