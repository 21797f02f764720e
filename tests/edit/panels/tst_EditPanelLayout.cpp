#include "QAdjustOperationForm.h"
#include "QAudioOperationForm.h"
#include "QAudioTagForm.h"
#include "QCaptureSettingDlg.h"
#include "QEffectOperationForm.h"
#include "QHorizontalListFrom.h"
#include "QHorizontalListItem.h"
#include "QSubtitleOperationForm.h"
#include "QTrimOperationForm.h"
#include "QVEInitCtrlStyle.h"
#include "QVedioEditSettingXml.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseButton.h"
#include "QYWButtonExtend.h"
#include "QYWCheckBox.h"
#include "QYWComboBox.h"
#include "QYWLineEdit.h"
#include "ShippedTranslation.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QtTest/QTest>

#include <memory>

// Layout rules of the edit window's tabs that hold in every language: combo arrows, pack captions, path
// fields and the Tag tab's number fields.

namespace {

// The languages the application ships; "en" is the source text.
void addLanguages()
{
    QTest::addColumn<QString>("language");
    for (const char* language : { "en", "de", "fr", "ja", "zh_CN" })
        QTest::newRow(language) << QString::fromLatin1(language);
}

} // namespace

class tst_EditPanelLayout : public QObject
{
    Q_OBJECT

private slots:
    // Every combo of the edit window and its snapshot settings: the arrow inside the combo, centred in its
    // height, and the shown text ending clear of it.
    void comboArrows()
    {
        QVideoEditingSettings model;
        std::vector<std::unique_ptr<QWidget>> owners;
        owners.emplace_back(new QAdjustOperationForm);
        owners.emplace_back(new QAudioOperationForm);
        owners.emplace_back(new QSubtitleOperationForm);
        owners.emplace_back(new QAudioTagForm);
        owners.emplace_back(new QTrimOperationForm);
        owners.emplace_back(new QCaptureSettingDlg);
        int combos = 0;
        for (const auto& owner : owners) {
            if (auto* panel = qobject_cast<QEditPanelBase*>(owner.get()))
                panel->setEditSettings(&model);
            owner->show();
            QVERIFY(QTest::qWaitForWindowExposed(owner.get(), TestWait::kMs));
            for (QYWComboBox* combo : owner->findChildren<QYWComboBox*>()) {
                const QByteArray where = owner->metaObject()->className() + QByteArray(" ") + combo->objectName().toUtf8();
                const QYWBaseButton* arrow = combo->dropDownButton();
                QVERIFY2(arrow, where);
                const QRect a = arrow->geometry();
                QVERIFY2(combo->rect().contains(a), where);
                QVERIFY2(qAbs(a.top() - (combo->height() - 1 - a.bottom())) <= 1, where);
                QVERIFY2(combo->textRectangle().right() < a.left(), where);
                ++combos;
            }
        }
        // Aspect ratio, audio track, subtitle track, genre, chapters, snapshot format.
        QCOMPARE(combos, 6);
    }

