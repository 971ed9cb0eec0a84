#pragma once
// The records of the thirteen tables: packed fixed-size structures copied
// byte for byte, referring to each other by 32-bit ids (0 meaning none).
// Texts are zero-terminated Windows-1251 strings in fixed fields: a field of
// n bytes holds at most n - 1 characters. Flags are 0 or 1.

#include <cstdint>

// The integer code of a table and of its register.
enum TableCode : int {
  TableContracts = 101,
  TableCitizens = 201,
  TableCitizensIncome = 211,
  TablePayments = 301,
  TableMonthBillsSums = 311,
  TableFixedSums = 321,
  TableEmployers = 401,
  TableOfficials = 501,
  TableHolidays = 601,
  TableNapHistory = 701,
  TableTemplates = 801,
  TableBanks = 901,
  TableBankAccounts = 911,
};

#pragma pack(push, 1)

// A date inside a record; all zero means no date.
struct RecordDate {
  uint8_t Day;
  uint8_t Month;
  uint16_t Year;
};

inline bool SameDate(const RecordDate& a, const RecordDate& b) {
  return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year;
}

struct Contract {
  uint32_t Id;
  uint8_t Deleted;
  uint8_t Closed;
  char Number[11];
  RecordDate Date;
  uint32_t CitizenId;
  uint32_t OfficialId;
  uint32_t EmployerId;
  double Sum;  // in the contract's currency
  RecordDate ValidUntil;
  uint16_t IncomeCode;
  uint32_t TemplateId;
  double PaidTotal;  // not stored: recomputed from the bills
};

// How a contractor is identified.
enum IdentifierKind : uint8_t { IdentifierEgn = 0, IdentifierLnch = 1, IdentifierForeigner = 2, IdentifierEik = 3 };

struct Citizen {
  uint32_t Id;
  uint8_t Deleted;
  uint8_t QuarnLinked;  // created by the import from the sibling product
  char Name[49];
  uint8_t IdentifierKind;
  char PersonalNumber[11];
  RecordDate BirthDate;
  uint8_t Sex;  // 0 none, 1 female, 2 male
  char PostCode[5];
  char Region[17];
  char Town[26];
  char Municipality[16];
  char Address[51];
  char Country[25];
  char AddressAbroad[51];
  char IdCardNumber[10];
  RecordDate IdCardDate;
  char IdCardIssuer[25];
  uint8_t Pensioner;
  uint8_t ReducedCapacity;
  uint32_t BankId;
  char Iban[23];
  char Phone[25];
  char Email[33];
  char Notes[49];
};

// A contractor's insurable income from other sources in one month.
struct CitizenIncome {
  uint32_t CitizenId;
  uint8_t Month;
  uint16_t Year;
  double Income;  // in that month's currency
};

// Indexes of a bill's Rates: the statutory values copied into the bill, then
// the five funds, each the assignor's share followed by the contractor's.
enum PaymentRate : int {
  RateExpenses = 0,
  RateTax = 1,
  RateMinimumWage = 2,
  RateMinSelfInsuredIncome = 3,
  RateMaxInsurableIncome = 4,
  RateReducedCapacityDeduction = 5,
  RateEmployerPension = 6,
  RatePension = 7,
  RateEmployerIllness = 8,
  RateIllness = 9,
  RateEmployerUnemployment = 10,
  RateUnemployment = 11,
  RateEmployerDzpo = 12,
  RateDzpo = 13,
  RateEmployerHealth = 14,
  RateHealth = 15,
  PaymentRateCount = 16,
};

// A bill for paid sums.
struct Payment {
  uint32_t Id;
  uint8_t Deleted;
  uint32_t ContractId;
  RecordDate PaymentDate;
  double Sum;  // gross, in the bill's currency
  uint8_t Paid;
  RecordDate PeriodFrom;
  RecordDate PeriodTo;
  uint8_t HasBill;
  char BillNumber[11];
  RecordDate BillDate;
  uint8_t ReducedCapacity;
  double OtherIncomeYtd;
  double WithheldYtd;
  uint8_t TaxLastQuarter;
  uint8_t PensionerNoInsurance;
  uint8_t InsuredElsewhere;
  uint8_t AtMaxInsurableIncome;
  uint16_t InsuredKind;  // 12, 14; 0 none
  uint8_t MedicalResident;
  double Rates[PaymentRateCount];
  uint8_t PaidInCash;
  uint8_t IncludeInBankFile;
  uint8_t SpareFlag;
  char Notes[49];
};

// The computed sums of one bill.
struct BillSums {
  uint32_t BillId;
  double Gross;
  double Expenses;
  double Taxable;
  double TaxablePart;
  double InsurableIncome;
  double DooTotal;
  double Pension;
  double Illness;
  double Unemployment;
  double Dzpo;
  double Health;
  double ContributionsTotal;
  double TaxBase;
  double AdvanceTax;
  double ToReceive;
  double EmployerDooTotal;
  double EmployerPension;
  double EmployerIllness;
  double EmployerUnemployment;
  double EmployerDzpo;
  double EmployerHealth;
};

