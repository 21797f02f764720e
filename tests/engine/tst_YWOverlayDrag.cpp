// The overlay boxes' mouse editing on its own: a player of the library measuring the text and image it
// was given, a picture window (not shown) for where the picture lies, a plain widget as the frame; no
// edit window. Which layer a press takes, what a drag does to the record, and when it is handed on.

#include "NorvaCodec.h"
#include "QMediaElementWindow.h"
#include "TestEnv.h"
#include "YWBoxDrag.h"
#include "YWBoxEditor.h"
#include "YWOverlayDrag.h"
#include "YWPlayerClass.h"
#include "YWPlayerSettingsWriter.h"

#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest/QTest>

#include <algorithm>

namespace {

// A 600 x 270 window showing the 16:9 picture at (60, 0), 480 x 270: a tenth of it is 48 x 27 pixels.
const QRect kElement(60, 0, 480, 270);

QMouseEvent mouse(QEvent::Type type, const QPoint& at)
{
    return QMouseEvent(type, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
}

// The window pixel at a fraction of the picture.
QPoint at(double x, double y)
{
    return QPoint(int(kElement.left() + x * kElement.width()), int(kElement.top() + y * kElement.height()));
}

} // namespace

class tst_YWOverlayDrag : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    YWPlayerClass* m_player = nullptr;
    QMediaElementWindow* m_window = nullptr;
    QWidget* m_frame = nullptr;
    // What the player measured for the base record's text and image, as fractions of the picture.
    QSizeF m_text;
    QSizeF m_image;

    // Text and image, both at (0.25, 0.25), both showing, the text on top.
    VEWatermarkSettings base() const
    {
        VEWatermarkSettings s;
        s.text.text = "Overlay text";
        s.text.size = 40;
        s.text.posX = s.text.posY = 0.25;
        s.image.file = (m_dir.path() + "/overlay.png").toStdString();
        s.image.posX = s.image.posY = 0.25;
        return s;
    }

    YWBoxEditor::Context context() const
    {
        YWBoxEditor::Context c;
        c.player = m_player;
        c.window = m_window;
        c.frame = m_frame;
        return c;
    }

    // Where both boxes lie: the middle of their common part.
    QPoint inBoth() const
    {
        return at(0.25 + std::min(m_text.width(), m_image.width()) / 2,
            0.25 + std::min(m_text.height(), m_image.height()) / 2);
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        QVERIFY(NcSetGlobalFlags_Global(1, 1));
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
        QImage picture(120, 90, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_dir.path() + "/overlay.png"));

        m_window = new QMediaElementWindow;
        m_window->resize(600, 270);
        m_window->setVideoElementSize(1920, 1080);
        QCOMPARE(m_window->getVideoElementRect(), kElement);
        m_frame = new QWidget;

