// The segment list panel on real widgets: list height and handle, rows, move and delete, the numbered
// strip, the header per mode, drops, Simple and Free Mode, the film-strip worker, and a real conversion
// run; throughout, row i, button i, time item i and item i stay one segment.
#include "AttributeSetting.h"
#include "QButtonListDlg.h"
#include "QCheckButton.h"
#include "QConverterObject.h"
#include "QConverterOperate.h"
#include "QImageButton.h"
#include "QImageButtonEx.h"
#include "QSimpleTimeLine.h"
#include "QSliderCtrlBtn.h"
#include "QTextImageButton.h"
#include "QTimeItem.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoSettingXml.h"
#include "QYWBaseButton.h"
#include "QYWMessageBox.h"
#include "TestEnv.h"
#include "YwCommonInterface.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include "NorvaCodec.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const uint64_t kSecond = 1000000;

YwVideoConvertManager* list()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

template <class T> T* part(const QWidget& panel, const char* name)
{
    T* child = panel.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Answers every message box with the given code and records its text.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(int answer)
        : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts.append(box->getMessage());
            for (QYWBaseButton* b : box->findChildren<QYWBaseButton*>()) {
                if (b->getDoneSign() == m_answer) {
                    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
                    return;
                }
            }
            box->done(m_answer);
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    int m_answer;
    QTimer m_timer;
};

} // namespace

// Stands in for the main window, which tells how much height its player can still give up.
class SpareHeightWindow : public QWidget
{
    Q_OBJECT

public:
    int spare = 0;
    Q_INVOKABLE int getPlayDlgVariableH() const { return spare; }
};

// Records the URLs the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;
public slots:
    void openUrl(const QUrl& url) { urls.append(url); }
};

class tst_QVideoCutManageDlg : public QObject
{
    Q_OBJECT

    std::unique_ptr<SpareHeightWindow> m_window;
    QVideoCutManageDlg* m_panel = nullptr;

    // An item of a 10 s source, appended to the item list and given to the panel as the main window
    // does: the new segment is the selected one.
    YwVideoConvertItem* add(uint64_t start, uint64_t end, uint64_t duration = 10 * kSecond)
    {
        auto* item = new YwVideoConvertItem;
        item->m_duration = duration;
        item->m_TrimStartTime = start;
        item->m_TrimEndTime = end;
        item->setIndex(list()->addConverItem(item, -1));
        m_panel->addConvertItem(item);
        return item;
    }

    void click(const char* name)
    {
        QWidget* w = part<QWidget>(*m_panel, name);
        QVERIFY2(w->isVisible() && w->isEnabled(), name);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
    }

