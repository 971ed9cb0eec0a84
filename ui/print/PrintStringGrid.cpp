/*
 * Runs the grid print dialog and prints the chosen pages. PrintGrid loads or defaults the
 * settings, and ShowPrintDialog builds the grid renderer and runs TFPrintStringGrid modally. The
 * dialog picks the printer and shows the settings while shown_ is still false, then lays out on
 * its first programmatic show. After that, each handler updates the working copy, re-measures the
 * page and repaginates. The save buttons copy one group into the caller's record and the file
 * through StoreGroup. OK reads every field and passes the page range to PrintTablePages.
 */
#include "ui/print/PrintStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <cstring>
#include <optional>

#include "core/FieldKinds.h"
#include "core/FileUtils.h"
#include "core/PackedFields.h"
#include "core/Settings.h"
#include "core/TextChars.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/UiText.h"
#include "ui/print/DeviceContext.h"
#include "ui/print/GridPreview.h"
#include "ui/print/PrintDialogHelpers.h"
#include "ui/print/PrinterObject.h"
#include "ui/print/TableDrawer.h"
#include "ui/widgets/ComboById.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"

namespace {

// This is the index of the landscape item in the orientation combo. Every other index counts as
// portrait.
constexpr int LandscapeItem = 1;
// This is the field kind that CheckFieldText and ReadTextField use to check margin texts.
constexpr int MarginKind = 12;  // millimetres with two decimals
// The horizontal extra space is stored as combo index times 50, and the vertical one as index
// times 25.
constexpr int ExtraHSpaceStep = 50;
constexpr int ExtraVSpaceStep = 25;

// The {0, nullptr} entry ends the list for FillComboById.
const ComboEntry PageNumberEntries[] = {
    {PageNumberPosition::None, "Няма"},
    {PageNumberPosition::TopLeft, "Горе, Ляво"},
    {PageNumberPosition::TopCentre, "Горе, Център"},
    {PageNumberPosition::TopRight, "Горе, Дясно"},
    {PageNumberPosition::BottomLeft, "Долу, Ляво"},
    {PageNumberPosition::BottomCentre, "Долу, Център"},
    {PageNumberPosition::BottomRight, "Долу, Дясно"},
    {0, nullptr},
};

// Fonts are compared by all their bytes, not field by field.
bool SameFont(const FontSpec& a, const FontSpec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

uint8_t Ticked(const QCheckBox* check) { return check->isChecked() ? 1 : 0; }

// The text of a combo, trimmed and checked by the kind; none when invalid.
std::optional<std::string> CheckedComboText(const QComboBox* combo, int kind) {
  std::string text = ToCp1251(combo->currentText());
  TrimText(text);
  if (!CheckFieldText(text, kind)) return std::nullopt;
  return text;
}

// The items "1" .. count, the first selected in `from`, the last in `to`.
void FillPageNumbers(QComboBox* from, QComboBox* to, int count) {
  // Items are removed from or added to the end until each combo holds exactly `count` items. The
  // existing items keep their texts.
  for (QComboBox* combo : {from, to}) {
    while (combo->count() > count) combo->removeItem(combo->count() - 1);
    while (combo->count() < count) combo->addItem(QString::number(combo->count() + 1));
  }
  // With a count of 0, `to` gets index -1 and has no selection.
  from->setCurrentIndex(0);
  to->setCurrentIndex(count - 1);
}

// A page of the range: required, from `minimum` to `maximum`, and that
// range is checked even when it holds one page, so that a single page is
// never printed as many.
bool ReadPageField(QComboBox* combo, int& page, const QString& label, int minimum, int maximum) {
  // The range is checked again here, and an out-of-range page is reported with ShowFieldRange.
  if (!ReadComboIntField(combo, page, label, true, minimum, maximum)) return false;
  if (page >= minimum && page <= maximum) return true;
  ShowFieldRange(combo, label, minimum, maximum);
  return false;
}

}  // namespace

// The dialog edits working_, a copy of `settings`. callerSettings_ changes only through
// StoreGroup.
TFPrintStringGrid::TFPrintStringGrid(QWidget* owner, PrinterObject& printer, TableDrawer& drawer,
                                     PrintSettings& settings, const std::string& settingsPath)
    : QDialog(owner),
      printer_(printer),
      drawer_(drawer),
      callerSettings_(settings),
      settingsPath_(settingsPath),
      working_(settings) {
  setObjectName("FPrintStringGrid");
  setWindowTitle(QStringLiteral(" Отпечатване на таблица"));
  SetControlColor(this, ColorFromTColor(DialogColor));
  // The controls exist before the handlers connect, and ChoosePrinter and ShowSettings run after
  // that. shown_ is still false, so the handlers that test it leave working_ and the renderer
  // alone.
  CreateControls();
  ConnectHandlers();
  ChoosePrinter();
  ShowSettings();
}

// The default printer when the settings say so, else the one they name,
// else the current one, else the only one. A name that is not installed
// leaves the list without a selection and the printer at the system's
// default.
void TFPrintStringGrid::ChoosePrinter() {
  const QStringList names = printer_.PrinterNames();
  CmbPrinter->addItems(names);
  // Without printers, the combo stays empty and the printer object is left unchanged.
  if (names.isEmpty()) return;
  QString chosen;
  if (working_.UseDefaultPrinter) {
    chosen = printer_.DefaultPrinterName();
  } else {
    chosen = ToQString(FixedFieldText(working_.PrinterName));
    if (!names.contains(chosen)) chosen = !printer_.PrinterName().isEmpty() ? printer_.PrinterName()
                                         : names.size() == 1            ? names.first()
                                                                        : QString();
  }
  // indexOf gives -1 for an empty or unlisted name, which clears the selection.
  CmbPrinter->setCurrentIndex(names.indexOf(chosen));
  // The printer object is changed only when the name differs or when no name was found.
  if (chosen.isEmpty() || printer_.PrinterName() != chosen) printer_.SetPrinterName(chosen);
}

void TFPrintStringGrid::ShowSettings() {
  // Only the value 1 means landscape. Any other stored value shows portrait.
  const bool landscape = working_.Orientation == 1;
  printer_.SetLandscape(landscape);
  CmbOrientation->setCurrentIndex(landscape ? LandscapeItem : 0);
  SetComboHundredths(CmbLeft, working_.LeftMargin);
  SetComboHundredths(CmbRight, working_.RightMargin);
  SetComboHundredths(CmbTop, working_.TopMargin);
  SetComboHundredths(CmbBottom, working_.BottomMargin);
  // A stored count outside 1..MaxCopies leaves the combo's own text.
  if (working_.Copies >= 1 && working_.Copies <= MaxCopies)
    SetComboText(CmbCopyCount, QString::number(working_.Copies));

  const TableOptions& table = working_.Table;
  FillComboById(CmbPageNumbering, PageNumberEntries, table.PageNumberPos);
  ChkFirstPage->setChecked(table.NumberFirstPage != 0);
  ChkPrintColTitles->setChecked(table.TitlesEveryPage != 0);
  ChkColumnNumbers->setChecked(table.ColumnNumberRow != 0);
  ChkPrintHeader->setChecked(table.HeaderEveryPage != 0);
  ChkSectionsHorz->setChecked(table.SectionTitlesEveryPage != 0);
  ChkPrintFooter->setChecked(table.FooterEveryPage != 0);

  LblBodyFontText->setText(DescribeFont(working_.Fonts[PrintFont::Body]));
  for (int font = PrintFont::Titles; font < PrintFont::Count; ++font) {
    const FontControls& controls = fontControls_[static_cast<std::size_t>(font)];
    // A font whose bytes equal the body font's shows as not separate, so it follows the body font
    // from then on.
    const bool separate = !SameFont(working_.Fonts[font], working_.Fonts[PrintFont::Body]);
    controls.label->setText(DescribeFont(working_.Fonts[font]));
    controls.check->setChecked(separate);
    controls.label->setEnabled(separate);
    controls.button->setEnabled(separate);
  }

  // LineWidth is 1-based. A stored 0 gives index -1, which means no selection.
  CmbLine->setCurrentIndex(table.LineWidth - 1);
  ChkDrawHorzLines->setChecked(table.HorizontalLines != 0);
  // 150 gives index 3. A value that is not a multiple of the step is rounded down.
  CmbExtraSpaceHorz->setCurrentIndex(table.ExtraHSpace / ExtraHSpaceStep);
  CmbExtraSpaceVert->setCurrentIndex(table.ExtraVSpace / ExtraVSpaceStep);
  ChkGrayTitles->setChecked(table.ColouredTitles != 0);
  // This is called directly so that the colour controls are enabled to match the check box. With
  // shown_ false, it does not touch working_.
  ChkGrayTitlesClick();
  SetColourCombos(CmbRed, CmbGreen, CmbBlue, ColorPanel, table.TitleColour);
}

void TFPrintStringGrid::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The work runs on shows the program asks for, not on ones the window system sends, such as a
  // restore.
  if (!event->spontaneous()) FormShow();
}

