#pragma once
// The two documents of one contract: the contract itself, filled from the
// template the contract names, and the bill of paid sums ("Сметка"), filled
// from the bill template of the payment year with its check-box pictures.
//
// Placeholder names are compared exactly (case included); a name that no
// table of the document holds is replaced by the empty text. A document's
// currency words follow its own date: a contract document the contract's,
// a bill document the bill's; the contract sum keeps the contract's
// currency in either.

#include <string>
#include <string_view>

#include "core/FileUtils.h"
#include "core/Records.h"
#include "output/HtmlWordDocument.h"

// The amount with two decimals, "0.00" below 0.01; with the currency word
// " евро" or " лв." when asked.
std::string FormatDocumentAmount(double amount, bool withCurrency, bool euro);
// Two decimals without a currency word; empty below 0.01.
std::string FormatOptionalAmount(double amount);
// "dd.mm.yyyy"; empty when the date is not valid.
std::string FormatDocumentDate(const RecordDate& date);
// "0.0" below 0.001; else three decimals, of which up to two trailing '0'
// or '.' characters are dropped: 7.9, 10.0, 0.5, 12.34, 12.345.
std::string FormatDocumentPercent(double value);

// The value of a contract, assignor, signing official, contractor or bill
// placeholder (CNT_, EMPL_, EMPL_HEAD_, CTZ_, PAY_, P_, CURR_YEAR); every
// bill value is empty without a bill. Empty for any other name.
// CURR_YEAR and the contractor's percentages P_BEFORE, P_AFTER, P_FOZM and
// P_FB are those of the record's own date (a bill's payment date, or its
// period's first day while unpaid; else the contract's date): its year and
// the statutory record in force on it. Only a record without such a date
// states the working year and parameters. PAY_YEAR is the tax year: the
// year of a paid bill's payment, else of its bill date.
std::string ResolveContractPlaceholder(std::string_view name, const Contract& contract, const Employer& employer,
                                       const Official& official, const Citizen& citizen, const Payment* bill,
                                       bool euro);
// The value of one of the eighteen computed-sum placeholders of a bill,
// each in the amount form with its currency word (or in words); true when
// the name is one of them, even when its value is empty. The tax and fund
// lines stay empty for a bill paid in the last quarter without its tax
// (`fourthQuarter`), and only the pension line of the contractor's age
// group is filled.
bool ResolveBillSumPlaceholder(std::string& value, std::string_view name, const BillSums& sums,
                               bool bornBefore1960, bool fourthQuarter, bool euro);

// Fill the template into the output (FillTemplateFile): Done when the
// document was saved. The contract's assignor, official and contractor (and
// for a bill its contract) come from the loaded tables; records not found
// leave their placeholders empty.
FileResult FillContractDocument(const Contract& contract, const std::string& templatePath,
                                const std::string& outputPath);
// Also points the links into the template's picture folder at
// "Bill_files/", switches the check boxes by the bill's flags and writes
// each link into Bill_files in the form every reader takes for the file
// its copy is (EncodePictureLink).
FileResult FillBillDocument(const Payment& bill, const BillSums& sums, const std::string& templatePath,
                            const std::string& outputPath);

// The bill template's check boxes, in text order, each switched to
// "<prefix>_files/Checked.jpg" or "<prefix>_files/Unchecked.jpg". Boxes
// the template lacks are skipped. False when a picture's source could not
// be put in.
// Before 2015: reduced capacity yes / no, at the maximum insurable income
// yes / no, pensioner not insured.
bool SetBillPicturesBefore2015(HtmlWordDocument& document, std::string_view prefix, bool reducedCapacity,
                               bool atMaxInsurableIncome, bool pensionerNoInsurance);
// From 2015: the quarter of payment I..IV (0 none), then reduced capacity
// yes / no, tax for the last quarter, at the maximum insurable income
// yes / no, pensioner not insured.
bool SetBillPicturesFrom2015(HtmlWordDocument& document, std::string_view prefix, int quarter,
                             bool reducedCapacity, bool taxLastQuarter, bool atMaxInsurableIncome,
                             bool pensionerNoInsurance);

// The commands behind the contract and bill dialogs' document buttons,
// after their own checks (and the HTML editor's): each fills its document
// and, when that succeeded, opens it in the HTML editor without waiting.
// Done when the document was filled, with its path in `documentPath`; after
// a failure `documentPath` names the file that failed, for the message: the
// template when it could not be read (NotRead), else the document
// (NotWritten).

// Opens the document in the HTML editor when it was filled; after a
// template that could not be read, `documentPath` becomes the template's
// path. Returns `filled`.
FileResult OpenWhenFilled(FileResult filled, const std::string& templatePath, std::string& documentPath);

// Documents/<yyyy_mm_dd_number>.htm from the contract's Date and Number
// (an empty path when the contract gives no name).
FileResult FillAndOpenContractDocument(const Contract& contract, const std::string& templatePath,
                                       std::string& documentPath);
// Blanks/Smetka_<payment year>.htm into Bill.htm in the program folder,
// with the template's picture folder (Smetka_<year>_files) copied into
// Bill_files. Every picture the bill shows from Bill_files must be a plain
// file of the template's picture folder, under the name its link gives read
// as a browser reads it (DecodePictureLink), whatever Bill_files still holds
// from an earlier bill. When one is missing or a picture cannot be copied,
// the bill is not saved and `documentPath` names the picture that failed:
// the template's one that is missing or could not be read (NotRead), or the
// copy that could not be written (NotWritten). The copies take their places
// in Bill_files only once the bill is written whole beside Bill.htm: when
// either cannot be written whole, Bill_files keeps the earlier copies.
FileResult FillAndOpenBillDocument(const Payment& bill, const BillSums& sums, std::string& documentPath);
