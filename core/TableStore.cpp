#include "core/TableStore.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>
#include <optional>

#include "core/Calendar.h"
#include "core/ContractPaid.h"
#include "core/DataPaths.h"
#include "core/Dates.h"
#include "core/DefaultBanks.h"
#include "core/FileUtils.h"
#include "core/NapHistory.h"
#include "core/TableFile.h"

std::unique_ptr<StructuredArray> ContractsTable;
Contract* ContractsData = nullptr;
int32_t ContractsCount = 0;

std::unique_ptr<StructuredArray> CitizensTable;
Citizen* CitizensData = nullptr;
int32_t CitizensCount = 0;

std::unique_ptr<StructuredArray> CitizensIncomeTable;
CitizenIncome* CitizensIncomeData = nullptr;
int32_t CitizensIncomeCount = 0;

std::unique_ptr<StructuredArray> PaymentsTable;
Payment* PaymentsData = nullptr;
int32_t PaymentsCount = 0;

std::unique_ptr<StructuredArray> MonthBillsSumsTable;
MonthBillSums* MonthBillsSumsData = nullptr;
int32_t MonthBillsSumsCount = 0;

std::unique_ptr<StructuredArray> FixedSumsTable;
FixedSums* FixedSumsData = nullptr;
int32_t FixedSumsCount = 0;

std::unique_ptr<StructuredArray> EmployersTable;
Employer* EmployersData = nullptr;
int32_t EmployersCount = 0;

std::unique_ptr<StructuredArray> OfficialsTable;
Official* OfficialsData = nullptr;
int32_t OfficialsCount = 0;

std::unique_ptr<StructuredArray> TemplatesTable;
ContractTemplate* TemplatesData = nullptr;
int32_t TemplatesCount = 0;

std::unique_ptr<StructuredArray> BanksTable;
Bank* BanksData = nullptr;
int32_t BanksCount = 0;

std::unique_ptr<StructuredArray> BankAccountsTable;
BankAccount* BankAccountsData = nullptr;
int32_t BankAccountsCount = 0;

