#include "output/ContractDocuments.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "core/AmountInWords.h"
#include "core/DataPaths.h"
#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/FileUtils.h"
#include "core/PackedFields.h"
#include "core/RecordCurrency.h"
#include "core/Settings.h"
#include "core/StatutorySums.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TextChars.h"
#include "core/platform/TextCodec.h"
#include "output/PictureLink.h"

namespace {

constexpr double SmallestAmount = 0.01;
constexpr double SmallestPercent = 0.001;
// The bill document and its picture folder in the program folder:
// Bill.htm and Bill_files.
constexpr std::string_view BillPrefix = "Bill";
// From this payment year on, the bill template has ten check boxes.
constexpr int TenCheckBoxesYear = 2015;

const std::string& CurrencyWord(bool euro) {
  static const std::string Euro = platform::Utf8ToCp1251(" евро");
  static const std::string Leva = platform::Utf8ToCp1251(" лв.");
  return euro ? Euro : Leva;
}

bool IsValid(const RecordDate& date) { return IsValidDate(date.Day, date.Month, date.Year); }

// A percentage that is left empty when it is none.
std::string OptionalPercent(double value) {
  return value < SmallestPercent ? std::string() : FormatDocumentPercent(value);
}

bool IsPaid(const Payment& bill) { return bill.Paid && IsValid(bill.PaymentDate); }

// ---- The values a document states

// The year and the contractor's percentages that a document states: those
// of its own record's date.
struct StatedRates {
  int year;
  double pensionBefore1960;
  double pensionAfter1959;
  double illness;
  double unemployment;
};

// The date of the record a document speaks for: a contract's own date; for
// a bill, the date its rates were taken from, which is its bill date (the
// bill dialog applies the statutory record in force on it), else its
// payment date, or its period's first day while it is unpaid. Null when
// that date is not valid.
const RecordDate* StatedDate(const Contract& contract, const Payment* bill) {
  const RecordDate* date = &contract.Date;
  if (bill) date = IsValid(bill->BillDate) ? &bill->BillDate : IsPaid(*bill) ? &bill->PaymentDate : &bill->PeriodFrom;
  return IsValid(*date) ? date : nullptr;
}

// The statutory record in force on the record's date and its year; the
// working year and parameters only for a record without a date (or when
// no statutory record is kept at all).
StatedRates FindStatedRates(const Contract& contract, const Payment* bill) {
  const ParametersCfg& working = ParametersCfgBlock;
  StatedRates rates{working.WorkingYear, working.PensionBefore1960Contractor, working.PensionAfter1959Contractor,
                    working.IllnessContractor, working.UnemploymentContractor};
  const RecordDate* date = StatedDate(contract, bill);
  if (!date) return rates;
  rates.year = date->Year;
  if (const FixedSums* sums = FindFixedSums(date->Day, date->Month, date->Year)) {
    rates.pensionBefore1960 = sums->PensionBefore1960.Contractor;
    rates.pensionAfter1959 = sums->PensionAfter1959.Contractor;
    rates.illness = sums->Illness.Contractor;
    rates.unemployment = sums->Unemployment.Contractor;
  }
  return rates;
}

// ---- The contract table

struct ContractSources {
  const Contract& contract;
  const Employer& employer;
  const Official& official;
  const Citizen& citizen;
  const Payment* bill;
  bool euro;
  StatedRates rates;
};

using ContractValue = std::string (*)(const ContractSources& s);

struct ContractEntry {
  std::string_view name;
  ContractValue value;
};

std::string BillNumber(const ContractSources& s) {
  return s.bill ? FixedFieldText(s.bill->BillNumber) : std::string();
}

std::string BillDateText(const ContractSources& s, RecordDate Payment::*field) {
  return s.bill ? FormatDocumentDate(s.bill->*field) : std::string();
}

std::string BillRatePercent(const ContractSources& s, int rate) {
  return s.bill ? OptionalPercent(s.bill->Rates[rate]) : std::string();
}

std::string BillRateAmount(const ContractSources& s, int rate) {
  return s.bill ? FormatDocumentAmount(s.bill->Rates[rate], true, s.euro) : std::string();
}

// The tax on a bill belongs to the year it was paid in; an unpaid bill
// keeps the year of its bill date.
std::string TaxYear(const ContractSources& s) {
  if (!s.bill) return {};
  const RecordDate& date = IsPaid(*s.bill) ? s.bill->PaymentDate : s.bill->BillDate;
  return IsValid(date) ? std::to_string(date.Year) : std::string();
}

// A stated percentage: always a text ("0.0" for none).
std::string StatedPercent(const ContractSources& s, double StatedRates::*rate) {
  return FormatDocumentPercent(s.rates.*rate);
}

// The contract's sum keeps the contract's own currency, also in a bill of
// another currency.
std::string ContractSumInWords(const ContractSources& s) {
  std::string words = AmountInWords(s.contract.Sum, IsEuroContract(s.contract));
  if (!words.empty()) words[0] = ToLowerChar(words[0]);
  return words;
}

const ContractEntry ContractTable[] = {
    {"CURR_YEAR", [](const ContractSources& s) { return std::to_string(s.rates.year); }},
    {"CNT_NUMBER", [](const ContractSources& s) { return FixedFieldText(s.contract.Number); }},
    {"CNT_DATE", [](const ContractSources& s) { return FormatDocumentDate(s.contract.Date); }},
    {"CNT_SUM", [](const ContractSources& s) { return FormatOptionalAmount(s.contract.Sum); }},
    {"CNT_SUM_WORDS", ContractSumInWords},
    {"CNT_DEADLINE", [](const ContractSources& s) { return FormatDocumentDate(s.contract.ValidUntil); }},
    {"EMPL_NAME", [](const ContractSources& s) { return FixedFieldText(s.employer.Name); }},
    {"EMPL_BULSTAT", [](const ContractSources& s) { return FixedFieldText(s.employer.Bulstat); }},
    {"EMPL_TOWN", [](const ContractSources& s) { return FixedFieldText(s.employer.RegistrationTown); }},
    {"EMPL_MUN", [](const ContractSources& s) { return FixedFieldText(s.employer.Municipality); }},
    {"EMPL_ADR", [](const ContractSources& s) { return FixedFieldText(s.employer.Address); }},
    {"EMPL_NAP", [](const ContractSources& s) { return FixedFieldText(s.employer.NapOffice); }},
    {"EMPL_NAP_IBAN", [](const ContractSources& s) { return FixedFieldText(s.employer.NapIban); }},
    {"EMPL_ADDR1", [](const ContractSources& s) { return FixedFieldText(s.employer.RegistrationAddress); }},
    {"EMPL_ADDR2", [](const ContractSources& s) { return FixedFieldText(s.employer.Address); }},
    {"EMPL_HEAD_NAME", [](const ContractSources& s) { return FixedFieldText(s.official.Name); }},
    {"EMPL_HEAD_EGN", [](const ContractSources& s) { return FixedFieldText(s.official.Egn); }},
    {"EMPL_HEAD_POSITION", [](const ContractSources& s) { return FixedFieldText(s.official.Position); }},
    {"CTZ_NAME", [](const ContractSources& s) { return FixedFieldText(s.citizen.Name); }},
    {"CTZ_EGN", [](const ContractSources& s) { return FixedFieldText(s.citizen.PersonalNumber); }},
    {"CTZ_TOWN", [](const ContractSources& s) { return FixedFieldText(s.citizen.Town); }},
    {"CTZ_COUNTY", [](const ContractSources& s) { return FixedFieldText(s.citizen.Municipality); }},
    {"CTZ_ADDR1", [](const ContractSources& s) { return FixedFieldText(s.citizen.Address); }},
    {"CTZ_IDNUMBER", [](const ContractSources& s) { return FixedFieldText(s.citizen.IdCardNumber); }},
    {"CTZ_IDDATE", [](const ContractSources& s) { return FormatDocumentDate(s.citizen.IdCardDate); }},
    {"CTZ_IDRELEASE", [](const ContractSources& s) { return FixedFieldText(s.citizen.IdCardIssuer); }},
    {"CTZ_BANK", [](const ContractSources& s) { return GetBankName(s.citizen.BankId); }},
    {"CTZ_BIC", [](const ContractSources& s) { return GetBankBic(s.citizen.BankId); }},
    {"CTZ_IBAN", [](const ContractSources& s) { return FixedFieldText(s.citizen.Iban); }},
    {"CTZ_PHONE", [](const ContractSources& s) { return FixedFieldText(s.citizen.Phone); }},
    {"CTZ_MAIL", [](const ContractSources& s) { return FixedFieldText(s.citizen.Email); }},
    {"PAY_NUMBER", BillNumber},
    {"PAY_DATE", [](const ContractSources& s) { return BillDateText(s, &Payment::BillDate); }},
    {"PAY_PAY_DATE", [](const ContractSources& s) { return BillDateText(s, &Payment::PaymentDate); }},
    {"PAY_FROM_DATE", [](const ContractSources& s) { return BillDateText(s, &Payment::PeriodFrom); }},
    {"PAY_TO_DATE", [](const ContractSources& s) { return BillDateText(s, &Payment::PeriodTo); }},
    {"PAY_NPR", [](const ContractSources& s) { return BillRatePercent(s, RateExpenses); }},
    {"PAY_INV_RED", [](const ContractSources& s) { return BillRateAmount(s, RateReducedCapacityDeduction); }},
    {"PAY_YEAR", TaxYear},
    {"PAY_MAX_INCOME", [](const ContractSources& s) { return BillRateAmount(s, RateMaxInsurableIncome); }},
    {"P_BEFORE", [](const ContractSources& s) { return StatedPercent(s, &StatedRates::pensionBefore1960); }},
    {"P_AFTER", [](const ContractSources& s) { return StatedPercent(s, &StatedRates::pensionAfter1959); }},
    {"P_FOZM", [](const ContractSources& s) { return StatedPercent(s, &StatedRates::illness); }},
    {"P_FB", [](const ContractSources& s) { return StatedPercent(s, &StatedRates::unemployment); }},
    {"P_DOO", [](const ContractSources& s) { return BillRatePercent(s, RatePension); }},
    {"P_DZPO", [](const ContractSources& s) { return BillRatePercent(s, RateDzpo); }},
    {"P_ZO", [](const ContractSources& s) { return BillRatePercent(s, RateHealth); }},
    {"P_TAX", [](const ContractSources& s) { return BillRatePercent(s, RateTax); }},
};

// ---- The bill's computed sums

enum class EmptyWhen { Never, FourthQuarter, FourthQuarterOrBornAfter1959, FourthQuarterOrBornBefore1960 };

struct BillSumEntry {
  std::string_view name;
  double BillSums::*field;
  bool inWords;
  EmptyWhen empty;
};

const BillSumEntry BillSumTable[] = {
    {"BILL_SUM_WORDS", &BillSums::Gross, true, EmptyWhen::Never},
    {"TO_GET_WORDS", &BillSums::ToReceive, true, EmptyWhen::Never},
    {"BILL_SUM", &BillSums::Gross, false, EmptyWhen::Never},
    {"TO_GET", &BillSums::ToReceive, false, EmptyWhen::Never},
    {"INS_BASE", &BillSums::InsurableIncome, false, EmptyWhen::Never},
    {"INS_SUM", &BillSums::ContributionsTotal, false, EmptyWhen::Never},
    {"SUM_DOO", &BillSums::DooTotal, false, EmptyWhen::Never},
    {"SUM_DZPO", &BillSums::Dzpo, false, EmptyWhen::Never},
    {"SUM_ZO", &BillSums::Health, false, EmptyWhen::Never},
    {"EXP_SUM", &BillSums::Expenses, false, EmptyWhen::Never},
    {"BTAX_SUM", &BillSums::Taxable, false, EmptyWhen::FourthQuarter},
    {"TAX_BASE", &BillSums::TaxablePart, false, EmptyWhen::FourthQuarter},
    {"SUM_FP_BEFORE", &BillSums::Pension, false, EmptyWhen::FourthQuarterOrBornAfter1959},
    {"SUM_FP_AFTER", &BillSums::Pension, false, EmptyWhen::FourthQuarterOrBornBefore1960},
    {"SUM_FOZM", &BillSums::Illness, false, EmptyWhen::FourthQuarter},
    {"SUM_FB", &BillSums::Unemployment, false, EmptyWhen::FourthQuarter},
    {"TAX_SUM", &BillSums::TaxBase, false, EmptyWhen::FourthQuarter},
    {"BILL_TAX", &BillSums::AdvanceTax, false, EmptyWhen::FourthQuarter},
};

bool IsEmpty(EmptyWhen rule, bool bornBefore1960, bool fourthQuarter) {
  switch (rule) {
    case EmptyWhen::Never:
      return false;
    case EmptyWhen::FourthQuarter:
      return fourthQuarter;
    case EmptyWhen::FourthQuarterOrBornAfter1959:
      return fourthQuarter || !bornBefore1960;
    case EmptyWhen::FourthQuarterOrBornBefore1960:
      return fourthQuarter || bornBefore1960;
  }
  return false;
}

// ---- The records a document shows

struct ContractParties {
  Employer employer{};
  Official official{};
  Citizen citizen{};
};

ContractParties FindContractParties(const Contract& contract) {
  ContractParties parties;
  FindEmployer(contract.EmployerId, parties.employer);
  FindOfficial(contract.OfficialId, parties.official);
  FindCitizen(contract.CitizenId, parties.citizen);
  return parties;
}

bool IsBornBefore1960(const Citizen& citizen) {
  const RecordDate& birth = citizen.BirthDate;
  return IsValid(birth) && CompareDates(birth.Day, birth.Month, birth.Year, 1, 1, 1960) < 0;
}

// A bill paid in the last quarter (from 2013 on) whose tax is left for the
// contractor's yearly declaration.
bool IsPaidInFourthQuarterWithoutTax(const Payment& bill) {
  const RecordDate& paid = bill.PaymentDate;
  return IsPaid(bill) && paid.Year >= 2013 && paid.Month >= 10 && !bill.TaxLastQuarter;
}

int QuarterOf(const RecordDate& date) { return IsValid(date) ? (date.Month - 1) / 3 + 1 : 0; }

// The template's picture folder ("Smetka_2016_files/") becomes the copied
// one ("Bill_files/") in every link.
bool RetargetPictureLinks(HtmlWordDocument& document, const std::string& templatePath) {
  const std::string name = GetFileNamePart(templatePath);
  if (name.size() < 4) return true;
  return document.ReplaceAll(name.substr(0, name.size() - 4) + "_files/", std::string(BillPrefix) + "_files/");
}

bool IsCheckBoxPicture(std::string_view source) {
  std::string name = GetFileNamePart(source);
  ToLowerText(name);
  return name == "checked.jpg" || name == "unchecked.jpg";
}

// Word's pictures are all check boxes; in a template saved without them
// (by LibreOffice) a picture of another source, such as a logo the user
// added, is left alone.
bool SwitchCheckBoxes(HtmlWordDocument& document, std::string_view prefix, const std::vector<bool>& marks) {
  const std::string folder = std::string(prefix) + "_files/";
  const std::string checked = folder + "Checked.jpg";
  const std::string unchecked = folder + "Unchecked.jpg";
  const bool everyPicture = document.HasVmlPictures();
  auto mark = marks.begin();
  return document.ReplaceImageSources([&](std::string_view source) -> std::optional<std::string> {
    if (mark == marks.end() || !(everyPicture || IsCheckBoxPicture(source))) return std::nullopt;
    return *mark++ ? checked : unchecked;
  });
}

bool SetBillPictures(HtmlWordDocument& document, const Payment& bill) {
  if (!IsValid(bill.PaymentDate) || bill.PaymentDate.Year < TenCheckBoxesYear)
    return SetBillPicturesBefore2015(document, BillPrefix, bill.ReducedCapacity, bill.AtMaxInsurableIncome,
                                     bill.PensionerNoInsurance);
  return SetBillPicturesFrom2015(document, BillPrefix, QuarterOf(bill.PaymentDate), bill.ReducedCapacity,
                                 bill.TaxLastQuarter, bill.AtMaxInsurableIncome, bill.PensionerNoInsurance);
}

// The bill's picture folder as its links name it: "Bill_files/".
std::string BillPictureFolder() { return std::string(BillPrefix) + "_files/"; }

bool IsBillPicture(const std::string& path) { return path.starts_with(BillPictureFolder()); }

// Each picture of the bill's folder is named in the one form that every
// reader takes for the name its copy gets there (BillPictureNames): a link
// in the template's own escapes (Windows-1251 bytes as %XX) or with
// character references would name another file to a browser here.
bool WritePictureLinksForEveryReader(HtmlWordDocument& bill) { return bill.RewritePictureSources(IsBillPicture); }

// The bill's values and pictures, into its loaded template; false when
// one of them could not be put in.
bool FillBill(HtmlWordDocument& document, const Payment& bill, const BillSums& sums, const std::string& templatePath) {
  Contract contract;
  FindContract(bill.ContractId, contract);
  const ContractParties parties = FindContractParties(contract);
  const bool bornBefore1960 = IsBornBefore1960(parties.citizen);
  const bool fourthQuarter = IsPaidInFourthQuarterWithoutTax(bill);
  const bool euro = IsEuroPayment(bill);
  const bool filled = document.FillPlaceholders([&](const std::string& name) {
    std::string value;
    if (ResolveBillSumPlaceholder(value, name, sums, bornBefore1960, fourthQuarter, euro)) return value;
    return ResolveContractPlaceholder(name, contract, parties.employer, parties.official, parties.citizen, &bill,
                                      euro);
  });
  return filled && RetargetPictureLinks(document, templatePath) && SetBillPictures(document, bill) &&
         WritePictureLinksForEveryReader(document);
}

// The pictures of the filled bill that come from its picture folder, by
// their names there.
std::vector<std::string> BillPictureNames(const HtmlWordDocument& bill) {
  std::vector<std::string> names;
  for (const std::string& path : bill.PicturePaths())
    if (IsBillPicture(path)) names.push_back(path.substr(BillPictureFolder().size()));
  return names;
}

// The template's picture folder is copied beside the bill, and must hold
// every picture the bill shows: a copy that an earlier bill left in the
// bill's folder never stands in for one the template lacks, nor does a
// file whose name a link's control byte would cut short. A missing
// picture is NotRead with its path in the template's folder; a failed copy
// as CopyFolderFiles names it. The copies are only written beside their
// places (FolderCopy::Write).
FileResult WriteBillPictures(const HtmlWordDocument& bill, const std::string& templateFolder,
                             const std::string& billFolder, FolderCopy& copies, std::string& failedPath) {
  for (const std::string& name : BillPictureNames(bill)) {
    if (CanNamePictureFile(name) && HoldsCopiedFile(templateFolder, name)) continue;
    failedPath = JoinPath(templateFolder, ShownPicturePath(name));
    return FileResult::NotRead;
  }
  return copies.Write(templateFolder, billFolder, {}, &failedPath);
}

}  // namespace

