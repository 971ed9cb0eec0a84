/*
 * Answers the certificate dialog from the payments table. ForEachCertificateBill walks the paid,
 * undeleted bills of a year, passing each with its contract's assignor and contractor. The
 * contractor list, the bill list and the party chooser each filter that walk in their own way. The
 * visitor returns false to stop the walk early, which only ChooseCertificateParties does.
 */
#include "output/CertificateBills.h"

#include <algorithm>

#include "core/TableIndex.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"

namespace {

// Calls `visit` with each certificate bill of the year and its contract's
// assignor and contractor, in table order.
template <typename Visit>
void ForEachCertificateBill(int year, Visit visit) {
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    const Payment& bill = PaymentsData[i];
    if (!IsCertificateBill(bill, year)) continue;
    // The visitor's result decides whether the walk goes on.
    if (!visit(bill, GetContractEmployerId(bill.ContractId), GetContractCitizenId(bill.ContractId))) return;
  }
}

}  // namespace

bool IsCertificateBill(const Payment& bill, int year) {
  // A year of 0 takes bills of every year.
  return !bill.Deleted && bill.Paid && (year == 0 || bill.PaymentDate.Year == year);
}

std::vector<CertificateListItem> ListCertificateCitizens(uint32_t employerId, int year) {
  std::vector<CertificateListItem> citizens;
  ForEachCertificateBill(year, [&](const Payment& bill, uint32_t employer, uint32_t citizen) {
    const auto listed = [citizen](const CertificateListItem& item) { return item.Id == citizen; };
    // Each new contractor is checked against the list so far, so every contractor is listed once,
    // in the order of their first bill.
    if (employer == employerId && std::none_of(citizens.begin(), citizens.end(), listed)) {
      std::string name;
      GetContractCitizenName(bill.ContractId, name);
      citizens.push_back({citizen, name});
    }
    return true;
  });
  return citizens;
}

std::vector<CertificateListItem> ListCertificateBills(uint32_t employerId, uint32_t citizenId, int year) {
  std::vector<CertificateListItem> bills;
  // Without a contractor there is nothing to list, and the table is not walked.
  if (citizenId == 0) return bills;
  ForEachCertificateBill(year, [&](const Payment& bill, uint32_t employer, uint32_t citizen) {
    if (employer == employerId && citizen == citizenId) bills.push_back({bill.Id, BillListText(bill)});
    return true;
  });
  return bills;
}

unsigned ProposeCertificateNumber(uint64_t nextNumber) {
  // A stored number of 0 or above 99999 gives 1; for example, 100000 proposes 1.
  return nextNumber >= 1 && nextNumber <= MaxCertificateNumber ? unsigned(nextNumber) : 1;
}

uint32_t FirstActiveEmployerId() {
  for (int32_t i = 0; i < EmployersCount; ++i)
    if (!EmployersData[i].Deleted) return EmployersData[i].Id;
  return 0;
}

CertificateParties ChooseCertificateParties(int tableCode, uint32_t rowId, int year) {
  CertificateParties parties{};
  switch (tableCode) {
    case TableContracts:
      parties = {GetContractEmployerId(rowId), GetContractCitizenId(rowId)};
      break;
    case TableCitizens: parties.CitizenId = rowId; break;
    case TablePayments:
      // A bill id not in the table leaves both parties at 0.
      if (const int32_t position = IndexOfId(PaymentsTable.get(), rowId); position >= 0) {
        const uint32_t contractId = PaymentsData[position].ContractId;
        parties = {GetContractEmployerId(contractId), GetContractCitizenId(contractId)};
      }
      break;
    case TableEmployers: parties.EmployerId = rowId; break;
    // Any other register opens on the first assignor that is not deleted, or on 0 when there is
    // none.
    default: parties.EmployerId = FirstActiveEmployerId();
  }
  // True only when exactly one party is known. With both known or neither known, the parties are
  // returned as they are.
  const bool oneKnown = (parties.EmployerId != 0) != (parties.CitizenId != 0);
  if (!oneKnown) return parties;
  ForEachCertificateBill(year, [&](const Payment&, uint32_t employer, uint32_t citizen) {
    if (parties.CitizenId == 0 && employer == parties.EmployerId) parties.CitizenId = citizen;
    if (parties.EmployerId == 0 && citizen == parties.CitizenId) parties.EmployerId = employer;
    // Returning false once both parties are known stops the walk. For example, with assignor 5
    // known, the first bill of the year under assignor 5 gives the contractor.
    return parties.EmployerId == 0 || parties.CitizenId == 0;
  });
  return parties;
}
