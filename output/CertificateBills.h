#pragma once
// What the certificate dialog offers: an assignor's contractors and their
// paid bills of one year, the certificate number it proposes, and the
// assignor and contractor it opens on for the main window's current row.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Records.h"

// The highest certificate number: the number field holds five digits.
constexpr unsigned MaxCertificateNumber = 99999;

// An entry of the dialog's lists: a record id and its text (Windows-1251).
struct CertificateListItem {
  uint32_t Id;
  std::string Text;
};

// Not deleted, paid, and paid in the year (any year when it is 0).
bool IsCertificateBill(const Payment& bill, int year);

// The contractors of the assignor's certificate bills of the year, each
// once, in the order of their first bill in the table; the text is the
// contractor's name.
std::vector<CertificateListItem> ListCertificateCitizens(uint32_t employerId, int year);

// The contractor's certificate bills of the year under the assignor's
// contracts, in table order: "<BillNumber>/<BillDate>  <name>" (the date
// as dd.mm.yyyy, 00.00.0000 when there is none). Empty without a contractor.
std::vector<CertificateListItem> ListCertificateBills(uint32_t employerId, uint32_t citizenId, int year);

// The stored next number when the field can hold it, else 1.
unsigned ProposeCertificateNumber(uint64_t nextNumber);

// The assignor and contractor the certificate opens on; 0 for none.
struct CertificateParties {
  uint32_t EmployerId;
  uint32_t CitizenId;
};

// From the record of the current row (0: none) of the shown register. A
// contract or a bill gives both parties, a contractor or an assignor one
// of them; any other register gives the first assignor not deleted. A
// missing party is taken from the first certificate bill of the year
// under the known one.
CertificateParties ChooseCertificateParties(int tableCode, uint32_t rowId, int year);

// The first assignor in the table that is not deleted; 0 when there is none.
uint32_t FirstActiveEmployerId();