FileResult OpenWhenFilled(FileResult filled, const std::string& templatePath, std::string& documentPath) {
  if (filled == FileResult::Done) OpenInHtmlEditor(documentPath);
  if (filled == FileResult::NotRead) documentPath = templatePath;
  return filled;
}

std::string FormatDocumentAmount(double amount, bool withCurrency, bool euro) {
  std::string text = amount >= SmallestAmount ? FormatNumber(FieldKind::Decimal + 2, amount) : "0.00";
  if (withCurrency) text += CurrencyWord(euro);
  return text;
}

std::string FormatOptionalAmount(double value) {
  return value < SmallestAmount ? std::string() : FormatNumber(FieldKind::Decimal + 2, value);
}

std::string FormatDocumentDate(const RecordDate& date) {
  return IsValid(date) ? FormatDate(date.Day, date.Month, date.Year) : std::string();
}

std::string FormatDocumentPercent(double value) {
  if (value < SmallestPercent) return "0.0";
  std::string text = FormatNumber(FieldKind::Decimal + 3, value);
  for (int dropped = 0; dropped < 2 && (text.back() == '0' || text.back() == '.'); ++dropped) text.pop_back();
  return text;
}

std::string ResolveContractPlaceholder(std::string_view name, const Contract& contract, const Employer& employer,
                                       const Official& official, const Citizen& citizen, const Payment* bill,
                                       bool euro) {
  const ContractSources sources{contract, employer, official, citizen, bill, euro, FindStatedRates(contract, bill)};
  for (const ContractEntry& entry : ContractTable)
    if (entry.name == name) return entry.value(sources);
  return {};
}

