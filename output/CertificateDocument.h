#pragma once
// The income certificate ("Служебна бележка"): a contractor's paid bills of
// one year totalled by quarter and by kind of income (rent, author incomes
// and every other income), filled into Blanks/Sl_bel_<year>.htm, or
// Blanks/Sl_bel.htm when the year has no template of its own.
//
// The certificate's own placeholder names ignore the case of Latin letters;
// every other name is a contract, assignor, official, contractor or bill
// name of the contract documents, compared exactly. Every amount carries the
// currency word of the bill's payment, and the totals are in that currency.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileUtils.h"
#include "core/Records.h"

// One kind of income: the year's total and its four quarters.
struct QuarterTotals {
  double Total;
  double Quarter[4];  // I .. IV
};

// A contractor's yearly totals, in the currency of the bills added. Zero it
// before the first AddBillToYearTotals.
struct YearTotals {
  QuarterTotals BillSum;  // gross of every income but rent and author incomes
  double InsSum;          // SumDoo + SumDzpo + SumZo
  double SumDoo;          // the contractor's DOO contributions
  double SumDzpo;
  double SumZo;             // health
  QuarterTotals BillTax;    // advance tax of every income but rent
  QuarterTotals RentSum;    // gross of rent (income code 401)
  QuarterTotals RentTax;    // its advance tax
  QuarterTotals AuthorSum;  // gross of author incomes (codes 302 to 305)
};

// Adds one bill's sums in the quarter of its payment month (months above 9
// are the fourth quarter, month 0 the first).
void AddBillToYearTotals(YearTotals& totals, const BillSums& sums, uint16_t incomeCode, const RecordDate& paymentDate);

// The value of one of the certificate's 25 amount placeholders (BILL_SUM,
// BILL_TAX, RENT_SUM and RENT_TAX with their quarters 1..4, AUTHOR_SUM,
// INS_SUM, SUM_DOO, SUM_DZPO, SUM_ZO) in the amount form with its currency
// word; false for any other name.
bool ResolveCertificatePlaceholder(std::string& value, std::string_view name, const YearTotals& totals, bool euro);

// Fills the template into the output (FillTemplateFile): Done when the
// document was saved. `bill` gives the certificate's number and date (its
// BillNumber and BillDate) and the texts of its bill placeholders; PAY_YEAR
// is the tax year, the year of the bill's payment. The assignor and
// contractor are the given ones, the official the one who signed the bill's
// contract.
FileResult FillCertificateDocument(const Payment& bill, uint32_t employerId, uint32_t citizenId,
                                   const YearTotals& totals, const std::string& templatePath,
                                   const std::string& outputPath);

// Blanks/Sl_bel_<year>.htm when it exists, else Blanks/Sl_bel.htm.
std::string BuildCertificateTemplatePath(int year);

// The commands behind the certificate buttons, after their own checks (and
// the HTML editor's): each fills Certificate.htm in the program folder and,
// when it was saved, opens it in the HTML editor without waiting. As the
// contract documents' commands (OpenWhenFilled): Done with the document's
// path in `documentPath`, else the file that failed there, the template
// when it could not be read.

// The certificate dialog: the bills with these ids that exist, are not
// deleted and are paid, totalled in the currency of the last of them, whose
// texts the certificate shows under the certificate's number ("%04u") and
// date. The template is chosen by the year of the certificate's date.
// No result (nothing filled) when none of the ids gives such a bill.
std::optional<FileResult> FillAndOpenCertificate(const std::vector<uint32_t>& billIds, uint32_t employerId,
                                                 uint32_t citizenId, unsigned number, const RecordDate& date,
                                                 std::string& documentPath);

// The bill dialog: a certificate of this one bill with its computed sums,
// for the assignor and contractor of its contract, from the template of its
// payment year.
FileResult FillAndOpenBillCertificate(const Payment& bill, const BillSums& sums, std::string& documentPath);
