/*
 * Turns the panel's texts into numeric encoder parameters. One set of defaults is looked up in the
 * list of the choice's mode before anything is written to the record. Each value is then the
 * chosen text or, for a placeholder such as "Auto", the matching default, and small helpers cut
 * off the unit and parse the number. A number that does not parse becomes 0 instead of an error.
 */
#include "EncodeChoice.h"

#include "AttributeSetting.h"
#include "QPlistRead.h"
#include "YWAVCodecAnalysis.h"

#include <QRegularExpression>

#include <climits>
#include <cmath>

namespace {

// The match is exact and case-sensitive. An empty text is not special, so an empty rate is parsed
// as it stands and gives 0, not the default.
bool isSpecial(const QString& text)
{
    return text == QLatin1String("Original") || text == QLatin1String("Auto")
        || text == QLatin1String("Smart Fit");
}

// Cut at 'k', "128kbps" gives "128". Without c the result is missing, so a bit rate typed as a
// bare "128" counts as 0.
QString before(const QString& text, QChar c, const QString& missing)
{
    const int at = text.indexOf(c);
    return at < 0 ? missing : text.left(at);
}

int codecId(const QString& code, bool lossless)
{
    if (code.isEmpty())
        return lossless ? 0 : -1;
    return YWAVCodecAnalysis::codecIDOfFourcc(code.toStdString());
}

} // namespace

int parseCount(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch m = digits.match(text);
    if (!m.hasMatch())
        return 0;
    // toULongLong reports its own overflow through ok; the INT_MAX bound keeps the cast from
    // wrapping, so "3000000000" gives 0 and not a negative number.
    bool ok = false;
    const qulonglong v = m.captured(1).toULongLong(&ok);
    return ok && v <= qulonglong(INT_MAX) ? int(v) : 0;
}

// A frame rate the encoder can take (0.01 to 1000 per second); anything else is 0, the source's rate.
double parseRate(const QString& text)
{
    // A digit is needed on at least one side of the point: "25", "25." and ".5" match, signs and
    // exponents such as "1e3" do not.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const double v = m.captured(1).toDouble();
    return std::isfinite(v) && v >= 0.01 && v <= 1000 ? v : 0;
}

bool computeAttributeSetting(
    const EncodeChoice& c, const QPlistRead& encoding, const QPlistRead& lossless, AttributeSetting& r)
{
    // The fallback comes from the list the panel was loaded from: a High-Speed format id is not
    // in the Encoding list, and its defaults would all be empty.
    const QPlistRead& source = c.lossless ? lossless : encoding;
    const auto info = source.GetFormatInfoForPlist(
        c.category, c.formatId, c.vEncoder, c.vResolution, c.aEncoder, c.aChannel);
    if (!info)
        return false;

    // The record may still hold an earlier choice, and the "Original" branch below sets no
    // extension.
    r.fileFormat.clear();
    r.fileExtend.clear();
    if (!c.lossless) {
        const QString ext = encoding.getFormatInfoForKey(c.category, c.formatId, QStringLiteral("ext"));
        r.fileExtend = ext;
        r.fileFormat = QString::fromStdString(YWAVCodecAnalysis::formatOfFourCC(ext.toStdString()));
    } else {
        const QString title = lossless.getFormatInfoForKey(c.losslessCategory, c.losslessFormatId, "title");
        if (title == QLatin1String("Original")) {
            r.fileFormat = QStringLiteral("Original");
        } else {
            const QString ext = lossless.getFormatInfoForKey(c.losslessCategory, c.losslessFormatId, "ext");
            r.fileExtend = ext;
            r.fileFormat = QString::fromStdString(YWAVCodecAnalysis::formatOfFourCC(ext.toStdString()));
        }
    }
    // From here on this empties both encoder names and makes the codec ids 0, except that a
    // sound-only choice still gets video id -1.
    const bool original = r.fileFormat == QLatin1String("Original");

    r.bOnlyAudio = c.onlyAudio;
    r.nQuality = c.preset == HighQuality ? 90 : 50;

    auto presetRate = [&c](const QString& low, const QString& high, const QString& def) {
        return c.preset == SmallSize ? low : (c.preset == HighQuality ? high : def);
    };

    // Video.
    QString vEncoder = c.vEncoder;
    // An empty video encoder falls back to the default too, unlike the audio encoder below, where
    // empty has a meaning of its own.
    if (vEncoder.isEmpty() || vEncoder == QLatin1String("Auto") || vEncoder == QLatin1String("Smart Fit"))
        vEncoder = info->strVEncoder;
    if (c.onlyAudio || original)
        vEncoder.clear();
    r.VEncoder = vEncoder;
    r.VCodecsId = c.onlyAudio ? -1 : (original ? 0 : codecId(vEncoder, c.lossless));
    if (c.onlyAudio) {
        r.VWidth = 0;
        r.VHeight = 0;
        r.VFrameRate_fps = 0;
        r.VBitRate = 0;
    } else {
        // "1280*720" splits into 1280 and 720; a text without a star, such as "Original", gives 0
        // by 0.
        const int star = c.vResolution.indexOf(QLatin1Char('*'));
        r.VWidth = star < 0 ? 0 : parseCount(c.vResolution.left(star));
        r.VHeight = star < 0 ? 0 : parseCount(c.vResolution.mid(star + 1));
        // Cut at the first 'f', "29.97 fps" leaves "29.97 ", whose trailing blank parseRate
        // accepts.
        const QString frame = isSpecial(c.vFrameRate) ? info->strVFrameRateDefault : c.vFrameRate;
        unsigned num = 0;
        unsigned den = 1;
        YWAVCodecAnalysis::GetVideoFrameRate(parseRate(before(frame, QLatin1Char('f'), QString())), num, den);
        r.VFrameRate_fps = num;
        r.VFrameRate_scale = den;
        // The preset picks the rate only for a placeholder; a rate chosen in the combo wins over
        // it.
        const QString bitRate = isSpecial(c.vBitRate)
            ? presetRate(info->strVBitRateLow, info->strVBitRateHigh, info->strVBitRateDefault)
            : c.vBitRate;
        r.VBitRate = parseCount(before(bitRate, QLatin1Char('k'), QStringLiteral("0")));
    }

    // Audio.
    QString aEncoder = c.aEncoder;
    if (aEncoder == QLatin1String("Auto") || aEncoder == QLatin1String("Smart Fit"))
        aEncoder = info->strAEncoder;
    if (original)
        aEncoder.clear();
    r.AEncoder = aEncoder;
    // An empty audio encoder in Encoding mode means no audio; in High-Speed mode the source's.
    r.ACodecsId = original ? 0 : codecId(aEncoder, c.lossless);
    // The channel is parsed whole, so any unit behind the number would make it 0.
    r.AChannel = parseCount(isSpecial(c.aChannel) ? info->strAChannel : c.aChannel);
    const QString sample = isSpecial(c.aSampleRate) ? info->strASampleRateDefault : c.aSampleRate;
    // The cut needs a capital H: "44100Hz" gives 44100, "44100hz" gives 0.
    r.ASampleRate = parseCount(before(sample, QLatin1Char('H'), QStringLiteral("0")));
    const QString aBitRate = isSpecial(c.aBitRate)
        ? presetRate(info->strABitRateLow, info->strABitRateHigh, info->strABitRateDefault)
        : c.aBitRate;
    r.ABitRate = parseCount(before(aBitRate, QLatin1Char('k'), QStringLiteral("0")));
    return true;
}
