#include "core/TableLines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "core/Dates.h"
#include "core/Identifiers.h"
#include "core/LineFields.h"

namespace {

// The codes of LineFields.h.
enum class WriteCode : uint8_t { U, U0, F, D, M, P, G, T, Time };
// C is R kept to the cent (the month rows' amounts): a value read with more
// than two decimals is rounded to two.
enum class ReadCode : uint8_t { N, F1, FAny, D, R, RT, T, Time, C };
using W = WriteCode;
using R = ReadCode;

// Some fields are written, or kept when read, only while a byte of the
// record (a flag, a kind) lies in [low, high]. Read guards are checked
// after the whole line is read, in field order.
enum GuardUse : uint8_t { NoGuard = 0, GuardWrite = 1, GuardRead = 2, GuardBoth = 3 };

struct FieldGuard {
  uint8_t use = NoGuard;
  uint16_t offset = 0;
  uint8_t low = 1;
  uint8_t high = 255;
};

constexpr FieldGuard WrittenWhen(std::size_t offset, uint8_t low = 1, uint8_t high = 255) {
  return {GuardWrite, static_cast<uint16_t>(offset), low, high};
}
constexpr FieldGuard ReadWhen(std::size_t offset) { return {GuardRead, static_cast<uint16_t>(offset), 1, 255}; }
constexpr FieldGuard KeptWhen(std::size_t offset, uint8_t low = 1, uint8_t high = 255) {
  return {GuardBoth, static_cast<uint16_t>(offset), low, high};
}

// One field of a line: where its value lies in the record and how it is
// written and read. A record's table lists its fields in line order.
struct LineField {
  std::size_t offset;
  std::size_t size;
  WriteCode write;
  ReadCode read;
  FieldGuard guard = {};
};

// The offset and size of a record member, for the field tables.
#define MEMBER(Record, member) offsetof(Record, member), sizeof(Record::member)

// ---- The field tables

constexpr LineField ContractFields[] = {
    {MEMBER(Contract, Id), W::U0, R::N},
    {MEMBER(Contract, Deleted), W::F, R::F1},
    {MEMBER(Contract, Number), W::T, R::T},
    {MEMBER(Contract, Date), W::D, R::D},
    {MEMBER(Contract, CitizenId), W::U, R::N},
    {MEMBER(Contract, OfficialId), W::U, R::N},
    {MEMBER(Contract, EmployerId), W::U, R::N},
    {MEMBER(Contract, Sum), W::M, R::RT},
    {MEMBER(Contract, ValidUntil), W::D, R::D},
    {MEMBER(Contract, IncomeCode), W::U, R::N},
    {MEMBER(Contract, TemplateId), W::U, R::N},
    {MEMBER(Contract, Closed), W::F, R::F1},
};

constexpr std::size_t IdentifierKindAt = offsetof(Citizen, IdentifierKind);
constexpr LineField CitizenFields[] = {
    {MEMBER(Citizen, Id), W::U0, R::N},
    {MEMBER(Citizen, Deleted), W::F, R::F1},
    {MEMBER(Citizen, QuarnLinked), W::F, R::F1},
    {MEMBER(Citizen, Name), W::T, R::T},
    {MEMBER(Citizen, IdentifierKind), W::U, R::N, KeptWhen(IdentifierKindAt, IdentifierLnch, IdentifierEik)},
    {MEMBER(Citizen, PersonalNumber), W::T, R::T},
    {MEMBER(Citizen, BirthDate), W::D, R::D, KeptWhen(IdentifierKindAt, IdentifierLnch, IdentifierEik)},
    {MEMBER(Citizen, Sex), W::U, R::N, KeptWhen(offsetof(Citizen, Sex), 1, 2)},
    {MEMBER(Citizen, PostCode), W::T, R::T},
    {MEMBER(Citizen, Region), W::T, R::T},
    {MEMBER(Citizen, Town), W::T, R::T},
    {MEMBER(Citizen, Municipality), W::T, R::T},
    {MEMBER(Citizen, Address), W::T, R::T},
    {MEMBER(Citizen, Country), W::T, R::T},
    {MEMBER(Citizen, AddressAbroad), W::T, R::T},
    {MEMBER(Citizen, IdCardNumber), W::T, R::T},
    {MEMBER(Citizen, IdCardDate), W::D, R::D},
    {MEMBER(Citizen, IdCardIssuer), W::T, R::T},
    {MEMBER(Citizen, BankId), W::U, R::N},
    {MEMBER(Citizen, Iban), W::T, R::T},
    {MEMBER(Citizen, Phone), W::T, R::T},
    {MEMBER(Citizen, Email), W::T, R::T},
    {MEMBER(Citizen, Notes), W::T, R::T},
    {MEMBER(Citizen, Pensioner), W::U, R::FAny},
    {MEMBER(Citizen, ReducedCapacity), W::U, R::FAny},
};

constexpr LineField CitizenIncomeFields[] = {
    {MEMBER(CitizenIncome, CitizenId), W::U0, R::N},
    {MEMBER(CitizenIncome, Month), W::U0, R::N},
    {MEMBER(CitizenIncome, Year), W::U0, R::N},
    {MEMBER(CitizenIncome, Income), W::G, R::RT},
};

constexpr std::size_t HasBillAt = offsetof(Payment, HasBill);
constexpr LineField PaymentFields[] = {
    {MEMBER(Payment, Id), W::U0, R::N},
    {MEMBER(Payment, Deleted), W::F, R::F1},
    {MEMBER(Payment, ContractId), W::U, R::N},
    {MEMBER(Payment, PaymentDate), W::D, R::D, ReadWhen(offsetof(Payment, Paid))},
    {MEMBER(Payment, Sum), W::M, R::RT},
    {MEMBER(Payment, PeriodFrom), W::D, R::D},
    {MEMBER(Payment, PeriodTo), W::D, R::D},
    {MEMBER(Payment, Paid), W::F, R::FAny},
    {MEMBER(Payment, HasBill), W::F, R::FAny},
    {MEMBER(Payment, BillNumber), W::T, R::T, KeptWhen(HasBillAt)},
    {MEMBER(Payment, BillDate), W::D, R::D, KeptWhen(HasBillAt)},
    {MEMBER(Payment, ReducedCapacity), W::F, R::FAny},
    {MEMBER(Payment, OtherIncomeYtd), W::M, R::RT},
    {MEMBER(Payment, WithheldYtd), W::M, R::RT},
    {MEMBER(Payment, PensionerNoInsurance), W::F, R::FAny},
    {MEMBER(Payment, InsuredElsewhere), W::F, R::FAny},
    {MEMBER(Payment, AtMaxInsurableIncome), W::F, R::FAny},
    {MEMBER(Payment, InsuredKind), W::U, R::N},
    {MEMBER(Payment, MedicalResident), W::F, R::FAny},
    {MEMBER(Payment, Rates[RateExpenses]), W::P, R::RT},
    {MEMBER(Payment, Rates[RateTax]), W::P, R::RT},
    {MEMBER(Payment, Rates[RateMinimumWage]), W::M, R::RT},
    {MEMBER(Payment, Rates[RateMinSelfInsuredIncome]), W::M, R::RT},
    {MEMBER(Payment, Rates[RateMaxInsurableIncome]), W::M, R::RT},
    {MEMBER(Payment, Rates[RateReducedCapacityDeduction]), W::M, R::RT},
    {MEMBER(Payment, Rates[RateEmployerPension]), W::P, R::RT},
    {MEMBER(Payment, Rates[RatePension]), W::P, R::RT},
    {MEMBER(Payment, Rates[RateEmployerIllness]), W::P, R::RT},
    {MEMBER(Payment, Rates[RateIllness]), W::P, R::RT},
    {MEMBER(Payment, Rates[RateEmployerUnemployment]), W::P, R::RT},
    {MEMBER(Payment, Rates[RateUnemployment]), W::P, R::RT},
    {MEMBER(Payment, Rates[RateEmployerDzpo]), W::P, R::RT},
    {MEMBER(Payment, Rates[RateDzpo]), W::P, R::RT},
    {MEMBER(Payment, Rates[RateEmployerHealth]), W::P, R::RT},
    {MEMBER(Payment, Rates[RateHealth]), W::P, R::RT},
    {MEMBER(Payment, PaidInCash), W::F, R::FAny},
    {MEMBER(Payment, IncludeInBankFile), W::F, R::FAny},
    {MEMBER(Payment, SpareFlag), W::F, R::FAny},
    {MEMBER(Payment, Notes), W::T, R::T},
    {MEMBER(Payment, TaxLastQuarter), W::F, R::FAny},
};

constexpr LineField MonthBillSumsFields[] = {
    {MEMBER(MonthBillSums, BillId), W::U0, R::N},
    {MEMBER(MonthBillSums, Month), W::U, R::N},
    {MEMBER(MonthBillSums, Year), W::U, R::N},
    {MEMBER(MonthBillSums, WorkDays), W::U, R::N},
    {MEMBER(MonthBillSums, Share), W::M, R::C},
    {MEMBER(MonthBillSums, OtherBillsIncome), W::M, R::C},
    {MEMBER(MonthBillSums, OtherSourcesIncome), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.Gross), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.Expenses), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.Taxable), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.TaxablePart), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.InsurableIncome), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.Pension), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.Illness), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.Unemployment), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.Dzpo), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.Health), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.ContributionsTotal), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.TaxBase), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.AdvanceTax), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.ToReceive), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.EmployerPension), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.EmployerIllness), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.EmployerUnemployment), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.EmployerDzpo), W::M, R::C},
    {MEMBER(MonthBillSums, Sums.EmployerHealth), W::M, R::C},
};

