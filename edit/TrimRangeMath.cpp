#include "TrimRangeMath.h"

#include "YWPlayRange.h"

#include <cmath>

namespace {

double clampFraction(double f)
{
    if (!(f > 0.0)) // also NaN
        return 0.0;
    return f > 1.0 ? 1.0 : f;
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The handles sit on top of each other.
bool collapsed(float start, float end)
{
    return std::fabs(double(start - end)) < 1e-5;
}

} // namespace

TrimRangeMath::Range TrimRangeMath::trimRange(
    float a, float b, uint64_t trimStart, uint64_t playLength, uint64_t configuredEnd)
{
    Range range;
    range.start = timeAt(trimStart, playLength, a);
    range.end = b == 1.0f ? configuredEnd : timeAt(trimStart, playLength, b);
    if (range.start != 0 && range.start == range.end)
        range.end += 1;
    return range;
}

uint64_t TrimRangeMath::timeAt(uint64_t trimStart, uint64_t playLength, double fraction)
{
    // The offset is computed apart so that T0 itself never passes through a double (2^53 µs is far, but
    // an offset of 0 then gives T0 back whatever its size).
    const double offset = double(playLength) * clampFraction(fraction);
    return trimStart + uint64_t(offset);
}

// The player's clock text: an instant reads the same in the range labels as in the position text.
QString TrimRangeMath::timeToString(uint64_t time)
{
    return YWPlayRange::clock(time, true);
}

QString TrimRangeMath::timeToString2(uint64_t time)
{
    const qint64 s = qint64(time / 1000000);
    return QStringLiteral("%1:%2:%3").arg(twoDigits(s / 3600), twoDigits((s / 60) % 60), twoDigits(s % 60));
}

QString TrimRangeMath::chapterText(const QString& name, uint64_t start, uint64_t end)
{
    return QStringLiteral("%1, %2-%3").arg(name, timeToString2(start), timeToString2(end));
}

int TrimRangeMath::preselectedChapter(const QList<VEChapterInfo>& chapters, uint64_t start, uint64_t end)
{
    int chosen = 0;
    for (int i = 1; i < chapters.size(); ++i) {
        const uint64_t es = chapters.at(i).start;
        const uint64_t ee = chapters.at(i).end;
        if (start < es + 1000 && es < start + 1000 && ee < end + 1000 && end < ee + 1000)
            chosen = i;
    }
    return chosen;
}

TrimRangeMath::Step TrimRangeMath::previousStep(bool focusOnStart, float play, float start, float end)
{
    Step step;
    if (focusOnStart) {
        step.wanted = true;
        step.seekFirst = std::fabs(double(play - start)) > 1e-5;
        step.fraction = start;
    } else if (!collapsed(start, end)) {
        step.wanted = true;
        step.seekFirst = std::fabs(double(play - end)) > 1e-6;
        step.fraction = end;
    }
    return step;
}

TrimRangeMath::Step TrimRangeMath::nextStep(bool focusOnStart, float play, float start, float end)
{
    Step step;
    if (focusOnStart) {
        if (!collapsed(start, end)) {
            step.wanted = true;
            step.seekFirst = std::fabs(double(play - start)) > 1e-6;
            step.fraction = start;
        }
    } else {
        step.wanted = true;
        step.seekFirst = std::fabs(double(play - end)) > 1e-6;
        step.fraction = end;
    }
    return step;
}
