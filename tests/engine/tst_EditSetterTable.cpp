/*
 * Runs one edit record through the output's configuration writer and through the preview player's
 * writers, and compares the library calls that NcRecorder logged for each. Both logs pass through
 * normalised, which brings them to one spelling. One test walks the setter table and looks for
 * each row's setter in the calls of a full record; the other changes a single field at a time and
 * looks at which calls that changed. The recorder is shared by both sides, so each run resets it
 * first and takes its calls before the next run starts.
 */
#include "NcRecorder.h"
#include "VEAudioEffectSetting.h"
#include "YWConfigManager.h"
#include "YWPlayerClass.h"
#include "YWPlayerSettingsWriter.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

// The one translation of a segment's edits into library calls (VEEditSetters.def): the output's
// configuration and the preview's player, each seen through its recording stand-in of the library, get
// every field of the edit record alike.

using Mutation = std::function<void(VEEditConfig&)>;
// QFETCH and addColumn carry values in a QVariant, which needs the type declared to Qt's meta-type
// system.
Q_DECLARE_METATYPE(Mutation)

namespace {

// Who a changed field must reach: both alike, the preview or the output alone, or both in forms of
// their own.
enum class Reach
{
    Alike,
    Preview,
    Output,
    // Both sides must change, but in different calls. Once the two agree, such a row fails and
    // belongs under Alike.
    Apart
};

// A record in which every section is written: each overlay slot has a picture and a text, and there is
// background music.
VEEditConfig baseRecord()
{
    VEEditConfig c;
    // The fields of a section can only show up in the calls if the section is written, so each of
    // the three slots is given a file and a text.
    for (VEWatermarkSettings* overlay : { &c.watermark, &c.effectOverlay, &c.frameOverlay }) {
        overlay->image.file = "/a.png";
        overlay->text.text = "Hi";
    }
    c.backgroundAudio.file = "/music.mp3";
    return c;
}

// A call as both sides can be compared: "Nc<Setter>_Player(...)" and "Nc<Setter>_ConvertConfig(...)"
// become "<Setter>(...)"; a negative int is read as the unsigned value the player takes; an overlay or
// background call is prefixed with the slot it addresses.
QStringList normalised(const QStringList& calls)
{
    // Captures the setter, the side and the arguments. The side is dropped afterwards, and calls
    // of another form are skipped, so they can't make the two lists differ.
    static const QRegularExpression form("^Nc(\\w+?)_(Player|ConvertConfig)\\((.*)\\)$");
    QStringList result;
    QString overlaySlot;
    QString backgroundSlot;
    for (const QString& call : calls) {
        const QRegularExpressionMatch m = form.match(call);
        if (!m.hasMatch())
            continue;
        const QString setter = m.captured(1);
        // Split only so that each argument can be looked at alone; the same separator joins them
        // again below, so a text holding a comma comes out whole.
        QStringList args = m.captured(3).split(", ");
        for (QString& arg : args) {
            // Curly and square brackets are made alike, so the way a list is bracketed doesn't
            // count as a difference.
            arg.replace('{', '[').replace('}', ']');
            bool integer = false;
            const qlonglong value = arg.toLongLong(&integer);
            // Adding 2^32 gives the unsigned reading of the same 32 bits: -500000 becomes
            // 4294467296. Fractions such as -2.5 don't parse as integers and stay as they are.
            if (integer && value < 0 && value >= INT_MIN)
                arg = QString::number(value + (qlonglong(1) << 32));
        }
        const QString text = setter + "(" + args.join(", ") + ")";
        // The index calls must be tested first, since they also start with the prefixes tested
        // below. They aren't listed themselves: the slot is remembered and put before the calls
        // that follow, up to the next index call. The same setter for two slots thus stays apart,
        // as "[0]SetWatermark..." and "[1]SetWatermark...".
        if (setter == "SetWatermarkIndex")
            overlaySlot = args.value(0);
        else if (setter == "SetAudioBackgroundIndex")
            backgroundSlot = args.value(0);
        else if (setter.startsWith("SetWatermark") || setter.startsWith("EnableWatermark"))
            result << "[" + overlaySlot + "]" + text;
        else if (setter.startsWith("SetAudioBackground"))
            result << "[" + backgroundSlot + "]" + text;
        else
            result << text;
    }
    return result;
}

QStringList outputCalls(const VEEditConfig& c)
{
    NcRecorder::reset();
    // The handle points at no object, so nothing reached from here may read through it.
    YWConfigManager::setEditConfig(reinterpret_cast<void*>(0x10), c);
    return normalised(NcRecorder::calls());
}

// Writes the sections one by one, as the player has a writer for each, where the output takes the
// whole record in one call. A section added to the record needs its writer called here too, or its
// fields will seem to reach the output alone.
QStringList previewCalls(YWPlayerClass& player, const VEEditConfig& c)
{
    NcRecorder::reset();
    YWPlayerSettingsWriter::videoEffect(player, c.videoEffect);
    YWPlayerSettingsWriter::audioEffect(
        player, VEAudioEffectSetting { c.audio.volume, c.audio.speed, c.audio.rate });
    YWPlayerSettingsWriter::equalizer(player, c.audio.equalize);
    YWPlayerSettingsWriter::subtitleStyle(player, c.subtitleStyle);
    YWPlayerSettingsWriter::watermarkList(player, { c.watermark, c.effectOverlay, c.frameOverlay });
    YWPlayerSettingsWriter::audioBackground(player, c.backgroundAudio, 0, true);
    return normalised(NcRecorder::calls());
}

// The calls of after that before does not have, sorted.
QStringList changed(const QStringList& before, QStringList after)
{
    // Removes one copy for each earlier call, so repeats are counted: from A, A to A, A, A one A
    // is left. A call that merely disappears leaves no trace. The sorting lets the sides write in
    // different orders.
    for (const QString& call : before)
        after.removeOne(call);
    after.sort();
    return after;
}

} // namespace