        m_player = new YWPlayerClass;
        m_player->Create_Player(true);
        QVERIFY(
            m_player->OpenEx_Player(TestEnv::fixture("h264_aac.mp4").toUtf8().constData(), 480, 270, 0, 0));
        YWPlayerSettingsWriter::watermarkList(*m_player, { base() });
        m_text = QSizeF(m_player->GetWatermarkTextWidth_Player(), m_player->GetWatermarkTextHeight_Player());
        m_image
            = QSizeF(m_player->GetWatermarkImageWidth_Player(), m_player->GetWatermarkImageHeight_Player());
        // Large enough to press inside, away from the edges' reach.
        QVERIFY2(m_text.width() * 480 > 20 && m_text.height() * 270 > 20,
            qPrintable(QStringLiteral("text %1 x %2").arg(m_text.width()).arg(m_text.height())));
        QVERIFY2(m_image.width() * 480 > 20 && m_image.height() * 270 > 20,
            qPrintable(QStringLiteral("image %1 x %2").arg(m_image.width()).arg(m_image.height())));
    }

    void cleanupTestCase()
    {
        delete m_player;
        delete m_window;
        delete m_frame;
    }

    void init() { m_frame->unsetCursor(); }

    // A press where both boxes lie: the topmost layer that shows something takes it, and only where none
    // shows does a box that shows nothing. What the record no longer has has no box, whatever the player
    // still measures. The pressed layer comes to the front.
    void pressTakesTheLayerThatShows_data()
    {
        QTest::addColumn<bool>("textOnTop");
        QTest::addColumn<int>("textAlpha");
        QTest::addColumn<int>("imageAlpha");
        QTest::addColumn<bool>("withText");
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<int>("pressed");
        const int text = YWBoxEditor::Text;
        const int image = YWBoxEditor::Image;
        const int none = -1;
        QTest::newRow("text on top") << true << 255 << 255 << true << true << text;
        QTest::newRow("image on top") << false << 255 << 255 << true << true << image;
        QTest::newRow("text on top but transparent") << true << 0 << 255 << true << true << image;
        QTest::newRow("image on top but transparent") << false << 255 << 0 << true << true << text;
        QTest::newRow("both transparent: the top one") << false << 0 << 0 << true << true << image;
        QTest::newRow("text gone from the record") << true << 255 << 255 << false << true << image;
        QTest::newRow("image gone from the record") << false << 255 << 255 << true << false << text;
        QTest::newRow("neither") << true << 255 << 255 << false << false << none;
    }

    void pressTakesTheLayerThatShows()
    {
        QFETCH(bool, textOnTop);
        QFETCH(int, textAlpha);
        QFETCH(int, imageAlpha);
        QFETCH(bool, withText);
        QFETCH(bool, withImage);
        QFETCH(int, pressed);
        VEWatermarkSettings record = base();
        record.text.layerTopmost = textOnTop ? 1 : 0;
        record.text.alpha = textAlpha;
        record.image.alpha = imageAlpha;
        if (!withText)
            record.text.text.clear();
        if (!withImage)
            record.image.file.clear();
        YWBoxEditor editor;
        QList<bool> applied;
        YWOverlayDrag drag(editor, record, [&](bool announce) { applied << announce; });
        QMouseEvent down = mouse(QEvent::MouseButtonPress, inBoth());
        drag.press(context(), &down);
        QCOMPARE(editor.zone(YWBoxEditor::Text),
            int(pressed == YWBoxEditor::Text ? YWBoxDrag::Inside : YWBoxDrag::None));
        QCOMPARE(editor.zone(YWBoxEditor::Image),
            int(pressed == YWBoxEditor::Image ? YWBoxDrag::Inside : YWBoxDrag::None));
        QCOMPARE(editor.zone(YWBoxEditor::Crop), int(YWBoxDrag::None));
        if (pressed != -1)
            QCOMPARE(record.text.layerTopmost, pressed == YWBoxEditor::Text ? 1 : 0);
        QCOMPARE(int(m_frame->cursor().shape()), int(pressed == -1 ? Qt::ArrowCursor : Qt::SizeAllCursor));
        QCOMPARE(applied, QList<bool>());
    }

    // The pressed box follows the pointer from the press, held inside the picture, each step handed on
    // with an announcement; the other box stays; the release hands the record on without one.
    void dragMovesThePressedBox_data()
    {
        QTest::addColumn<bool>("text");
        QTest::addColumn<QPoint>("travel");
        QTest::newRow("text by a tenth") << true << QPoint(48, 27);
        QTest::newRow("image by a tenth back") << false << QPoint(-48, -27);
        QTest::newRow("text held at the right and bottom edges") << true << QPoint(900, 600);
        QTest::newRow("image held at the left and top edges") << false << QPoint(-900, -600);
    }

    void dragMovesThePressedBox()
    {
        QFETCH(bool, text);
        QFETCH(QPoint, travel);
        VEWatermarkSettings record = base();
        record.text.layerTopmost = text ? 1 : 0;
        const VEWatermarkSettings before = record;
        const QSizeF size = text ? m_text : m_image;
        YWBoxEditor editor;
        QList<bool> applied;
        YWOverlayDrag drag(editor, record, [&](bool announce) { applied << announce; });
        const QPoint from = inBoth();
        QMouseEvent down = mouse(QEvent::MouseButtonPress, from);
        drag.press(context(), &down);
        QMouseEvent move = mouse(QEvent::MouseMove, from + travel);
        drag.moveOver(context(), &move);

        auto held = [](double target, double extent) { return std::max(0.0, std::min(target, 1 - extent)); };
        const double x = held(0.25 + double(travel.x()) / kElement.width(), size.width());
        const double y = held(0.25 + double(travel.y()) / kElement.height(), size.height());
        const double movedX = text ? record.text.posX : record.image.posX;
        const double movedY = text ? record.text.posY : record.image.posY;
        QVERIFY2(qAbs(movedX - x) < 1e-9 && qAbs(movedY - y) < 1e-9,
            qPrintable(QStringLiteral("%1, %2 != %3, %4").arg(movedX).arg(movedY).arg(x).arg(y)));
        // The other box and the scales stay.
        if (text)
            QVERIFY(record.image == before.image);
        else
            QVERIFY(record.text.posX == before.text.posX && record.text.posY == before.text.posY);
        QCOMPARE(text ? record.text.scaleX : record.image.scaleX, 100);
        QCOMPARE(applied, QList<bool> { true });

        drag.release();
        QCOMPARE(applied.count(true), 1);
        QCOMPARE(applied.last(), false);
        QCOMPARE(editor.zone(YWBoxEditor::Text), int(YWBoxDrag::None));
        QCOMPARE(editor.zone(YWBoxEditor::Image), int(YWBoxDrag::None));
        // After the release a move only hovers.
        const VEWatermarkSettings released = record;
        const int count = applied.size();
        QMouseEvent after = mouse(QEvent::MouseMove, from);
        drag.moveOver(context(), &after);
        QVERIFY(released == record);
        QCOMPARE(applied.size(), count);
    }

    // An edge dragged resizes: the position keeps its far edge, the scale follows the side, and a side
    // dragged past the opposite one keeps the minimum.
    void edgeDragScales_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("travel");
        QTest::newRow("right edge out") << true << 48;
        QTest::newRow("left edge out") << false << -48;
        QTest::newRow("left edge past the picture's edge") << false << -400;
    }

    void edgeDragScales()
    {
        QFETCH(bool, right);
        QFETCH(int, travel);
        VEWatermarkSettings record = base();
        record.text.text.clear();
        YWBoxEditor editor;
        QList<bool> applied;
        YWOverlayDrag drag(editor, record, [&](bool announce) { applied << announce; });
        const QRect pixels = YWBoxDrag::pixelBox(QRectF(QPointF(0.25, 0.25), m_image), kElement);
        const QPoint edge(right ? pixels.right() : pixels.left(), pixels.center().y());
        QMouseEvent down = mouse(QEvent::MouseButtonPress, edge);
        drag.press(context(), &down);
        QCOMPARE(editor.zone(YWBoxEditor::Image), int(right ? YWBoxDrag::Right : YWBoxDrag::Left));
        QCOMPARE(int(m_frame->cursor().shape()), int(Qt::SizeHorCursor));
        QMouseEvent move = mouse(QEvent::MouseMove, edge + QPoint(travel, 0));
        drag.moveOver(context(), &move);

        const double w = m_image.width();
        const double wanted = 0.25 + (right ? 0.0 : double(travel) / kElement.width());
        const double left = right ? 0.25 : std::max(0.0, wanted);
        const double width = right ? w + double(travel) / kElement.width() : 0.25 + w - left;
        QVERIFY2(qAbs(record.image.posX - left) < 1e-9, qPrintable(QString::number(record.image.posX)));
        QVERIFY2(
            qAbs(record.image.boxWidth - width) < 1e-9, qPrintable(QString::number(record.image.boxWidth)));
        QCOMPARE(record.image.scaleX, int(width / w * 100 + 0.5));
        QCOMPARE(record.image.posY, 0.25);
        QCOMPARE(record.image.scaleY, 100);
        QCOMPARE(applied, QList<bool> { true });
    }

    // Without a press the pointer only hovers: the cursor shows the zone of the box that would be taken.
    void hoverShowsTheZone_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("cursor");
        QTest::newRow("inside both") << QPoint() << int(Qt::SizeAllCursor);
        QTest::newRow("outside") << at(0.97, 0.97) << int(Qt::ArrowCursor);
        QTest::newRow("beside the picture") << QPoint(20, 135) << int(Qt::ArrowCursor);
        QTest::newRow("the boxes' top-left corner") << at(0.25, 0.25) << int(Qt::SizeFDiagCursor);
    }

    void hoverShowsTheZone()
    {
        QFETCH(QPoint, point);
        QFETCH(int, cursor);
        if (point.isNull())
            point = inBoth();
        VEWatermarkSettings record = base();
        YWBoxEditor editor;
        int applied = 0;
        YWOverlayDrag drag(editor, record, [&](bool) { ++applied; });
        QMouseEvent hover = mouse(QEvent::MouseMove, point);
        drag.moveOver(context(), &hover);
        QCOMPARE(int(m_frame->cursor().shape()), cursor);
        QCOMPARE(editor.zone(YWBoxEditor::Text), int(YWBoxDrag::None));
        QCOMPARE(editor.zone(YWBoxEditor::Image), int(YWBoxDrag::None));
        QCOMPARE(applied, 0);
    }

    // A box without its frame, or a context without a player or window, takes no press.
    void nothingTakesThePress_data()
    {
        QTest::addColumn<bool>("borders");
        QTest::addColumn<bool>("player");
        QTest::addColumn<bool>("window");
        QTest::newRow("no frames") << false << true << true;
        QTest::newRow("no player") << true << false << true;
        QTest::newRow("no window") << true << true << false;
    }

    void nothingTakesThePress()
    {
        QFETCH(bool, borders);
        QFETCH(bool, player);
        QFETCH(bool, window);
        VEWatermarkSettings record = base();
        if (!borders)
            record.text.border = record.image.border = 0;
        YWBoxEditor::Context c = context();
        if (!player)
            c.player = nullptr;
        if (!window)
            c.window = nullptr;
        YWBoxEditor editor;
        int applied = 0;
        YWOverlayDrag drag(editor, record, [&](bool) { ++applied; });
        QMouseEvent down = mouse(QEvent::MouseButtonPress, inBoth());
        drag.press(c, &down);
        QCOMPARE(editor.zone(YWBoxEditor::Text), int(YWBoxDrag::None));
        QCOMPARE(editor.zone(YWBoxEditor::Image), int(YWBoxDrag::None));
        QMouseEvent move = mouse(QEvent::MouseMove, inBoth() + QPoint(48, 27));
        drag.moveOver(c, &move);
        QCOMPARE(record.text.posX, 0.25);
        QCOMPARE(record.image.posX, 0.25);
        QCOMPARE(applied, 0);
    }
};

QTEST_MAIN(tst_YWOverlayDrag)
#include "tst_YWOverlayDrag.moc"
