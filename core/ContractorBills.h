#pragma once
// The bills of one contractor, found through an index instead of a walk over
// the whole bills table, so that computing a bill costs the same whatever
// the number of other contractors' bills.
//
// The index is rebuilt whenever the bills or contracts table may have
// changed (another record pointer or count, or any change made through the
// store), and every bill it yields is checked against its contract first, so
// a stale entry is never handed out.

#include <cstdint>
#include <functional>

#include "core/Records.h"

// Calls `visit` for every bill of the loaded bills table whose contract
// belongs to the contractor, in table order; nothing for contractor 0.
void ForEachContractorBill(uint32_t citizenId, const std::function<void(const Payment&)>& visit);
