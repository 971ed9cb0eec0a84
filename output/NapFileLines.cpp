/*
 * Builds the comma-separated lines of the declaration No 1 file from a record, its contractor and
 * its assignor. GatherLineSource checks the record, looks up the Citizen and the Employer and
 * takes a copy whose pension rates are cleared when there is no insurable income. The two
 * formatters then append the fields in layout order through the small writers, and FinishLine
 * closes each line with the correction digit and the maker's identifier. Both formatters clear the
 * line first, so a rejected record leaves it empty.
 */
#include "output/NapFileLines.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TextChars.h"

namespace {

constexpr std::string_view MakerNumber = "175320864";
constexpr int AmountKind = FieldKind::Decimal + 2;

// The record's rates come in pairs, the assignor's share first.
enum RecordRate : int { PensionRates = 0, DzpoRates = 6, HealthRates = 8 };

// The first month whose records no longer carry the contractor's address.
constexpr int AddresslessYear = 2011;

// What a line takes from the tables, and the record as the line shows it.
struct LineSource {
  NapRecord record;
  Citizen citizen;
  Employer employer;
};

bool GatherLineSource(const NapRecord& record, LineSource& source) {
  // Checking day 1 tests only the month and the year: a month outside 1 to 12 or a year
  // IsValidDate rejects fails here.
  if (record.CitizenId == 0 || !IsValidDate(1, record.Month, record.Year) || record.InsuredKind == 0) return false;
  if (!FindCitizen(record.CitizenId, source.citizen) || !FindEmployer(record.EmployerId, source.employer)) return false;
  // Every later field reads this copy, so the caller's record stays unchanged even when the
  // pension pair is cleared below.
  source.record = record;
  // No pension is declared on a month without insurable income.
  if (record.InsurableIncome < 0.01) source.record.Rates[PensionRates] = source.record.Rates[PensionRates + 1] = 0;
  return true;
}

void AppendDigit(char digit, std::string& line) {
  line += digit;
  line += ',';
}

void AppendZeroInts(int count, std::string& line) {
  for (int i = 0; i < count; ++i) AppendNapInt(0, line);
}

void AppendZeroAmounts(int count, std::string& line) {
  for (int i = 0; i < count; ++i) AppendNapAmount(0, line);
}

void AppendEmptyPersonalNumbers(int count, std::string& line) {
  for (int i = 0; i < count; ++i) AppendNapPersonalNumber({}, line, false);
}

void AppendRatePair(const NapRecord& record, RecordRate first, std::string& line) {
  AppendNapAmount(record.Rates[first], line);
  AppendNapAmount(record.Rates[first + 1], line);
}

// '1' when the insurance starts within the month, '0' when it goes on from
// an earlier one.
void AppendStartFlag(const NapRecord& record, std::string& line) {
  AppendDigit(record.ContinuedInsurance ? '0' : '1', line);
}

void AppendPeriodSlots(const NapRecord& record, std::string& line) {
  // Each slot is written as its start, then its end; PeriodEnd must have at least as many slots as
  // PeriodStart.
  for (std::size_t slot = 0; slot < std::size(record.PeriodStart); ++slot) {
    AppendNapInt(record.PeriodStart[slot], line);
    AppendNapInt(record.PeriodEnd[slot], line);
  }
}

// 1 corrects data sent before, 8 deletes them.
void AppendCorrectionDigit(const NapRecord& record, std::string& line) {
  // Any other CorrectionCode writes '0'.
  AppendDigit(record.CorrectionCode == 1 ? '1' : record.CorrectionCode == 2 ? '8' : '0', line);
}

bool IsForeign(const Citizen& citizen) { return citizen.IdentifierKind != IdentifierEgn; }

// Month, year, the assignor and the contractor: the start of both layouts.
void AppendHead(const LineSource& source, std::string& line) {
  const std::string_view name = FieldText(source.citizen.Name);
  AppendNapInt(source.record.Month, line);
  AppendNapInt(source.record.Year, line);
  AppendNapText(FieldText(source.employer.Bulstat), line);
  // This writes two fields: the quoted number and its kind digit.
  AppendNapPersonalNumber(FieldText(source.citizen.PersonalNumber), line, IsForeign(source.citizen));
  AppendNapText(FamilyNamePart(name), line);
  AppendNapText(NameInitials(name), line);
}

void AppendAddress(const LineSource& source, std::string& line) {
  // Months before January 2011 carry the four address fields. Later months still write them,
  // empty, so the layout keeps its field count.
  const bool withAddress = CompareDates(1, source.record.Month, source.record.Year, 1, 1, AddresslessYear) < 0;
  const Citizen& citizen = source.citizen;
  for (std::string_view text :
       {FieldText(citizen.PostCode), FieldText(citizen.Region), FieldText(citizen.Town), FieldText(citizen.Address)})
    AppendNapText(withAddress ? text : std::string_view(), line);
}

// Birth date and sex are declared for a foreigner only: an EGN holds both.
void AppendBirthAndSex(const Citizen& citizen, std::string& line) {
  const bool foreign = IsForeign(citizen);
  AppendNapInt(foreign ? citizen.BirthDate.Day : 0, line);
  AppendNapInt(foreign ? citizen.BirthDate.Month : 0, line);
  AppendNapInt(foreign ? citizen.BirthDate.Year : 0, line);
  // A foreigner's sex is '1' only for Sex 1; every other value gives '0'. For an EGN holder, all
  // four fields are zero or empty.
  AppendNapText(!foreign ? "" : citizen.Sex == 1 ? "1" : "0", line);
}

// The days code from 2017 on leaves out its first character.
std::string_view ShortDaysCode(const NapRecord& record) {
  const std::string_view code = FieldText(record.DaysCode);
  // substr(1) on an empty view would throw; min turns it into substr(0) and an empty result.
  return code.substr(std::min<std::size_t>(1, code.size()));
}

std::size_t FinishLine(std::string& line, const NapRecord& record) {
  AppendCorrectionDigit(record, line);
  AppendNapMakerNumber(line);
  // The length counts the closing CR LF.
  return line.size();
}

}  // namespace