bool ResolveBillSumPlaceholder(std::string& value, std::string_view name, const BillSums& sums,
                               bool bornBefore1960, bool fourthQuarter, bool euro) {
  value.clear();
  for (const BillSumEntry& entry : BillSumTable) {
    if (entry.name != name) continue;
    const double amount = GetPackedField(sums, entry.field);
    if (entry.inWords) {
      value = AmountInWords(amount, euro);
    } else if (!IsEmpty(entry.empty, bornBefore1960, fourthQuarter)) {
      value = FormatDocumentAmount(amount, true, euro);
    }
    return true;
  }
  return false;
}

FileResult FillContractDocument(const Contract& contract, const std::string& templatePath,
                                const std::string& outputPath) {
  return FillTemplateFile(templatePath, outputPath, [&](HtmlWordDocument& document) {
    const ContractParties parties = FindContractParties(contract);
    const bool euro = IsEuroContract(contract);
    return document.FillPlaceholders([&](const std::string& name) {
      return ResolveContractPlaceholder(name, contract, parties.employer, parties.official, parties.citizen, nullptr,
                                        euro);
    });
  });
}

FileResult FillBillDocument(const Payment& bill, const BillSums& sums, const std::string& templatePath,
                            const std::string& outputPath) {
  return FillTemplateFile(templatePath, outputPath,
                          [&](HtmlWordDocument& document) { return FillBill(document, bill, sums, templatePath); });
}

