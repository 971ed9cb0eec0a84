#pragma once
// The font dialog on a font as the settings keep it, and the name under
// which such a font is shown.

#include <QString>

#include "core/StoredFont.h"

class QWidget;

// The family the font is really drawn in: its face when this machine has
// it, else the installed family that the font matching puts in its place
// (the settings keep faces of other systems, such as "MS Sans Serif").
QString ShownFontFamily(const FontSpec& font);

// Opens the font dialog on the font, in its shown family; on OK the font
// takes the choice (the face name trimmed, at most 31 characters) and the
// result is true; on Cancel nothing changes. OK without a change keeps
// every byte of the font, also a style or size this machine cannot show. A
// choice of the shown family keeps the stored face, so that a font looked at
// and confirmed stays the same bytes.
bool PickFont(QWidget* owner, FontSpec& font);
