#include "FocusMark.h"
#include "TabChain.h"
#include "TestWait.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QTimeEdit>
#include <QtTest/QTest>

#include <functional>
#include <memory>

// The walk's mark check on small painted pictures: FocusMark's ring appearing reads as a mark, on any face
// (in its light colour on the accent) and at any place; what else is drawn in or near the accent colour (a
// text selection, a progress chunk, a slider's filled groove, a checked radio's dot, a position thumb's
// circle, a chosen tab's edge, a square frame) does not, nor a ring that was there before or one FocusMark
// was told not to draw. Then the walk on a small window: a time editor's sections are one stop, a second
// handle that takes the mark on Tab is one more, and a control that keeps the focus on Tab without showing
// anything new ends the walk as a failure.
namespace {

// A control that shows FocusMark's ring while it has the focus.
class Ringed : public QWidget
{
public:
    explicit Ringed(const QString& name)
    {
        setObjectName(name);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(60, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        FocusMark::paint(painter, this);
    }
};

// Keeps the focus on Tab, showing the same.
class TabEater : public Ringed
{
public:
    using Ringed::Ringed;

protected:
    bool focusNextPrevChild(bool) override { return true; }
};

// Two handles: Tab from the first moves the mark to the second, and Tab from there leaves.
class TwoHandles : public Ringed
{
public:
    using Ringed::Ringed;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        m_second = event->reason() == Qt::BacktabFocusReason;
        Ringed::focusInEvent(event);
    }
    bool focusNextPrevChild(bool next) override
    {
        if (hasFocus() && next != m_second) {
            m_second = next;
            update();
            return true;
        }
        return Ringed::focusNextPrevChild(next);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (hasFocus())
            FocusMark::draw(painter, m_second ? QRectF(30, 0, 30, 30) : QRectF(0, 0, 30, 30));
    }

private:
    bool m_second = false;
};

const QColor kSelection(48, 140, 198);

using Paint = std::function<void(QPainter&)>;

QImage picture(const QColor& face, const Paint& paint)
{
    QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(face);
    QPainter painter(&image);
    if (paint)
        paint(painter);
    return image;
}

void ring(QPainter& p, const QRectF& area, qreal radius = 3)
{
    FocusMark::draw(p, area, radius);
}

void filled(QPainter& p, const QColor& colour, const std::function<void(QPainter&)>& shape)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    shape(p);
}

} // namespace

Q_DECLARE_METATYPE(Paint)