constexpr LineField FixedSumsFields[] = {
    {MEMBER(FixedSums, ValidFrom), W::D, R::D},
    {MEMBER(FixedSums, ExpensesRate1), W::M, R::R},
    {MEMBER(FixedSums, ExpensesRate2), W::M, R::R},
    {MEMBER(FixedSums, ExpensesRate3), W::M, R::R},
    {MEMBER(FixedSums, ExpensesRate4), W::M, R::R},
    {MEMBER(FixedSums, ExpensesRate5), W::M, R::R},
    {MEMBER(FixedSums, TaxRate), W::M, R::R},
    {MEMBER(FixedSums, MinimumWage), W::M, R::R},
    {MEMBER(FixedSums, MinSelfInsuredIncome), W::M, R::R},
    {MEMBER(FixedSums, MaxInsurableIncome), W::M, R::R},
    {MEMBER(FixedSums, ReducedCapacityDeduction), W::M, R::R},
    {MEMBER(FixedSums, PensionBefore1960.Employer), W::M, R::R},
    {MEMBER(FixedSums, PensionBefore1960.Contractor), W::M, R::R},
    {MEMBER(FixedSums, PensionAfter1959.Employer), W::M, R::R},
    {MEMBER(FixedSums, PensionAfter1959.Contractor), W::M, R::R},
    {MEMBER(FixedSums, Illness.Employer), W::M, R::R},
    {MEMBER(FixedSums, Illness.Contractor), W::M, R::R},
    {MEMBER(FixedSums, Unemployment.Employer), W::M, R::R},
    {MEMBER(FixedSums, Unemployment.Contractor), W::M, R::R},
    {MEMBER(FixedSums, Dzpo.Employer), W::M, R::R},
    {MEMBER(FixedSums, Dzpo.Contractor), W::M, R::R},
    {MEMBER(FixedSums, Health.Employer), W::M, R::R},
    {MEMBER(FixedSums, Health.Contractor), W::M, R::R},
};

