#pragma once
// The currency in which the contract and bill grids show their amounts.

// True: in euro; false: in leva. Stored amounts of the other currency are
// converted for showing only. The main window sets it from the working year
// and the user toggles it.
extern bool ShowAmountsInEuro;