    void selectRow(int i)
    {
        QTest::mouseClick(m_panel->rows().at(i), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    }

    int selectedRow() const { return m_panel->rows().indexOf(m_panel->getSelectItem()); }

    QList<QTextImageButton*> numberedButtons() const
    {
        QList<QTextImageButton*> buttons;
        auto* layout = m_panel->buttonList()->findChild<QHBoxLayout*>("m_btnHLayout");
        for (int i = 0; layout && i < layout->count(); ++i) {
            if (auto* b = qobject_cast<QTextImageButton*>(layout->itemAt(i)->widget()))
                buttons.append(b);
        }
        return buttons;
    }

    QList<QTimeItem*> timeItems() const
    {
        QList<QTimeItem*> items = m_panel->timeLine()->findChildren<QTimeItem*>();
        std::sort(items.begin(), items.end(), [](QTimeItem* a, QTimeItem* b) { return a->x() < b->x(); });
        return items;
    }

    // Row i, numbered button i (label i + 1), time item i (Simple Mode) and item i are one segment.
    void checkOneSegmentPerIndex()
    {
        const int n = list()->GetItemCount();
        QCOMPARE(m_panel->rows().size(), n);
        const QList<QTextImageButton*> buttons = numberedButtons();
        QCOMPARE(buttons.size(), n);
        const QList<QTimeItem*> items = m_panel->isStyleLine() ? timeItems() : QList<QTimeItem*>();
        if (m_panel->isStyleLine())
            QCOMPARE(items.size(), n);
        for (int i = 0; i < n; ++i) {
            YwVideoConvertItem* item = list()->GetItem(i);
            QCOMPARE(m_panel->rows().at(i)->getItemInfo(), item);
            QCOMPARE(item->Index(), i);
            QCOMPARE(buttons.at(i)->getBtnText(), QString::number(i + 1));
            if (!items.isEmpty()) {
                const double d = double(item->m_duration);
                QVERIFY(qAbs(items.at(i)->getItemInfo().start - item->m_TrimStartTime / d) < 1e-4);
                QVERIFY(qAbs(items.at(i)->getItemInfo().end - item->m_TrimEndTime / d) < 1e-4);
            }
        }
        // The selected row is the selected item.
        for (int i = 0; i < n; ++i)
            QCOMPARE(list()->GetItem(i)->m_bSelected, m_panel->rows().at(i) == m_panel->getSelectItem());
    }

    void setMode(bool simple)
    {
        QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N");
        QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", simple ? "Y" : "N");
    }

    void makePanel()
    {
        m_window = std::make_unique<SpareHeightWindow>();
        // The panel sits two levels below the window, as in the main window's form.
        auto* central = new QWidget(m_window.get());
        central->setGeometry(0, 0, 820, 600);
        m_window->resize(820, 600);
        m_panel = new QVideoCutManageDlg(central);
        m_panel->setGeometry(0, 0, 800, 300);
        m_panel->setLineTime(10 * kSecond);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    static QJsonObject probe(const QString& path)
    {
        return QJsonDocument::fromJson(
            TestEnv::run("ffprobe",
                { "-v", "error", "-show_entries", "format=duration:stream=codec_name", "-of", "json", path }))
            .object();
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        NcSetGlobalFlags_Global(1, 1);
        YwCommonInterface::setShutdownAction([] {});
        AttributeSetting* s = AttributeSetting::createShared();
        *s = AttributeSetting();
        s->fileFormat = "mp4";
        s->fileExtend = "mp4";
        s->VEncoder = "H264";
        s->VCodecsId = 28;
        s->VWidth = 160;
        s->VHeight = 120;
        s->VFrameRate_fps = 25;
        s->VFrameRate_scale = 1;
        s->VBitRate = 300;
        s->AEncoder = "AAC";
        s->ACodecsId = 86018;
        s->AChannel = 2;
        s->ASampleRate = 44100;
        s->ABitRate = 64;
    }

    void init()
    {
        list()->ClearItems();
        setMode(false);
        makePanel();
    }

    void cleanup()
    {
        m_window.reset();
        m_panel = nullptr;
        list()->ClearItems();
    }

    // ---- list height ----

    void showAndHideHeights_data()
    {
        QTest::addColumn<int>("extra");
        QTest::newRow("no extra height") << 0;
        QTest::newRow("37 pixels extra") << 37;
    }
    void showAndHideHeights()
    {
        QFETCH(int, extra);
        m_panel->setMinHeigtChange(extra);
        QCOMPARE(m_panel->height(), 50);
        QSignalSpy heights(m_panel, &QVideoCutManageDlg::emitChangeHeight);
        click("m_btnShowList");
        QCOMPARE(m_panel->minimumHeight(), 245 + extra);
        QCOMPARE(m_panel->maximumHeight(), 245 + extra);
        QCOMPARE(heights.count(), 1);
        QCOMPARE(heights.last(), (QList<QVariant> { 195 + extra, true }));
        // Showing again changes buttons only.
        m_panel->OnBtnShowList();
        QCOMPARE(heights.count(), 1);
        click("m_btnHideList");
        QCOMPARE(m_panel->maximumHeight(), 50);
        QCOMPARE(heights.last(), (QList<QVariant> { 195 + extra, false }));
        m_panel->OnBtnHideList();
        QCOMPARE(heights.count(), 2);
    }

    // Dragging the handle: down by more than the height gained above 245 stops at 245; up by more
    // than the player can give (none without a main window) stops at 245 + the extra height.
    void heightHandle_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("spare"); // what the player can give up
        QTest::addColumn<int>("height");
        QTest::newRow("down past the gain") << 300 << 80 << 0 << 245;
        QTest::newRow("down within the gain") << 300 << 20 << 0 << 280;
        QTest::newRow("up, nothing to give") << 300 << -40 << 0 << 300;
        QTest::newRow("up past what the player gives") << 300 << -40 << 25 << 325;
        QTest::newRow("up within what the player gives") << 300 << -15 << 25 << 315;
        QTest::newRow("held still") << 300 << 0 << 25 << 300;
    }
    void heightHandle()
    {
        QFETCH(int, start);
        QFETCH(int, dy);
        QFETCH(int, spare);
        QFETCH(int, height);
        m_window->spare = spare;
        m_panel->setMinHeigtChange(start - 245);
        click("m_btnShowList");
        QTRY_COMPARE(m_panel->height(), start);
        auto* handle = part<QSliderCtrlBtn>(*m_panel, "m_btnSize");
        const QPoint at(handle->width() / 2, handle->height() / 2);
        QSignalSpy heights(m_panel, &QVideoCutManageDlg::emitChangeHeight);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
        const QPoint pressGlobal = handle->mapToGlobal(at);
        QMouseEvent move(QEvent::MouseMove, at + QPoint(0, dy), pressGlobal + QPoint(0, dy), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QCOMPARE(m_panel->maximumHeight(), height);
        QCOMPARE(m_panel->minimumHeight(), height);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(heights.count(), 0);
    }

    // ---- move buttons and deletes ----

    void moveButtons()
    {
        click("m_btnShowList");
        add(0, kSecond);
        selectRow(0);
        QVERIFY(!part<QWidget>(*m_panel, "m_btnUp")->isEnabled());
        QVERIFY(!part<QWidget>(*m_panel, "m_btnDown")->isEnabled());
        add(2 * kSecond, 3 * kSecond);
        add(4 * kSecond, 5 * kSecond);
        selectRow(0);
        QVERIFY(!part<QWidget>(*m_panel, "m_btnUp")->isEnabled());
        QVERIFY(part<QWidget>(*m_panel, "m_btnDown")->isEnabled());
        selectRow(2);
        QVERIFY(part<QWidget>(*m_panel, "m_btnUp")->isEnabled());
        QVERIFY(!part<QWidget>(*m_panel, "m_btnDown")->isEnabled());
        selectRow(1);
        QVERIFY(part<QWidget>(*m_panel, "m_btnUp")->isEnabled());
        QVERIFY(part<QWidget>(*m_panel, "m_btnDown")->isEnabled());
    }

    void moveDownOnTwoRows()
    {
        click("m_btnShowList");
        YwVideoConvertItem* first = add(0, kSecond);
        YwVideoConvertItem* second = add(2 * kSecond, 3 * kSecond);
        selectRow(0);
        QSignalSpy selection(m_panel, &QVideoCutManageDlg::emitSelectItemChange);
        click("m_btnDown");
        QCOMPARE(m_panel->rows().at(0)->getItemInfo(), second);
        QCOMPARE(m_panel->rows().at(1)->getItemInfo(), first);
        QCOMPARE(second->Index(), 0);
        QCOMPARE(first->Index(), 1);
        QCOMPARE(selectedRow(), 1);
        QVERIFY(first->m_bSelected);
        QVERIFY(!second->m_bSelected);
        QCOMPARE(m_panel->rows().at(1)->getMouseState(), CListItemWgt::MouseSelected);
        QCOMPARE(m_panel->rows().at(0)->getMouseState(), CListItemWgt::MouseNormal);
        QVERIFY(selection.count() >= 1);
        checkOneSegmentPerIndex();
    }

    void deleteSelects_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("after"); // selected row afterwards
        QTest::newRow("selected first: the new first") << 0 << 0 << 0;
        QTest::newRow("selected last: the one before") << 2 << 2 << 1;
        QTest::newRow("unselected: selection kept") << 2 << 0 << 1;
    }
    void deleteSelects()
    {
        QFETCH(int, selected);
        QFETCH(int, deleted);
        QFETCH(int, after);
        click("m_btnShowList");
        QList<YwVideoConvertItem*> items { add(0, kSecond), add(2 * kSecond, 3 * kSecond),
            add(4 * kSecond, 0) };
        selectRow(selected);
        YwVideoConvertItem* keptSelection = deleted == selected ? nullptr : items.at(selected);
        auto* del = m_panel->rows().at(deleted)->findChild<QWidget*>("m_btnClose");
        QVERIFY(del);
        QTest::mouseClick(del, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(m_panel->rows().size(), 2);
        QCOMPARE(selectedRow(), after);
        if (keptSelection)
            QCOMPARE(m_panel->getSelectItem()->getItemInfo(), keptSelection);
        checkOneSegmentPerIndex();
    }

    void deletingTheLastRow()
    {
        click("m_btnShowList");
        add(0, kSecond);
        selectRow(0);
        QSignalSpy stops(m_panel, &QVideoCutManageDlg::emitStopPlay);
        QSignalSpy adds(m_panel, &QVideoCutManageDlg::seedIsAddItem);
        QTest::mouseClick(m_panel->rows().at(0)->findChild<QWidget*>("m_btnClose"), Qt::LeftButton,
            Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(stops.count(), 1);
        QVERIFY(!adds.isEmpty());
        QCOMPARE(adds.last().at(0).toBool(), false);
        QVERIFY(!m_panel->IsShowItem());
        QCOMPARE(m_panel->height(), 50);
        QVERIFY(!m_panel->buttonList()->isVisible());
        QVERIFY(!part<QWidget>(*m_panel, "m_btnAddItem")->isEnabled());
        QCOMPARE(list()->GetItemCount(), 0);
    }

    // The cut bar showing a segment lets go of it when the segment is deleted.
    void deletedSegmentLeavesTheCutBar()
    {
        QVideoCutDlg bar(m_window.get());
        click("m_btnShowList");
        add(0, kSecond);
        YwVideoConvertItem* shown = add(2 * kSecond, 3 * kSecond);
        selectRow(1);
        bar.setVideoItemInfo(shown);
        QCOMPARE(bar.getItemInfo(), shown);
        QTest::mouseClick(m_panel->rows().at(1)->findChild<QWidget*>("m_btnClose"), Qt::LeftButton,
            Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(bar.getItemInfo(), static_cast<YwVideoConvertItem*>(nullptr));
        QCOMPARE(selectedRow(), 0);
    }

    // The numbered strip shows only with the list hidden and at least two segments.
    void numberedStripVisibility()
    {
        add(0, kSecond);
        QVERIFY(!m_panel->buttonList()->isVisible());
        add(2 * kSecond, 3 * kSecond);
        QVERIFY(m_panel->buttonList()->isVisible());
        click("m_btnShowList");
        QVERIFY(!m_panel->buttonList()->isVisible());
        add(4 * kSecond, 5 * kSecond);
        QVERIFY(!m_panel->buttonList()->isVisible());
        click("m_btnHideList");
        QVERIFY(m_panel->buttonList()->isVisible());
        m_panel->setConvertState(true);
        QVERIFY(!m_panel->buttonList()->isVisible());
        m_panel->setConvertState(false);
        QVERIFY(m_panel->buttonList()->isVisible());
    }

    void headerLayoutPerMode_data()
    {
        QTest::addColumn<bool>("simple");
        QTest::newRow("Free Mode") << false;
        QTest::newRow("Simple Mode") << true;
    }
    void headerLayoutPerMode()
    {
        QFETCH(bool, simple);
        add(0, kSecond);
        click("m_btnShowList");
        if (simple)
            click("m_btnStyleLine");
        m_panel->repaint();
        auto right = [](QWidget* w) { return w->x() + w->width() - 1; };
        QWidget* addButton = part<QWidget>(*m_panel, "m_btnAddItem");
        QWidget* edit = part<QWidget>(*m_panel, "m_btnEdit");
        QWidget* del = part<QWidget>(*m_panel, "m_btnDelete");
        QWidget* merge = part<QWidget>(*m_panel, "m_chkMerger");
        QCOMPARE(addButton->x(), 18);
        QCOMPARE(edit->isVisible(), simple);
        QCOMPARE(del->isVisible(), simple);
        if (simple) {
            QCOMPARE(edit->x(), right(addButton) + 10);
            QCOMPARE(del->x(), right(edit) + 10);
            QCOMPARE(merge->x(), right(del) + 10);
        } else {
            QCOMPARE(merge->x(), right(addButton) + 10);
        }
        QCOMPARE(part<QWidget>(*m_panel, "m_btnUp")->isVisible(), !simple);
    }

    void rowDropOnEmptyArea()
    {
        click("m_btnShowList");
        YwVideoConvertItem* first = add(0, kSecond);
        YwVideoConvertItem* second = add(2 * kSecond, 3 * kSecond);
        QMimeData mime;
        mime.setData("application/x-dnditemdata", QByteArray("pixmap"));
        mime.setText("1");
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_panel, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_panel, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(list()->GetItem(0), first);
        QCOMPARE(list()->GetItem(1), second);
        // Files are not the panel's: they pass on to the window.
        QMimeData files;
        files.setUrls({ QUrl::fromLocalFile("/tmp/a.mp4") });
        QDragEnterEvent fileEnter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_panel, &fileEnter);
        QVERIFY(!fileEnter.isAccepted());
    }

    // ---- modes ----

    void modeComesFromTheSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("simple");
        QTest::newRow("Y") << "Y" << true;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("y is not Y") << "y" << false;
    }
    void modeComesFromTheSetting()
    {
        QFETCH(QString, value);
        QFETCH(bool, simple);
        QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", value);
        QVideoCutManageDlg panel(m_window.get());
        QCOMPARE(panel.isStyleLine(), simple);
        QCOMPARE(part<QWidget>(panel, "m_btnStyleLine")->isHidden(), simple);
        QCOMPARE(part<QWidget>(panel, "m_btnStyleList")->isHidden(), !simple);
    }

    // Rows [0,10], [5,20], [2,4], [30,end] of a 60 s source become [0,10], [10 s + 1 us,20], [30,end].
    void fittingIntoSimpleMode_data()
    {
        QTest::addColumn<QList<qulonglong>>("ranges"); // start, end pairs in seconds; end -1 = end of source
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QList<qulonglong>>("expected"); // in microseconds
        const qulonglong s = kSecond;
        const qulonglong e = qulonglong(-1);
        QTest::newRow("the overlap table, Yes")
            << QList<qulonglong> { 0, 10, 5, 20, 2, 4, 30, e } << int(QYWMessageBox::ResultYes) << true
            << QList<qulonglong> { 0, 10 * s, 10 * s + 1, 20 * s, 30 * s, 60 * s };
        QTest::newRow("the overlap table, No")
            << QList<qulonglong> { 0, 10, 5, 20, 2, 4, 30, e } << int(QYWMessageBox::ResultNo) << true
            << QList<qulonglong> { 0, 10 * s, 5 * s, 20 * s, 2 * s, 4 * s, 30 * s, 60 * s };
        QTest::newRow("first to the end, Yes")
            << QList<qulonglong> { 0, e, 5, 20 } << int(QYWMessageBox::ResultYes) << true
            << QList<qulonglong> { 0, 60 * s };
        QTest::newRow("touching rows ask nothing") << QList<qulonglong> { 0, 10, 10, 20 } << 0 << false
                                                   << QList<qulonglong> { 0, 10 * s, 10 * s, 20 * s };
        QTest::newRow("one row asks nothing")
            << QList<qulonglong> { 3, 7 } << 0 << false << QList<qulonglong> { 3 * s, 7 * s };
    }
    void fittingIntoSimpleMode()
    {
        QFETCH(QList<qulonglong>, ranges);
        QFETCH(int, answer);
        QFETCH(bool, asks);
        QFETCH(QList<qulonglong>, expected);
        m_panel->setLineTime(60 * kSecond);
        for (int i = 0; i < ranges.size(); i += 2)
            add(ranges.at(i) * kSecond, ranges.at(i + 1) == qulonglong(-1) ? 0 : ranges.at(i + 1) * kSecond,
                60 * kSecond);
        click("m_btnShowList");
        selectRow(0);
        BoxAnswerer answerer(answer);
        click("m_btnStyleLine");
        QCOMPARE(answerer.texts.size(), asks ? 1 : 0);
        const bool simple = answer != int(QYWMessageBox::ResultNo);
        QCOMPARE(m_panel->isStyleLine(), simple);
        QCOMPARE(QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "?"), simple ? "Y" : "N");
        QCOMPARE(list()->GetItemCount(), expected.size() / 2);
        for (int i = 0; i < expected.size(); i += 2) {
            QCOMPARE(qulonglong(list()->GetItem(i / 2)->m_TrimStartTime), expected.at(i));
            QCOMPARE(qulonglong(list()->GetItem(i / 2)->m_TrimEndTime), expected.at(i + 1));
        }
        if (simple) {
            QCOMPARE(m_panel->timeLine()->count(), expected.size() / 2);
            QVERIFY(m_panel->getSelectItem());
        }
        // Back to Free Mode: nothing asked, nothing changed.
        if (simple) {
            click("m_btnStyleList");
            QCOMPARE(answerer.texts.size(), asks ? 1 : 0);
            QCOMPARE(list()->GetItemCount(), expected.size() / 2);
            QCOMPARE(QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "?"), QString("N"));
        }
    }