constexpr LineField EmployerFields[] = {
    {MEMBER(Employer, Id), W::U0, R::N},
    {MEMBER(Employer, Deleted), W::F, R::F1},
    {MEMBER(Employer, Name), W::T, R::T},
    {MEMBER(Employer, Bulstat), W::T, R::T},
    {MEMBER(Employer, RegistrationTown), W::T, R::T},
    {MEMBER(Employer, NapOffice), W::T, R::T},
    {MEMBER(Employer, NapIban), W::T, R::T},
    {MEMBER(Employer, RegistrationAddress), W::T, R::T},
    {MEMBER(Employer, Address), W::T, R::T},
    {MEMBER(Employer, Phone), W::T, R::T},
    {MEMBER(Employer, Region), W::T, R::T},
    {MEMBER(Employer, Municipality), W::T, R::T},
    {MEMBER(Employer, Town), W::T, R::T},
    {MEMBER(Employer, PostCode), W::T, R::T},
    {MEMBER(Employer, Email), W::T, R::T},
    {MEMBER(Employer, RepresentativeName), W::T, R::T},
    {MEMBER(Employer, RepresentativeEgn), W::T, R::T},
};

constexpr LineField BankAccountFields[] = {
    {MEMBER(BankAccount, EmployerId), W::U0, R::N},
    {MEMBER(BankAccount, BankId), W::U, R::N},
    {MEMBER(BankAccount, Iban), W::T, R::T},
};

constexpr LineField OfficialFields[] = {
    {MEMBER(Official, Id), W::U0, R::N},
    {MEMBER(Official, Deleted), W::F, R::F1},
    {MEMBER(Official, EmployerId), W::U, R::N},
    {MEMBER(Official, Name), W::T, R::T},
    {MEMBER(Official, Egn), W::T, R::T},
    {MEMBER(Official, Position), W::T, R::T},
    {MEMBER(Official, IsLeader), W::F, R::F1},
    {MEMBER(Official, IsChiefAccountant), W::F, R::F1},
    {MEMBER(Official, MakesReports), W::F, R::F1},
    {MEMBER(Official, PaysSums), W::F, R::F1},
    {MEMBER(Official, IsCarrier), W::F, R::F1},
    {MEMBER(Official, Address), W::T, R::T},
    {MEMBER(Official, Municipality), W::T, R::T},
    {MEMBER(Official, Region), W::T, R::T},
    {MEMBER(Official, IdCardNumber), W::T, R::T},
    {MEMBER(Official, IdCardDate), W::D, R::D},
    {MEMBER(Official, IdCardIssuer), W::T, R::T},
};

constexpr LineField ContractTemplateFields[] = {
    {MEMBER(ContractTemplate, Id), W::U0, R::N},
    {MEMBER(ContractTemplate, Deleted), W::F, R::F1},
    {MEMBER(ContractTemplate, Name), W::T, R::T},
    {MEMBER(ContractTemplate, FileName), W::T, R::T},
};

constexpr LineField BankFields[] = {
    {MEMBER(Bank, Id), W::U0, R::N},
    {MEMBER(Bank, Deleted), W::F, R::F1},
    {MEMBER(Bank, Name), W::T, R::T},
    {MEMBER(Bank, Bic), W::T, R::T},
    {MEMBER(Bank, PaymentOrderKind), W::U, R::N},
};

