#pragma once
// The register commands open their dialogs through opener slots
// (ui/registers/RegisterDialogs.h), which only the main window's side
// fills: the registers never see the dialogs. A slot left empty keeps its
// commands disabled.

// Fills the slot of every register dialog in the program; the program
// entry calls it before the main window is created.
void WireRegisterDialogs();
