/*
 * Compares two ways of turning the stored format choice into an encode record: the chooser taken
 * through its start-up calls, and StoredEncodeRecord::fill working from the two format readers.
 * Each data row describes a store; it is seeded, one path runs, it is seeded again, and the other
 * path runs. Both records are flattened to text and compared, and so are the format keys each path
 * leaves behind. The store, the chooser and the shared AttributeSetting outlive a row, so both
 * paths assign a fresh record before they fill it.
 */
#include "AttributeSetting.h"
#include "ChooserDriver.h"
#include "FormatWidget.h"
#include "QPlistRead.h"
#include "QVideoSettingXml.h"
#include "StoredEncodeRecord.h"
#include "TestEnv.h"

#include <QtTest/QTest>

using D = ChooserDriver;

// The encode record made from the stored choice without the chooser must be the one the chooser makes
// when it is built on that choice: every format of both shipped lists, at each stored quality, with and
// without a saved custom set, and the stores a first start, a removed format or a stray value leave.
class tst_StoredEncodeRecord : public QObject
{
    Q_OBJECT

    // A missing value is a key the store does not hold.
    struct Store
    {
        // "Y" selects High-Speed mode and "N" encoding mode. Left null, the key is missing and
        // throughTheChooser falls back to "Y".
        QString lossless;
        QString category;
        QString id;
        // Kept as text so that a row can store what is no number ("x") or no known quality ("7").
        QString quality;
        // Saved as the custom set of the stored id: "" none, "last" each list's last item, "stale"
        // values the format does not offer.
        QString custom;
    };

    // Turns a record into one line, so a failed comparison shows the differing field. A field left
    // out here is not compared, so a new field of the record needs a place in this text.
    static QString describe(const AttributeSetting& r)
    {
        // Each arg() call fills the lowest-numbered marker still open, so the calls must follow
        // the order %1 to %17. The one call with three strings fills %4, %5 and %6 together.
        return QStringLiteral("lossless=%1 onlyAudio=%2 quality=%3 format=%4 ext=%5 v=%6/%7 %8x%9 %10/%11 fps %12k "
                              "a=%13/%14 ch%15 %16 Hz %17k")
            .arg(r.bLossless)
            .arg(r.bOnlyAudio)
            .arg(r.nQuality)
            .arg(r.fileFormat, r.fileExtend, r.VEncoder)
            .arg(r.VCodecsId)
            .arg(r.VWidth)
            .arg(r.VHeight)
            .arg(r.VFrameRate_fps)
            .arg(r.VFrameRate_scale)
            .arg(r.VBitRate)
            .arg(r.AEncoder)
            .arg(r.ACodecsId)
            .arg(r.AChannel)
            .arg(r.ASampleRate)
            .arg(r.ABitRate);
    }

    // Builds the set that seedStore saves for a row. The reader must be the one of the row's mode,
    // because the format is looked up by category and id; an unknown format gives back an
    // untouched set.
    static QualitySet customSet(const QString& kind, QPlistRead& reader, const QString& category, const QString& id)
    {
        QualitySet set;
        const auto info = reader.GetFormatInfoForPlist(category, id, "", "", "", "");
        if (!info)
            return set;
        // Taken from the format for both kinds, so even a stale set agrees with its format on
        // whether there is a picture.
        set.OnlyAudio = info->bOnlyAudio;
        set.V_A_Quality = Customized;
        if (kind == "stale") {
            set.V_Encoder = "XVID";
            set.V_Resolution = "123*45";
            set.V_FrameRate = "7 fps";
            set.V_BitRate = "9 kbps";
            set.A_Encoder = "NONE";
            set.A_Channel = "9";
            set.A_SampleRate = "1 HZ";
            set.A_BitRate = "3 kbps";
            return set;
        }
        // An empty list gives an empty string, since calling last() on an empty QStringList is not
        // allowed.
        auto last = [](const QStringList& l) { return l.isEmpty() ? QString() : l.last(); };
        set.V_Encoder = last(info->vecVEncoder);
        set.V_Resolution = last(info->vecVResolution);
        set.V_FrameRate = last(info->vecVFrameRate);
        set.V_BitRate = last(info->vecVBitRate);
        set.A_Encoder = last(info->vecAEncoder);
        set.A_Channel = last(info->vecAChannel);
        set.A_SampleRate = last(info->vecASampleRate);
        set.A_BitRate = last(info->vecABitRate);
        return set;
    }