namespace {

std::function<void()> betweenLoadPasses;

void BeforeReadingAgain() {
  if (betweenLoadPasses) betweenLoadPasses();
}

// ---- The rules of the tables

// A key that no two records of a table may share: its bytes, nullopt when
// the record has no key of that kind (a contractor without an EGN). Where
// every record has the key and files keep their records in one order of
// the keys, `order` is that order; two records with different keys never
// compare equal in it. `isLeadingId` marks the key that is the record's
// leading 32-bit id.
using KeyText = std::optional<std::string_view> (*)(const void* record);
struct UniqueKey {
  KeyText text = nullptr;  // null when unused
  RecordCompare order = nullptr;
  bool isLeadingId = false;
};

struct TableRules {
  TableCode code;
  int32_t recordSize;
  bool (*refuses)(const void* record);  // refused whatever the table holds
  UniqueKey keys[2];                    // null when unused
  RecordCompare order;                  // inserted in this order; null: appended
};

// The id or owner id that leads the record (the uniqueness of ids), or the
// leading fields that together form the key.
static_assert(offsetof(CitizenIncome, Year) + sizeof(uint16_t) == 7);
static_assert(offsetof(MonthBillSums, Year) + sizeof(uint16_t) == 7);
template <std::size_t Bytes>
std::optional<std::string_view> LeadingBytes(const void* record) {
  return std::string_view(static_cast<const char*>(record), Bytes);
}

int CompareLeadingIds(const void* a, const void* b) {
  const uint32_t first = LeadingId(a), second = LeadingId(b);
  return first < second ? -1 : first > second ? 1 : 0;
}

// An owner's id, then the year and the month of the row.
int CompareOwnerMonths(const void* a, const void* b) {
  if (const int ids = CompareLeadingIds(a, b)) return ids;
  const auto* first = static_cast<const MonthBillSums*>(a);
  const auto* second = static_cast<const MonthBillSums*>(b);
  if (first->Year != second->Year) return first->Year < second->Year ? -1 : 1;
  return first->Month < second->Month ? -1 : first->Month > second->Month ? 1 : 0;
}

constexpr UniqueKey kIdKey = {LeadingBytes<sizeof(uint32_t)>, CompareLeadingIds, true};
// The income rows share the month rows' leading fields.
constexpr UniqueKey kOwnerMonthKey = {LeadingBytes<7>, CompareOwnerMonths};

bool LeadingIdIsZero(const void* record) { return LeadingId(record) == 0; }

bool HasInvalidValidFrom(const void* record) {
  const RecordDate& date = static_cast<const FixedSums*>(record)->ValidFrom;
  return !IsValidDate(date.Day, date.Month, date.Year);
}

bool LacksEmployerOrBank(const void* record) {
  const auto& account = *static_cast<const BankAccount*>(record);
  return account.EmployerId == 0 || account.BankId == 0;
}

std::optional<std::string_view> NonEmptyPersonalNumber(const void* record) {
  const std::string_view number = FieldText(static_cast<const Citizen*>(record)->PersonalNumber);
  return number.empty() ? std::nullopt : std::optional(number);
}

std::optional<std::string_view> OfficialName(const void* record) {
  return FieldText(static_cast<const Official*>(record)->Name);
}

std::optional<std::string_view> TemplateFileName(const void* record) {
  return FieldText(static_cast<const ContractTemplate*>(record)->FileName);
}

std::optional<std::string_view> BankName(const void* record) {
  return FieldText(static_cast<const Bank*>(record)->Name);
}

int CompareBankNames(const Bank& a, const Bank& b);

template <class Record>
constexpr TableRules MakeRules(TableCode code, bool (*refuses)(const void*), UniqueKey key1, KeyText key2,
                               RecordCompare order) {
  return {code, static_cast<int32_t>(sizeof(Record)), refuses, {key1, {key2}}, order};
}

const TableRules kContractRules =
    MakeRules<Contract>(TableContracts, LeadingIdIsZero, kIdKey, nullptr, CompareAs<Contract, CompareContracts>);
const TableRules kCitizenRules =
    MakeRules<Citizen>(TableCitizens, LeadingIdIsZero, kIdKey, NonEmptyPersonalNumber, nullptr);
const TableRules kCitizenIncomeRules =
    MakeRules<CitizenIncome>(TableCitizensIncome, LeadingIdIsZero, kOwnerMonthKey, nullptr, nullptr);
const TableRules kPaymentRules =
    MakeRules<Payment>(TablePayments, LeadingIdIsZero, kIdKey, nullptr, CompareAs<Payment, ComparePayments>);
const TableRules kMonthBillSumsRules = MakeRules<MonthBillSums>(
    TableMonthBillsSums, LeadingIdIsZero, kOwnerMonthKey, nullptr, CompareAs<MonthBillSums, CompareMonthBillSums>);
const TableRules kFixedSumsRules =
    MakeRules<FixedSums>(TableFixedSums, HasInvalidValidFrom, {LeadingBytes<sizeof(RecordDate)>}, nullptr,
                         CompareAs<FixedSums, CompareFixedSums>);
const TableRules kEmployerRules = MakeRules<Employer>(TableEmployers, LeadingIdIsZero, kIdKey, nullptr, nullptr);
const TableRules kOfficialRules = MakeRules<Official>(TableOfficials, LeadingIdIsZero, kIdKey, OfficialName, nullptr);
const TableRules kTemplateRules =
    MakeRules<ContractTemplate>(TableTemplates, LeadingIdIsZero, kIdKey, TemplateFileName, nullptr);
const TableRules kBankRules =
    MakeRules<Bank>(TableBanks, LeadingIdIsZero, kIdKey, BankName, CompareAs<Bank, CompareBankNames>);
const TableRules kBankAccountRules =
    MakeRules<BankAccount>(TableBankAccounts, LacksEmployerOrBank, {LeadingBytes<sizeof(BankAccount)>}, nullptr,
                           nullptr);

const TableRules* const kAllRules[] = {
    &kContractRules, &kCitizenRules,  &kCitizenIncomeRules, &kPaymentRules, &kMonthBillSumsRules, &kFixedSumsRules,
    &kEmployerRules, &kOfficialRules, &kTemplateRules,      &kBankRules,    &kBankAccountRules,
};

const TableRules* FindTableRules(int tableCode) {
  for (const TableRules* rules : kAllRules)
    if (rules->code == tableCode) return rules;
  return nullptr;
}

// ---- Inserting one record: the rules applied literally

bool SharesKeyWithAny(const TableRules& rules, const StructuredArray& array, const void* record) {
  for (const UniqueKey& key : rules.keys) {
    if (!key.text) continue;
    const std::optional<std::string_view> own = key.text(record);
    if (!own) continue;
    for (int32_t i = 0; i < array.Count(); ++i)
      if (key.text(RecordAt(array, i)) == own) return true;
  }
  return false;
}

// Behind the last record that does not sort after it (searched from the
// end), so equal keys keep their order of insertion; appended without order.
int32_t InsertPosition(const TableRules& rules, const StructuredArray& array, const void* record) {
  int32_t position = array.Count();
  if (rules.order)
    while (position > 0 && rules.order(RecordAt(array, position - 1), record) > 0) --position;
  return position;
}

int InsertRecord(const TableRules& rules, StructuredArray& array, const void* record) {
  if (array.RecordSize() != rules.recordSize || rules.refuses(record) || SharesKeyWithAny(rules, array, record))
    return 0;
  NoteTableChange();
  return array.InsertAt(InsertPosition(rules, array, record), record);
}

// ---- Inserting a whole file: the same result in O(n log n)

// The records of an array whose key is taken, by position, so that the set
// follows the array when its memory moves. Ids are handed out one after the
// other, so an id up to about twice the records expected is marked in a bit
// of its own: little memory, which stays in the cache. Other keys: while
// they come in their order, each one greater than the last, none can be
// taken and nothing is looked up. From the first key out of order on: an
// open-addressing table of positions beside the hashes of their keys, so
// that a probe reads a record only when the hashes match.
class TakenKeys {
 public:
  TakenKeys(const StructuredArray& array, UniqueKey key, int32_t expected) : array_(&array), key_(key) {
    if (key_.isLeadingId) idBits_.resize((2 * std::size_t(std::max(expected, 0)) + kIdSlack) / 64 + 1);
    if (!key_.order) Resize(64);
  }

  bool IsTaken(int32_t position) {
    if (const auto [word, bit] = IdBit(position); word) return (*word & bit) != 0;
    if (InOrder() && (taken_.empty() || key_.order(RecordAt(*array_, taken_.back()), RecordAt(*array_, position)) < 0))
      return false;
    if (InOrder()) LeaveOrder();
    const std::string_view key = KeyAt(position);
    const uint32_t hash = HashOf(key);
    for (std::size_t slot = hash & mask_; slots_[slot].position >= 0; slot = (slot + 1) & mask_)
      if (slots_[slot].hash == hash && KeyAt(slots_[slot].position) == key) return true;
    return false;
  }