void AppendNapQuotedText(std::string_view text, std::string& line) {
  line += '"';
  // Quotes and commas are replaced, not escaped, so the only quotes and commas in a field are the
  // ones the writer adds.
  for (const char c : text) line += c == '"' ? '\'' : c == ',' ? ' ' : AgencyFileChar(c);
  line += "\",";
}

void AppendNapText(std::string_view text, std::string& line) {
  // ToUpperText works in place, so the view is first copied into a string.
  std::string capitals(text);
  ToUpperText(capitals);
  AppendNapQuotedText(capitals, line);
}

void AppendNapAmount(double value, std::string& line) {
  // Zero is written as an amount; only a value below zero leaves the field empty.
  if (!(value < 0)) AppendNumber(line, AmountKind, static_cast<float>(value));
  line += ',';
}

void AppendNapInt(int value, std::string& line) {
  if (value >= 0) {
    char digits[16];
    // Sixteen bytes hold the digits of any int. to_chars ignores the locale, so no separators or
    // decimal commas appear.
    line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  }
  line += ',';
}

void AppendNapPersonalNumber(std::string_view number, std::string& line, bool foreign) {
  line += '"';
  // Any other length, empty included, gives empty quotes. The kind digit still follows, so this
  // always writes two fields.
  if (number.size() == 10) std::transform(number.begin(), number.end(), std::back_inserter(line), AgencyFileChar);
  line += "\",";
  AppendDigit(foreign ? '2' : '0', line);
}

void AppendNapMakerNumber(std::string& line) {
  line += '"';
  line += MakerNumber;
  line += "\"\r\n";
}

std::string_view FamilyNamePart(std::string_view name) {
  // Each blank counts on its own: "A B C D" gives "C D", and "A  B" gives "B".
  const auto first = std::find_if(name.begin(), name.end(), IsBlankChar);
  if (first == name.end()) return {};
  const auto second = std::find_if(first + 1, name.end(), IsBlankChar);
  if (second == name.end()) return {};
  return name.substr(std::size_t(second + 1 - name.begin()));
}

std::string NameInitials(std::string_view name) {
  auto isShown = [](char c) { return !IsBlankChar(c); };
  std::string initials;
  const auto first = std::find_if(name.begin(), name.end(), isShown);
  if (first == name.end()) return initials;
  initials += *first;
  // The rest of the first word is skipped, then any blanks, so " Ab  Cd" gives "AC".
  const auto gap = std::find_if(first + 1, name.end(), IsBlankChar);
  const auto second = std::find_if(gap, name.end(), isShown);
  if (second != name.end()) initials += *second;
  return initials;
}

