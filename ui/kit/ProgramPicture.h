#pragma once
// The program's picture, a JPEG file in the program folder, shown on the
// About window and at the top of the updater's window.

class QLabel;

inline constexpr char AboutPictureName[] = "About.jpg";

// Shows the picture in the label; without its file the label is hidden.
void ShowProgramPicture(QLabel* image);
