#include "PlayPanelLayout.h"
#include "ui_QVideoPlayDlg.h"

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

namespace {

int rightOf(const QWidget* w)
{
    return w->x() + w->width() - 1;
}

// The vertical centre of a strip control, doubled to stay whole.
int centre2(const QWidget* w)
{
    return 2 * w->y() + w->height();
}

} // namespace

// The player panel's geometry for a given panel size, without showing the panel: the picture area, the
// control strip, the empty panel's picture, and where every control of the form goes.
class tst_PlayPanelLayout : public QObject
{
    Q_OBJECT

private slots:
    void areas_data()
    {
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QRect>("picture");
        QTest::addColumn<QRect>("strip");
        QTest::newRow("626 x 351") << QSize(626, 351) << QRect(QPoint(5, 10), QPoint(620, 310))
                                   << QRect(213, 317, 199, 27);
        QTest::newRow("odd width") << QSize(641, 400) << QRect(QPoint(5, 10), QPoint(635, 359))
                                   << QRect(220, 366, 199, 27);
        // Narrower than the strip: it is still 200 wide, centred, reaching out of the panel.
        QTest::newRow("narrower than the strip")
            << QSize(150, 100) << QRect(QPoint(5, 10), QPoint(144, 59)) << QRect(-25, 66, 199, 27);
    }
    void areas()
    {
        QFETCH(QSize, panel);
        QFETCH(QRect, picture);
        QFETCH(QRect, strip);
        const PlayPanelLayout layout(panel);
        QCOMPARE(layout.pictureArea(), picture);
        QCOMPARE(layout.controlStrip().boundingRect().toRect(), strip);
        // Rounded corners: a corner point is outside, the middle of each side inside.
        const QPainterPath path = layout.controlStrip();
        QVERIFY(!path.contains(QPointF(strip.left() + 0.5, strip.top() + 0.5)));
        QVERIFY(path.contains(QPointF(strip.center())));
        QVERIFY(path.contains(QPointF(strip.left() + 1, strip.center().y())));
    }

    void emptyPanelPictureAndRow_data()
    {
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<int>("rowOf20");
        // The picture is drawn at ratio 2: half its pixels, centred above the strip and 20 higher.
        QTest::newRow("626 x 351") << QSize(626, 351) << QSize(200, 100) << QPoint(263, 110) << 321;
        QTest::newRow("odd sizes") << QSize(641, 401) << QSize(201, 101) << QPoint(270, 135) << 371;
    }
    void emptyPanelPictureAndRow()
    {
        QFETCH(QSize, panel);
        QFETCH(QSize, pixels);
        QFETCH(QPoint, corner);
        QFETCH(int, rowOf20);
        const PlayPanelLayout layout(panel);
        QCOMPARE(layout.noFilePicture(pixels), corner);
        QCOMPARE(layout.stripRow(20), rowOf20);
        // A control of any height is centred on the same line, 20 above the panel's bottom.
        QCOMPARE(2 * layout.stripRow(30) + 30, 2 * (panel.height() - 20));
    }

    void placesTheControls_data()
    {
        QTest::addColumn<QSize>("panel");
        QTest::newRow("626 x 351") << QSize(626, 351);
        QTest::newRow("wide") << QSize(1201, 700);
    }
    void placesTheControls()
    {
        QFETCH(QSize, panel);
        QWidget host;
        Ui_QVideoPlayDlg ui;
        ui.setupUi(&host);
        QLabel audioView(&host);
        audioView.resize(120, 60);
        const int W = panel.width();
        const int H = panel.height();
        PlayPanelLayout(panel).place(ui, &audioView);

        // Play and pause share one place left of the centre, Stop starts right of it.
        QCOMPARE(rightOf(ui.m_btnPlay), W / 2 - 8);
        QCOMPARE(ui.m_btnPause->pos(), ui.m_btnPlay->pos());
        QCOMPARE(ui.m_btnStop->x(), W / 2 + 7);
        // Steps go outwards with gaps of 15 columns.
        QCOMPARE(ui.m_btnPlay->x() - rightOf(ui.m_btnPrevious), 16);
        QCOMPARE(ui.m_btnPrevious->x() - rightOf(ui.m_btnPreviousKey), 16);
        QCOMPARE(ui.m_btnNext->x() - rightOf(ui.m_btnStop), 15);
        QCOMPARE(ui.m_btnNextKey->x() - rightOf(ui.m_btnNext), 15);
        QCOMPARE(ui.m_labPlayTime->x(), 10);
        QCOMPARE(rightOf(ui.m_soundSlider), W - 11);
        QCOMPARE(rightOf(ui.m_btnSoundOpen), ui.m_soundSlider->x() - 6);
        QCOMPARE(ui.m_btnSoundClose->x(), ui.m_btnSoundOpen->x());

        for (QWidget* w : std::initializer_list<QWidget*> { ui.m_labPlayTime, ui.m_btnPlay, ui.m_btnPause,
                 ui.m_btnPrevious, ui.m_btnPreviousKey, ui.m_btnStop, ui.m_btnNext, ui.m_btnNextKey,
                 ui.m_soundSlider, ui.m_btnSoundOpen, ui.m_btnSoundClose }) {
            // Centred on the strip's row, to the column the halving of an odd height allows.
            QVERIFY2(qAbs(centre2(w) - 2 * (H - 20)) <= 1, qPrintable(w->objectName()));
        }
        QCOMPARE(audioView.pos(), QPoint((W - 120) / 2, (H - 40 - 60) / 2));
        QCOMPARE(ui.m_labDrag->pos(),
            QPoint((W - ui.m_labDrag->width()) / 2, (H - ui.m_labDrag->height()) / 2 + 40));
    }
};

QTEST_MAIN(tst_PlayPanelLayout)
#include "tst_PlayPanelLayout.moc"
