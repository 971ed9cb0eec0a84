#pragma once
// The pictures of the main window's speed buttons, drawn at run time so
// that they follow the screen's pixel ratio and need no picture files.

#include <QIcon>

enum class SpeedPicture { Year, New, Edit, Delete, Find, Columns, Widths, Print, Export };

// The side of every picture, in device-independent pixels.
constexpr int SpeedPictureSize = 20;

QIcon SpeedButtonPicture(SpeedPicture picture);