    // Replaces the whole store with the row's values. Only the keys of the row's own mode are
    // written, so the other mode's category and id stay missing. The null tests keep a missing key
    // apart from one stored as an empty text.
    static void seedStore(const Store& s)
    {
        D::reset();
        const bool lossless = s.lossless == "Y";
        if (!s.lossless.isNull())
            D::put("LOSSLESS_ITEM", "Lossless_convert", s.lossless);
        if (!s.category.isNull())
            D::put("FormatSet", lossless ? "Format_cate_lossless" : "Format_cate", s.category);
        if (!s.id.isNull())
            D::put("FormatSet", lossless ? "Format_ID_lossless" : "Format_ID", s.id);
        if (!s.quality.isNull())
            D::put("VIDEO_QUALITY_ITEM", "quality_value", s.quality);
        // The set is saved under the id alone, whatever quality is stored, which lets a row keep a
        // custom set it does not choose.
        if (!s.custom.isEmpty())
            QVideoSettingXml::SetDefaultFormat(s.id,
                customSet(s.custom, lossless ? *FormatWidget::losslessReader() : *FormatWidget::encodingReader(),
                    s.category, s.id));
    }

    // The chooser's own start on the stored choice, as the window built it, from a fresh panel preset.
    static AttributeSetting throughTheChooser()
    {
        // One chooser serves all rows, so the two calls below put its panel and quality back
        // before the row's choice is applied.
        FormatWidget* chooser = FormatWidget::getFormatWidget(nullptr);
        chooser->InitCustomizeFormat();
        chooser->setDefaultQuality(HighQuality);
        *AttributeSetting::createShared() = AttributeSetting();
        // The defaults here decide what a first start yields: with nothing stored the mode is "Y"
        // and the format 3000 of "General Video". With only "N" stored it is 4000 at quality 1.
        const bool lossless = D::get("LOSSLESS_ITEM", "Lossless_convert", "Y") == "Y";
        if (!lossless)
            chooser->setFormatId(
                D::get("FormatSet", "Format_cate", "General Video"), D::get("FormatSet", "Format_ID", "4000"), true);
        else
            chooser->setFormatIdLossLess(D::get("FormatSet", "Format_cate_lossless", "General Video"),
                D::get("FormatSet", "Format_ID_lossless", "3000"), true);
        chooser->setDefaultSet();
        // toInt gives 0 for text that is no number, so "x" acts like the stored "0". A stored "7"
        // passes through the cast below unchecked.
        const int quality = D::get("VIDEO_QUALITY_ITEM", "quality_value", "1").toInt(nullptr, 10);
        if (!lossless)
            chooser->InitCustomizeFormat();
        else
            chooser->InitLossless();
        // The quality goes in after the second initialisation, and the record is read only after
        // saveDefaultQuality. Moving either step would compare against something other than the
        // chooser's finished start.
        chooser->setDefaultQuality(QualityItem(quality));
        chooser->saveDefaultQuality();
        return *AttributeSetting::shared();
    }

    static AttributeSetting withoutTheChooser()
    {
        *AttributeSetting::createShared() = AttributeSetting();
        // Returned by value, so the next assignment to the shared record cannot change a result
        // already taken.
        return *StoredEncodeRecord::fill(*FormatWidget::encodingReader(), *FormatWidget::losslessReader());
    }

    // Reads the keys of both modes, not just the row's own, so a path that writes to the wrong
    // pair is noticed. The placeholder keeps a missing key apart from an empty one.
    static QStringList storedFormat()
    {
        QStringList keys;
        for (const char* key : { "Format_cate", "Format_ID", "Format_cate_lossless", "Format_ID_lossless" })
            keys << D::get("FormatSet", key, "<missing>");
        return keys;
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        QVERIFY(FormatWidget::encodingReader()->getCategories().size() == 5);
        QVERIFY(!FormatWidget::losslessReader()->getCategories().isEmpty());
        // Built before any store is seeded: its construction reads (and so creates) keys of its own, the
        // mode among them, which the window has always stored before.
        FormatWidget::getFormatWidget(nullptr);
    }

