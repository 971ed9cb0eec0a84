#pragma once
// The colours the windows share.

#include "ui/kit/Gdi.h"

// The background of the dialog windows, set when a dialog is created.
constexpr TColor DialogColor = 0x00F7F8F9;
// The fixed cells of the grids of the bank-file list, the contractor
// dialog and the declaration windows; the date picker's window colour.
constexpr TColor PanelColor = 0x00EAF4F4;
// The fixed cells of the main, report and register-dialog grids.
constexpr TColor GridFixedColor = 0x00EAF4F4;
// The text of labels that act as links (navy).
constexpr TColor LinkColor = 0x00800000;
