#pragma once
// The font dialog on a font as the settings keep it.

#include "core/StoredFont.h"

class QWidget;

// Opens the font dialog on the font; on OK the font takes the choice (the
// face name trimmed, at most 31 characters) and the result is true; on
// Cancel nothing changes.
bool PickFont(QWidget* owner, FontSpec& font);