constexpr LineField HolidayFields[] = {
    {MEMBER(Holiday, From), W::D, R::D},
    {MEMBER(Holiday, To), W::D, R::D},
    {MEMBER(Holiday, Days), W::U, R::N},
    {MEMBER(Holiday, Name), W::T, R::T},
};

// The file time is one field for two members. A stamp is stored whenever a
// record has one, sent or not: a set kept unsent must stay a set of its own
// after a restart. The time belongs to a stamp's date (its day byte): it is
// written and kept only with one, so that a record without a stamp gets no
// "00:00:00" and a line reads back as it was written.
static_assert(offsetof(NapRecord, FileMinute) == offsetof(NapRecord, FileHour) + 1);
constexpr std::size_t FileDayAt = offsetof(NapRecord, FileDate) + offsetof(RecordDate, Day);
constexpr LineField NapRecordFields[] = {
    {MEMBER(NapRecord, CitizenId), W::U0, R::N},
    {MEMBER(NapRecord, EmployerId), W::U, R::N},
    {MEMBER(NapRecord, Month), W::U, R::N},
    {MEMBER(NapRecord, Year), W::U, R::N},
    {MEMBER(NapRecord, Manual), W::F, R::F1},
    {MEMBER(NapRecord, ToSend), W::F, R::F1},
    {MEMBER(NapRecord, Sent), W::F, R::F1},
    {MEMBER(NapRecord, FileDate), W::D, R::D},
    {offsetof(NapRecord, FileHour), 2, W::Time, R::Time, KeptWhen(FileDayAt)},
    {MEMBER(NapRecord, CorrectionCode), W::U, R::N},
    {MEMBER(NapRecord, InsuredKind), W::U, R::N},
    {MEMBER(NapRecord, WorkedDays), W::U, R::N},
    {MEMBER(NapRecord, PeriodStart[0]), W::U, R::N},
    {MEMBER(NapRecord, PeriodStart[1]), W::U, R::N},
    {MEMBER(NapRecord, PeriodStart[2]), W::U, R::N},
    {MEMBER(NapRecord, PeriodStart[3]), W::U, R::N},
    {MEMBER(NapRecord, PeriodStart[4]), W::U, R::N},
    {MEMBER(NapRecord, PeriodEnd[0]), W::U, R::N},
    {MEMBER(NapRecord, PeriodEnd[1]), W::U, R::N},
    {MEMBER(NapRecord, PeriodEnd[2]), W::U, R::N},
    {MEMBER(NapRecord, PeriodEnd[3]), W::U, R::N},
    {MEMBER(NapRecord, PeriodEnd[4]), W::U, R::N},
    {MEMBER(NapRecord, DaysCode), W::T, R::T},
    {MEMBER(NapRecord, ContinuedInsurance), W::F, R::F1},
    {MEMBER(NapRecord, Rates[0]), W::P, R::R},
    {MEMBER(NapRecord, Rates[1]), W::P, R::R},
    {MEMBER(NapRecord, Rates[2]), W::P, R::R},
    {MEMBER(NapRecord, Rates[3]), W::P, R::R},
    {MEMBER(NapRecord, Rates[4]), W::P, R::R},
    {MEMBER(NapRecord, Rates[5]), W::P, R::R},
    {MEMBER(NapRecord, Rates[6]), W::P, R::R},
    {MEMBER(NapRecord, Rates[7]), W::P, R::R},
    {MEMBER(NapRecord, Rates[8]), W::P, R::R},
    {MEMBER(NapRecord, Rates[9]), W::P, R::R},
    {MEMBER(NapRecord, InsurableIncome), W::M, R::R},
    {MEMBER(NapRecord, ExtraAmount2), W::M, R::R},
    {MEMBER(NapRecord, InEuro), W::F, R::F1},
};

#undef MEMBER

// ---- Values inside a record's bytes

