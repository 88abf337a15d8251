// Text pixel sizes for the running font; see font_units.h.
#include "kit/font_units.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <cstdint>

namespace vexora::kit {
namespace {

// value * numerator / denominator, rounded half away from zero; denominator > 0.
int MulDiv(int value, int numerator, int denominator) {
    // Widened to 64 bits so the product cannot overflow, and doubled so that half the denominator
    // stays a whole number.
    const int64_t scaled = static_cast<int64_t>(value) * numerator * 2;
    // Division truncates toward zero, so negative values are rounded as positives and negated: -3
    // * 1 / 2 gives -2.
    const int64_t rounded = scaled >= 0 ? (scaled + denominator) / (2 * denominator)
                                        : -((-scaled + denominator) / (2 * denominator));
    return static_cast<int>(rounded);
}

}  // namespace

int AverageLetterWidth(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = metrics.horizontalAdvance(letters);
    const int count = static_cast<int>(letters.size());
    // Adding half the count rounds to nearest: 350 pixels over 52 letters give 7.
    return (width + count / 2) / count;
}

int ScaleTextPixels(int pixels, const QFont& font) {
    // With an average of 7, 100 pixels become 117.
    return MulDiv(pixels, AverageLetterWidth(font), kClassicFontAverageWidth);
}

int UnscaleTextPixels(int pixels, const QFont& font) {
    const int average = AverageLetterWidth(font);
    // MulDiv needs a positive denominator.
    if (average <= 0) return pixels;
    return MulDiv(pixels, kClassicFontAverageWidth, average);
}

}  // namespace vexora::kit