    void simpleModeTimeItemSeeksAndDeletes()
    {
        setMode(true);
        makePanel();
        click("m_btnShowList");
        QVERIFY(m_panel->isStyleLine());
        add(0, 0);
        QCOMPARE(m_panel->timeLine()->count(), 1);
        QSignalSpy seeks(m_panel, &QVideoCutManageDlg::sendPlayProToPlay);
        TimeItemInfo info { 0.2f, 0.5f, 0.3f, 0, 1 };
        m_panel->timeItemInfoChange(info, 0, false);
        QCOMPARE(seeks.count(), 1);
        QCOMPARE(seeks.last().at(0).value<uint64_t>(), list()->GetItem(0)->m_TrimEndTime);
        QCOMPARE(list()->GetItem(0)->m_TrimEndTime, uint64_t(0.5f * float(10 * kSecond)));
        // Deleting the only time item empties the list, stops the player and hides the list.
        QSignalSpy stops(m_panel, &QVideoCutManageDlg::emitStopPlay);
        click("m_btnDelete");
        QCOMPARE(list()->GetItemCount(), 0);
        QCOMPARE(stops.count(), 1);
        QVERIFY(!m_panel->IsShowItem());
    }

    // Before an import replaces the list: every row, button, time item and item goes.
    void deleteAllEmptiesEverything()
    {
        setMode(true);
        makePanel();
        click("m_btnShowList");
        for (int i = 0; i < 3; ++i) {
            YwVideoConvertItem* item = add(0, 0);
            const double end = m_panel->getCurrentTimelineInfo().start + 0.2;
            item->m_TrimEndTime = uint64_t(float(end) * float(item->m_duration));
            m_panel->lineEndTimeChange(end);
        }
        QCOMPARE(m_panel->timeLine()->count(), 3);
        QSignalSpy adds(m_panel, &QVideoCutManageDlg::seedIsAddItem);
        m_panel->ActionDeleteALL();
        QCOMPARE(list()->GetItemCount(), 0);
        QVERIFY(m_panel->rows().isEmpty());
        QVERIFY(!m_panel->getSelectItem());
        QCOMPARE(m_panel->buttonList()->getItemCount(), 0);
        QCOMPARE(m_panel->timeLine()->count(), 0);
        QCOMPARE(adds.last().at(0).toBool(), false);
        // The next source starts afresh.
        add(0, 0);
        checkOneSegmentPerIndex();
    }