// A bill's sums for one calendar month; Month 0 is the bill's total row.
struct MonthBillSums {
  uint32_t BillId;
  uint8_t Month;
  uint16_t Year;
  uint16_t WorkDays;
  double Share;
  double OtherBillsIncome;
  double OtherSourcesIncome;
  BillSums Sums;
};

// An assignor/contractor pair of percentages.
struct RatePair {
  double Employer;
  double Contractor;
};

// Statutory sums and percentages in force from a date.
struct FixedSums {
  RecordDate ValidFrom;
  double ExpensesRate1;
  double ExpensesRate2;
  double ExpensesRate3;
  double ExpensesRate4;
  double ExpensesRate5;
  double TaxRate;
  double MinimumWage;
  double MinSelfInsuredIncome;
  double MaxInsurableIncome;
  double ReducedCapacityDeduction;
  RatePair PensionBefore1960;
  RatePair PensionAfter1959;
  RatePair Illness;
  RatePair Unemployment;
  RatePair Dzpo;
  RatePair Health;
};

// An assignor.
struct Employer {
  uint32_t Id;
  uint8_t Deleted;
  char Name[49];
  char Bulstat[14];
  char RegistrationTown[25];
  char NapOffice[25];
  char NapIban[23];
  char RegistrationAddress[49];
  char Region[25];
  char Municipality[25];
  char Town[25];
  char PostCode[5];
  char Address[49];
  char Phone[25];
  char Email[33];
  char RepresentativeName[49];
  char RepresentativeEgn[11];
};

// A bank account of an assignor.
struct BankAccount {
  uint32_t EmployerId;
  uint32_t BankId;  // in the built-in bank numbering
  char Iban[23];
};

// An official of an assignor.
struct Official {
  uint32_t Id;
  uint8_t Deleted;
  uint32_t EmployerId;  // 0: any assignor
  char Name[49];
  char IdCardNumber[10];
  RecordDate IdCardDate;
  char IdCardIssuer[25];
  char Egn[11];
  char Position[25];
  char Address[51];
  char Municipality[16];
  char Region[17];
  uint8_t IsLeader;
  uint8_t IsChiefAccountant;
  uint8_t MakesReports;
  uint8_t PaysSums;
  uint8_t IsCarrier;
};

// An official holiday period.
struct Holiday {
  RecordDate From;
  RecordDate To;
  uint8_t Days;
  char Name[37];
};

// A monthly record of declaration No 1 with its sending state.
struct NapRecord {
  uint32_t CitizenId;
  uint32_t EmployerId;
  uint8_t Month;
  uint16_t Year;
  uint8_t Manual;
  uint8_t ToSend;
  uint8_t Sent;
  RecordDate FileDate;
  uint8_t FileHour;
  uint8_t FileMinute;
  uint32_t CorrectionCode;  // 0 normal data, 1 correction, 2 deletion
  uint16_t InsuredKind;
  uint8_t CoveredDays[31];  // not stored
  uint8_t WorkedDays;
  uint8_t ContinuedInsurance;
  uint8_t PeriodStart[5];
  uint8_t PeriodEnd[5];
  char DaysCode[6];
  double Rates[10];  // pension, illness, unemployment, DZPO, health: assignor's then contractor's
  uint8_t ReducedCapacity;       // not stored
  uint8_t PensionerNoInsurance;  // not stored
  double InsurableIncome;
  double ExtraAmount1;  // not stored
  double ExtraAmount2;
  uint8_t InEuro;
};

struct ContractTemplate {
  uint32_t Id;
  uint8_t Deleted;
  char Name[49];
  char FileName[49];  // Blanks/<FileName>.htm
};

enum PaymentOrderKind : uint8_t { PaymentOrderCreditTransfer = 0, PaymentOrderBudget = 1 };

struct Bank {
  uint32_t Id;
  uint8_t Deleted;
  char Name[49];
  char Bic[9];
  uint8_t PaymentOrderKind;
};

#pragma pack(pop)

static_assert(sizeof(RecordDate) == 4);
static_assert(sizeof(Contract) == 59);
static_assert(sizeof(Citizen) == 438);
static_assert(sizeof(CitizenIncome) == 15);
static_assert(sizeof(Payment) == 250);
static_assert(sizeof(BillSums) == 172);
static_assert(sizeof(MonthBillSums) == 205);
static_assert(sizeof(FixedSums) == 180);
static_assert(sizeof(Employer) == 437);
static_assert(sizeof(BankAccount) == 31);
static_assert(sizeof(Official) == 222);
static_assert(sizeof(Holiday) == 46);
static_assert(sizeof(NapRecord) == 182);
static_assert(sizeof(ContractTemplate) == 103);
static_assert(sizeof(Bank) == 64);
