#include "ui/main/WindowPlacement.h"

#include <cstdint>

#include "core/Settings.h"

namespace {

constexpr int32_t SmallestSize = 200;
constexpr int32_t ScreenMargin = 100;

// One direction: the size first, then the position, which depends on it.
void FitSpan(int32_t& start, int32_t& size, int screenSize) {
  if (size >= screenSize || size < SmallestSize) size = screenSize - ScreenMargin;
  if (start < 0 || start + size > screenSize) start = (screenSize - size) / 2;
}

}  // namespace

void FitWindowPlacement(DesktopCfg& block, int screenWidth, int screenHeight) {
  // The block is packed: work on copies, never on references to its fields.
  int32_t left = block.Left, width = block.Width, top = block.Top, height = block.Height;
  FitSpan(left, width, screenWidth);
  FitSpan(top, height, screenHeight);
  block.Left = left;
  block.Width = width;
  block.Top = top;
  block.Height = height;
}