void TFPrintStringGrid::FormShow() {
  // The page is measured before the renderer paginates on it, and shown_ is set last so that
  // handlers react only after the first layout.
  ApplyPageMetrics();
  ApplySettingsToRenderer();
  focusNextChild();
  shown_ = true;
}

// Margins are measured from the paper's edge, the renderer draws from the
// printable area's corner: the unprintable width of each side is taken off.
void TFPrintStringGrid::ApplyPageMetrics() {
  const PrinterPageMetrics page = printer_.PageMetrics();
  const DeviceContext& context = printer_.Context();
  const int dpiX = context.PixelsPerInchX();
  const int dpiY = context.PixelsPerInchY();
  SetLabelHundredths(LblPageWidth, ToHundredthsMm(page.width, dpiX));
  SetLabelHundredths(LblPageHeight, ToHundredthsMm(page.height, dpiY));
  SetLabelHundredths(LblPageLeft, ToHundredthsMm(page.left, dpiX));
  SetLabelHundredths(LblPageRight, ToHundredthsMm(page.right, dpiX));
  SetLabelHundredths(LblPageTop, ToHundredthsMm(page.top, dpiY));
  SetLabelHundredths(LblPageBottom, ToHundredthsMm(page.bottom, dpiY));
  LblDensity->setText(QString::number(dpiX) + QStringLiteral(" dpi"));
  // The paper size is taken from the printer, replacing the size stored in the file.
  working_.PaperWidth = ToHundredthsMm(page.width, dpiX);
  working_.PaperHeight = ToHundredthsMm(page.height, dpiY);

  // A margin of 236 device units with 100 unprintable ones gives 136. A margin narrower than the
  // unprintable edge gives 0.
  const auto inside = [](int margin, int unprintable) { return margin > unprintable ? margin - unprintable : 0; };
  PageMetrics metrics;
  // The renderer's page is the printable area only.
  metrics.PageWidth = page.width - page.left - page.right;
  metrics.PageHeight = page.height - page.top - page.bottom;
  metrics.LeftMargin = inside(context.HundredthsToDeviceX(working_.LeftMargin), page.left);
  metrics.RightMargin = inside(context.HundredthsToDeviceX(working_.RightMargin), page.right);
  metrics.TopMargin = inside(context.HundredthsToDeviceY(working_.TopMargin), page.top);
  metrics.BottomMargin = inside(context.HundredthsToDeviceY(working_.BottomMargin), page.bottom);
  drawer_.SetPageMetrics(metrics);
}