    void sameRecordBothWays_data()
    {
        QTest::addColumn<QString>("lossless");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<QString>("custom");
        // A null string, unlike "", and it stays null through the test table, so seedStore leaves
        // that key out.
        const QString none;
        // qPrintable's buffer lasts only for this statement, which is enough because newRow copies
        // the name.
        auto add = [](const QString& name, const Store& s) {
            QTest::newRow(qPrintable(name)) << s.lossless << s.category << s.id << s.quality << s.custom;
        };
        add("first start, nothing stored", Store {});
        add("first start in encoding mode", Store { "N", none, none, none, "" });
        add("removed encoding format", Store { "N", "General Video", "9999", "1", "" });
        add("removed category", Store { "N", "Gone", "4002", "0", "" });
        add("removed High-Speed format", Store { "Y", "General Video", "3999", "1", "" });
        add("quality not a number", Store { "N", "General Video", "4002", "x", "" });
        add("quality out of range", Store { "N", "General Video", "4002", "7", "" });
        add("custom set kept but not chosen", Store { "N", "General Video", "4002", "1", "last" });
        // Walks the shipped lists themselves, so a format added to them is covered without a
        // change here. An encoding format gives five rows and a High-Speed one four, as the stale
        // set is tried for encoding only.
        for (const bool lossless : { false, true }) {
            QPlistRead* reader = lossless ? FormatWidget::losslessReader() : FormatWidget::encodingReader();
            for (const QString& category : reader->getCategories()) {
                for (const FormatItemInfo& f : reader->getCategoriesInfoList(category)) {
                    const QString mode = lossless ? "Y" : "N";
                    const QString name = (lossless ? "High-Speed " : "encoding ") + category + " " + f.id;
                    add(name + " small", Store { mode, category, f.id, "0", "" });
                    add(name + " high", Store { mode, category, f.id, "1", "" });
                    add(name + " customized without a set", Store { mode, category, f.id, "2", "" });
                    add(name + " customized", Store { mode, category, f.id, "2", "last" });
                    if (!lossless)
                        add(name + " customized, stale set", Store { mode, category, f.id, "2", "stale" });
                }
            }
        }
    }

    void sameRecordBothWays()
    {
        QFETCH(QString, lossless);
        QFETCH(QString, category);
        QFETCH(QString, id);
        QFETCH(QString, quality);
        QFETCH(QString, custom);
        const Store store { lossless, category, id, quality, custom };

        seedStore(store);
        const AttributeSetting expected = throughTheChooser();
        // Must be read before the next seedStore, which clears what the chooser left in the store.
        const QStringList expectedKeys = storedFormat();
        // Gives the second path the same start, whatever the first one wrote while it ran.
        seedStore(store);
        const AttributeSetting actual = withoutTheChooser();
        QCOMPARE(describe(actual), describe(expected));
        QCOMPARE(storedFormat(), expectedKeys);
    }

    // The comparison above must see a difference where there is one: a format's record is not its
    // neighbour's, nor the small preset's the high one's.
    void recordsDifferBetweenChoices()
    {
        // This record is the reference; each of the others changes one thing in it: the quality to
        // 0, the id to 4002, or the quality to 2 with a saved set.
        seedStore(Store { "N", "General Video", "4000", "1", "" });
        const QString mp4High = describe(withoutTheChooser());
        seedStore(Store { "N", "General Video", "4000", "0", "" });
        const QString mp4Small = describe(withoutTheChooser());
        seedStore(Store { "N", "General Video", "4002", "1", "" });
        const QString mkvHigh = describe(withoutTheChooser());
        seedStore(Store { "N", "General Video", "4000", "2", "last" });
        const QString mp4Custom = describe(withoutTheChooser());
        QVERIFY(mp4High != mp4Small);
        QVERIFY(mp4High != mkvHigh);
        QVERIFY(mp4High != mp4Custom);
        QVERIFY(mp4High.contains("ext=mp4"));
        QVERIFY(mkvHigh.contains("ext=mkv"));
    }
};

QTEST_MAIN(tst_StoredEncodeRecord)
#include "tst_StoredEncodeRecord.moc"