std::size_t FormatNapLineBefore2015(std::string& line, const NapRecord& record) {
  line.clear();
  LineSource source;
  // On failure the line has already been cleared, so the caller gets 0 and an empty line.
  if (!GatherLineSource(record, source)) return 0;
  const NapRecord& shown = source.record;
  // The trailing numbers are field positions in the pre-2015 layout; a writer that adds several
  // fields covers a range.
  AppendHead(source, line);                        // 1-7
  AppendAddress(source, line);                     // 8-11
  AppendNapInt(shown.InsuredKind, line);           // 12
  AppendStartFlag(shown, line);                    // 13
  AppendPeriodSlots(shown, line);                  // 14-23
  AppendNapText(FieldText(shown.DaysCode), line);  // 24
  AppendNapInt(shown.WorkedDays, line);            // 25
  AppendZeroInts(4, line);                         // 26-29
  AppendZeroAmounts(6, line);                      // 30-35
  AppendNapAmount(shown.InsurableIncome, line);    // 36
  AppendRatePair(shown, PensionRates, line);       // 37-38
  AppendZeroAmounts(3, line);                      // 39-41
  AppendZeroInts(1, line);                         // 42
  AppendZeroAmounts(1, line);                      // 43
  AppendZeroInts(1, line);                         // 44
  AppendRatePair(shown, DzpoRates, line);          // 45-46
  AppendNapInt(shown.InsuredKind, line);           // 47
  AppendStartFlag(shown, line);                    // 48
  // Only the first period slot is repeated here, after the second insured kind and start flag.
  AppendNapInt(shown.PeriodStart[0], line);        // 49
  AppendNapInt(shown.PeriodEnd[0], line);          // 50
  AppendNapAmount(shown.InsurableIncome, line);    // 51
  AppendRatePair(shown, HealthRates, line);        // 52-53
  AppendZeroAmounts(4, line);                      // 54-57
  AppendZeroInts(1, line);                         // 58
  // Six empty personal numbers make twelve fields, each a quoted text and its kind digit.
  AppendEmptyPersonalNumbers(6, line);             // 59-70
  AppendZeroInts(1, line);                         // 71
  AppendNapText({}, line);                         // 72
  AppendZeroInts(1, line);                         // 73
  AppendBirthAndSex(source.citizen, line);         // 74-77
  AppendZeroAmounts(1, line);                      // 78
  AppendNapInt(shown.ReducedCapacity, line);       // 79
  AppendZeroInts(5, line);                         // 80-84
  AppendZeroAmounts(5, line);                      // 85-89
  AppendNapAmount(shown.ExtraAmount1, line);       // 90
  AppendZeroAmounts(3, line);                      // 91-93
  AppendZeroInts(1, line);                         // 94
  AppendNapAmount(shown.ExtraAmount2, line);       // 95
  return FinishLine(line, shown);                  // 96-97
}

std::size_t FormatNapLineFrom2015(std::string& line, const NapRecord& record) {
  line.clear();
  LineSource source;
  if (!GatherLineSource(record, source)) return 0;
  const NapRecord& shown = source.record;
  const int year = shown.Year;
  AppendHead(source, line);
  AppendNapInt(shown.InsuredKind, line);
  AppendPeriodSlots(shown, line);
  // Up to 2016 the full days code is written. From 2017 to 2020 a zero field comes first, then the
  // code without its first character. From 2021 on, only the shortened code is written.
  if (year <= 2016) {
    AppendNapText(FieldText(shown.DaysCode), line);
  } else {
    if (year <= 2020) AppendZeroInts(1, line);
    AppendNapText(ShortDaysCode(shown), line);
  }
  AppendNapInt(shown.WorkedDays, line);
  // From 2019 on, one more zero field is written.
  AppendZeroInts(year >= 2019 ? 8 : 7, line);
  AppendNapText({}, line);
  AppendZeroInts(1, line);
  // Up to 2020 this field is a zero integer; from 2021 on it is the quoted text "0000".
  if (year <= 2020) {
    AppendZeroInts(1, line);
  } else {
    AppendNapText("0000", line);
  }
  // Five zero amounts up to 2016, two after.
  AppendZeroAmounts(year <= 2016 ? 5 : 2, line);
  AppendNapAmount(shown.InsurableIncome, line);
  AppendRatePair(shown, PensionRates, line);
  AppendRatePair(shown, HealthRates, line);
  AppendZeroAmounts(3, line);
  AppendRatePair(shown, DzpoRates, line);
  AppendZeroAmounts(4, line);
  AppendNapAmount(shown.ExtraAmount1, line);
  AppendNapAmount(shown.ExtraAmount2, line);
  // Three zero amounts up to 2018, one from 2019 on.
  AppendZeroAmounts(year <= 2018 ? 3 : 1, line);
  AppendZeroInts(1, line);
  return FinishLine(line, shown);
}