void TFPrintStringGrid::ApplySettingsToRenderer() {
  drawer_.SetBodyFont(working_.Fonts[PrintFont::Body]);
  drawer_.SetTitlesFont(working_.Fonts[PrintFont::Titles]);
  drawer_.SetHeaderFont(working_.Fonts[PrintFont::Header]);
  drawer_.SetSectionsFont(working_.Fonts[PrintFont::Sections]);
  drawer_.SetFooterFont(working_.Fonts[PrintFont::Footer]);
  // Fonts and options are set before PrepareForDC, and pagination comes after it, so the counts
  // match the current printer.
  drawer_.SetTableOptions(working_.Table);
  drawer_.PrepareForDC(printer_.Context());
  verticalPages_ = drawer_.PaginateRows();
  horizontalPages_ = drawer_.PaginateColumns();
  // Refilling the page lists resets the range to every page after each relayout.
  FillPageNumbers(CmbVertFrom, CmbVertTo, verticalPages_);
  FillPageNumbers(CmbHorzFrom, CmbHorzTo, horizontalPages_);
}

// A list without a selection (a stored value off the list) leaves its
// setting as it is.
void TFPrintStringGrid::ReadDesignControls() {
  // This snapshot, taken before both groups are read, lets each group decide alone whether its
  // save button lights.
  const PrintSettings before = working_;
  TableOptions& table = working_.Table;
  if (const std::optional<int> position = GetComboSelectedId(CmbPageNumbering))
    table.PageNumberPos = static_cast<uint8_t>(*position);
  table.NumberFirstPage = Ticked(ChkFirstPage);
  table.ColumnNumberRow = Ticked(ChkColumnNumbers);
  table.TitlesEveryPage = Ticked(ChkPrintColTitles);
  table.HeaderEveryPage = Ticked(ChkPrintHeader);
  table.SectionTitlesEveryPage = Ticked(ChkSectionsHorz);
  table.FooterEveryPage = Ticked(ChkPrintFooter);
  // A save button is only ever enabled here, never disabled, so an earlier unsaved change stays
  // marked.
  if (GroupDiffers(TakePageGroup, before, working_)) BtnSavePage->setEnabled(true);

  // LineWidth is stored 1-based, so index 0 gives width 1.
  if (CmbLine->currentIndex() >= 0) table.LineWidth = static_cast<uint8_t>(CmbLine->currentIndex() + 1);
  table.HorizontalLines = Ticked(ChkDrawHorzLines);
  if (CmbExtraSpaceHorz->currentIndex() >= 0)
    table.ExtraHSpace = static_cast<uint16_t>(CmbExtraSpaceHorz->currentIndex() * ExtraHSpaceStep);
  if (CmbExtraSpaceVert->currentIndex() >= 0)
    table.ExtraVSpace = static_cast<uint16_t>(CmbExtraSpaceVert->currentIndex() * ExtraVSpaceStep);
  table.ColouredTitles = Ticked(ChkGrayTitles);
  table.TitleColour = ComboColour(CmbRed, CmbGreen, CmbBlue);
  if (GroupDiffers(TakeTableGroup, before, working_)) BtnSaveTable->setEnabled(true);
}

