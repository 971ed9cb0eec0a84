#pragma once
// The report world's standard bills, and in May 2025 Алфа also paid John
// Smith bill 21 (00021 of 20.05.2025, 100.00 BGN): DOO 10 + 12, DZPO 2 + 3
// and health 4 + 5 (contractor + assignor). With bill 2, May 2025 holds two
// of Алфа's bills.

#include "ReportWorld.h"

class DocNo6World : public ReportWorld {
 protected:
  void SetUp() override {
    ReportWorld::SetUp();
    AddStandardBills();
    AddBill(BillOf(21, 5, "00021", Day(20, 5, 2025), 100).PaidOn(Day(20, 5, 2025)),
            {.Gross = 100, .DooTotal = 10, .Dzpo = 2, .Health = 4, .EmployerDooTotal = 12, .EmployerDzpo = 3,
             .EmployerHealth = 5});
  }
};
