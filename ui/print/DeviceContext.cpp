/*
 * Wraps a Qt paint device for the table renderer. Resolution and text measuring work from the
 * device alone, while FillRect and DrawText do nothing until SetPainter gives a painter.
 * SelectFont builds a QFont and its metrics from the font spec and puts the font on the painter if
 * one is set, and SetPainter puts the current font on a new painter, so the two calls work in
 * either order. The free functions below trim, clip and align cell text through this class.
 */
#include "ui/print/DeviceContext.h"

#include <QPaintDevice>
#include <QPainter>
#include <string>

#include "core/Settings.h"
#include "ui/kit/UiText.h"

namespace {

constexpr int PointsPerInch = 72;
// Hundredths of a millimetre per inch: 25.4 mm times 100.
constexpr int HundredthsPerInch = 2540;
constexpr int BoldWeight = 700;

// The cast to unsigned keeps bytes 128 and up, the Cyrillic letters of Windows-1251, from reading
// as negative and being trimmed.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimControls(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

DeviceContext::DeviceContext(const QPaintDevice* device) : device_(device) {}

int DeviceContext::PixelsPerInchX() const { return device_->logicalDpiX(); }

int DeviceContext::PixelsPerInchY() const { return device_->logicalDpiY(); }

bool DeviceContext::SelectFont(const FontSpec& font) {
  // A 10-point font at 96 pixels per inch is 10 * 96 / 72, about 13 pixels.
  const int pixels = MulDiv(font.Size, PixelsPerInchY(), PointsPerInch);
  const std::string face = FixedFieldText(font.FaceName);
  // On failure the previous spec, QFont and metrics stay as they were.
  if (pixels <= 0 || face.empty()) return false;
  font_ = font;
  qfont_ = QFont(ToQString(face));
  qfont_.setPixelSize(pixels);
  qfont_.setWeight(font.Bold != 0 ? static_cast<QFont::Weight>(BoldWeight) : QFont::Normal);
  qfont_.setItalic(font.Italic != 0);
  metrics_.emplace(qfont_, device_);
  UseFontOnPainter();
  return true;
}

int DeviceContext::TextHeight() const { return metrics_ ? metrics_->height() : 0; }

int DeviceContext::TextWidth(std::string_view text) const {
  return metrics_ ? metrics_->horizontalAdvance(ToQString(text)) : 0;
}

void DeviceContext::SetPainter(QPainter* painter) {
  painter_ = painter;
  if (!painter_) return;
  painter_->setPen(Qt::black);
  UseFontOnPainter();
}

void DeviceContext::UseFontOnPainter() {
  if (painter_ && metrics_) painter_->setFont(qfont_);
}

void DeviceContext::FillRect(int x, int y, int width, int height, TColor colour) {
  if (painter_ && width > 0 && height > 0) painter_->fillRect(x, y, width, height, ColorFromTColor(colour));
}

void DeviceContext::DrawText(int x, int y, std::string_view text) {
  if (painter_ && !text.empty()) DrawTextTopLeft(*painter_, x, y, ToQString(text));
}

int DeviceContext::HundredthsToDeviceX(int hundredths) const {
  return MulDiv(hundredths, PixelsPerInchX(), HundredthsPerInch);
}

int DeviceContext::HundredthsToDeviceY(int hundredths) const {
  return MulDiv(hundredths, PixelsPerInchY(), HundredthsPerInch);
}

int ToHundredthsMm(int deviceUnits, int pixelsPerInch) { return MulDiv(deviceUnits, HundredthsPerInch, pixelsPerInch); }

SelectedFont::SelectedFont(DeviceContext& context, const FontSpec& font)
    : context_(context), replaced_(context.SelectedFont()), selected_(context.SelectFont(font)) {}

SelectedFont::~SelectedFont() {
  // Restores only if this object's own selection succeeded, so a failed selection leaves the
  // context untouched.
  if (selected_) context_.SelectFont(replaced_);
}

void DrawCellText(DeviceContext& context, int x, int y, int width, int height, std::string_view text, int alignment,
                  int indent) {
  text = TrimControls(text);
  int textWidth = context.TextWidth(text);
  // Drops one character at a time from the end and measures again each time, until the text fits
  // or is empty.
  while (!text.empty() && textWidth > width) {
    text.remove_suffix(1);
    textWidth = context.TextWidth(text);
  }
  int left = x + indent;
  if (alignment == CellAlignment::Right) left = x + width - textWidth - indent;
  // Centring ignores indent.
  if (alignment == CellAlignment::Centre) left = x + (width - textWidth) / 2;
  context.DrawText(left, y + (height - context.TextHeight()) / 2, text);
}

void DrawMultiLineText(DeviceContext& context, int x, int y, int width, int height, std::string_view text,
                       int alignment, int indent) {
  const int lineHeight = context.TextHeight();
  for (std::size_t start = 0;; y += lineHeight) {
    const std::size_t end = text.find('|', start);
    // When no further '|' is found, end is npos and substr takes the rest of the text.
    DrawCellText(context, x, y, width, height, text.substr(start, end - start), alignment, indent);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}