bool TFPrintStringGrid::ReadMarginFields() {
  QComboBox* const combos[] = {CmbLeft, CmbRight, CmbTop, CmbBottom};
  const QString labels[] = {QStringLiteral("Ляво"), QStringLiteral("Дясно"), QStringLiteral("Горе"),
                            QStringLiteral("Долу")};
  int32_t PrintSettings::*const margins[] = {&PrintSettings::LeftMargin, &PrintSettings::RightMargin,
                                             &PrintSettings::TopMargin, &PrintSettings::BottomMargin};
  std::string texts[4];
  // All four texts are checked before any margin is written, so a bad bottom margin leaves all
  // four margins as they were.
  for (int i = 0; i < 4; ++i)
    if (!ReadTextField(texts[i], combos[i], labels[i], MarginKind, false)) return false;
  // Each margin is written through its member pointer into working_.
  for (int i = 0; i < 4; ++i) SetPackedField(working_, margins[i], ParseHundredths(texts[i]));
  return true;
}

// ---- Handlers

void TFPrintStringGrid::CmbPrinterChange() {
  // Until the first show, the printer that ChoosePrinter set stands.
  if (!shown_) return;
  // The printer is switched only when the name really changes.
  if (CmbPrinter->currentText() != printer_.PrinterName()) printer_.SetPrinterName(CmbPrinter->currentText());
  ApplyPageMetrics();
  ApplySettingsToRenderer();
}