bool SetBillPicturesBefore2015(HtmlWordDocument& document, std::string_view prefix, bool reducedCapacity,
                               bool atMaxInsurableIncome, bool pensionerNoInsurance) {
  return SwitchCheckBoxes(document, prefix,
                          {reducedCapacity, !reducedCapacity, atMaxInsurableIncome, !atMaxInsurableIncome,
                           pensionerNoInsurance});
}

bool SetBillPicturesFrom2015(HtmlWordDocument& document, std::string_view prefix, int quarter,
                             bool reducedCapacity, bool taxLastQuarter, bool atMaxInsurableIncome,
                             bool pensionerNoInsurance) {
  return SwitchCheckBoxes(document, prefix,
                          {quarter == 1, quarter == 2, quarter == 3, quarter == 4, reducedCapacity, !reducedCapacity,
                           taxLastQuarter, atMaxInsurableIncome, !atMaxInsurableIncome, pensionerNoInsurance});
}

FileResult FillAndOpenContractDocument(const Contract& contract, const std::string& templatePath,
                                       std::string& documentPath) {
  // The same path as the contract dialog notes before the print.
  documentPath = ContractDocumentPath(contract);
  return OpenWhenFilled(FillContractDocument(contract, templatePath, documentPath), templatePath, documentPath);
}

