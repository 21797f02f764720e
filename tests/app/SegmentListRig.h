#pragma once

// The segment list panel on a stand-in main window, with the process-wide item list, and helpers that
// drive it as a user and the main window do.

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
#include "SmallMp4Output.h"
#include "TestEnv.h"
#include "YwCommonInterface.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include "NorvaCodec.h"
#include "TestWait.h"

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
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

constexpr uint64_t kSecond = 1000000;

inline YwVideoConvertManager* list()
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

class SegmentListRig : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<SpareHeightWindow> m_window;
    QVideoCutManageDlg* m_panel = nullptr;

    // An item of a 10 s source, appended to the item list and given to the panel as the main window
    // does: the new segment is the selected one.
    YwVideoConvertItem* add(uint64_t start, uint64_t end, uint64_t duration = 10 * kSecond)
    {
        auto* item = new YwVideoConvertItem;
        item->m_duration = duration;
        item->placeCut(start, end);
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
                QVERIFY(qAbs(items.at(i)->getItemInfo().start - item->trimStart() / d) < 1e-4);
                QVERIFY(qAbs(items.at(i)->getItemInfo().end - item->trimEnd() / d) < 1e-4);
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
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestWait::kMs));
    }

    static QJsonObject probe(const QString& path)
    {
        return QJsonDocument::fromJson(
            TestEnv::run("ffprobe",
                { "-v", "error", "-show_entries", "format=duration:stream=codec_name", "-of", "json", path }))
            .object();
    }

    void initCase()
    {
        TestEnv::isolateHome();
        NcSetGlobalFlags_Global(1, 1);
        YwCommonInterface::setShutdownAction([] {});
        useSmallMp4Output();
    }

    void initPanel()
    {
        list()->ClearItems();
        setMode(false);
        makePanel();
    }

    void cleanupPanel()
    {
        m_window.reset();
        m_panel = nullptr;
        list()->ClearItems();
    }
};