void TFPrintStringGrid::CmbOrientationChange() {
  if (!shown_) return;
  const uint8_t orientation = CmbOrientation->currentIndex() == LandscapeItem ? 1 : 0;
  if (orientation != working_.Orientation) {
    printer_.SetLandscape(orientation == 1);
    working_.Orientation = orientation;
    // Orientation belongs to the print group, which is why that group's save button is enabled.
    BtnSaveSpaces->setEnabled(true);
  }
  ApplyPageMetrics();
  ApplySettingsToRenderer();
}

// A text that is not a millimetre number is left for OK, a save or the
// preview to report.
void TFPrintStringGrid::CmbSpaceChange(QComboBox* combo) {
  const std::optional<std::string> text = CheckedComboText(combo, MarginKind);
  if (!text) return;
  // Any combo other than the first three is taken as the bottom margin.
  int32_t PrintSettings::*const margin = combo == CmbLeft    ? &PrintSettings::LeftMargin
                                         : combo == CmbRight ? &PrintSettings::RightMargin
                                         : combo == CmbTop   ? &PrintSettings::TopMargin
                                                             : &PrintSettings::BottomMargin;
  const int32_t value = ParseHundredths(*text);
  // An unchanged value returns before the relayout.
  if (value == GetPackedField(working_, margin)) return;
  SetPackedField(working_, margin, value);
  BtnSaveSpaces->setEnabled(true);
  ApplyPageMetrics();
  ApplySettingsToRenderer();
}

void TFPrintStringGrid::CmbCopyCountChange() {
  const std::optional<std::string> text = CheckedComboText(CmbCopyCount, FieldKind::Decimal);
  if (!text) return;
  const int copies = TextToInt(*text);
  // A count outside 1..MaxCopies, or one equal to the stored count, is ignored here. OK reports
  // the range.
  if (copies < 1 || copies > MaxCopies || copies == working_.Copies) return;
  working_.Copies = static_cast<uint8_t>(copies);
  BtnSaveSpaces->setEnabled(true);
}

void TFPrintStringGrid::DesignComboClick() {
  if (!shown_) return;
  // Every design control is read again, not only the one that changed.
  ReadDesignControls();
  ApplySettingsToRenderer();
}

void TFPrintStringGrid::DesignCheckClick() { DesignComboClick(); }

// The fonts that are not separate follow the body font.
void TFPrintStringGrid::BtnBodyFontClick() {
  // A cancelled or unchanged pick returns here. PickPrintFont has already updated the label and
  // the save button for a real change.
  if (!PickPrintFont(this, working_.Fonts[PrintFont::Body], LblBodyFontText, BtnSaveFonts)) return;
  for (int font = PrintFont::Titles; font < PrintFont::Count; ++font) {
    const FontControls& controls = fontControls_[static_cast<std::size_t>(font)];
    // A ticked font keeps its own choice.
    if (controls.check->isChecked()) continue;
    // A follower takes the body font without its own save mark, because BtnSaveFonts is already
    // enabled by the pick.
    working_.Fonts[font] = working_.Fonts[PrintFont::Body];
    controls.label->setText(DescribeFont(working_.Fonts[font]));
  }
  ApplySettingsToRenderer();
}

// Unticked, the font becomes the body font at once.
void TFPrintStringGrid::SeparateFontClick(int font) {
  const FontControls& controls = fontControls_[static_cast<std::size_t>(font)];
  const bool separate = controls.check->isChecked();
  controls.label->setEnabled(separate);
  controls.button->setEnabled(separate);
  // Ticking only enables the font's label and button, and the font stays as it was until it is
  // picked.
  if (separate) return;
  // The save button is enabled only when the font really changes.
  if (!SameFont(working_.Fonts[font], working_.Fonts[PrintFont::Body])) {
    working_.Fonts[font] = working_.Fonts[PrintFont::Body];
    BtnSaveFonts->setEnabled(true);
  }
  controls.label->setText(DescribeFont(working_.Fonts[font]));
  ApplySettingsToRenderer();
}

void TFPrintStringGrid::PickSeparateFont(int font) {
  // The renderer is updated only when the pick changed the font.
  if (PickPrintFont(this, working_.Fonts[font], fontControls_[static_cast<std::size_t>(font)].label, BtnSaveFonts))
    ApplySettingsToRenderer();
}