FileResult FillAndOpenBillDocument(const Payment& bill, const BillSums& sums, std::string& documentPath) {
  const std::string programDir = GetProgramDir();
  const std::string blanks = JoinPath(programDir, "Blanks");
  char name[32];
  std::snprintf(name, sizeof name, "Smetka_%04d", bill.PaymentDate.Year);
  const std::string templateName = name;
  const std::string outputName(BillPrefix);
  const std::string templatePath = JoinPath(blanks, templateName + ".htm");
  documentPath = JoinPath(programDir, outputName + ".htm");
  // A bill whose pictures are missing or could not be copied is not saved:
  // it names the picture instead. The copies take their places only once
  // the bill is written whole beside its own, so that a bill that cannot
  // be saved leaves the earlier bill's pictures as they were.
  FolderCopy pictureCopies;
  FileResult pictures = FileResult::Done;
  std::string failedPicture;
  const auto fill = [&](HtmlWordDocument& document) {
    if (!FillBill(document, bill, sums, templatePath)) return false;
    pictures = WriteBillPictures(document, JoinPath(blanks, templateName + "_files"),
                                 JoinPath(programDir, outputName + "_files"), pictureCopies, failedPicture);
    return pictures == FileResult::Done;
  };
  const auto placePictures = [&] { return (pictures = pictureCopies.Place(&failedPicture)) == FileResult::Done; };
  const FileResult filled = FillTemplateFile(templatePath, documentPath, fill, placePictures);
  if (pictures != FileResult::Done) {
    documentPath = failedPicture;
    return pictures;
  }
  return OpenWhenFilled(filled, templatePath, documentPath);
}
