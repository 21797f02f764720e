#include "NcAssStyle.h"

#include "NcFilterArg.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <strings.h>

using nc::num;

namespace {
// The largest size on the 288-line scale, three and a half pictures high.
constexpr int kMaxSize = 1000;

// A scale in percent (clamped to lo .. hi) held so that the size it gives stays within the largest size:
// the renderer draws each glyph whole, and a largest size scaled ten times (35 pictures high) took minutes
// and gigabytes for a few letters.
int scaleWithin(int size, int percent, int lo, int hi)
{
    return std::clamp(std::min(std::clamp(percent, lo, hi), kMaxSize * 100 / std::max(1, size)), lo, hi);
}
} // namespace

std::string NcAssStyle::colour(int argb, int opacity)
{
    const unsigned c = static_cast<unsigned>(argb);
    const unsigned a = ((c >> 24) & 0xff) * static_cast<unsigned>(std::clamp(opacity, 0, 255)) / 255;
    char buf[16];
    snprintf(buf, sizeof buf, "&H%02X%02X%02X%02X", 255 - a, c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    return buf;
}

std::string NcAssStyle::family(std::string family)
{
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (!family.empty() && family[0] == '@')
        family.erase(0, 1);
    // Characters that the style lines cannot carry.
    family.erase(std::remove_if(family.begin(), family.end(),
                     [](char c) { return c == ',' || c == '=' || c == '\n' || c == '\r'; }),
        family.end());
    auto match = [](const std::string& name, std::string& found) {
        FcPattern* pat = FcPatternCreate();
        if (!pat)
            return false;
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* m = FcFontMatch(nullptr, pat, &result);
        bool ok = false;
        FcChar8* fam = nullptr;
        if (m && FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch && fam) {
            found = reinterpret_cast<const char*>(fam);
            ok = true;
        }
        if (m)
            FcPatternDestroy(m);
        FcPatternDestroy(pat);
        return ok;
    };
    std::string found;
    if (!family.empty() && match(family, found) && strcasecmp(found.c_str(), family.c_str()) == 0)
        return found;
    if (match("sans-serif", found))
        return found;
    return "Sans";
}

std::string NcAssStyle::time(int64_t us)
{
    const int64_t cs = std::max<int64_t>(0, us) / 10000;
    char buf[48];
    snprintf(buf, sizeof buf, "%lld:%02lld:%02lld.%02lld", static_cast<long long>(cs / 360000),
        static_cast<long long>(cs / 6000 % 60), static_cast<long long>(cs / 100 % 60),
        static_cast<long long>(cs % 100));
    return buf;
}

std::string NcAssStyle::text(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += "\\N";
        else if (c == '{' || c == '}')
            out += std::string("\\") + c;
        else if (c == '\\')
            out += "\\\xE2\x81\xA0"; // a word joiner keeps "\N" and the like literal
        else
            out += c;
    }
    return out;
}

std::string NcAssStyle::textScript(
    const NcConvertConfig::WatermarkText& t, int width, int height, int64_t fromUs, int64_t toUs)
{
    return textScript(t, width, height, width, height, (std::isfinite(t.posX) ? t.posX : 0) * width,
        (std::isfinite(t.posY) ? t.posY : 0) * height, fromUs, toUs);
}

std::string NcAssStyle::textScript(const NcConvertConfig::WatermarkText& t, int, int height, int canvasWidth,
    int canvasHeight, double x, double y, int64_t fromUs, int64_t toUs)
{
    const NcConvertConfig::TextStyle& st = t.style;
    const double k = height / kTextScaleLines;
    const int size = st.size <= 0 ? 28 : std::clamp(st.size, 1, kMaxSize);
    const int scaleX = scaleWithin(size, st.scaleX, 1, 1000), scaleY = scaleWithin(size, st.scaleY, 1, 1000);
    const int alpha = std::clamp(st.alpha, 0, 255);
    const double outline = std::clamp(std::isfinite(st.outlineSize) ? st.outlineSize : 0.0, 0.0, 50.0) * k;
    const double shadow = std::clamp(std::isfinite(st.shadowOffset) ? st.shadowOffset : 0.0, 0.0, 50.0) * k;
    const double spacingH = std::clamp(std::isfinite(st.spacingH) ? st.spacingH : 0.0, -50.0, 200.0) * k;
    const double spacingV = std::clamp(std::isfinite(st.spacingV) ? st.spacingV : 0.0, -50.0, 200.0) * k;
    const double fontPx = size * k;
    // The script's own size is the canvas: one script pixel is one picture pixel.
    std::ostringstream s;
    s << "[Script Info]\nScriptType: v4.00+\nPlayResX: " << canvasWidth << "\nPlayResY: " << canvasHeight
      << "\nWrapStyle: 2\nScaledBorderAndShadow: no\n\n[V4+ Styles]\n"
      << "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
         "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
         "Alignment, "
         "MarginL, MarginR, MarginV, Encoding\n"
      << "Style: T," << family(st.font) << "," << num(fontPx) << "," << colour(st.color, alpha) << ","
      << colour(st.color, alpha) << "," << colour(st.outlineColor, alpha) << ","
      << colour(st.shadowColor, alpha) << "," << (st.bold ? -1 : 0) << "," << (st.italic ? -1 : 0) << ","
      << (st.underline ? -1 : 0) << "," << (st.strikeout ? -1 : 0) << "," << scaleX << "," << scaleY << ","
      << num(spacingH) << ",0,1," << num(outline) << "," << num(shadow)
      << ",7,0,0,0,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
         "Text\n";
    const std::string angle = num(-(t.angle % 360));
    auto event = [&](double ly, const std::string& words) {
        s << "Dialogue: 0," << time(fromUs) << "," << (toUs > 0 ? time(toUs) : "9999:00:00.00")
          << ",T,,0,0,0,,{\\pos(" << num(x) << "," << num(ly) << ")\\org("
          << num(x) << "," << num(y) << ")\\frz" << angle << "}" << text(words) << "\n";
    };
    if (spacingV == 0) {
        event(y, t.text);
    } else {
        // The renderer has no line spacing: each line is placed on its own.
        std::istringstream lines(t.text);
        std::string line;
        double ly = y;
        const double step = fontPx * scaleY / 100.0 + spacingV;
        while (std::getline(lines, line)) {
            event(ly, line);
            ly += step;
        }
    }
    return s.str();
}