template <class Value>
Value LoadValue(const char* at) {
  Value value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <class Value>
void StoreValue(char* at, const Value& value) {
  std::memcpy(at, &value, sizeof value);
}

uint32_t LoadUint(const char* at, std::size_t size) {
  switch (size) {
    case 1: return LoadValue<uint8_t>(at);
    case 2: return LoadValue<uint16_t>(at);
    default: return LoadValue<uint32_t>(at);
  }
}

// Narrowed to the member's width.
void StoreUint(char* at, std::size_t size, uint32_t value) {
  switch (size) {
    case 1: StoreValue(at, static_cast<uint8_t>(value)); break;
    case 2: StoreValue(at, static_cast<uint16_t>(value)); break;
    default: StoreValue(at, value); break;
  }
}

// A month row's totals are recomputed from its parts, so the parts are kept
// as the line holds them, in whole cents: a total computed from finer parts
// could contradict the line that it is written to.
double RoundedToCents(double amount) { return std::round(amount * 100.0) / 100.0; }

bool GuardHolds(const FieldGuard& guard, GuardUse use, const char* record) {
  if ((guard.use & use) == 0) return true;
  const uint8_t value = static_cast<uint8_t>(record[guard.offset]);
  return value >= guard.low && value <= guard.high;
}

// ---- Writing

// The most characters a field's writer gives.
constexpr std::size_t FieldRoom(const LineField& field) {
  switch (field.write) {
    case W::U:
    case W::U0: return MaxUintFieldLength;
    case W::F: return MaxFlagFieldLength;
    case W::D: return MaxDateFieldLength;
    case W::Time: return MaxTimeFieldLength;
    case W::M:
    case W::P:
    case W::G: return MaxRealFieldLength;
    case W::T: return field.size;
  }
  return 0;
}

// The longest line of a field table: every field at its longest with its
// separator, the ';' a lone id gets and CR LF.
template <std::size_t N>
constexpr std::size_t LineRoom(const LineField (&fields)[N]) {
  std::size_t room = N + 3;
  for (const LineField& field : fields) room += FieldRoom(field);
  return room;
}

// Room for the longest line of any table.
constexpr std::size_t kLineRoom =
    std::max({LineRoom(ContractFields), LineRoom(CitizenFields), LineRoom(CitizenIncomeFields),
              LineRoom(PaymentFields), LineRoom(MonthBillSumsFields), LineRoom(FixedSumsFields),
              LineRoom(EmployerFields), LineRoom(BankAccountFields), LineRoom(OfficialFields),
              LineRoom(ContractTemplateFields), LineRoom(BankFields), LineRoom(HolidayFields),
              LineRoom(NapRecordFields)});

char* WriteField(char* out, const LineField& field, const char* value) {
  switch (field.write) {
    case W::U: return WriteUintField(out, LoadUint(value, field.size));
    case W::U0: return WriteUint0Field(out, LoadUint(value, field.size));
    case W::F: return WriteFlagField(out, LoadValue<uint8_t>(value));
    case W::D: {
      const RecordDate date = LoadValue<RecordDate>(value);
      return WriteDateField(out, date.Day, date.Month, date.Year);
    }
    case W::M: return WriteMoneyField(out, LoadValue<double>(value));
    case W::P: return WritePercentField(out, LoadValue<double>(value));
    case W::G: return WriteGeneralField(out, LoadValue<double>(value));
    case W::T: return WriteTextField(out, std::string_view(value, strnlen(value, field.size)));
    case W::Time: return WriteTimeField(out, LoadValue<uint8_t>(value), LoadValue<uint8_t>(value + 1), 0);
  }
  return out;
}

// The record's line with CR LF, written at `line` with kLineRoom of room;
// its end.
char* WriteFields(char* line, const char* record, std::span<const LineField> fields) {
  char* out = line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) *out++ = ';';
    if (GuardHolds(fields[i].guard, GuardWrite, record)) out = WriteField(out, fields[i], record + fields[i].offset);
  }
  return EndTextLine(line, out);
}

// The record's line appended to `out` whole, built on the stack: one
// append per line rather than one per field. A line that holds nothing but
// its first field keeps a ';' behind it when asked.
std::size_t AppendLine(std::string& out, const char* record, std::span<const LineField> fields,
                       bool loneFirstKeepsSeparator) {
  char line[kLineRoom];
  char* end = WriteFields(line, record, fields);
  if (loneFirstKeepsSeparator && !std::memchr(line, ';', std::size_t(end - line))) {
    std::memcpy(end - 2, ";\r\n", 3);
    ++end;
  }
  out.append(line, std::size_t(end - line));
  return std::size_t(end - line);
}

template <class Record>
std::size_t FormatRecord(std::string& out, const Record& record, std::span<const LineField> fields) {
  static_assert(std::is_trivially_copyable_v<Record>);
  return AppendLine(out, reinterpret_cast<const char*>(&record), fields, false);
}

// Tables keyed by an id in their first field write no line for id 0. A
// record whose other fields are all empty keeps one ';' behind its id: the
// id alone would be a line without a separator, which the reader refuses.
template <class Record>
std::size_t FormatIdRecord(std::string& out, const Record& record, std::span<const LineField> fields) {
  static_assert(std::is_trivially_copyable_v<Record>);
  const char* bytes = reinterpret_cast<const char*>(&record);
  if (LoadUint(bytes + fields[0].offset, fields[0].size) == 0) return 0;
  return AppendLine(out, bytes, fields, true);
}

std::size_t PutHeader(std::string& out, std::string_view header) {
  out += header;
  out += "\r\n";
  return header.size() + 2;
}

// ---- Reading