// Stands here because the macro must be used at global scope, after the namespace that defines
// Reach has closed.
Q_DECLARE_METATYPE(Reach)

class tst_EditSetterTable : public QObject
{
    Q_OBJECT

    YWPlayerClass m_player;

private slots:
    // Runs once before the tests, which all share this player; if the check fails, Qt Test runs
    // none of them.
    void initTestCase()
    {
        m_player.Create_Player(true);
        QVERIFY(m_player.IsCreatePlayer());
    }

    // Every row of the table is written by the sides it names.
    void everyRowIsWritten()
    {
        const QStringList output = outputCalls(baseRecord());
        const QStringList preview = previewCalls(m_player, baseRecord());
        auto has = [](const QStringList& calls, const QString& setter) {
            return std::any_of(calls.begin(), calls.end(), [&](const QString& call) {
                // Allows for the slot prefix that normalised adds. The opening bracket at the end
                // makes the whole name match, so a longer setter with the same beginning doesn't
                // count.
                return call.contains(QRegularExpression("^(\\[\\d+\\])?" + setter + "\\("));
            });
        };
        int rows = 0;
        // A row must reach the output unless its use is "Preview", and the preview unless it is
        // "Output"; with any other use it must reach both. A failed check leaves only this lambda,
        // so the rows after it are still tested.
        auto check = [&](const char* setter, const char* use) {
            ++rows;
            const QString name = QString::fromLatin1(setter);
            const QString who = QString::fromLatin1(use);
            if (who != "Preview")
                QVERIFY2(has(output, name), qPrintable(name + " missing from the output"));
            if (who != "Output")
                QVERIFY2(has(preview, name), qPrintable(name + " missing from the preview"));
        };
// The table is included with each kind of row defined as a call of check. Only the setter's name
// and its use are taken, as text; the remaining columns are ignored.
#define VE_VIDEO(Setter, use, ...) check(#Setter, #use);
#define VE_SOUND(Setter, use, step, ...) check(#Setter, #use);
#define VE_SUBTITLE(Setter, use, step, ...) check(#Setter, #use);
#define VE_IMAGE(Setter, use, ...) check(#Setter, #use);
#define VE_TEXT(Setter, use, ...) check(#Setter, #use);
#define VE_BACKGROUND(Setter, use, ...) check(#Setter, #use);
#include "VEEditSetters.def"
        // Guards against a table that expands to few rows or none, where no check would fail and
        // the test would pass without having tested anything.
        QVERIFY(rows > 60);
    }

