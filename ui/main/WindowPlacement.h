#pragma once
// Where the main window opens: the placement kept in Desktop.cfg, corrected
// so that the window fits the screen it opens on.

struct DesktopCfg;

// A width not below the screen's nor under 200 pixels becomes the screen's
// less 100, and the same for the height; a window that starts off the
// screen or reaches past its right or bottom edge is centred in that
// direction. The corrections are written into the block.
void FitWindowPlacement(DesktopCfg& block, int screenWidth, int screenHeight);
