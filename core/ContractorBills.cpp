/*
 * Finds a contractor's bills, through each bill's contract's citizen, from a sorted index of
 * (contractor id, bill position) pairs. The index is built on first use and rebuilt whenever the
 * bills or contracts tables move, change their count, or the table change counter moves on. A
 * lookup takes a binary search; its positions are then checked against the live tables, and a
 * mismatch forces one more rebuild and lookup. ForEachContractorBill calls its visitor for each
 * bill in ascending table position.
 */
#include "core/ContractorBills.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/TableIndex.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"

namespace {

class ContractorBillIndex {
 public:
  // The positions of the contractor's bills in the bills table, ascending.
  std::vector<int32_t> Positions(uint32_t citizenId) {
    if (IsStale()) Rebuild();
    std::vector<int32_t> positions = Lookup(citizenId);
    // The bills lie far apart in a large table: asked for all at once,
    // their reads overlap instead of waiting on memory one by one.
    for (const int32_t position : positions) __builtin_prefetch(&PaymentsData[position]);
    // Catches changes the staleness test cannot see, such as a bill's contract edited in place
    // without the counter moving.
    if (!AllBelongTo(positions, citizenId)) {
      Rebuild();
      positions = Lookup(citizenId);
    }
    return positions;
  }

 private:
  using Entry = std::pair<uint32_t, int32_t>;  // contractor id, bill position

  bool IsStale() const {
    return payments_ != PaymentsData || paymentCount_ != PaymentsCount || contracts_ != ContractsData ||
           contractCount_ != ContractsCount || builtAt_ != TableChangeCount();
  }

  void Rebuild() {
    entries_.clear();
    for (int32_t i = 0; i < PaymentsCount; ++i) {
      const uint32_t citizenId = GetContractCitizenId(PaymentsData[i].ContractId);
      // Bills whose contract yields contractor id 0 are not indexed.
      if (citizenId != 0) entries_.push_back({citizenId, i});
    }
    // Pairs sort by contractor id, then position, so each contractor's positions come out
    // ascending.
    std::sort(entries_.begin(), entries_.end());
    payments_ = PaymentsData;
    paymentCount_ = PaymentsCount;
    contracts_ = ContractsData;
    contractCount_ = ContractsCount;
    builtAt_ = TableChangeCount();
  }

  std::vector<int32_t> Lookup(uint32_t citizenId) const {
    // Positions are never negative, so {id, 0} is the lowest pair an id can have.
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), Entry{citizenId, 0});
    std::vector<int32_t> positions;
    for (auto entry = first; entry != entries_.end() && entry->first == citizenId; ++entry)
      positions.push_back(entry->second);
    return positions;
  }

  static bool AllBelongTo(const std::vector<int32_t>& positions, uint32_t citizenId) {
    return std::all_of(positions.begin(), positions.end(), [citizenId](int32_t position) {
      // The bound is checked before the bill is read, since the table may have shrunk since the
      // build.
      return position < PaymentsCount && GetContractCitizenId(PaymentsData[position].ContractId) == citizenId;
    });
  }

  const Payment* payments_ = nullptr;
  // A count of -1 never matches a live count, so the first call always builds.
  int32_t paymentCount_ = -1;
  const Contract* contracts_ = nullptr;
  int32_t contractCount_ = -1;
  uint64_t builtAt_ = 0;
  std::vector<Entry> entries_;
};

// A single index whose cache lasts across calls.
ContractorBillIndex contractorBills;

}  // namespace

void ForEachContractorBill(uint32_t citizenId, const std::function<void(const Payment&)>& visit) {
  // Id 0 is never indexed, so no bill is visited.
  if (citizenId == 0) return;
  for (const int32_t position : contractorBills.Positions(citizenId)) visit(PaymentsData[position]);
}
