#pragma once
// What the table renderer draws on: a paint device (a printer, an image, a
// window) with its resolution, the font selected for the text calls, the
// measuring of text in that font and, while a painter is given, drawing.
// Text is Windows-1251 and is placed by its top-left corner; the size of a
// font of p points is MulDiv(p, pixels per inch, 72) device pixels.
//
// The measuring functions and the text drawing are virtual: a test gives a
// context of its own that measures by simple arithmetic and notes where
// each text goes, so that pagination and placement are checked without a
// printer and without fonts.

#include <QFont>
#include <QFontMetrics>
#include <optional>
#include <string_view>

#include "core/StoredFont.h"
#include "ui/kit/Gdi.h"

class QPaintDevice;
class QPainter;

// Alignments of a cell's text.
namespace CellAlignment {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Centre = 2;
}  // namespace CellAlignment

class DeviceContext {
 public:
  // Measures on the device; draws nothing until SetPainter.
  explicit DeviceContext(const QPaintDevice* device);
  virtual ~DeviceContext() = default;
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  virtual int PixelsPerInchX() const;
  virtual int PixelsPerInchY() const;

  // The font of the text calls. A font that cannot be made (no face, no
  // size) is not selected and the result is false.
  bool SelectFont(const FontSpec& font);
  const FontSpec& SelectedFont() const { return font_; }
  // The height of a line of the selected font, ascent and descent.
  virtual int TextHeight() const;
  virtual int TextWidth(std::string_view text) const;

  // Drawing goes through the painter while one is set (null: none).
  void SetPainter(QPainter* painter);
  QPainter* Painter() const { return painter_; }
  void FillRect(int x, int y, int width, int height, TColor colour);
  // The text with its top-left corner at (x, y), in black.
  virtual void DrawText(int x, int y, std::string_view text);

  // Settings in 1/100 mm to device units and back.
  int HundredthsToDeviceX(int hundredths) const;
  int HundredthsToDeviceY(int hundredths) const;

 private:
  void UseFontOnPainter();

  const QPaintDevice* device_;
  QPainter* painter_ = nullptr;
  FontSpec font_{};
  QFont qfont_;
  std::optional<QFontMetrics> metrics_;
};

// Device units back to 1/100 mm at the given pixels per inch.
int ToHundredthsMm(int deviceUnits, int pixelsPerInch);

// Keeps a font selected while it lives, then selects the one it replaced.
class SelectedFont {
 public:
  SelectedFont(DeviceContext& context, const FontSpec& font);
  ~SelectedFont();
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  DeviceContext& context_;
  FontSpec replaced_;
  bool selected_;
};

// One line of a cell in the box (x, y, width, height): codes 0..32 trimmed
// from both ends, the last character dropped while the text is wider than
// the box, placed by the alignment with `indent` from the box's side (none
// when centred), centred vertically.
void DrawCellText(DeviceContext& context, int x, int y, int width, int height, std::string_view text, int alignment,
                  int indent);
// The '|'-separated lines of the text, each as DrawCellText in a box of the
// same size that moves down by the font's text height for each line.
void DrawMultiLineText(DeviceContext& context, int x, int y, int width, int height, std::string_view text,
                       int alignment, int indent);
