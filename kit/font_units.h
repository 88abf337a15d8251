// Pixel sizes for text as the programs give them, and as the running font needs them. The
// programs' column widths were chosen for the 8-point system font of the window kits they were
// written for, whose letters are 6 pixels wide on average; the kit's font is usually wider, so a
// width given for text grows by the ratio of the running font's average letter width to those 6
// pixels, and a width read back shrinks by it again. Covered by tests/kit/list_header_test.cpp.
#pragma once

class QFont;

namespace vexora::kit {

// The average letter width, in pixels, of the 8-point system font the programs' sizes assume.
inline constexpr int kClassicFontAverageWidth = 6;

// The average width of the letters A to Z and a to z in `font`, rounded to a pixel.
int AverageLetterWidth(const QFont& font);

// `pixels` meant for the classic font, in pixels of `font`, rounded; and back.
int ScaleTextPixels(int pixels, const QFont& font);
int UnscaleTextPixels(int pixels, const QFont& font);

}  // namespace vexora::kit
