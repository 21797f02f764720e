/*
 * Resets and compares the text part of an overlay; a reset empties the text, which switches it
 * off.
 */
#include "VEWatermarkText.h"

#include <tuple>

void VEWatermarkText::reset()
{
    *this = VEWatermarkText();
}

bool VEWatermarkText::operator==(const VEWatermarkText& o) const
{
    // std::tie holds references, so no string is copied, and the comparison ends at the first
    // difference. The measured box takes part, so a new measurement alone can make two texts
    // unequal.
    return std::tie(text, alpha, angle, scaleX, scaleY, posX, posY, border, layerTopmost, font, size, bold,
               italic, underline, strikeout, color, shadowColor, outlineColor, shadowOffset, outlineSize,
               showStart, showEnd, reserved64A, reserved64B, boxWidth, boxHeight, spacingH, spacingV,
               reserved64C, reserved64D)
        == std::tie(o.text, o.alpha, o.angle, o.scaleX, o.scaleY, o.posX, o.posY, o.border, o.layerTopmost,
            o.font, o.size, o.bold, o.italic, o.underline, o.strikeout, o.color, o.shadowColor,
            o.outlineColor, o.shadowOffset, o.outlineSize, o.showStart, o.showEnd, o.reserved64A,
            o.reserved64B, o.boxWidth, o.boxHeight, o.spacingH, o.spacingV, o.reserved64C, o.reserved64D);
}