    // The pack strips of the Audio and Effect tabs at their sizes in the window: each caption's text
    // fits in its own tile, neighbouring captions keep a gap, and a tile the strip's edge cuts shows no
    // caption while every whole tile shows its own, whole.
    void packCaptions_data() { addLanguages(); }
    void packCaptions()
    {
        QFETCH(QString, language);
        const ShippedTranslation translation(language);
        QVERIFY(translation.inForce());
        QVideoEditingSettings model;
        QAudioOperationForm audio;
        audio.setEditSettings(&model);
        audio.resize(1040, 202);
        QEffectOperationForm effect;
        effect.setEditSettings(&model);
        effect.resize(965, 281);
        QList<QHorizontalListFrom*> strips = audio.findChildren<QHorizontalListFrom*>();
        strips += effect.findChildren<QHorizontalListFrom*>();
        QCOMPARE(strips.size(), 3);
        audio.show();
        effect.show();
        QVERIFY(QTest::qWaitForWindowExposed(&audio, TestWait::kMs));
        QVERIFY(QTest::qWaitForWindowExposed(&effect, TestWait::kMs));
        int cut = 0;
        QSet<QHorizontalListFrom*> checked;
        // The Effect tab shows one of its two strips at a time; the hidden one lays out when shown.
        for (int tag : { 0, 1 }) {
            effect.selectedTag(tag);
            QCoreApplication::processEvents();
            for (QHorizontalListFrom* strip : strips) {
                if (!strip->isVisible())
                    continue;
                checked << strip;
                QScrollArea* area = strip->getScrollArea();
                for (int position :
                    { area->horizontalScrollBar()->minimum(), area->horizontalScrollBar()->maximum() }) {
                    area->horizontalScrollBar()->setValue(position);
                    QCoreApplication::processEvents();
                    const QWidget* viewport = area->viewport();
                    QRect previous;
                    for (int i = 0; i < strip->count(); ++i) {
                        QHorizontalListItem* tile = strip->item(i);
                        const QByteArray where = tile->title().toUtf8();
                        const QRect text = tile->captionTextGeometry();
                        const QRect inStrip(tile->mapTo(viewport, text.topLeft()), text.size());
                        const QRect tileInStrip(tile->mapTo(viewport, QPoint(0, 0)), tile->size());
                        QVERIFY2(QRect(QPoint(0, 0), tile->size()).contains(text), where);
                        if (previous.isValid())
                            QVERIFY2(
                                inStrip.left() - previous.right() - 1 >= QHorizontalListItem::kCaptionGap,
                                where);
                        previous = inStrip;
                        const QString shown = tile->shownTitle();
                        const QLabel* caption = tile->findChild<QLabel*>();
                        QVERIFY2(
                            QFontMetrics(caption->font()).horizontalAdvance(shown) <= text.width(), where);
                        if (viewport->rect().contains(inStrip)) {
                            QCOMPARE(shown, tile->title());
                        } else {
                            QVERIFY2(shown.isEmpty(), where);
                            if (viewport->rect().intersects(tileInStrip))
                                ++cut;
                        }
                    }
                }
            }
        }
        QCOMPARE(checked.size(), 3);
        // The Audio tab's strip shows some whole tiles and a part of the next.
        QVERIFY(cut >= 1);
    }