    void everyFieldReachesBoth_data()
    {
        QTest::addColumn<Mutation>("mutation");
        QTest::addColumn<Reach>("reach");
// Makes one row named after its own text, such as "videoEffect.brightness = 7". The value must
// differ from the one in baseRecord: an equal one changes no call, and the row fails whatever its
// reach. That is why some switches are set to 0 here and others to 1.
#define FIELD(path, value, reach)                                                                            \
    QTest::newRow(#path " = " #value) << Mutation([](VEEditConfig& c) { c.path = value; }) << Reach::reach;
        FIELD(videoEffect.brightness, 7, Alike)
        FIELD(videoEffect.saturation, 80, Alike)
        FIELD(videoEffect.contrast, 120, Alike)
        FIELD(videoEffect.hue, 30, Alike)

        FIELD(audio.volume, 150, Alike)
        FIELD(audio.speed, 200, Alike)
        FIELD(audio.rate, 90, Alike)
        QTest::newRow("audio.equalize") << Mutation([](VEEditConfig& c) {
            // Written out by hand because the bands are set by a call that takes arrays, not by
            // assigning one value. The two gains differ in sign, so a lost minus would show.
            const double frequencies[] = { 60, 1000 };
            const double gains[] = { 3, -2.5 };
            c.audio.equalize.setBands(frequencies, gains, 2);
        }) << Reach::Alike;

        // The delay and the text colour further down are negative as ints; the colour 0xff00ff00
        // is compared as 4278255360 on both sides.
        FIELD(subtitleStyle.alpha, 99, Alike)
        FIELD(subtitleStyle.scaleX, 120, Alike)
        FIELD(subtitleStyle.scaleY, 130, Alike)
        FIELD(subtitleStyle.delay, -500000, Alike)
        FIELD(subtitleStyle.font, "Noto Sans", Alike)
        // The output takes a vertical-writing alias as its family; the preview passes it on.
        FIELD(subtitleStyle.font, "@Noto Sans", Apart)
        FIELD(subtitleStyle.size, 30, Alike)
        FIELD(subtitleStyle.bold, 1, Alike)
        FIELD(subtitleStyle.italic, 1, Alike)
        FIELD(subtitleStyle.underline, 1, Alike)
        FIELD(subtitleStyle.strikeout, 1, Alike)
        FIELD(subtitleStyle.color, int(0xff00ff00), Alike)
        FIELD(subtitleStyle.shadowColor, 0x112233, Alike)
        FIELD(subtitleStyle.outlineColor, 0x445566, Alike)
        FIELD(subtitleStyle.shadowOffset, 1.5, Alike)
        FIELD(subtitleStyle.outlineSize, 2.5, Alike)
        FIELD(subtitleStyle.align, 2, Alike)
        FIELD(subtitleStyle.spacingH, 0.25, Alike)
        FIELD(subtitleStyle.spacingV, 0.5, Alike)
        FIELD(subtitleStyle.marginH, 0.1, Alike)
        FIELD(subtitleStyle.marginV, 0.2, Alike)

        FIELD(watermark.image.file, "/b.png", Alike)
        FIELD(watermark.image.maskFile, "/mask.png", Alike)
        FIELD(watermark.image.mirror, 1, Alike)
        FIELD(watermark.image.posX, 0.3, Alike)
        FIELD(watermark.image.posY, 0.4, Alike)
        FIELD(watermark.image.scaleX, 50, Alike)
        FIELD(watermark.image.scaleY, 60, Alike)
        FIELD(watermark.image.angle, 45, Alike)
        FIELD(watermark.image.alpha, 128, Alike)
        FIELD(watermark.image.mixMode, 1, Alike)
        FIELD(watermark.image.sizeWidth, 0.5, Alike)
        FIELD(watermark.image.sizeHeight, 0.6, Alike)
        FIELD(watermark.image.loop, 0, Alike)
        FIELD(watermark.image.cropX, 0.1, Alike)
        FIELD(watermark.image.cropY, 0.2, Alike)
        FIELD(watermark.image.cropWidth, 0.7, Alike)
        FIELD(watermark.image.cropHeight, 0.8, Alike)
        FIELD(watermark.image.border, 0, Preview)
        FIELD(watermark.image.showStart, 1000000, Preview)
        FIELD(watermark.image.showEnd, 2000000, Preview)
        FIELD(watermark.image.splitStart, 1000000, Preview)
        FIELD(watermark.image.splitEnd, 2000000, Preview)

        FIELD(watermark.text.text, "Bye", Alike)
        FIELD(watermark.text.alpha, 128, Alike)
        FIELD(watermark.text.posX, 0.3, Alike)
        FIELD(watermark.text.posY, 0.4, Alike)
        FIELD(watermark.text.angle, 45, Alike)
        FIELD(watermark.text.bold, 1, Alike)
        FIELD(watermark.text.size, 40, Alike)
        FIELD(watermark.text.font, "Mincho", Alike)
        // Both sides draw a vertical-writing alias with the family itself.
        FIELD(watermark.text.font, "@Mincho", Alike)
        FIELD(watermark.text.color, int(0xff00ff00), Alike)
        FIELD(watermark.text.outlineColor, 0x445566, Alike)
        FIELD(watermark.text.outlineSize, 2.5, Alike)
        FIELD(watermark.text.shadowColor, 0x112233, Alike)
        FIELD(watermark.text.shadowOffset, 1.5, Alike)
        FIELD(watermark.text.italic, 1, Alike)
        FIELD(watermark.text.underline, 1, Alike)
        FIELD(watermark.text.strikeout, 1, Alike)
        FIELD(watermark.text.scaleX, 50, Alike)
        FIELD(watermark.text.scaleY, 60, Alike)
        FIELD(watermark.text.layerTopmost, 0, Alike)
        FIELD(watermark.text.spacingH, 0.25, Alike)
        FIELD(watermark.text.spacingV, 0.5, Alike)
        FIELD(watermark.text.border, 0, Preview)
        FIELD(watermark.text.showStart, 1000000, Preview)
        FIELD(watermark.text.showEnd, 2000000, Preview)

        // The other overlay slots go through the same rows.
        FIELD(effectOverlay.text.alpha, 77, Alike)
        FIELD(effectOverlay.image.angle, 30, Alike)
        FIELD(frameOverlay.image.alpha, 77, Alike)
        FIELD(frameOverlay.text.size, 50, Alike)

        FIELD(backgroundAudio.file, "/other.mp3", Alike)
        FIELD(backgroundAudio.loop, 0, Alike)
        FIELD(backgroundAudio.mixMode, 1, Alike)
        FIELD(backgroundAudio.volume, 80, Alike)
        FIELD(backgroundAudio.weight, 30, Alike)
        FIELD(backgroundAudio.showStart, 1000000, Alike)
        FIELD(backgroundAudio.showEnd, 2000000, Alike)
        FIELD(backgroundAudio.splitStart, 500000, Alike)
        FIELD(backgroundAudio.splitEnd, 1500000, Alike)
#undef FIELD
    }
    void everyFieldReachesBoth()
    {
        QFETCH(Mutation, mutation);
        QFETCH(Reach, reach);
        const VEEditConfig base = baseRecord();
        VEEditConfig edited = base;
        mutation(edited);
        // Each side is compared with its own run of the unedited record, so calls that differ
        // between the sides from the start don't matter here. The two arguments may be evaluated
        // in either order, as each run resets the recorder and returns its own list.
        const QStringList output = changed(outputCalls(base), outputCalls(edited));
        const QStringList preview = changed(previewCalls(m_player, base), previewCalls(m_player, edited));
        // Put together before the checks so that a failure shows what both sides did.
        const QString seen = "output: " + output.join("; ") + "\npreview: " + preview.join("; ");
        switch (reach) {
        case Reach::Alike:
            // The test for emptiness is needed because two empty lists are equal too: a field that
            // neither side passes on would otherwise count as alike.
            QVERIFY2(!output.isEmpty() && output == preview, qPrintable(seen));
            break;
        case Reach::Preview:
            // The output must stay wholly unchanged, so a preview field that begins to reach the
            // output fails here until its row is given another reach.
            QVERIFY2(output.isEmpty() && !preview.isEmpty(), qPrintable(seen));
            break;
        case Reach::Output:
            QVERIFY2(!output.isEmpty() && preview.isEmpty(), qPrintable(seen));
            break;
        case Reach::Apart:
            QVERIFY2(!output.isEmpty() && !preview.isEmpty() && output != preview, qPrintable(seen));
            break;
        }
    }
};

// Runs on a QCoreApplication without a window system, so a test added here can't create widgets.
QTEST_GUILESS_MAIN(tst_EditSetterTable)
#include "tst_EditSetterTable.moc"