  void Take(int32_t position) {
    if (const auto [word, bit] = IdBit(position); word) {
      *word |= bit;
      return;
    }
    if (InOrder() && !taken_.empty() && key_.order(RecordAt(*array_, taken_.back()), RecordAt(*array_, position)) >= 0)
      LeaveOrder();
    if (InOrder()) {
      taken_.push_back(position);
      return;
    }
    if ((count_ + 1) * 2 > slots_.size()) Resize(slots_.size() * 2);
    Place({HashOf(KeyAt(position)), position});
    ++count_;
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    int32_t position = -1;  // -1: empty
  };

  static constexpr std::size_t kIdSlack = 4096;

  // The word and the bit of the record's id; no word for an id beyond the
  // bits, or a key that is no id.
  std::pair<uint64_t*, uint64_t> IdBit(int32_t position) {
    const uint32_t id = idBits_.empty() ? 0 : LeadingId(RecordAt(*array_, position));
    if (id / 64 >= idBits_.size()) return {nullptr, 0};
    return {&idBits_[id / 64], uint64_t{1} << (id % 64)};
  }

  bool InOrder() const { return slots_.empty(); }

  void LeaveOrder() {
    Resize(64);
    for (const int32_t position : taken_) Take(position);
    taken_ = {};
  }

  static uint32_t HashOf(std::string_view key) { return uint32_t(std::hash<std::string_view>()(key)); }
  std::string_view KeyAt(int32_t position) const { return *key_.text(RecordAt(*array_, position)); }

  void Place(Slot taken) {
    std::size_t slot = taken.hash & mask_;
    while (slots_[slot].position >= 0) slot = (slot + 1) & mask_;
    slots_[slot] = taken;
  }

  void Resize(std::size_t size) {
    std::vector<Slot> old(size);
    old.swap(slots_);
    mask_ = size - 1;
    for (const Slot& slot : old)
      if (slot.position >= 0) Place(slot);
  }

  const StructuredArray* array_;
  UniqueKey key_;
  std::vector<int32_t> taken_;  // while in order: the positions taken, ascending by key
  std::vector<uint64_t> idBits_;  // ids taken, for a key that is the id
  std::vector<Slot> slots_;     // empty while in order
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

class TableKeys {
 public:
  // The records already in the array are taken without a check; `expected`
  // records in all are expected.
  TableKeys(const TableRules& rules, const StructuredArray& array, int32_t expected) : array_(array) {
    for (const UniqueKey& key : rules.keys)
      if (key.text) sets_.emplace_back(key.text, TakenKeys(array, key, expected));
    for (int32_t i = 0; i < array.Count(); ++i) Take(i);
  }

  bool IsAnyTaken(int32_t position) {
    const char* record = RecordAt(array_, position);
    return std::any_of(sets_.begin(), sets_.end(),
                       [&](auto& set) { return set.first(record) && set.second.IsTaken(position); });
  }

  void Take(int32_t position) {
    for (auto& [key, taken] : sets_)
      if (key(RecordAt(array_, position))) taken.Take(position);
  }