    // The music, subtitle and snapshot folder fields: a long path keeps its start and its file name in
    // view with an ellipsis between, the field keeps the whole path as text and tool tip.
    void pathFields()
    {
        QVideoEditingSettings model;
        VEEditConfig config;
        const QString music = QStringLiteral("/home/user/Music/Holiday Collection 2026/Songs for the long "
                                             "evenings by the lake/Summer Theme.mp3");
        config.backgroundAudio.file = music.toStdString();
        const QString subtitle = QStringLiteral("/home/user/Videos/Season One/Movie.Part1.srt");
        EVSubtitleTrack file;
        file.trackInfo.kind = SubtitleTrackInfo::SideCarFile;
        file.trackInfo.displayName = "Movie.Part1 (SRT)";
        file.trackInfo.filePath = subtitle.toStdString();
        config.subtitleTracks << file;
        config.programValue.subtlType = -3;
        config.programValue.subtitleListIndex = 0;
        config.programValue.subtitleFile = subtitle.toStdString();
        model.setEditConfig(config);
        QAudioOperationForm audio;
        audio.setEditSettings(&model);
        QSubtitleOperationForm subtitles;
        subtitles.setEditSettings(&model);
        TestEnv::isolateHome();
        const QString folder = QStringLiteral("/home/user/Pictures/Snapshots of the summer holiday/2026/");
        QVedioEditSettingXml::setCaptrueImaPath(folder);
        QCaptureSettingDlg snapshots;
        // The tabs fill their controls when they are first shown.
        for (QWidget* w : std::initializer_list<QWidget*> { &audio, &subtitles, &snapshots }) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w, TestWait::kMs));
        }
        const QList<QPair<QYWLineEdit*, QString>> fields { { audio.findChild<QYWLineEdit*>("m_leBgVoicePath"), music },
            { subtitles.findChild<QYWLineEdit*>("m_leFamilyPath"), subtitle },
            { snapshots.findChild<QYWLineEdit*>("m_editPath"), folder } };
        for (const auto& field : fields) {
            QYWLineEdit* edit = field.first;
            QVERIFY(edit);
            const QByteArray where = edit->objectName().toUtf8();
            QCOMPARE(edit->text(), field.second);
            QCOMPARE(edit->toolTip(), field.second);
            const QString shown = edit->shownText();
            const int ellipsis = shown.indexOf(QChar(0x2026));
            QVERIFY2(ellipsis >= 0 && ellipsis == shown.lastIndexOf(QChar(0x2026)), qPrintable(where + " " + shown));
            QVERIFY2(field.second.startsWith(shown.left(ellipsis)), where);
            QVERIFY2(field.second.endsWith(shown.mid(ellipsis + 1)), where);
            // The end shown is the last name whole, or as much of it as the field holds.
            const QString end = shown.mid(ellipsis + 1);
            QString name = "/" + field.second.section('/', -1, -1, QString::SectionSkipEmpty);
            if (field.second.endsWith('/'))
                name += '/';
            QVERIFY2(end.size() >= 6 && (end.endsWith(name) || name.endsWith(end)), qPrintable(where + " " + shown));
            QVERIFY2(QFontMetrics(edit->font()).horizontalAdvance(shown) <= edit->width(), where);
        }
    }

    // The Audio tab at the window's width and at a wider one: the music field, its button and the loop
    // box stand in a row without overlapping, the loop box shows its whole text, and the row reaches the
    // music column's margin (the column's divider is 380 px left of the tab's right edge), so the field
    // has the room the column has.
    void musicRow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : { "en", "de", "fr", "ja", "zh_CN" }) {
            for (int width : { 846, 1040 })
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(language).arg(width)))
                    << language << width;
        }
    }
    void musicRow()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        const ShippedTranslation translation(language);
        QVERIFY(translation.inForce());
        QVideoEditingSettings model;
        VEEditConfig config;
        const QString music = QStringLiteral("/home/user/Music/Holiday Collection 2026/Summer Theme.mp3");
        config.backgroundAudio.file = music.toStdString();
        model.setEditConfig(config);
        QAudioOperationForm audio;
        audio.setEditSettings(&model);
        audio.resize(width, 128);
        audio.show();
        QVERIFY(QTest::qWaitForWindowExposed(&audio, TestWait::kMs));
        const QWidget* field = audio.findChild<QYWLineEdit*>("m_leBgVoicePath");
        const QWidget* button = audio.findChild<QWidget*>("m_btnSetBgVoice");
        const auto* repeat = audio.findChild<QYWCheckBox*>("m_cbxRepeat");
        QVERIFY(field && button && repeat);
        QVERIFY(button->x() >= field->geometry().right());
        QVERIFY(repeat->x() > button->geometry().right());
        QVERIFY(repeat->width()
            >= repeat->boxRect().width() + QFontMetrics(repeat->font()).horizontalAdvance(repeat->text()));
        const int columnRight = width - 380;
        QVERIFY2(repeat->geometry().right() <= columnRight - 13,
            qPrintable(QString::number(repeat->geometry().right())));
        QVERIFY2(repeat->geometry().right() >= columnRight - 13 - 4,
            qPrintable(QString::number(repeat->geometry().right())));
        // The file's own name is shown whole, the folders elided before it.
        const QString shown = static_cast<const QYWLineEdit*>(field)->shownText();
        QVERIFY2(shown == music || (shown.contains(QChar(0x2026)) && shown.endsWith("/Summer Theme.mp3")),
            qPrintable(shown));
    }

    // The Tag tab: the disc and track numbers centred in their fields,
    // and the cover well drawn at its own size.
    void tagTab_data() { addLanguages(); }
    void tagTab()
    {
        QFETCH(QString, language);
        const ShippedTranslation translation(language);
        QVERIFY(translation.inForce());
        QVideoEditingSettings model;
        QAudioTagForm tab;
        tab.setEditSettings(&model);
        tab.resize(945, 330);
        for (const char* name : { "m_editDisc1", "m_editDisc2", "m_editTrack1", "m_editTrack2" }) {
            auto* edit = tab.findChild<QYWLineEdit*>(name);
            QVERIFY(edit);
            QCOMPARE(edit->QLineEdit::alignment(), Qt::Alignment(Qt::AlignCenter));
        }
        auto* cover = tab.findChild<QYWButtonExtend*>("m_btnTagImg");
        QVERIFY(cover);
        const QImage frames = cover->buttonImage();
        QCOMPARE(frames.width() / 8, cover->width());
        QCOMPARE(frames.height() / 2, cover->height());
    }
};

QTEST_MAIN(tst_EditPanelLayout)
#include "tst_EditPanelLayout.moc"
