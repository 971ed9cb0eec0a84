// The bill dialog's computed-sums page and its two documents: what the bill
// computes to as the entries stand, with nothing stored.

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <cstdio>
#include <string>

#include "core/BillComputation.h"
#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/Money.h"
#include "output/CertificateDocument.h"
#include "output/ContractDocuments.h"
#include "ui/dialogs/EditPayment.h"
#include "ui/dialogs/PaymentFields.h"
#include "ui/dialogs/PaymentWorkData.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FindWord.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/MultiLineText.h"
#include "ui/widgets/SaveFailure.h"

namespace {

// The column indices follow the order of MonthHeaders, whose count is ColumnCount.
enum MonthColumn { NameColumn, DaysColumn, OtherSourcesColumn, OtherBillsColumn, ThisBillColumn, TotalColumn };
// Each heading is split by '|', and PrepareMonthGrid makes the header row one font line taller
// than the default.
constexpr const char* MonthHeaders[] = {"", "Работни|дни", "1. От други|източници", "2. По други|сметки",
                                        "3. По тази|сметка", "Общо|1 + 2 + 3"};
constexpr int ColumnCount = 6;
constexpr int CellTextRight = 4;
constexpr int CellTextTop = 2;

void SetMoneyLabel(QLabel* label, double amount) {
  // Amounts below 0.01, zero included, show as "-  ".
  label->setText(amount >= 0.01 ? ToQString(FormatNumber(FieldKind::Decimal + 2, amount)) : QStringLiteral("-  "));
}

// "(25 %)", "(10.5 %)": three decimals without the trailing zeros.
void SetPercentLabel(QLabel* label, double rate) {
  // Rates below 0.001, zero included, leave the label empty.
  if (rate < 0.001) {
    label->clear();
    return;
  }
  std::string text = FormatNumber(FieldKind::Decimal + 3, rate);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  label->setText(QStringLiteral("(%1 %)").arg(ToQString(text)));
}

// Holds one grid row's values; it also adds them up for the total row.
struct MonthTotals {
  int workDays = 0;
  double otherSources = 0;
  double otherBills = 0;
  double thisBill = 0;
};

void WriteMonthRow(GridData& cells, int row, const std::string& name, const MonthTotals& values) {
  cells.SetCell(NameColumn, row, name);
  // Zero work days leave the cell blank. The total column is the sum of the other three amounts.
  cells.SetCell(DaysColumn, row, values.workDays ? std::to_string(values.workDays) : std::string());
  cells.SetCell(OtherSourcesColumn, row, FormatMoney(values.otherSources));
  cells.SetCell(OtherBillsColumn, row, FormatMoney(values.otherBills));
  cells.SetCell(ThisBillColumn, row, FormatMoney(values.thisBill));
  cells.SetCell(TotalColumn, row, FormatMoney(values.otherSources + values.otherBills + values.thisBill));
}

std::string MonthName(int month, int year) {
  // A month outside 1 to 12 gives an empty name, which also keeps the MonthNames index in range.
  if (!IsValidDate(1, month, year)) return {};
  char name[64];
  std::snprintf(name, sizeof name, "%s %d", MonthNames[month - 1], year);
  return name;
}

}  // namespace

void TFEditPayment::PrepareMonthGrid() {
  GridData& cells = Grid->Data();
  // The first column holds the month names. The grid starts with no data rows until FillMonthGrid
  // runs.
  cells.SetFixedCols(1);
  cells.SetFixedRows(1);
  cells.SetColCount(ColumnCount);
  for (int column = 0; column < ColumnCount; ++column)
    cells.SetCell(column, 0, ToCp1251(QString::fromUtf8(MonthHeaders[column])));
  cells.SetRowHeight(0, cells.DefaultRowHeight() + QFontMetrics(Grid->font()).height());
  SetGridDataRowCount(cells, 0);
  AutoSizeGridColumnsMultiLine(cells, Grid->font());
}

void TFEditPayment::TabSheet3Show() {
  // A quiet read shows what the entries compute to without any messages. A reversed period comes
  // back empty, so it takes the clearing path below.
  ReadEntries(true);
  PaymentWorkDataState& workData = PaymentWorkData;
  // The month rows of an earlier computation never show beside this one.
  if (workData.MonthRows) workData.MonthRows->Clear();
  // With no valid period, or no work data, the labels are cleared and the grid is left with no
  // month rows.
  if (!IsValidRecordDate(Work.PeriodFrom) || !IsValidRecordDate(Work.PeriodTo) || !workData.MonthRows || !workData.Sums) {
    ClearComputedSums();
    FillMonthGrid();
    return;
  }
  int32_t incomeCount = 0;
  const CitizenIncome* incomes = WorkIncomes(incomeCount);
  // This is the same computation "Запиши" runs, so the page shows what would be stored.
  ComputeBill(*workData.MonthRows, *workData.Sums, Work, incomes, incomeCount);
  ShowComputedSums();
  FillMonthGrid();
}