 private:
  const StructuredArray& array_;
  std::vector<std::pair<KeyText, TakenKeys>> sets_;
};

// The most bytes of records parsed at once. A file of more lines is
// parsed in windows of lines, so that a file of many short lines (most
// often garbage, whose lines take no room once refused) never takes the
// memory of as many records at once.
constexpr int64_t kWindowBytes = int64_t{128} << 20;

// The slots where the next `count` lines are parsed: the room behind the
// array's last record when the array can make it for all of them
// (`inPlace`), else the room of the scratch array, for fewer lines while
// memory refuses. Null when not even one slot can be had.
char* WindowSlots(StructuredArray& array, StructuredArray& scratch, int32_t& count, bool& inPlace) {
  char* slots = array.SpareRecords(count);
  inPlace = slots != nullptr;
  for (; !slots && count > 0; count /= 2)
    if ((slots = scratch.SpareRecords(count))) return slots;
  return slots;
}

// The place of the record `kept` records behind the array's last one,
// room made for it; null when the array can hold no more.
char* PlaceBehind(StructuredArray& array, int32_t kept) {
  char* room = array.SpareRecords(kept + 1);
  return room ? room + std::size_t(kept) * std::size_t(array.RecordSize()) : nullptr;
}

// The file's lines are read again in windows that follow one another
// through it (so that it is read once, however many windows its lines
// take), each parsed first and then offered in order: line i of a window
// is parsed into slot i, straight in the room behind the array's last
// record when the array can make room for the whole window, else in a
// scratch array (the array cannot hold that many records: it still takes
// those it can among the lines that parse). A large file is read and
// parsed in pieces on threads of their own. A record is
// kept when it parsed, the rules take it and its key is not taken so far
// (those of the records already in the array included), moved down over
// the records not kept; the records kept join the array in one step. A
// line for which no room can be had is dropped. A stable sort then gives
// the order that inserting each line in place would have given; it is not
// needed when every line came in that order already. The first line is
// the header: refused, it does not count. Nothing when a read fails or the
// file changes under the reading: the array may then hold the records of
// the windows read so far, and the caller (LoadTable) puts back what it
// held before.
std::optional<TableFileDamage> InsertLines(const TableRules& rules, const TableFormat& format, StructuredArray& array,
                                           TableTextPieces& pieces) {
  TableFileDamage damage;
  damage.utf8 = pieces.Utf8().IsUtf8Text();
  const int64_t lines = pieces.LineCount();
  const std::size_t recordSize = std::size_t(format.recordSize);
  TableKeys keys(rules, array, int32_t(std::min<int64_t>(array.Count() + lines, INT32_MAX)));
  bool inOrder = array.Count() == 0;
  int32_t kept = 0;  // in the room, not yet joined
  // Takes the record at the room's next free place when the rules allow.
  const auto take = [&] {
    const int32_t position = array.Count() + kept;
    if (rules.refuses(RecordAt(array, position)) || keys.IsAnyTaken(position)) return false;
    keys.Take(position);
    if (inOrder && rules.order && position > 0)
      inOrder = rules.order(RecordAt(array, position), RecordAt(array, position - 1)) >= 0;
    ++kept;
    return true;
  };
  StructuredArray scratch(nullptr, nullptr, format.recordSize);
  std::vector<ParsedLine> parsed;
  int64_t line = 0;
  BeforeReadingAgain();
  // At least one window, so that a file without lines is read again too.
  do {
    int32_t count = int32_t(std::min<int64_t>(lines - line, kWindowBytes / format.recordSize));
    bool inPlace = false;
    char* slots = WindowSlots(array, scratch, count, inPlace);
    if (!slots) break;
    parsed.assign(std::size_t(count), ParsedLine());
    if (!pieces.Parse(format, line, count, slots, parsed.data())) return std::nullopt;
    for (int32_t i = 0; i < count; ++i, ++line) {
      const ParsedLine& outcome = parsed[std::size_t(i)];
      const char* record = slots + std::size_t(i) * recordSize;
      char* place = outcome.cutTexts < 0 ? nullptr
                    : inPlace            ? slots + std::size_t(kept) * recordSize
                                         : PlaceBehind(array, kept);
      if (place && place != record) std::memcpy(place, record, recordSize);
      const bool taken = place && take();
      if (taken || line > 0) damage.CountLine(taken, std::max(outcome.cutTexts, 0), outcome.highBytes);
    }
    array.KeepSpareRecords(kept);
    kept = 0;
  } while (line < lines);
  for (; line < lines; ++line)
    if (line > 0) damage.CountLine(false, 0, false);
  if (rules.order && !inOrder) SortRecords(array, rules.order);
  NoteTableChange();
  return damage;
}

// Every line that parses is offered to `insert`, which keeps it or not.
TableFileDamage OfferLines(TableInsertFunction insert, const TableFormat& format, StructuredArray& array,
                           std::string_view text) {
  TableFileDamage damage;
  damage.utf8 = IsUtf8Text(text);
  std::vector<char> record(std::size_t(format.recordSize));
  bool header = true;
  ForEachTextLine(text, [&](std::string_view line) {
    int cutTexts = 0;
    const bool taken = format.parse(line, record.data(), &cutTexts) && insert(array, record.data()) != 0;
    if (taken || !header) damage.CountLine(taken, cutTexts, damage.utf8 && HasHighByte(line));
    header = false;
  });
  return damage;
}

// ---- The table objects

template <class Record>
void CreateOrClear(std::unique_ptr<StructuredArray>& table, Record** data, int32_t* count) {
  CreateOrClearArray(table, data, count);
  NoteTableChange();
}

void FreeTable(std::unique_ptr<StructuredArray>& table) {
  DropTableIndex(table.get());
  table.reset();
  NoteTableChange();
}

// A table whose rules give an order is loaded in it; `sortAfterwards`
// orders the others.
void LoadDataTable(TableCode code, StructuredArray& table, RecordCompare sortAfterwards = nullptr) {
  LoadTable(code, &table, DataTablePath(code));
  if (sortAfterwards) SortRecords(table, sortAfterwards);
}

bool SaveDataTable(TableCode code, const std::unique_ptr<StructuredArray>& table,
                   EmptyTableFile whenEmpty = EmptyTableFile::Deleted) {
  return SaveTable(code, table.get(), DataTablePath(code), whenEmpty);
}

template <class Record>
int AddWithNextId(const std::unique_ptr<StructuredArray>& table, const TableRules& rules, Record& record) {
  if (!table) return 0;
  uint32_t highest = 0;
  for (int32_t i = 0; i < table->Count(); ++i) highest = std::max(highest, LeadingId(RecordAt(*table, i)));
  record.Id = highest + 1;
  return InsertRecord(rules, *table, &record);
}

// Old income codes, each step applied to the result of the one before.
uint16_t MapOldIncomeCode(uint16_t code) {
  if (code == 1) code = 101;
  if (code == 9) code = 112;
  if (code == 101) code = 307;
  if (code == 112) code = 401;
  if (code == 104 || code == 105) code = 304;
  return code;
}

void MapOldIncomeCodes() {
  for (int32_t i = 0; i < ContractsCount; ++i)
    ContractsData[i].IncomeCode = MapOldIncomeCode(ContractsData[i].IncomeCode);
}

// ---- Comparing

int Sign(int value) { return (value > 0) - (value < 0); }

template <std::size_t N>
int CompareText(const char (&a)[N], const char (&b)[N]) {
  return Sign(std::strncmp(a, b, N));
}

template <class Number>
int CompareNumbers(Number a, Number b) {
  return (a > b) - (a < b);
}

bool IsValid(const RecordDate& date) { return IsValidDate(date.Day, date.Month, date.Year); }

int CompareRecordDates(const RecordDate& a, const RecordDate& b) {
  return Sign(CompareDates(a.Day, a.Month, a.Year, b.Day, b.Month, b.Year));
}

// A valid date before an invalid one; two valid dates by date; equal or
// both invalid: by number.
template <std::size_t N>
int CompareDatedNumbers(const RecordDate& dateA, const char (&numberA)[N], const RecordDate& dateB,
                        const char (&numberB)[N]) {
  const bool validA = IsValid(dateA), validB = IsValid(dateB);
  if (validA != validB) return validA ? -1 : 1;
  const int byDate = validA ? CompareRecordDates(dateA, dateB) : 0;
  return byDate != 0 ? byDate : CompareText(numberA, numberB);
}

int CompareBankNames(const Bank& a, const Bank& b) { return CompareText(a.Name, b.Name); }

// ---- Removing

void RemoveRecordAt(StructuredArray& table, int32_t position) {
  table.RemoveAt(position);
  NoteTableChange();
}

template <class Predicate>
bool AnyContract(Predicate matches) {
  return std::any_of(ContractsData, ContractsData + ContractsCount, matches);
}

// A record that a contract still names is only flagged.
template <class Record>
int DeleteOrFlag(const std::unique_ptr<StructuredArray>& table, Record* records, uint32_t id, bool named) {
  const int32_t position = IndexOfId(table.get(), id);
  if (position < 0) return 0;
  if (named) {
    records[position].Deleted = 1;
  } else {
    RemoveRecordAt(*table, position);
  }
  return 1;
}

}  // namespace

// ---- Loading and saving by table code

void SetBetweenLoadPassesForTests(std::function<void()> action) { betweenLoadPasses = std::move(action); }

bool LoadTable(int tableCode, StructuredArray* array, const std::string& path, TableInsertFunction insert,
               TableSettleFunction settle) {
  if (!array) return false;
  int64_t size = 0;
  const FileHandle handle = OpenForReadRetry(path, &size);
  if (!handle.IsValid()) {
    NoteTableFileRead(path, !FileExists(path));
    return false;
  }
  const TableFormat* format = FindTableFormat(tableCode);
  if (!format || array->RecordSize() != format->recordSize) return true;
  const int32_t first = array->Count();
  // The records held before, should the file turn out unreadable: a load
  // mostly starts on an empty table, so this is mostly nothing.
  const std::string before(array->Data() ? array->Data() : "", std::size_t(first) * std::size_t(format->recordSize));
  // The register tables read their lines through a reused buffer: a fresh
  // process reads that far faster than it fills a buffer of the whole file.
  // The file is read whole only where it is taken whole: the lines offered
  // to an insert of its own, and a damaged file's copy. Whatever changes
  // the file while it is read (in place: a file replaced by another stays
  // open as it was) makes it unreadable: the bytes read again must be
  // those read first, and the file must not have grown.
  HeapBytes whole;
  std::optional<TableTextPieces> pieces;
  std::optional<TableFileDamage> damage = TableFileDamage();
  if (insert) {
    whole = ReadWholeOpenFile(handle, size);
    damage = whole ? std::optional(OfferLines(insert, *format, *array, whole.Bytes())) : std::nullopt;
  } else if (const TableRules* rules = FindTableRules(tableCode)) {
    pieces.emplace(handle, 0, size);
    damage = pieces->Read() ? InsertLines(*rules, *format, *array, *pieces) : std::nullopt;
  }
  if (damage && settle) damage->CountDroppedLater(settle(*array, first));
  if (damage && damage->damagedLines > 0 && !whole) {
    BeforeReadingAgain();
    whole = ReadWholeOpenFile(handle, size);
    if (!whole || (pieces && !pieces->Holds(whole.Bytes()))) damage.reset();
  }
  if (damage && platform::RegularFileSize(handle) != size) damage.reset();
  if (damage) {
    NoteTableFileRead(path, true, whole.Bytes(), *damage);
  } else {
    NoteTableFileRead(path, false);
  }
  if (!IsUnreadableTableFile(path)) return true;
  // A read that failed, and a damaged file that could not be copied aside,
  // count as unreadable; an unreadable file leaves the table as it was.
  array->Clear();
  for (const char* record = before.data(); record != before.data() + before.size(); record += format->recordSize)
    array->Add(record);
  return false;
}

bool SaveTable(int tableCode, const StructuredArray* array, const std::string& path, EmptyTableFile whenEmpty) {
  if (!array || path.empty() || IsUnreadableTableFile(path)) return false;
  const TableFormat* format = FindTableFormat(tableCode);
  if (!format || array->RecordSize() != format->recordSize) return false;
  // In-place edits come before a save: lookups must not trust older indexes.
  NoteTableChange();
  if (array->Count() == 0 && whenEmpty == EmptyTableFile::Deleted) return DeleteFileRetry(path) != 0;
  SafeFileWriter file(path);
  const bool written = FormatTablePieces(*format, array->Data(), array->Count(), [&](std::string_view piece) {
    return file.Write(piece.data(), int64_t(piece.size()));
  });
  return written && file.Commit() != 0;
}

std::string DataTablePath(int tableCode) {
  const std::string name = TableFileName(tableCode);
  return name.empty() ? std::string() : BuildDataPath(name);
}

bool NamesTableFile(const std::string& path) {
  const std::vector<int> codes = TableCodes();
  return std::any_of(codes.begin(), codes.end(), [&](int code) { return NameSameEntry(path, DataTablePath(code)); });
}

int SafeWriteUserNamedFile(const std::string& path, const void* buffer, int64_t length) {
  return NamesTableFile(path) ? 0 : SafeWriteUserFile(path, buffer, length);
}

// ---- Per table

void CreateContractsTable() { CreateOrClear(ContractsTable, &ContractsData, &ContractsCount); }
void FreeContractsTable() { FreeTable(ContractsTable); }
void LoadContracts() {
  CreateContractsTable();
  LoadDataTable(TableContracts, *ContractsTable);
  MapOldIncomeCodes();
}
bool SaveContracts() { return SaveDataTable(TableContracts, ContractsTable); }

void CreateCitizensTable() { CreateOrClear(CitizensTable, &CitizensData, &CitizensCount); }
void FreeCitizensTable() { FreeTable(CitizensTable); }
void LoadCitizens() {
  CreateCitizensTable();
  LoadDataTable(TableCitizens, *CitizensTable, CompareAs<Citizen, CompareCitizenNames>);
}
bool SaveCitizens() { return SaveDataTable(TableCitizens, CitizensTable); }

void CreateCitizensIncomeTable() { CreateOrClear(CitizensIncomeTable, &CitizensIncomeData, &CitizensIncomeCount); }
void FreeCitizensIncomeTable() { FreeTable(CitizensIncomeTable); }
void LoadCitizenIncomes() {
  CreateCitizensIncomeTable();
  LoadDataTable(TableCitizensIncome, *CitizensIncomeTable, CompareAs<CitizenIncome, CompareCitizenIncomes>);
}
bool SaveCitizenIncomes() { return SaveDataTable(TableCitizensIncome, CitizensIncomeTable); }

void CreatePaymentsTable() { CreateOrClear(PaymentsTable, &PaymentsData, &PaymentsCount); }
void FreePaymentsTable() { FreeTable(PaymentsTable); }
void LoadPayments() {
  CreatePaymentsTable();
  LoadDataTable(TablePayments, *PaymentsTable);
}
bool SavePayments() { return SaveDataTable(TablePayments, PaymentsTable); }

void CreateMonthBillsSumsTable() { CreateOrClear(MonthBillsSumsTable, &MonthBillsSumsData, &MonthBillsSumsCount); }
void FreeMonthBillsSumsTable() { FreeTable(MonthBillsSumsTable); }
void LoadMonthBillSums() {
  CreateMonthBillsSumsTable();
  LoadDataTable(TableMonthBillsSums, *MonthBillsSumsTable);
}
bool SaveMonthBillSums() { return SaveDataTable(TableMonthBillsSums, MonthBillsSumsTable); }

void CreateFixedSumsTable() { CreateOrClear(FixedSumsTable, &FixedSumsData, &FixedSumsCount); }
void FreeFixedSumsTable() { FreeTable(FixedSumsTable); }
void LoadFixedSums() {
  CreateFixedSumsTable();
  LoadDataTable(TableFixedSums, *FixedSumsTable);
}
bool SaveFixedSums() { return SaveDataTable(TableFixedSums, FixedSumsTable); }

void CreateEmployersTable() { CreateOrClear(EmployersTable, &EmployersData, &EmployersCount); }
void FreeEmployersTable() { FreeTable(EmployersTable); }
void LoadEmployers() {
  CreateEmployersTable();
  LoadDataTable(TableEmployers, *EmployersTable);
}
bool SaveEmployers() { return SaveDataTable(TableEmployers, EmployersTable); }

void CreateOfficialsTable() { CreateOrClear(OfficialsTable, &OfficialsData, &OfficialsCount); }
void FreeOfficialsTable() { FreeTable(OfficialsTable); }
void LoadOfficials() {
  CreateOfficialsTable();
  LoadDataTable(TableOfficials, *OfficialsTable);
}
bool SaveOfficials() { return SaveDataTable(TableOfficials, OfficialsTable); }

void CreateTemplatesTable() { CreateOrClear(TemplatesTable, &TemplatesData, &TemplatesCount); }
void FreeTemplatesTable() { FreeTable(TemplatesTable); }
void LoadContractTemplates() {
  CreateTemplatesTable();
  LoadDataTable(TableTemplates, *TemplatesTable);
}
bool SaveContractTemplates() { return SaveDataTable(TableTemplates, TemplatesTable); }

void CreateBanksTable() { CreateOrClear(BanksTable, &BanksData, &BanksCount); }
void FreeBanksTable() { FreeTable(BanksTable); }
void LoadBanks() {
  CreateBanksTable();
  LoadDataTable(TableBanks, *BanksTable);
}
// A list the user emptied keeps its file: a missing one would be taken for
// a new folder's and filled with the built-in banks again.
bool SaveBanks() { return SaveDataTable(TableBanks, BanksTable, EmptyTableFile::HeaderOnly); }

bool AddDefaultBanksToNewFolder() {
  if (!BanksTable || BanksCount != 0 || FileExists(DataTablePath(TableBanks))) return true;
  for (int i = 0; i < CountDefaultBanks(); ++i) InsertBank(*BanksTable, DefaultBanks[i]);
  if (SaveBanks()) return true;
  BanksTable->Clear();
  return false;
}

void CreateBankAccountsTable() { CreateOrClear(BankAccountsTable, &BankAccountsData, &BankAccountsCount); }
void FreeBankAccountsTable() { FreeTable(BankAccountsTable); }
void LoadBankAccounts() {
  CreateBankAccountsTable();
  LoadDataTable(TableBankAccounts, *BankAccountsTable);
}
bool SaveBankAccounts() { return SaveDataTable(TableBankAccounts, BankAccountsTable); }

// ---- By table code

namespace {

struct RegisterTable {
  TableCode code;
  std::unique_ptr<StructuredArray>* table;
  void (*load)();
  bool (*save)();
  void (*afterLoad)();  // what is computed from the table; null: nothing
};

void CountDefaultBankRecords() { DefaultBankCount = CountDefaultBanks(); }

const RegisterTable kRegisterTables[] = {
    {TableContracts, &ContractsTable, LoadContracts, SaveContracts, UpdateAllContractsPaid},
    {TableCitizens, &CitizensTable, LoadCitizens, SaveCitizens, nullptr},
    {TableCitizensIncome, &CitizensIncomeTable, LoadCitizenIncomes, SaveCitizenIncomes, nullptr},
    {TablePayments, &PaymentsTable, LoadPayments, SavePayments, UpdateAllContractsPaid},
    {TableMonthBillsSums, &MonthBillsSumsTable, LoadMonthBillSums, SaveMonthBillSums, nullptr},
    {TableFixedSums, &FixedSumsTable, LoadFixedSums, SaveFixedSums, nullptr},
    {TableEmployers, &EmployersTable, LoadEmployers, SaveEmployers, nullptr},
    {TableOfficials, &OfficialsTable, LoadOfficials, SaveOfficials, nullptr},
    {TableTemplates, &TemplatesTable, LoadContractTemplates, SaveContractTemplates, nullptr},
    {TableBanks, &BanksTable, LoadBanks, SaveBanks, CountDefaultBankRecords},
    {TableBankAccounts, &BankAccountsTable, LoadBankAccounts, SaveBankAccounts, nullptr},
};

const RegisterTable* FindRegisterTable(int tableCode) {
  for (const RegisterTable& table : kRegisterTables)
    if (table.code == tableCode) return &table;
  return nullptr;
}

}  // namespace

bool SaveRegisterTable(int tableCode) {
  const RegisterTable* table = FindRegisterTable(tableCode);
  return table && table->save();
}

StructuredArray* RegisterTableArray(int tableCode) {
  const RegisterTable* table = FindRegisterTable(tableCode);
  return table ? table->table->get() : nullptr;
}

void ReloadRegisterTable(int tableCode) {
  const RegisterTable* table = FindRegisterTable(tableCode);
  if (!table) return;
  table->load();
  if (table->afterLoad) table->afterLoad();
}

// ---- Order

void SortRecords(StructuredArray& array, RecordCompare compare) {
  const int32_t count = array.Count();
  const auto before = [&](int32_t a, int32_t b) { return compare(RecordAt(array, a), RecordAt(array, b)) < 0; };
  std::vector<int32_t> order(std::size_t(std::max(count, 0)));
  std::iota(order.begin(), order.end(), 0);
  if (std::is_sorted(order.begin(), order.end(), before)) return;
  std::stable_sort(order.begin(), order.end(), before);
  const std::size_t size = std::size_t(array.RecordSize());
  std::vector<char> sorted(order.size() * size);
  for (std::size_t i = 0; i < order.size(); ++i) std::memcpy(&sorted[i * size], RecordAt(array, order[i]), size);
  std::memcpy(array.Data(), sorted.data(), sorted.size());
  NoteTableChange();
}

int CompareContracts(const Contract& a, const Contract& b) {
  return CompareDatedNumbers(a.Date, a.Number, b.Date, b.Number);
}

int CompareCitizenNames(const Citizen& a, const Citizen& b) { return CompareText(a.Name, b.Name); }

int CompareCitizenIncomes(const CitizenIncome& a, const CitizenIncome& b) {
  if (a.CitizenId != b.CitizenId) return CompareNumbers(a.CitizenId, b.CitizenId);
  if (a.Year != b.Year) return CompareNumbers(a.Year, b.Year);
  return CompareNumbers(a.Month, b.Month);
}

int ComparePayments(const Payment& a, const Payment& b) {
  return CompareDatedNumbers(a.BillDate, a.BillNumber, b.BillDate, b.BillNumber);
}

int CompareMonthBillSums(const MonthBillSums& a, const MonthBillSums& b) {
  if (a.BillId != b.BillId) return CompareNumbers(a.BillId, b.BillId);
  if (a.Year != b.Year) return CompareNumbers(a.Year, b.Year);
  return CompareNumbers(a.Month, b.Month);
}

int CompareFixedSums(const FixedSums& a, const FixedSums& b) { return CompareRecordDates(a.ValidFrom, b.ValidFrom); }

int CompareBankAccounts(const BankAccount& a, const BankAccount& b) {
  if (a.EmployerId != b.EmployerId) return CompareNumbers(a.EmployerId, b.EmployerId);
  if (a.BankId != b.BankId) return CompareNumbers(a.BankId, b.BankId);
  return CompareText(a.Iban, b.Iban);
}

void SortCitizens() {
  if (CitizensTable) SortRecords(*CitizensTable, CompareAs<Citizen, CompareCitizenNames>);
}

void SortPayments() {
  if (PaymentsTable) SortRecords(*PaymentsTable, CompareAs<Payment, ComparePayments>);
}

void SortFixedSums() {
  if (FixedSumsTable) SortRecords(*FixedSumsTable, CompareAs<FixedSums, CompareFixedSums>);
}

void SortMonthBillSums(StructuredArray& array) { SortRecords(array, CompareAs<MonthBillSums, CompareMonthBillSums>); }

// ---- Inserts

int InsertContract(StructuredArray& array, const Contract& record) {
  return InsertRecord(kContractRules, array, &record);
}
int InsertCitizen(StructuredArray& array, const Citizen& record) { return InsertRecord(kCitizenRules, array, &record); }
int InsertCitizenIncome(StructuredArray& array, const CitizenIncome& record) {
  return InsertRecord(kCitizenIncomeRules, array, &record);
}
int InsertPayment(StructuredArray& array, const Payment& record) { return InsertRecord(kPaymentRules, array, &record); }
int InsertMonthBillSums(StructuredArray& array, const MonthBillSums& record) {
  return InsertRecord(kMonthBillSumsRules, array, &record);
}
int InsertFixedSums(StructuredArray& array, const FixedSums& record) {
  return InsertRecord(kFixedSumsRules, array, &record);
}
int InsertEmployer(StructuredArray& array, const Employer& record) {
  return InsertRecord(kEmployerRules, array, &record);
}
int InsertOfficial(StructuredArray& array, const Official& record) {
  return InsertRecord(kOfficialRules, array, &record);
}
int InsertContractTemplate(StructuredArray& array, const ContractTemplate& record) {
  return InsertRecord(kTemplateRules, array, &record);
}
int InsertBank(StructuredArray& array, const Bank& record) { return InsertRecord(kBankRules, array, &record); }
int InsertBankAccount(StructuredArray& array, const BankAccount& record) {
  return InsertRecord(kBankAccountRules, array, &record);
}

// ---- New records

int AddContract(Contract& record) { return AddWithNextId(ContractsTable, kContractRules, record); }
int AddCitizen(Citizen& record) { return AddWithNextId(CitizensTable, kCitizenRules, record); }
int AddPayment(Payment& record) { return AddWithNextId(PaymentsTable, kPaymentRules, record); }
int AddEmployer(Employer& record) { return AddWithNextId(EmployersTable, kEmployerRules, record); }
int AddOfficial(Official& record) { return AddWithNextId(OfficialsTable, kOfficialRules, record); }
int AddContractTemplate(ContractTemplate& record) { return AddWithNextId(TemplatesTable, kTemplateRules, record); }
int AddBank(Bank& record) { return AddWithNextId(BanksTable, kBankRules, record); }

// ---- Deletion

int DeleteContract(uint32_t contractId) {
  const int32_t position = IndexOfId(ContractsTable.get(), contractId);
  if (position < 0) return 0;
  RemoveRecordAt(*ContractsTable, position);
  return 1;
}

std::string ContractDocumentPath(const Contract& contract) {
  return BuildContractDocumentPath(contract.Date.Day, contract.Date.Month, contract.Date.Year,
                                   FieldText(contract.Number));
}

void DeleteContractDocument(const Contract& removed) {
  const std::string path = ContractDocumentPath(removed);
  if (path.empty()) return;
  for (int32_t i = 0; i < ContractsCount; ++i)
    if (ContractDocumentPath(ContractsData[i]) == path) return;
  DeleteFileRetry(path);
}

bool DeleteContractPayments(uint32_t contractId) {
  if (!PaymentsTable) return false;
  return RemoveRecordsWhere<Payment>(*PaymentsTable,
                                     [&](const Payment& bill) { return bill.ContractId == contractId; }) > 0;
}

int DeleteCitizen(uint32_t citizenId) {
  const bool named = AnyContract([&](const Contract& contract) { return contract.CitizenId == citizenId; });
  return DeleteOrFlag(CitizensTable, CitizensData, citizenId, named);
}

int DeleteEmployer(uint32_t employerId) {
  const bool named = AnyContract([&](const Contract& contract) { return contract.EmployerId == employerId; });
  return DeleteOrFlag(EmployersTable, EmployersData, employerId, named);
}

int DeletePayment(uint32_t billId) {
  const int32_t position = IndexOfId(PaymentsTable.get(), billId);
  if (position < 0) return 0;
  RemoveRecordAt(*PaymentsTable, position);
  return 1;
}

int32_t DeleteMonthBillSums(uint32_t billId) {
  if (billId == 0 || !MonthBillsSumsTable) return 0;
  return RemoveRecordsWhere<MonthBillSums>(*MonthBillsSumsTable,
                                           [&](const MonthBillSums& row) { return row.BillId == billId; });
}

int DeleteFixedSums(int day, int month, int year) {
  if (!IsValidDate(day, month, year) || !FixedSumsTable) return 0;
  const auto validFrom = [&](const FixedSums& sums) {
    return sums.ValidFrom.Day == day && sums.ValidFrom.Month == month && sums.ValidFrom.Year == year;
  };
  return RemoveRecordsWhere<FixedSums>(*FixedSumsTable, validFrom) > 0 ? 1 : 0;
}

bool DeleteEmployerBankAccounts(uint32_t employerId) {
  if (!BankAccountsTable) return false;
  const auto ofEmployer = [&](const BankAccount& account) { return account.EmployerId == employerId; };
  return RemoveRecordsWhere<BankAccount>(*BankAccountsTable, ofEmployer) > 0;
}

// ---- All tables

void LoadAllTables() {
  InitDataFolder();
  if (!FileExists(DataFolder)) platform::MakeFolder(DataFolder);
  LoadContracts();
  LoadCitizens();
  LoadCitizenIncomes();
  LoadPayments();
  LoadMonthBillSums();
  LoadFixedSums();
  LoadEmployers();
  LoadBankAccounts();
  LoadOfficials();
  LoadContractTemplates();
  LoadBanks();
  LoadCalendar();
  DefaultBankCount = CountDefaultBanks();
  UpdateAllContractsPaid();
}

void FreeAllTables() {
  FreeContractsTable();
  FreeCitizensTable();
  FreeCitizensIncomeTable();
  FreePaymentsTable();
  FreeMonthBillsSumsTable();
  FreeFixedSumsTable();
  FreeEmployersTable();
  FreeBankAccountsTable();
  FreeOfficialsTable();
  FreeTemplatesTable();
  FreeBanksTable();
  FreeCalendar();
  FreeNapHistory();
  // The reports belong to the tables just freed.
  ForgetTableFileReports();
}
