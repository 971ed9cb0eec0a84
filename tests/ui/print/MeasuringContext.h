#pragma once
// A device context that measures by arithmetic, for pagination without a
// printer and without fonts: a line of a font of size s is 2 s high and
// each character s wide. It notes every text drawn, with its place and
// the size of its font.

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ui/print/DeviceContext.h"

class MeasuringContext : public DeviceContext {
 public:
  explicit MeasuringContext(int pixelsPerInch = 100) : DeviceContext(nullptr), pixelsPerInch_(pixelsPerInch) {}
  int PixelsPerInchX() const override { return pixelsPerInch_; }
  int PixelsPerInchY() const override { return pixelsPerInch_; }
  int TextHeight() const override { return 2 * SelectedFont().Size; }
  int TextWidth(std::string_view text) const override {
    return static_cast<int>(text.size()) * SelectedFont().Size;
  }
  void DrawText(int x, int y, std::string_view text) override {
    if (!text.empty()) texts.push_back({std::string(text), x, y, SelectedFont().Size});
  }

  struct DrawnText {
    std::string text;
    int x = 0;
    int y = 0;
    int fontSize = 0;
    bool operator==(const DrawnText&) const = default;
  };
  std::vector<DrawnText> texts;

 private:
  int pixelsPerInch_;
};

inline FontSpec Font(const char* face, int size, bool bold = false) {
  FontSpec font{};
  std::strncpy(font.FaceName, face, sizeof font.FaceName - 1);
  font.Size = size;
  font.Bold = bold ? 1 : 0;
  return font;
}