    // ---- one segment per index ----

    void addDeleteAndSwapKeepOneSegmentPerIndex_data()
    {
        QTest::addColumn<bool>("simple");
        QTest::newRow("Free Mode") << false;
        QTest::newRow("Simple Mode") << true;
    }
    void addDeleteAndSwapKeepOneSegmentPerIndex()
    {
        QFETCH(bool, simple);
        setMode(simple);
        makePanel();
        click("m_btnShowList");
        for (int i = 0; i < 5; ++i) {
            YwVideoConvertItem* item = add(uint64_t(i) * kSecond, uint64_t(i) * kSecond + kSecond / 2);
            if (simple) {
                // The new segment takes the rest of the band; the cut bar's Set End gives it its end, as
                // the main window passes it on.
                const double end = m_panel->getCurrentTimelineInfo().start + 0.1;
                item->m_TrimEndTime = uint64_t(float(end) * float(item->m_duration));
                m_panel->lineEndTimeChange(end);
            }
            checkOneSegmentPerIndex();
        }
        auto deleteAt = [&](int k) {
            if (simple) {
                m_panel->OnClickItem(k);
                click("m_btnDelete");
            } else {
                QTest::mouseClick(m_panel->rows().at(k)->findChild<QWidget*>("m_btnClose"), Qt::LeftButton,
                    Qt::NoModifier, QPoint(3, 3));
            }
        };
        deleteAt(0);
        checkOneSegmentPerIndex();
        deleteAt(1);
        checkOneSegmentPerIndex();
        deleteAt(list()->GetItemCount() - 1);
        checkOneSegmentPerIndex();
        QCOMPARE(list()->GetItemCount(), 2);
        if (simple)
            return;
        // Swaps: a row dragged onto another, and the move buttons.
        add(7 * kSecond, 8 * kSecond);
        checkOneSegmentPerIndex();
        YwVideoConvertItem* dragged = list()->GetItem(2);
        QMimeData mime;
        mime.setData("application/x-dnditemdata", QByteArray("pixmap"));
        mime.setText(QString::number(dragged->Index()));
        QVERIFY(m_panel->rows().at(0)->dropFrom(&mime, m_panel->rows().at(2)));
        QCOMPARE(list()->GetItem(0), dragged);
        checkOneSegmentPerIndex();
        selectRow(1);
        YwVideoConvertItem* moved = list()->GetItem(1);
        click("m_btnUp");
        QCOMPARE(list()->GetItem(0), moved);
        QCOMPARE(selectedRow(), 0);
        checkOneSegmentPerIndex();
        click("m_btnDown");
        click("m_btnDown");
        QCOMPARE(list()->GetItem(2), moved);
        QCOMPARE(selectedRow(), 2);
        checkOneSegmentPerIndex();
    }