std::string NcAssStyle::frameEvent(const NcConvertConfig::WatermarkText& t, int width, int height,
    double boxWidth, double boxHeight, int alpha, int64_t fromUs, int64_t toUs)
{
    const double x = (std::isfinite(t.posX) ? t.posX : 0) * width;
    const double y = (std::isfinite(t.posY) ? t.posY : 0) * height;
    if (!std::isfinite(boxWidth) || !std::isfinite(boxHeight) || boxWidth <= 0 || boxHeight <= 0
        || alpha <= 0)
        return std::string();
    // On whole pixels, so that an upright frame is a sharp line: from the anchor's pixel to the box's far
    // edge (the measured extent ends on a pixel's edge).
    const long left = std::lround(std::floor(x)), top = std::lround(std::floor(y));
    const long w = std::max(1L, std::lround(x + boxWidth) - left);
    const long h = std::max(1L, std::lround(y + boxHeight) - top);
    std::ostringstream s;
    // The outer rectangle, then the inner one the other way round: a hole, whichever fill rule applies.
    s << "m 0 0 l " << w << " 0 l " << w << " " << h << " l 0 " << h;
    if (w > 2 && h > 2)
        s << " m 1 1 l 1 " << h - 1 << " l " << w - 1 << " " << h - 1 << " l " << w - 1 << " 1";
    const std::string shape = s.str();
    char a[8];
    snprintf(a, sizeof a, "%02X", 255 - std::clamp(alpha, 0, 255));
    std::ostringstream e;
    // Layer 1: above the text. The text style's scale, spacing, outline and shadow must not touch it.
    e << "Dialogue: 1," << time(fromUs) << "," << (toUs > 0 ? time(toUs) : "9999:00:00.00")
      << ",T,,0,0,0,,{\\an7\\q2\\pos(" << left << "," << top << ")\\org(" << num(x) << "," << num(y)
      << ")\\frz" << num(-(t.angle % 360))
      << "\\fscx100\\fscy100\\fsp0\\i0\\b0\\bord0\\shad0\\be0\\blur0\\u0\\s0"
      << "\\1c&HFFFFFF&\\1a&H" << a << "&\\p1}" << shape << "{\\p0}\n";
    return e.str();
}

std::string NcAssStyle::subtitleStyle(const NcEditSettings::SubtitleStyle& ss, int playX, int playY)
{
    const NcConvertConfig::TextStyle& st = ss.text;
    const double k = playY / kTextScaleLines;
    const int alpha = std::clamp(st.alpha, 0, 255);
    const int size = st.size <= 0 ? 18 : std::clamp(st.size, 1, kMaxSize);
    // Override alignments are the renderer's own codes, not the numpad ones of style lines.
    const int align = ss.align == 16 ? 6 : (ss.align == 32 ? 10 : 2);
    auto frac = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 0.5) : 0.05; };
    auto val = [](double v, double lo, double hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0; };
    // Style overrides take the scales as factors, unlike style lines (percent).
    std::ostringstream style;
    style << "FontName=" << family(st.font) << ",FontSize=" << num(size * k)
          << ",PrimaryColour=" << colour(st.color, alpha) << ",SecondaryColour=" << colour(st.color, alpha)
          << ",OutlineColour=" << colour(st.outlineColor, alpha)
          << ",BackColour=" << colour(st.shadowColor, alpha) << ",Bold=" << (st.bold ? -1 : 0)
          << ",Italic=" << (st.italic ? -1 : 0) << ",Underline=" << (st.underline ? -1 : 0)
          << ",StrikeOut=" << (st.strikeout ? -1 : 0)
          << ",ScaleX=" << num(scaleWithin(size, st.scaleX, 25, 400) / 100.0)
          << ",ScaleY=" << num(scaleWithin(size, st.scaleY, 25, 400) / 100.0)
          << ",Spacing=" << num(val(st.spacingH, -50, 200) * k)
          << ",BorderStyle=1,Outline=" << num(val(st.outlineSize, 0, 50) * k)
          << ",Shadow=" << num(val(st.shadowOffset, 0, 50) * k) << ",Alignment=" << align
          << ",MarginL=" << std::lround(frac(ss.marginH) * playX)
          << ",MarginR=" << std::lround(frac(ss.marginH) * playX)
          << ",MarginV=" << std::lround(frac(ss.marginV) * playY);
    return style.str();
}