// A real as its line keeps it: a file may hold more decimals than the
// field is written with, and a record must come back the same from the
// line it gives. `parse` is the field's own reader.
double AsKeptInLine(WriteCode write, double value, double (*parse)(std::string_view)) {
  char text[MaxRealFieldLength];
  const char* end = text;
  switch (write) {
    case W::M: end = WriteMoneyField(text, value); break;
    case W::P: end = WritePercentField(text, value); break;
    case W::G: end = WriteGeneralField(text, value); break;
    default: return value;
  }
  return parse(std::string_view(text, std::size_t(end - text)));
}

// True when a plain real comes back the same through its field's writer:
// not negative (the writers leave a negative value out) and with no more
// decimals than the writer keeps. Any other takes the slow road, which
// reads it as its line keeps it.
bool KeptAsWritten(const PlainField& plain, WriteCode write) {
  if (plain.negative) return false;
  switch (write) {
    case W::M: return plain.decimals <= 2;
    case W::P: return plain.decimals <= 3;
    default: return plain.decimals == 0;
  }
}

// Reads the field into the record's value; true when a text was cut.
bool ReadField(std::string_view text, const LineField& field, char* value) {
  switch (field.read) {
    case R::N: StoreUint(value, field.size, ParseUintField(text)); break;
    case R::F1: StoreValue<uint8_t>(value, ParseUintField(text) == 1); break;
    case R::FAny: StoreValue<uint8_t>(value, ParseUintField(text) != 0); break;
    case R::D: {
      int day = 0, month = 0, year = 0;
      if (ParseDateField(text, day, month, year))
        StoreValue(value, RecordDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)});
      break;
    }
    case R::R: StoreValue(value, AsKeptInLine(field.write, ParseRealField(text), ParseRealField)); break;
    case R::C: StoreValue(value, AsKeptInLine(field.write, RoundedToCents(ParseRealField(text)), ParseRealField)); break;
    case R::RT:
      StoreValue(value, AsKeptInLine(field.write, ParseRealTextField(text), ParseRealTextField));
      return IsTextFieldCut(text, RealTextWidth);
    case R::T: return ReadTextField(text, value, field.size - 1);
    case R::Time: {
      int hour = 0, minute = 0, second = 0;
      if (ParseTimeField(text, hour, minute, second)) {
        StoreValue(value, static_cast<uint8_t>(hour));
        StoreValue(value + 1, static_cast<uint8_t>(minute));
      }
      break;
    }
  }
  return false;
}

// Reads a number field that is plain (LineFields.h) in the same pass that
// finds its end, giving what ReadField gives; false leaves the field to
// ReadField.
bool ReadPlainField(std::string_view line, std::size_t start, const LineField& field, char* value,
                    std::size_t& end) {
  if (field.read == R::D || field.read == R::T || field.read == R::Time) return false;
  PlainField plain;
  if (!ScanPlainField(line, start, plain)) return false;
  switch (field.read) {
    case R::N: StoreUint(value, field.size, PlainFieldUint(plain)); break;
    case R::F1: StoreValue<uint8_t>(value, PlainFieldUint(plain) == 1); break;
    case R::FAny: StoreValue<uint8_t>(value, PlainFieldUint(plain) != 0); break;
    // More decimals than the line keeps take the slow road, as the line
    // keeps them; two decimals or fewer are already whole cents.
    case R::R:
    case R::C:
      if (!KeptAsWritten(plain, field.write)) return false;
      StoreValue(value, PlainFieldReal(plain));
      break;
    case R::RT:
      // A longer field is cut before it is read.
      if (plain.end - start > RealTextWidth || !KeptAsWritten(plain, field.write)) return false;
      StoreValue(value, PlainFieldRealText(plain));
      break;
    default: return false;
  }
  end = plain.end;
  return true;
}

// Zeroes the record, reads the fields present in the line (missing trailing
// fields stay 0), then clears the fields whose read guard fails. The texts
// cut are added to `cutFields` when it is given.
void ReadFields(std::string_view line, char* record, std::size_t recordSize, std::span<const LineField> fields,
                int* cutFields) {
  std::memset(record, 0, recordSize);
  std::size_t start = 0;
  for (const LineField& field : fields) {
    if (start > line.size()) break;
    // Every reader reads an empty field as zero bytes, which the record
    // holds already.
    if (start == line.size() || line[start] == ';') {
      ++start;
      continue;
    }
    std::size_t end = 0;
    if (!ReadPlainField(line, start, field, record + field.offset, end)) {
      end = NextFieldEnd(line, start);
      if (ReadField(line.substr(start, end - start), field, record + field.offset) && cutFields) ++*cutFields;
    }
    start = end + 1;
  }
  for (const LineField& field : fields)
    if (!GuardHolds(field.guard, GuardRead, record)) std::memset(record + field.offset, 0, field.size);
}

template <class Record>
void ReadRecord(std::string_view line, Record& record, std::span<const LineField> fields, int* cutFields) {
  static_assert(std::is_trivially_copyable_v<Record>);
  ReadFields(line, reinterpret_cast<char*>(&record), sizeof record, fields, cutFields);
}