class tst_TabChain : public QObject
{
    Q_OBJECT

private slots:
    void markAppeared_data()
    {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<Paint>("already");
        QTest::addColumn<Paint>("added");
        QTest::addColumn<bool>("marked");
        const QColor white(Qt::white);
        const QColor dark(40, 40, 40);
        const QColor accent = FocusMark::color();
        QTest::newRow("the ring") << white << Paint()
                                  << Paint([](QPainter& p) { ring(p, QRectF(4, 4, 60, 24)); }) << true;
        QTest::newRow("the ring on a dark face, radius 4")
            << dark << Paint() << Paint([](QPainter& p) { ring(p, QRectF(0, 0, 80, 40), 4); }) << true;
        QTest::newRow("the ring at half pixels, small")
            << white << Paint() << Paint([](QPainter& p) { ring(p, QRectF(10.5, 6.5, 13.5, 15.5), 4); })
            << true;
        QTest::newRow("the ring around a selection already there")
            << white << Paint([](QPainter& p) { p.fillRect(10, 10, 40, 16, kSelection); })
            << Paint([](QPainter& p) { ring(p, QRectF(4, 4, 60, 30)); }) << true;
        QTest::newRow("the ring with a side on a chosen tab's edge already there")
            << white << Paint([accent](QPainter& p) { p.fillRect(4, 2, 3, 36, accent); })
            << Paint([](QPainter& p) { ring(p, QRectF(4, 4, 60, 30)); }) << true;
        QTest::newRow("the ring with its lower corners under a range's handles")
            << white << Paint() << Paint([](QPainter& p) {
                   ring(p, QRectF(4, 4, 70, 30));
                   p.fillRect(2, 20, 12, 16, Qt::gray);
                   p.fillRect(64, 20, 12, 16, Qt::gray);
               })
            << true;
        // On a face of the accent the ring takes its light colour; a ring of another light colour is no mark.
        QTest::newRow("the ring on a face of the accent")
            << accent << Paint() << Paint([](QPainter& p) { ring(p, QRectF(4, 4, 60, 30), 4); }) << true;
        QTest::newRow("a white ring on a face of the accent") << accent << Paint() << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Qt::white, 1.5));
            p.drawRoundedRect(QRectF(4.75, 4.75, 58.5, 28.5), 4, 4);
        }) << false;
        QTest::newRow("a text selection")
            << white << Paint() << Paint([](QPainter& p) { p.fillRect(6, 8, 50, 18, kSelection); }) << false;
        QTest::newRow("a ring in the selection's colour") << white << Paint() << Paint([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(kSelection, 1.5));
            p.drawRoundedRect(QRectF(4.75, 4.75, 58.5, 22.5), 3, 3);
        }) << false;
        QTest::newRow("a progress chunk") << white << Paint() << Paint([accent](QPainter& p) {
            filled(p, accent, [](QPainter& q) { q.drawRoundedRect(QRectF(2, 10, 60, 14), 3, 3); });
        }) << false;
        QTest::newRow("a slider's filled groove") << white << Paint() << Paint([accent](QPainter& p) {
            filled(p, accent, [](QPainter& q) { q.drawRoundedRect(QRectF(4, 18, 50, 4), 2, 2); });
        }) << false;
        QTest::newRow("a checked radio's dot") << white << Paint() << Paint([accent](QPainter& p) {
            filled(p, accent, [](QPainter& q) { q.drawEllipse(QRectF(10, 10, 14, 14)); });
        }) << false;
        for (const QPointF& at : { QPointF(20, 10), QPointF(20.5, 10.5), QPointF(20.25, 10.75) }) {
            QTest::newRow(qPrintable(QString("a position thumb's circle at %1, %2").arg(at.x()).arg(at.y())))
                << white << Paint() << Paint([accent, at](QPainter& p) {
                       p.setRenderHint(QPainter::Antialiasing, true);
                       p.setPen(QPen(accent, 1.5));
                       p.drawEllipse(QRectF(at, QSizeF(9, 9)));
                   })
                << false;
        }
        QTest::newRow("a chosen tab's edge")
            << white << Paint() << Paint([accent](QPainter& p) { p.fillRect(4, 34, 60, 2, accent); })
            << false;
        QTest::newRow("a square frame in the accent") << white << Paint() << Paint([accent](QPainter& p) {
            p.setPen(QPen(accent, 2));
            p.drawRect(QRect(5, 5, 50, 24));
        }) << false;
        QTest::newRow("the ring there before")
            << white << Paint([](QPainter& p) { ring(p, QRectF(4, 4, 60, 24)); })
            << Paint([](QPainter& p) { p.fillRect(20, 12, 20, 8, Qt::black); }) << false;
    }

    void markAppeared()
    {
        QFETCH(QColor, face);
        QFETCH(Paint, already);
        QFETCH(Paint, added);
        QFETCH(bool, marked);
        const QImage before = picture(face, already);
        const QImage after = picture(face, [&](QPainter& p) {
            if (already)
                already(p);
            added(p);
        });
        QCOMPARE(TabChain::markAppeared(before, after), marked);
    }

    // With the ring switched off, the same drawing shows no mark; switched on again, it does.
    void ringSwitchedOff()
    {
        const QImage before = picture(Qt::white, {});
        const auto marked = [&] {
            return TabChain::markAppeared(
                before, picture(Qt::white, [](QPainter& p) { ring(p, QRectF(4, 4, 60, 24)); }));
        };
        FocusMark::setDrawn(false);
        const bool whileOff = marked();
        FocusMark::setDrawn(true);
        QVERIFY(!whileOff);
        QVERIFY(marked());
    }

    // The walk from the first button once round a window of the first button, a middle control and the
    // last button: the stops it reports by name, each with "+" when marked, "!" where Tab was swallowed.
    void walk_data()
    {
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("a time editor, one Tab a section")
            << "time" << QStringList { "time", "last+", "first+" };
        QTest::newRow("two handles, one Tab each")
            << "handles" << QStringList { "handles+", "handles+", "last+", "first+" };
        QTest::newRow("a control that swallows Tab") << "eater" << QStringList { "eater+", "eater!" };
    }

    void walk()
    {
        QFETCH(QString, middle);
        QFETCH(QStringList, stops);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        row->addWidget(new Ringed("first"));
        QWidget* inTheMiddle = nullptr;
        if (middle == "time") {
            auto* time = new QTimeEdit;
            time->setDisplayFormat("HH:mm:ss");
            inTheMiddle = time;
        } else if (middle == "handles") {
            inTheMiddle = new TwoHandles(middle);
        } else {
            inTheMiddle = new TabEater(middle);
        }
        inTheMiddle->setObjectName(middle);
        row->addWidget(inTheMiddle);
        row->addWidget(new Ringed("last"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::kMs));
        window.findChild<QWidget*>("first")->setFocus(Qt::OtherFocusReason);
        const QList<TabChain::Stop> result = TabChain::walk(&window, 10);
        QStringList walked;
        for (const TabChain::Stop& stop : result)
            walked << stop.name + (stop.swallowsTab ? "!" : stop.marked ? "+" : "");
        QCOMPARE(walked, stops);
        // The tests see a swallowed Tab where they see an unmarked stop.
        QCOMPARE(TabChain::unmarked(result).contains("(swallows Tab)"), middle == "eater");
    }
};

QTEST_MAIN(tst_TabChain)
#include "tst_TabChain.moc"