void TFPrintStringGrid::BtnColorClick() {
  // The colour is read back from the combos that PickColour has just set.
  if (PickColour(this, CmbRed, CmbGreen, CmbBlue, ColorPanel)) TakeTitleColour(ComboColour(CmbRed, CmbGreen, CmbBlue));
}

void TFPrintStringGrid::ColorComboChange() {
  const TColor colour = ComboColour(CmbRed, CmbGreen, CmbBlue);
  // The panel follows the combos even before the first show. The stored colour changes only after
  // it.
  SetControlColor(ColorPanel, ColorFromTColor(colour));
  if (shown_) TakeTitleColour(colour);
}

void TFPrintStringGrid::TakeTitleColour(TColor colour) {
  // An unchanged colour leaves the save button as it is.
  if (colour == working_.Table.TitleColour) return;
  working_.Table.TitleColour = colour;
  // Only the options are passed to the renderer, without repaginating.
  drawer_.SetTableOptions(working_.Table);
  BtnSaveTable->setEnabled(true);
}

void TFPrintStringGrid::ChkGrayTitlesClick() {
  const bool coloured = ChkGrayTitles->isChecked();
  for (QWidget* control : std::initializer_list<QWidget*>{LblR, LblG, LblB, CmbRed, CmbGreen, CmbBlue, ColorPanel,
                                                          BtnColor})
    control->setEnabled(coloured);
  // Before the first show, this call only enables or disables the controls.
  if (!shown_) return;
  // The save button is enabled even when the stored flag already matched the check box.
  working_.Table.ColouredTitles = coloured ? 1 : 0;
  drawer_.SetTableOptions(working_.Table);
  BtnSaveTable->setEnabled(true);
}

// The caller's record takes the group and the file is written at once; a
// file that could not be written is reported, the record stays as the file
// is and the button stays enabled for another try.
void TFPrintStringGrid::StoreGroup(TakeGroup takeGroup, QPushButton* button) {
  // Only this group moves from working_, so unsaved changes of the other groups never reach the
  // record or the file.
  PrintSettings updated = callerSettings_;
  takeGroup(updated, working_);
  // With an empty path, only the caller's record is updated.
  if (!settingsPath_.empty() && !CheckSaved(this, SavePrintSettings(settingsPath_, updated), settingsPath_)) return;
  callerSettings_ = updated;
  button->setEnabled(false);
}

void TFPrintStringGrid::BtnSaveSpacesClick() {
  // The margins are read first, and a bad one stops the save.
  if (!ReadMarginFields()) return;
  // The orientation is taken from the combo even before the first show has stored it.
  working_.Orientation = CmbOrientation->currentIndex() == LandscapeItem ? 1 : 0;
  StoreGroup(TakePrintGroup, BtnSaveSpaces);
}

void TFPrintStringGrid::BtnSavePageClick() { StoreGroup(TakePageGroup, BtnSavePage); }

void TFPrintStringGrid::BtnSaveFontsClick() { StoreGroup(TakeFontGroup, BtnSaveFonts); }

void TFPrintStringGrid::BtnSaveTableClick() { StoreGroup(TakeTableGroup, BtnSaveTable); }

// The preview lays the renderer out for the screen; it is laid out for the
// printer again afterwards.
void TFPrintStringGrid::BtnPreviewClick() {
  // The margin fields are checked so that a bad text is reported before the preview opens.
  if (!ReadMarginFields()) return;
  ShowGridPreview(this, printer_, drawer_);
  ApplyPageMetrics();
  ApplySettingsToRenderer();
}

bool TFPrintStringGrid::ReadPageRange(PageRange& range) {
  const QString vertical = QStringLiteral("Вертикално");
  const QString horizontal = QStringLiteral("Хоризонтално");
  // Each "to" field's minimum is the "from" value just read. From 3 of 5 pages, "to" must be 3..5.
  return ReadPageField(CmbVertFrom, range.verticalFrom, vertical, 1, verticalPages_) &&
         ReadPageField(CmbVertTo, range.verticalTo, vertical, range.verticalFrom, verticalPages_) &&
         ReadPageField(CmbHorzFrom, range.horizontalFrom, horizontal, 1, horizontalPages_) &&
         ReadPageField(CmbHorzTo, range.horizontalTo, horizontal, range.horizontalFrom, horizontalPages_);
}