// Tables keyed by an id in their first field refuse a line without ';' and
// a line whose first field gives no id, such as their header line.
template <class Record>
bool ReadIdRecord(std::string_view line, Record& record, std::span<const LineField> fields, int* cutFields) {
  if (line.find(';') == std::string_view::npos || ParseUintField(line.substr(0, NextFieldEnd(line, 0))) == 0) {
    std::memset(&record, 0, sizeof record);
    return false;
  }
  ReadRecord(line, record, fields, cutFields);
  return true;
}

bool IsValidRecordDate(const RecordDate& date) { return IsValidDate(date.Day, date.Month, date.Year); }

// Sex from the EGN's ninth digit: 2 even (male), 1 odd (female), 0 none.
uint8_t SexFromEgn(std::string_view egn) {
  if (egn.size() < 9 || egn[8] < '0' || egn[8] > '9') return 0;
  return (egn[8] - '0') % 2 == 0 ? 2 : 1;
}

void TakeBirthDataFromEgn(Citizen& citizen) {
  const std::string_view egn(citizen.PersonalNumber, strnlen(citizen.PersonalNumber, sizeof citizen.PersonalNumber));
  int day = 0, month = 0, year = 0;
  BirthDateFromEgn(egn, day, month, year);
  citizen.BirthDate = {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
  citizen.Sex = SexFromEgn(egn);
}

}  // namespace

// ---- Contract

bool ParseContractLine(std::string_view line, Contract& record, int* cutFields) { return ReadIdRecord(line, record, ContractFields, cutFields); }

std::size_t FormatContractLine(std::string& out, const Contract& record) {
  return FormatIdRecord(out, record, ContractFields);
}

std::size_t WriteContractsHeader(std::string& out) {
  return PutHeader(out, "<ID>;<DEL>;<NUMBER>;<DATE>;<CITIZEN>;<EMPLOYER>;<SUM>;<EXPIRE>");
}

// ---- Citizen

bool ParseCitizenLine(std::string_view line, Citizen& record, int* cutFields) {
  if (!ReadIdRecord(line, record, CitizenFields, cutFields)) return false;
  if (record.IdentifierKind == IdentifierEgn) TakeBirthDataFromEgn(record);
  return true;
}

std::size_t FormatCitizenLine(std::string& out, const Citizen& record) {
  return FormatIdRecord(out, record, CitizenFields);
}

std::size_t WriteCitizensHeader(std::string& out) {
  return PutHeader(out,
                   "<ID>;<DEL>;<QUARN>;<NAME>;<EGN>;<POST>;<TOWN>;<COUNTY>;<ADDRESS>;<ID_NUMBER>;<ID_DATE>;"
                   "<ID_RELEASE>;<BANK>;<BIC>;<IBAN>;<PHONE>;<MAIL>;<NOTES>");
}

// ---- CitizenIncome

bool ParseCitizenIncomeLine(std::string_view line, CitizenIncome& record, int* cutFields) {
  return ReadIdRecord(line, record, CitizenIncomeFields, cutFields);
}

std::size_t FormatCitizenIncomeLine(std::string& out, const CitizenIncome& record) {
  return FormatIdRecord(out, record, CitizenIncomeFields);
}

std::size_t WriteCitizensIncomeHeader(std::string& out) { return PutHeader(out, "<CITIZEN_ID>;<MONTH>;<YEAR>;<INCOME>"); }

// ---- Payment

bool ParsePaymentLine(std::string_view line, Payment& record, int* cutFields) { return ReadIdRecord(line, record, PaymentFields, cutFields); }

std::size_t FormatPaymentLine(std::string& out, const Payment& record) {
  return FormatIdRecord(out, record, PaymentFields);
}

std::size_t WritePaymentsHeader(std::string& out) {
  return PutHeader(out, "<ID>;<DEL>;<CONTRACT>;<DATE>;<SUM>;<FROM>;<TO>;<BILL>;<BILL_NUMBER>;<BILL_DATE>;<NOTES>");
}

// ---- MonthBillSums

bool ParseMonthBillSumsLine(std::string_view line, MonthBillSums& record, int* cutFields) {
  if (!ReadIdRecord(line, record, MonthBillSumsFields, cutFields)) return false;
  RecomputeBillTotals(record.Sums);
  return true;
}

std::size_t FormatMonthBillSumsLine(std::string& out, const MonthBillSums& record) {
  return FormatIdRecord(out, record, MonthBillSumsFields);
}

std::size_t WriteMonthBillsSumsHeader(std::string& out) {
  return PutHeader(out, "<BILL_ID>;<MONTH>;<YEAR>;<DAYS>;<SUM>;<SINT>;<SEXT>;<BILL_SUMS>");
}

void RecomputeBillTotals(BillSums& sums) {
  sums.DooTotal = sums.Pension + sums.Illness + sums.Unemployment;
  sums.ContributionsTotal = sums.DooTotal + sums.Dzpo + sums.Health;
  sums.EmployerDooTotal = sums.EmployerPension + sums.EmployerIllness + sums.EmployerUnemployment;
  sums.ToReceive = sums.Gross - sums.ContributionsTotal - sums.AdvanceTax;
  if (sums.ToReceive < 0.01) sums.ToReceive = 0.0;
}

