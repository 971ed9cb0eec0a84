#pragma once
// The pictures of the speed buttons of the main and report windows, drawn
// at run time so that they follow the screen's pixel ratio and need no
// picture files; SpeedPictureSize (CheckListButtons.h) is their side.

#include <QIcon>

#include "ui/widgets/CheckListButtons.h"

enum class SpeedPicture { Year, New, Edit, Delete, Find, Columns, Widths, Print, Export };

QIcon SpeedButtonPicture(SpeedPicture picture);
