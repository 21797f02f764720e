/*
 * Applies one start rule at a time to a configuration whose times all differ, then compares the
 * complete lists of starts and ends. Each table row carries the change as a function, together
 * with the lists expected after it, so a rule that moves too much fails just as one that moves too
 * little. The flattening functions and the rows must keep the same order of entries, because
 * values are matched by position alone.
 */
#include "OverlayStartRule.h"

#include <QTest>

#include <functional>

// Where overlays and music start when the range moves, a configuration is loaded, a source is picked or
// sections are applied to another segment.

namespace {

// Every start and end of a configuration, each with its own value, so a row sees which ones moved.
VEEditConfig distinctTimes(quint64 trimStart)
{
    // The counter hands out 11 to 24: the watermark takes 11 to 14, the effect overlay 15 to 18,
    // the frame overlay 19 to 22 and the music 23 and 24. Starts are therefore odd and ends even,
    // and none equals a range start used in the rows.
    VEEditConfig c;
    c.trimStart = trimStart;
    c.trimEnd = trimStart + 5000;
    quint64 t = 11;
    for (VEWatermarkSettings* o : { &c.watermark, &c.effectOverlay, &c.frameOverlay }) {
        o->text.showStart = t++;
        o->text.showEnd = t++;
        o->image.showStart = t++;
        o->image.showEnd = t++;
    }
    c.backgroundAudio.showStart = t++;
    c.backgroundAudio.showEnd = t++;
    return c;
}

// Starts, then ends, in a fixed order: the three overlays' text and image, the music.
QList<quint64> startsOf(const VEEditConfig& c)
{
    return { c.watermark.text.showStart, c.watermark.image.showStart, c.effectOverlay.text.showStart,
        c.effectOverlay.image.showStart, c.frameOverlay.text.showStart, c.frameOverlay.image.showStart,
        c.backgroundAudio.showStart };
}

QList<quint64> endsOf(const VEEditConfig& c)
{
    return { c.watermark.text.showEnd, c.watermark.image.showEnd, c.effectOverlay.text.showEnd,
        c.effectOverlay.image.showEnd, c.frameOverlay.text.showEnd, c.frameOverlay.image.showEnd,
        c.backgroundAudio.showEnd };
}

using Change = std::function<void(VEEditConfig&)>;

} // namespace

// Registers the function type so that a table column can hold it. The macro must be at global
// scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Change)

class tst_OverlayStartRule : public QObject
{
    Q_OBJECT

private slots:
    void starts_data();
    void starts();
};

void tst_OverlayStartRule::starts_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QList<quint64>>("starts");
    QTest::addColumn<QList<quint64>>("ends");

    // The test builds its own configuration with the same argument, so s and e are also the values
    // it starts from. An entry s[i] in a row means that this start is left alone.
    const VEEditConfig before = distinctTimes(0);
    const QList<quint64> s = startsOf(before);
    const QList<quint64> e = endsOf(before);
    constexpr quint64 T = 2000000;

    QTest::newRow("follow a new range: everything, ends kept")
        << Change([](VEEditConfig& c) { OverlayStartRule::followTrim(c, T); })
        << QList<quint64> { T, T, T, T, T, T, T } << e;
    QTest::newRow("follow a reset range: back to 0")
        << Change([](VEEditConfig& c) { OverlayStartRule::followTrim(c, 0); })
        << QList<quint64> { 0, 0, 0, 0, 0, 0, 0 } << e;
    // onLoad takes the range start from the configuration itself, so the lambda has to set
    // trimStart before the call. Entries 0, 2 and 4 are the texts and keep their times.
    QTest::newRow("load: pictures and music at the range start, texts kept")
        << Change([](VEEditConfig& c) {
               c.trimStart = T;
               OverlayStartRule::onLoad(c);
           })
        << QList<quint64> { s[0], T, s[2], T, s[4], T, T } << e;
    QTest::newRow("one overlay: text and image")
        << Change([](VEEditConfig& c) { OverlayStartRule::startAt(c.effectOverlay, T); })
        << QList<quint64> { s[0], s[1], T, T, s[4], s[5], s[6] } << e;
    // Picking touches one source only. Its end goes from 14 to 0, while the watermark's text keeps
    // both of its times.
    QTest::newRow("picked picture: from the range start to the end")
        << Change([](VEEditConfig& c) { OverlayStartRule::picked(c.watermark.image, T); })
        << QList<quint64> { s[0], T, s[2], s[3], s[4], s[5], s[6] }
        << QList<quint64> { e[0], 0, e[2], e[3], e[4], e[5], e[6] };
    QTest::newRow("typed text")
        << Change([](VEEditConfig& c) { OverlayStartRule::picked(c.effectOverlay.text, T); })
        << QList<quint64> { s[0], s[1], T, s[3], s[4], s[5], s[6] }
        << QList<quint64> { e[0], e[1], 0, e[3], e[4], e[5], e[6] };
    QTest::newRow("picked music")
        << Change([](VEEditConfig& c) { OverlayStartRule::picked(c.backgroundAudio, T); })
        << QList<quint64> { s[0], s[1], s[2], s[3], s[4], s[5], T }
        << QList<quint64> { e[0], e[1], e[2], e[3], e[4], e[5], 0 };
    // Applied to another segment: its own range start, not the edited one's.
    QTest::newRow("applied overlay and music")
        << Change([](VEEditConfig& c) {
               VEEditConfig target;
               target.trimStart = 7 * T;
               OverlayStartRule::appliedTo(c.frameOverlay, target);
               OverlayStartRule::appliedTo(c.backgroundAudio, target);
           })
        << QList<quint64> { s[0], s[1], s[2], s[3], 7 * T, 7 * T, 7 * T } << e;
}

void tst_OverlayStartRule::starts()
{
    QFETCH(Change, change);
    QFETCH(QList<quint64>, starts);
    QFETCH(QList<quint64>, ends);
    VEEditConfig config = distinctTimes(0);
    change(config);
    QCOMPARE(startsOf(config), starts);
    // Ends are compared in every row, also where the rule is about starts, so an end moved by
    // accident is caught.
    QCOMPARE(endsOf(config), ends);
}

QTEST_MAIN(tst_OverlayStartRule)
#include "tst_OverlayStartRule.moc"