// ---- FixedSums

bool ParseFixedSumsLine(std::string_view line, FixedSums& record, int* cutFields) {
  ReadRecord(line, record, FixedSumsFields, cutFields);
  return IsValidRecordDate(record.ValidFrom);
}

std::size_t FormatFixedSumsLine(std::string& out, const FixedSums& record) {
  return IsValidRecordDate(record.ValidFrom) ? FormatRecord(out, record, FixedSumsFields) : 0;
}

std::size_t WriteFixedSumsHeader(std::string& out) { return PutHeader(out, "<DATE>;<EXP1>;<EXP2>;<EXP3>;<EXP4>;<EXP5>"); }

// ---- Employer

bool ParseEmployerLine(std::string_view line, Employer& record, int* cutFields) { return ReadIdRecord(line, record, EmployerFields, cutFields); }

std::size_t FormatEmployerLine(std::string& out, const Employer& record) {
  return FormatIdRecord(out, record, EmployerFields);
}

std::size_t WriteEmployersHeader(std::string& out) {
  return PutHeader(out, "<ID>;<DEL>;<NAME>;<BULSTAT>;<TOWN>;<NAP>;<NAP_IBAN>;<ADDR1>;<ADDR2>;<PHONE>");
}

// ---- BankAccount

bool ParseBankAccountLine(std::string_view line, BankAccount& record, int* cutFields) {
  return ReadIdRecord(line, record, BankAccountFields, cutFields);
}

std::size_t FormatBankAccountLine(std::string& out, const BankAccount& record) {
  return FormatIdRecord(out, record, BankAccountFields);
}

std::size_t WriteBankAccountsHeader(std::string& out) { return PutHeader(out, "<EMPLOYER_ID>;<BANK_ID>;<IBAN>"); }

// ---- Official

bool ParseOfficialLine(std::string_view line, Official& record, int* cutFields) { return ReadIdRecord(line, record, OfficialFields, cutFields); }

std::size_t FormatOfficialLine(std::string& out, const Official& record) {
  return FormatIdRecord(out, record, OfficialFields);
}

// No separator between <POSITION> and <LEADER>: that is how the files have it.
std::size_t WriteOfficialsHeader(std::string& out) {
  return PutHeader(out, "<ID>;<DEL>;<EMPLOYER_ID>;<NAME>;<EGN>;<POSITION><LEADER>;<MAKER>;<PAYER>");
}

// ---- ContractTemplate

bool ParseContractTemplateLine(std::string_view line, ContractTemplate& record, int* cutFields) {
  return ReadIdRecord(line, record, ContractTemplateFields, cutFields);
}

std::size_t FormatContractTemplateLine(std::string& out, const ContractTemplate& record) {
  return FormatIdRecord(out, record, ContractTemplateFields);
}

std::size_t WriteTemplatesHeader(std::string& out) { return PutHeader(out, "<ID>;<DEL>;<NAME>;<FILE_NAME>"); }

// ---- Bank

bool ParseBankLine(std::string_view line, Bank& record, int* cutFields) { return ReadIdRecord(line, record, BankFields, cutFields); }

std::size_t FormatBankLine(std::string& out, const Bank& record) { return FormatIdRecord(out, record, BankFields); }

std::size_t WriteBanksHeader(std::string& out) { return PutHeader(out, "<ID>;<DEL>;<NAME>;<BIC>"); }

// ---- Holiday

bool ParseHolidayLine(std::string_view line, Holiday& record, int* cutFields) {
  ReadRecord(line, record, HolidayFields, cutFields);
  if (!IsValidRecordDate(record.From)) return false;
  if (!IsValidRecordDate(record.To)) record.To = record.From;
  return true;
}

std::size_t FormatHolidayLine(std::string& out, const Holiday& record) {
  return FormatRecord(out, record, HolidayFields);
}

std::size_t WriteHolidaysHeader(std::string& out) { return PutHeader(out, "<FROM_DATE>;<TO_DATE>;<DAYS>;<NAME>"); }

// ---- NapRecord

namespace {
bool HasValidMonth(const NapRecord& record) { return IsValidDate(1, record.Month, record.Year); }
}  // namespace

bool ParseNapRecordLine(std::string_view line, NapRecord& record, int* cutFields) {
  return ReadIdRecord(line, record, NapRecordFields, cutFields) && HasValidMonth(record);
}

std::size_t FormatNapRecordLine(std::string& out, const NapRecord& record) {
  return HasValidMonth(record) ? FormatIdRecord(out, record, NapRecordFields) : 0;
}

std::size_t WriteNapHistoryHeader(std::string& out) {
  return PutHeader(out, "<ID>;<EMPLOYER>;<MONTH>;<YEAR>;<MANUAL>;<TO_SEND>;<SENT>;<FILE_TIME>");
}