// Without an installed printer nothing can be printed: the user is told
// and the dialog stays open for the preview.
void TFPrintStringGrid::BtnOkClick() {
  // The printer list is asked again, so a printer installed since the dialog opened counts.
  if (printer_.PrinterNames().isEmpty()) {
    ShowMessageBox(this, MbFlags::IconError, QString(), QStringLiteral("Няма инсталиран принтер."));
    return;
  }
  int copies = 0;
  PageRange range;
  // The copy count comes from the combo, not from working_, and must be 1..MaxCopies.
  if (!ReadMarginFields() ||
      !ReadComboIntField(CmbCopyCount, copies, QStringLiteral("Брой копия"), true, 1, MaxCopies))
    return;
  // Reading the design controls may repaginate nothing. The range is checked against the counts of
  // the last layout.
  ReadDesignControls();
  if (!ReadPageRange(range)) return;
  // The dialog closes as after printing either way, but a job that the
  // printer gave up is never passed off as printed.
  if (!PrintTablePages(printer_, drawer_, copies, range))
    ShowMessageBox(this, MbFlags::IconError, QString(), QStringLiteral("Грешка при отпечатване."),
                   QStringLiteral("Таблицата не е отпечатана изцяло."));
  // The dialog is accepted even after a failed job, so the caller's true result only means that OK
  // closed it.
  accept();
}

// ---- Opening and printing

bool PrintTablePages(PrinterObject& printer, TableDrawer& drawer, int copies, const PageRange& range) {
  try {
    // The renderer is prepared for the document's device context, so pages are laid out for the
    // printer actually printing.
    drawer.PrepareForDC(printer.BeginDoc());
    bool firstSheet = true;
    // Copies are the outer loop, so 2 copies of vertical pages 1..2 and horizontal page 1 print
    // sheets 1, 2, 1, 2.
    for (int copy = 1; copy <= copies; ++copy)
      for (int vertical = range.verticalFrom; vertical <= range.verticalTo; ++vertical)
        for (int horizontal = range.horizontalFrom; horizontal <= range.horizontalTo; ++horizontal) {
          // Every sheet but the first starts a new page, so no empty page comes before the first
          // one.
          if (!firstSheet) printer.NewPage();
          firstSheet = false;
          // Each page is drawn at the printable area's corner.
          drawer.DrawPage(vertical, horizontal, 0, 0);
        }
    printer.EndDoc();
    return true;
  } catch (...) {
    // Whatever failed, the job is given up and the printer left ready for
    // the next one.
    printer.Abort();
    return false;
  }
}

bool ShowPrintDialog(QWidget* owner, const GridData& grid, PrintSettings& settings, const std::string& settingsPath,
                     std::span<const uint8_t> alignments, const PrintHeaderLine& line1, const PrintHeaderLine& line2) {
  // The renderer lives on the stack for the whole modal run of the dialog.
  GridDrawer drawer(grid);
  // Only the columns given get an alignment.
  for (std::size_t column = 0; column < alignments.size(); ++column)
    drawer.SetColumnAlignment(static_cast<int>(column), alignments[column]);
  // Both header lines are always added, even when they are empty.
  drawer.AddHeaderLine(line1.left, line1.right);
  drawer.AddHeaderLine(line2.left, line2.right);
  TFPrintStringGrid dialog(owner, Printer(), drawer, settings, settingsPath);
  return RunModal(dialog) == QDialog::Accepted;
}

bool PrintGrid(QWidget* owner, const GridData& grid, const std::string& settingsPath,
               std::span<const uint8_t> alignments, const PrintHeaderLine& line1, const PrintHeaderLine& line2) {
  // Without a path or a file, the defaults are used. The record is local, so only the file keeps
  // what is saved.
  PrintSettings settings =
      !settingsPath.empty() && FileExists(settingsPath) ? LoadPrintSettings(settingsPath) : DefaultPrintSettings();
  return ShowPrintDialog(owner, grid, settings, settingsPath, alignments, line1, line2);
}