    // ---- film strip ----

    // A second source asked for while the first is still being decoded: the strip ends up exactly as
    // the second source alone leaves it.
    void stripShowsOnlyTheLatestSource()
    {
        QString first = TestEnv::fixture("h264_aac.mp4");
        QString second = TestEnv::fixture("rotated.mp4");
        YwVideoConvertItem* a = list()->CreateConvertItemInfo(&first, -1, false);
        YwVideoConvertItem* b = list()->CreateConvertItemInfo(&second, -1, false);
        QVERIFY(a && b);
        click("m_btnShowList");
        setMode(true);
        m_panel->OnStyleLine();
        QSignalSpy pictures(m_panel, &QVideoCutManageDlg::seedLineImage);
        m_panel->setLineBgImage(a);
        m_panel->setLineBgImage(b);
        const int current = int(m_panel->getFileID());
        auto currentCount = [&] {
            return std::count_if(pictures.begin(), pictures.end(),
                [current](const QList<QVariant>& p) { return p.at(1).toInt() == current; });
        };
        QTRY_COMPARE_WITH_TIMEOUT(currentCount(), 10, 20000);
        QCoreApplication::processEvents();
        const QImage mixed = m_panel->timeLine()->grab().toImage();

        QVideoCutManageDlg alone(m_window.get());
        alone.setGeometry(m_panel->geometry());
        alone.setLineTime(10 * kSecond);
        alone.OnBtnShowList();
        alone.OnStyleLine();
        alone.show();
        QSignalSpy alonePictures(&alone, &QVideoCutManageDlg::seedLineImage);
        alone.setLineBgImage(b);
        QTRY_COMPARE_WITH_TIMEOUT(alonePictures.count(), 10, 20000);
        QCoreApplication::processEvents();
        QCOMPARE(mixed, alone.timeLine()->grab().toImage());
    }