void TFEditPayment::ShowComputedSums() {
  const BillSums& sums = *PaymentWorkData.Sums;
  // Copied out of the packed records, where a pair's constructor would
  // bind references to their fields.
  struct LabelValue {
    QLabel* label;
    double value;
  };
  const LabelValue values[] = {
      {LblSum3, sums.Gross},          {LblExpensesSum3, sums.Expenses},     {LblBillTaxedSum3, sums.Taxable},
      {LblTaxBase3, sums.TaxablePart}, {LblInsuranceBase3, sums.InsurableIncome},
      {LblInsuranceSum3, sums.ContributionsTotal}, {LblSumDOO3, sums.DooTotal}, {LblSumFP3, sums.Pension},
      {LblSumFOZM3, sums.Illness},    {LblSumFB3, sums.Unemployment},       {LblSumDZPO3, sums.Dzpo},
      {LblSumZO3, sums.Health},       {LblTaxedSum3, sums.TaxBase},         {LblTax3, sums.AdvanceTax},
      {LblSumToGet3, sums.ToReceive},
  };
  for (const auto& [label, amount] : values) SetMoneyLabel(label, amount);
  // Percentages come from Work, not from the computed sums.
  const LabelValue rates[] = {
      {LblExpensesPercent3, Work.Rates[RateExpenses]}, {LblFPPercent3, Work.Rates[RatePension]},
      {LblFOZMPercent3, Work.Rates[RateIllness]},      {LblFBPercent3, Work.Rates[RateUnemployment]},
      {LblDZPOPercent3, Work.Rates[RateDzpo]},         {LblZOPercent3, Work.Rates[RateHealth]},
      {LblTaxPercent3, Work.Rates[RateTax]},
  };
  for (const auto& [label, rate] : rates) SetPercentLabel(label, rate);
}

void TFEditPayment::ClearComputedSums() {
  for (QLabel* label : {LblSum3, LblExpensesSum3, LblExpensesPercent3, LblBillTaxedSum3, LblTaxBase3,
                        LblInsuranceBase3, LblInsuranceSum3, LblSumDOO3, LblSumFP3, LblFPPercent3, LblSumFOZM3,
                        LblFOZMPercent3, LblSumFB3, LblFBPercent3, LblSumDZPO3, LblDZPOPercent3, LblSumZO3,
                        LblZOPercent3, LblTaxedSum3, LblTax3, LblTaxPercent3, LblSumToGet3})
    label->clear();
}

// One grid row per month row, and a total row under more than one.
void TFEditPayment::FillMonthGrid() {
  GridData& cells = Grid->Data();
  const StructuredArray* monthRows = PaymentWorkData.MonthRows.get();
  const int32_t count = monthRows ? monthRows->Count() : 0;
  // The array holds MonthBillSums records back to back, and they are read only when there is at
  // least one.
  const auto* rows = count > 0 ? reinterpret_cast<const MonthBillSums*>(monthRows->Data()) : nullptr;
  // Three month rows give four grid rows: three months and a total. One month gives a single row
  // with no total.
  const int written = count + (count > 1 ? 1 : 0);
  SetGridDataRowCount(cells, written);
  MonthTotals total;
  for (int32_t i = 0; i < count; ++i) {
    // The column for this bill shows the month's insurable income from the bill, not its gross
    // amount.
    const MonthTotals month{rows[i].WorkDays, rows[i].OtherSourcesIncome, rows[i].OtherBillsIncome,
                            rows[i].Sums.InsurableIncome};
    WriteMonthRow(cells, cells.FixedRows() + i, MonthName(rows[i].Month, rows[i].Year), month);
    total.workDays += month.workDays;
    total.otherSources += month.otherSources;
    total.otherBills += month.otherBills;
    total.thisBill += month.thisBill;
  }
  // The total row has no name.
  if (count > 1) WriteMonthRow(cells, cells.FixedRows() + count, {}, total);
  AutoSizeGridColumnsMultiLine(cells, Grid->font());
}

void TFEditPayment::GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect) {
  const GridData& cells = Grid->Data();
  // The fixed name column and cells out of range are left unpainted here.
  if (column < cells.FixedCols() || column >= cells.ColCount() || row >= cells.RowCount()) return;
  const int lineHeight = QFontMetrics(Grid->font()).height();
  if (row < cells.FixedRows()) {
    DrawMultiLineCell(canvas, cells, column, row, rect, lineHeight, AlignLinesCentre);
    return;
  }
  // Data cells are filled with the painter's current brush. Their text is right-aligned
  // CellTextRight pixels from the right edge and sits CellTextTop pixels below the top.
  canvas.fillRect(rect, canvas.brush());
  const QString text = ToQString(cells.Cell(column, row));
  const int left = rect.left() + rect.width() - CellTextRight - canvas.fontMetrics().horizontalAdvance(text);
  DrawTextTopLeft(canvas, left, rect.top() + CellTextTop, text);
}

// The checks of "Запиши", a paid bill, and its sums computed afresh.
bool TFEditPayment::ComputeForDocument(const QString& documentLine) {
  // The editor check comes first, then the checked read with its messages.
  if (!EnsureHtmlEditor(this) || !ReadBillFields()) return false;
  // Year 0 means no payment date, because ReadEntries clears it for an unpaid bill. Documents are
  // therefore made only for paid bills.
  if (Work.PaymentDate.Year == 0) {
    ShowFieldMessage(ChkPayed, documentLine, QStringLiteral("само за изплатени суми."));
    return false;
  }
  PaymentWorkDataState& workData = PaymentWorkData;
  // The rows of an earlier computation are cleared so that they do not add to this one.
  workData.MonthRows->Clear();
  int32_t incomeCount = 0;
  const CitizenIncome* incomes = WorkIncomes(incomeCount);
  ComputeBill(*workData.MonthRows, *workData.Sums, Work, incomes, incomeCount);
  return true;
}

void TFEditPayment::BtnPrintClick() {
  if (!ComputeForDocument(QStringLiteral("Сметка се попълва и отпечатва"))) return;
  std::string output;
  // The document is filled from Work and the sums just computed. CheckFileResult receives the
  // fill's result together with output.
  CheckFileResult(this, FillAndOpenBillDocument(Work, *PaymentWorkData.Sums, output), output);
}

void TFEditPayment::BtnCertificateClick() {
  if (!ComputeForDocument(QStringLiteral("Служебна бележка се попълва и отпечатва"))) return;
  std::string output;
  CheckFileResult(this, FillAndOpenBillCertificate(Work, *PaymentWorkData.Sums, output), output);
}
