/*
 * Resets and compares the subtitle style by value; the defaults live in the header alone, since
 * reset() assigns a newly built object.
 */
#include "VESubtitleSettings.h"

#include <tuple>

void VESubtitleSettings::reset()
{
    *this = VESubtitleSettings();
}

bool VESubtitleSettings::operator==(const VESubtitleSettings& o) const
{
    // The reserved fields and the doubles take part as well, so equality is exact, with no
    // tolerance for rounding.
    return std::tie(alpha, scaleX, scaleY, delay, font, size, bold, italic, underline, strikeout, color,
               shadowColor, outlineColor, shadowOffset, outlineSize, align, spacingH, spacingV, marginH,
               marginV, reserved64A, reserved64B)
        == std::tie(o.alpha, o.scaleX, o.scaleY, o.delay, o.font, o.size, o.bold, o.italic, o.underline,
            o.strikeout, o.color, o.shadowColor, o.outlineColor, o.shadowOffset, o.outlineSize, o.align,
            o.spacingH, o.spacingV, o.marginH, o.marginV, o.reserved64A, o.reserved64B);
}