    // Pictures are decoded at the display aspect within the coded size.
    void stripPictureAspect_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("720x576 at 16:9") << "strip_16x9.mp4" << QSize(720, 405);
        QTest::newRow("720x576 at 4:3") << "strip_4x3.mp4" << QSize(720, 540);
        QTest::newRow("720x576 square") << "strip_square.mp4" << QSize(720, 576);
    }
    void stripPictureAspect()
    {
        QFETCH(QString, fixture);
        QFETCH(QSize, size);
        void* info = NcCreate_Info(-1);
        QVERIFY(NcOpen_Info(info, TestEnv::fixture(fixture).toUtf8().constData()));
        const QImage picture = QVideoCutManageDlg::GetVideoImage(info, 500000);
        NcClose_Info(info);
        NcRelease_Info(info);
        QCOMPARE(picture.size(), size);
        QVERIFY(QVideoCutManageDlg::GetVideoImage(nullptr, 0).isNull());
    }

    // Ten pictures spread evenly over the source: picture i at duration x i / 10. Each picture of the
    // fixture carries its frame number as its brightness.
    void stripSpreadsTenPicturesOverTheSource()
    {
        QString path = TestEnv::fixture("player_counter_video.mp4");
        YwVideoConvertItem* item = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(item);
        QSignalSpy pictures(m_panel, &QVideoCutManageDlg::seedLineImage);
        m_panel->setLineBgImage(item);
        QTRY_COMPARE_WITH_TIMEOUT(pictures.count(), 10, 20000);
        for (int i = 0; i < 10; ++i) {
            const QImage picture
                = pictures.at(i).at(0).value<QImage>().convertToFormat(QImage::Format_Grayscale8);
            QVERIFY(!picture.isNull());
            double sum = 0;
            for (int y = 0; y < picture.height(); ++y) {
                const uchar* line = picture.constScanLine(y);
                for (int x = 0; x < picture.width(); ++x)
                    sum += line[x];
            }
            const double mean = sum / (picture.width() * picture.height());
            const uint64_t t = item->m_duration * uint64_t(i) / 10;
            const double frame = std::floor(double(t) * 25 / 1e6);
            // Stored as limited-range luma, shown full range.
            const double expected = std::max(0.0, (3 * frame - 16) * 255 / 219);
            QVERIFY2(qAbs(mean - expected) <= 5,
                qPrintable(QString("picture %1: brightness %2, frame %3").arg(i).arg(mean).arg(frame)));
        }
    }

    // An audio-only source leaves the strip empty and the worker idle.
    void audioOnlyLeavesTheStripEmpty()
    {
        QString path = TestEnv::fixture("audio.flac");
        YwVideoConvertItem* item = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(item);
        QSignalSpy pictures(m_panel, &QVideoCutManageDlg::seedLineImage);
        m_panel->setLineBgImage(item);
        m_panel->stopShowLineBgImage();
        QTest::qWait(50);
        QCOMPARE(pictures.count(), 0);
    }

    // A picture of an older request never reaches the strip.
    void stalePicturesAreDropped()
    {
        click("m_btnShowList");
        m_panel->OnStyleLine();
        m_panel->timeLine()->setImageCount(10);
        const QImage before = m_panel->timeLine()->grab().toImage();
        QImage red(64, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        const int generation = int(m_panel->getFileID());
        m_panel->lineImage(red, generation - 1);
        QCOMPARE(m_panel->timeLine()->grab().toImage(), before);
        m_panel->lineImage(red, generation);
        QVERIFY(m_panel->timeLine()->grab().toImage() != before);
    }

    // A stop request ends the worker after the picture it is on: one picture, then nothing.
    void stopEndsTheWorkerAfterOnePicture()
    {
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* a = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(a);
        QSemaphore firstPicture;
        int emitted = 0;
        QVideoCutManageDlg* panel = m_panel;
        connect(
            m_panel, &QVideoCutManageDlg::seedLineImage, this,
            [&, panel](const QImage&, int) {
                if (++emitted != 1)
                    return;
                firstPicture.release();
                // Hold the worker on its first picture until the stop request is up.
                for (int i = 0; i < 10000 && !panel->stripStopRequested(); ++i)
                    QThread::msleep(1);
            },
            Qt::DirectConnection);
        m_panel->setLineBgImage(a);
        QVERIFY(firstPicture.tryAcquire(1, 20000));
        m_panel->stopShowLineBgImage();
        QCOMPARE(emitted, 1);
        QTest::qWait(100);
        QCOMPARE(emitted, 1);
    }

    // The panel goes while its worker decodes: the worker ends first and nothing reaches a gone panel.
    void destroyedMidStrip()
    {
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* a = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(a);
        QSemaphore firstPicture;
        connect(
            m_panel, &QVideoCutManageDlg::seedLineImage, this,
            [&](const QImage&, int) { firstPicture.release(); }, Qt::DirectConnection);
        m_panel->setLineBgImage(a);
        QVERIFY(firstPicture.tryAcquire(1, 20000));
        m_window.reset();
        m_panel = nullptr;
        QTest::qWait(50);
    }

    // Only the selected row's time edits reach the main window.
    void timeRelaysFromTheSelectedRowOnly()
    {
        click("m_btnShowList");
        add(0, 2 * kSecond);
        add(3 * kSecond, 5 * kSecond);
        selectRow(1);
        QSignalSpy starts(m_panel, &QVideoCutManageDlg::emitStartTimeChange);
        QSignalSpy ends(m_panel, &QVideoCutManageDlg::emitEndTimeChange);
        m_panel->rows().at(0)->trimTimeChanged(kSecond, 2 * kSecond);
        QCOMPARE(starts.count(), 0);
        QCOMPARE(ends.count(), 0);
        m_panel->rows().at(1)->trimTimeChanged(4 * kSecond, 6 * kSecond);
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.last().at(0).value<uint64_t>(), 4 * kSecond);
        QCOMPARE(ends.last().at(0).value<uint64_t>(), 6 * kSecond);
    }

    // A numbered button selects its row.
    void numberedButtonSelectsItsRow()
    {
        add(0, kSecond);
        add(2 * kSecond, 3 * kSecond);
        add(4 * kSecond, 5 * kSecond);
        selectRow(0);
        QSignalSpy selection(m_panel, &QVideoCutManageDlg::emitSelectItemChange);
        QTextImageButton* third = numberedButtons().at(2);
        QVERIFY(third->isVisible());
        QTest::mouseClick(third, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(selectedRow(), 2);
        QCOMPARE(selection.count(), 1);
        QVERIFY(list()->GetItem(2)->m_bSelected);
        QVERIFY(!list()->GetItem(0)->m_bSelected);
    }

    // ---- conversion run ----

    void conversionRun_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::newRow("separate files") << false;
        QTest::newRow("merged") << true;
    }
    void conversionRun()
    {
        QFETCH(bool, merge);
        QTemporaryDir out;
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* source = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(source);
        source->m_TrimStartTime = 1 * kSecond;
        source->m_TrimEndTime = 3 * kSecond;
        m_panel->addConvertItem(source);
        for (uint64_t start : { 4 * kSecond, 7 * kSecond }) {
            auto* item = new YwVideoConvertItem(nullptr);
            QVERIFY(item->setVideoConvertItem(source, -1));
            item->m_TrimStartTime = start;
            item->m_TrimEndTime = start + 2 * kSecond;
            item->setIndex(list()->addConverItem(item, -1));
            m_panel->addConvertItem(item);
        }
        const QString root = out.path() + "/root/";
        QConverterOperate::setConverterPath(root);
        QConverterOperate::setAdjustFileName(source->m_videoName, source->m_fileExt);
        const QString folder = QConverterOperate::getOutputDir();
        auto* merger = part<QCheckButton>(*m_panel, "m_chkMerger");
        if (merge)
            QTest::mouseClick(merger, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(merger->isChecked(), merge);
        BoxAnswerer answerer(QYWMessageBox::ResultOk);
        QSignalSpy states(m_panel, &QVideoCutManageDlg::emitIsStartConverter);
        m_panel->OnConvert();
        QCOMPARE(states.count(), 1);
        QVERIFY(m_panel->isConverting());
        QVERIFY(part<QWidget>(*m_panel, "m_progressBar")->isVisible());
        QVERIFY(!merger->isVisible());
        QVERIFY(!part<QWidget>(*m_panel, "m_btnAddItem")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(states.count(), 2, 60000);
        QCOMPARE(states.last().at(0).toBool(), false);
        QVERIFY(answerer.texts.isEmpty());
        QVERIFY(!part<QWidget>(*m_panel, "m_progressBar")->isVisible());
        QVERIFY(merger->isVisible());
        QVERIFY(part<QWidget>(*m_panel, "m_btnAddItem")->isEnabled());
        const QStringList files = QDir(folder).entryList(QDir::Files);
        QCOMPARE(files.size(), merge ? 1 : 3);
        for (const QString& file : files) {
            const QJsonObject probed = probe(folder + file);
            const double seconds = probed.value("format").toObject().value("duration").toString().toDouble();
            QVERIFY2(qAbs(seconds - (merge ? 6.0 : 2.0)) < (merge ? 0.13 : 0.05), qPrintable(file));
            QStringList codecs;
            for (const QJsonValue& s : probed.value("streams").toArray())
                codecs << s.toObject().value("codec_name").toString();
            QVERIFY2(codecs.contains("h264") && codecs.contains("aac"), qPrintable(codecs.join(",")));
        }
        auto* open = part<QImageButtonEx>(*m_panel, "m_btnOpen");
        QCOMPARE(open->count(), merge ? 1 : 3);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "openUrl");
        QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(open->count(), 0);
        QCOMPARE(catcher.urls, QList<QUrl> { QUrl::fromLocalFile(root) });
    }

    void stopAtFirstProgressLeavesNoFile()
    {
        QTemporaryDir out;
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* source = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(source);
        m_panel->addConvertItem(source);
        QConverterOperate::setConverterPath(out.path() + "/root/");
        QConverterOperate::setAdjustFileName(source->m_videoName, source->m_fileExt);
        const QString folder = QConverterOperate::getOutputDir();
        BoxAnswerer answerer(QYWMessageBox::ResultOk);
        QSignalSpy states(m_panel, &QVideoCutManageDlg::emitIsStartConverter);
        // Nothing to stop yet.
        m_panel->OnStopConvert();
        int reports = 0;
        connect(m_panel, &QVideoCutManageDlg::emitIsStartConverter, this, [&](bool started) {
            if (!started)
                return;
            connect(m_panel->converterObject(), &QConverterObject::emitConvertProToCtrl, m_panel, [&] {
                // Stop is pressed once, at the first report.
                if (++reports == 1)
                    m_panel->OnStopConvert();
            });
        });
        m_panel->OnConvert();
        QTRY_VERIFY_WITH_TIMEOUT(states.count() >= 2, 60000);
        QTest::qWait(300);
        // One start; whatever ends the run after it reports the end only.
        QCOMPARE(states.first().at(0).toBool(), true);
        for (int i = 1; i < states.count(); ++i)
            QCOMPARE(states.at(i).at(0).toBool(), false);
        QVERIFY(reports >= 1);
        QVERIFY(m_panel->converterObject()->isStopConvert());
        QVERIFY(answerer.texts.isEmpty());
        QVERIFY2(!QDir(folder).exists() || QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty(),
            qPrintable(QDir(folder).entryList().join(",")));
        QVERIFY(!m_panel->isConverting());
        QVERIFY(part<QWidget>(*m_panel, "m_btnAddItem")->isEnabled());
        QCOMPARE(part<QImageButtonEx>(*m_panel, "m_btnOpen")->count(), 0);
    }

    // A source gone after import: the failure is told once, nothing is left, the panel is unlocked.
    void failingRunToldOnce()
    {
        QTemporaryDir out;
        const QString copy = out.path() + "/source.mp4";
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), copy));
        QString path = copy;
        YwVideoConvertItem* source = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(source);
        m_panel->addConvertItem(source);
        QVERIFY(QFile::remove(copy));
        QConverterOperate::setConverterPath(out.path() + "/root/");
        QConverterOperate::setAdjustFileName(source->m_videoName, source->m_fileExt);
        const QString folder = QConverterOperate::getOutputDir();
        BoxAnswerer answerer(QYWMessageBox::ResultOk);
        QSignalSpy states(m_panel, &QVideoCutManageDlg::emitIsStartConverter);
        m_panel->OnConvert();
        QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isConverting() && answerer.texts.size() == 1, 30000);
        QTest::qWait(200);
        QCOMPARE(answerer.texts.size(), 1);
        QVERIFY(answerer.texts.first().startsWith("File conversion failed"));
        QVERIFY(!QDir(folder).exists() || QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(part<QWidget>(*m_panel, "m_btnAddItem")->isEnabled());
        QCOMPARE(part<QImageButtonEx>(*m_panel, "m_btnOpen")->count(), 0);
    }

    // "Open" with the output root gone says so and opens nothing; the badge is cleared either way.
    void openWithoutTheOutputRoot()
    {
        QTemporaryDir out;
        QConverterOperate::setConverterPath(out.path() + "/gone/");
        auto* open = part<QImageButtonEx>(*m_panel, "m_btnOpen");
        open->addItemCount();
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "openUrl");
        QStringList told;
        // Answers the box once it is up.
        std::function<void()> answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, this, answer);
                return;
            }
            told << box->text();
            box->accept();
        };
        QTimer::singleShot(0, this, answer);
        QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(told, QStringList { "Invalid path" });
        QVERIFY(catcher.urls.isEmpty());
        QCOMPARE(open->count(), 0);
    }

    void startWithNoSegmentChangesNothing()
    {
        QTemporaryDir out;
        QConverterOperate::setConverterPath(out.path() + "/root/");
        QSignalSpy states(m_panel, &QVideoCutManageDlg::emitIsStartConverter);
        m_panel->OnConvert();
        QTest::qWait(50);
        QCOMPARE(states.count(), 0);
        QVERIFY(!m_panel->isConverting());
        QVERIFY(!part<QWidget>(*m_panel, "m_progressBar")->isVisible());
    }

    void outputRootBelowAFile()
    {
        QTemporaryDir out;
        QFile blocker(out.path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QConverterOperate::setConverterPath(out.path() + "/file/root/");
        add(0, kSecond);
        BoxAnswerer answerer(QYWMessageBox::ResultOk);
        m_panel->OnConvert();
        QCOMPARE(answerer.texts, QStringList { "The output path is invalid!" });
        QVERIFY(!m_panel->converterObject());
    }
};

QTEST_MAIN(tst_QVideoCutManageDlg)
#include "tst_QVideoCutManageDlg.moc"
