/*
 * Builds Citizen records from the personnel and bank data files of a sibling program, both read as
 * TableDataContainer files in the folder set in ContractsCfgBlock.QuarnFolder. TextField reads a
 * field by id, cuts it at its first zero byte and blanks its control bytes. PutText then copies it
 * into a fixed char array, zero-padded and truncated. TakeQuarnPerson resets the citizen, fills
 * name, address and ID card data from the personnel record, and then calls ReadQuarnBankDetails.
 * That call loads the bank file and finds the entry by the person's record id.
 */
#include "core/QuarnPeople.h"

#include <cstring>
#include <string_view>

#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/FileUtils.h"
#include "core/QuarnTable.h"
#include "core/Settings.h"
#include "core/TextChars.h"

namespace {

// Field ids of the personnel file.
constexpr uint16_t PersonalNumberField = 150;
constexpr uint16_t FirstNameField = 110;
constexpr uint16_t MiddleNameField = 120;
constexpr uint16_t LastNameField = 130;
constexpr uint16_t TownField = 430;
constexpr uint16_t AddressField = 420;
constexpr uint16_t IdCardNumberField = 500;
constexpr uint16_t IdCardDateField = 510;
constexpr uint16_t IdCardIssuerField = 520;
// Field ids of the bank data file.
constexpr uint16_t BankIdField = 105;
constexpr uint16_t IbanField = 200;

// A field's data is at most 255 bytes.
constexpr std::size_t WholeField = 255;

// A text field up to its first zero byte, its control bytes as blanks: the
// sibling's fields may hold any byte, and none of them may reach a record.
std::string TextField(const TableDataContainer& table, int32_t index, uint16_t fieldId,
                      std::size_t maximum = WholeField) {
  std::string text = table.ReadRecordField(index, fieldId, maximum);
  // strnlen is bounded by the size, so a field with no zero byte keeps its full length.
  text.resize(::strnlen(text.c_str(), text.size()));
  BlankControlChars(text);
  return text;
}

template <std::size_t N>
void PutText(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  // Only N-1 characters are copied, so the last byte stays zero: a 20-character text in a 16-byte
  // field keeps 15.
  text.substr(0, N - 1).copy(field, N - 1);
}

template <std::size_t N>
void PutTextField(char (&field)[N], const TableDataContainer& table, int32_t index, uint16_t fieldId) {
  // Reading at most N-1 bytes fetches no more than the field can hold.
  PutText(field, TextField(table, index, fieldId, N - 1));
}

// Appends the part after `separator` when the text is not empty.
void AppendPart(std::string& text, std::string_view separator, std::string_view part) {
  if (part.empty()) return;
  // The separator goes only between non-empty parts, so an empty first name gives no leading
  // blank.
  if (!text.empty()) text += separator;
  text += part;
}

std::string FullName(const TableDataContainer& people, int32_t index) {
  std::string name;
  for (const uint16_t field : {FirstNameField, MiddleNameField, LastNameField})
    AppendPart(name, " ", TextField(people, index, field));
  return name;
}

RecordDate CardDate(const TableDataContainer& people, int32_t index) {
  int day = 0, month = 0, year = 0;
  SplitDateParts(FieldKind::Date, TextField(people, index, IdCardDateField), day, month, year);
  // An unreadable date, or a year too large for 16 bits, leaves the card date all zero.
  if (!IsValidDate(day, month, year) || year > UINT16_MAX) return {};
  return {uint8_t(day), uint8_t(month), uint16_t(year)};
}

std::string InQuarnFolder(const char* name) { return JoinPath(FixedFieldText(ContractsCfgBlock.QuarnFolder), name); }

}  // namespace

std::string QuarnPersonnelPath() { return InQuarnFolder("Movra.dat"); }

std::string QuarnBankPath() { return InQuarnFolder("Ledvik.dat"); }

std::string QuarnPersonText(const TableDataContainer& people, int32_t index) {
  std::string text = TextField(people, index, PersonalNumberField);
  // Two blanks follow a non-empty personal number; without a number the text starts at the first
  // name.
  if (!text.empty()) text += "  ";
  text += TextField(people, index, FirstNameField);
  AppendPart(text, " ", TextField(people, index, MiddleNameField));
  AppendPart(text, " ", TextField(people, index, LastNameField));
  return text;
}

void TakeQuarnPerson(const TableDataContainer& people, int32_t index, Citizen& citizen) {
  // QuarnLinked is the only field that survives the reset; every other field comes from the files
  // or stays zero.
  const uint8_t linked = citizen.QuarnLinked;
  citizen = Citizen{};
  citizen.QuarnLinked = linked;
  PutTextField(citizen.PersonalNumber, people, index, PersonalNumberField);
  PutText(citizen.Name, FullName(people, index));
  PutTextField(citizen.Town, people, index, TownField);
  PutTextField(citizen.Address, people, index, AddressField);
  PutTextField(citizen.IdCardNumber, people, index, IdCardNumberField);
  citizen.IdCardDate = CardDate(people, index);
  PutTextField(citizen.IdCardIssuer, people, index, IdCardIssuerField);
  // The bank file is searched by the person's record id, not by the index in the personnel table.
  ReadQuarnBankDetails(people.GetRecordId(index), citizen);
}

void ReadQuarnBankDetails(uint32_t personId, Citizen& citizen) {
  const std::string path = QuarnBankPath();
  TableDataContainer banks;
  // When the bank file is missing or cannot be loaded, the citizen's bank fields are left
  // unchanged. After TakeQuarnPerson that means zero.
  if (!FileExists(path) || !banks.Load(path)) return;
  const int32_t index = banks.FindRecordIndexById(personId);
  if (index < 0) return;
  citizen.BankId = banks.ReadRecordInt(index, BankIdField, 4);
  PutTextField(citizen.Iban, banks, index, IbanField);
}
