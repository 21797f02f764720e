#pragma once

#include "QImageWidget.h"
#include "TimeItemInfo.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class QButtonListDlg;
class QConverterObject;
class QDialog;
class QSimpleTimeLine;
class RetiredWidgets;
class QVideoConvertItem;
class Ui_QVideoCutManageDlg;
class YwVideoConvertItem;

// The segment list at the bottom of the main window: a header band with the list's tools and the run's
// progress, and below it either the Free Mode rows or the Simple Mode time line; collapsed, the numbered
// segment buttons. Row i, button i, time item i and item i of the process-wide item list are one
// segment: every add, delete and swap changes all of them at the same index. The panel also fills the
// time line's film strip on worker threads of its own (runStrip) and runs the conversions.
class QVideoCutManageDlg : public QImageWidget
{
    Q_OBJECT

public:
    explicit QVideoCutManageDlg(QWidget* parent = nullptr);
    ~QVideoCutManageDlg() override;

    QVideoConvertItem* getSelectItem() const { return m_selectItem; }
    bool IsShowItem() const { return m_bShowItem; }
    int getChangeH() const { return m_nChangeHeight; }
    void setMinHeigtChange(int h);
    bool isWhetherAddItem() const;
    TimeItemInfo getCurrentTimelineInfo() const;
    void lineStartTimeChange(double x);
    void lineEndTimeChange(double x);
    void setLineTime(uint64_t duration);
    void retranslateUi();

    void ListSetToCtrl();
    void changeSortBtn();
    bool isStyleExchangeTips() const;
    // One picture of the source behind an open info handle at a time, decoded at its display aspect
    // within the coded size; null when there is none.
    static QImage GetVideoImage(void* info, uint64_t time);

    int getMinHeight() const { return m_nTitleHeight + m_nListHeight; }
    quint32 getFileID() const { return m_nFileID; }
    void CenterDlg(QDialog& dialog);
    void setLineImageList(QImage image);
    // What a failed run tells the user: the source that could not be read when it was that, else the
    // text about the output settings.
    static QString runFailureText(const QString& unreadableSource);

    // Read by tests and the screenshots: the parts a user sees.
    QSimpleTimeLine* timeLine() const { return m_timeLine; }
    QButtonListDlg* buttonList() const { return m_buttonListDlg; }
    const QList<QVideoConvertItem*>& rows() const { return m_convertItemList; }
    bool isStyleLine() const { return m_bStyleLine; }
    bool isConverting() const { return m_bConverting; }
    QConverterObject* converterObject() const { return m_converterObject; }
    bool stripStopRequested() const { return m_bStopLineImage && *m_bStopLineImage; }
    // Rows of a deleted list not yet destroyed.
    int retiredRowCount() const;

signals:
    void emitChangeHeight(int height, bool show);
    void mouseMove(QMouseEvent* event, int x);
    void emitStopPlay();
    void emitPausePlay();
    void seedIsAddItem(bool hasItem);
    void emitStartTimeChange(uint64_t time);
    void emitEndTimeChange(uint64_t time);
    // The selected row's typing in a time editor ended.
    void emitTimeEditFinished();
    void emitBtnAdd();
    void emitSelectItemChange();
    void emitVideoImageChange();
    void emitIsStartConverter(bool start);
    void emitProgressValueChanged(double percent);
    void emitTimeLineMousePress();
    void emitTimeLineMouseRelease();
    void sendPlayProToPlay(uint64_t time);
    void emitFormatChanged();
    void seedLineImage(QImage image, int generation);

public slots:
    void OnConvert();
    void OnStopConvert();
    void ConverterPro(int percent);
    void OnBtnOpen();
    void OnBtnShowList();
    void OnBtnHideList();
    void btnSizeMouseMove(QMouseEvent* event, int y);
    void btnSizeMouseDown(QMouseEvent* event, int y);
    void addConvertItem(YwVideoConvertItem* item);
    void stopShowLineBgImage();
    void setLineBgImage(YwVideoConvertItem* item);
    void StartTimeChange(uint64_t time);
    void EndTimeChange(uint64_t time);
    void OnClickItem(int index);
    void OnBarbtnDelete();
    void ActionDeleteALL();
    void respondMouseStateEmit();
    void respondDeleteEmit();
    void respondEditEmit();
    void setConvertState(bool converting);
    void convertedFinish(bool ok);
    void OnBtnUp();
    void OnBtnDown();
    void swapItemValue(int a, int b);
    void videoPlayPro(double percent);
    void playProValueChange(double fraction);
    void OnStyleLine();
    void OnStyleList();
    void OnDelete();
    void lineDeleteFile(int index);
    void timeItemInfoChange(TimeItemInfo info, int index, bool atStart);
    void OnEdit();
    void lineImage(QImage image, int generation);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Opens the edit window on a row and writes back what it gives.
    void editRow(QVideoConvertItem* row);
    // What one strip worker works on, copied for it when it starts, and its own stop request.
    struct StripRequest
    {
        QString path;
        uint64_t duration = 0;
        quint32 generation = 0;
        // The strip's slot, so that pictures arrive ready to store.
        QSize slot;
        std::shared_ptr<std::atomic_bool> stop;
    };
    // A strip worker's thread; `done` is raised as its body returns.
    struct StripWorker
    {
        std::thread thread;
        std::shared_ptr<std::atomic_bool> stop;
        std::shared_ptr<std::atomic_bool> done;
    };
    void runStrip(const StripRequest& request);
    // Joins the workers that have ended, or every worker (after asking each to end).
    void joinStripWorkers(bool all);

    void initButtons();
    void placeHeader();
    // Makes row the selected one: its look, the numbered button and, in Simple Mode, its time item.
    void selectRow(QVideoConvertItem* row, bool withTimeItem);
    void removeRowAt(int k);
    void afterLastRowGone();
    void updateStripVisibility();
    // The mode toggle and the current mode's tools.
    void showModeTools(bool listShown);
    // Asks the running strip worker to end after its current picture and waits for it.
    void stopStripWorker();
    // The player panel's spare height, from the main window when there is one.
    int playerSpareHeight() const;
    QList<YwVideoConvertItem*> rowItems() const;
    // The segment's room and the time item following it: in Simple Mode the selected segment keeps
    // between its neighbours on the time line, and its time item shows what the segment stores.
    void holdCut(YwVideoConvertItem* item);
    bool isCurrentOnLine(const YwVideoConvertItem* item) const;
    bool cutRoomOf(const YwVideoConvertItem* item, float& left, float& right) const;
    void followCut(const YwVideoConvertItem* item);

    Ui_QVideoCutManageDlg* ui;
    QButtonListDlg* m_buttonListDlg = nullptr;
    QSimpleTimeLine* m_timeLine = nullptr;
    QList<QVideoConvertItem*> m_convertItemList;
    // Rows of a list deleted as a whole, destroyed over later turns.
    RetiredWidgets* m_retiredRows = nullptr;
    QVideoConvertItem* m_selectItem = nullptr;
    QVideoConvertItem* m_deleteItem = nullptr;
    QConverterObject* m_converterObject = nullptr;
    bool m_bStyleLine = false;
    bool m_bShowItem = false;
    bool m_bConverting = false;
    // True while the time line writes a segment, which then needs no following.
    bool m_bTakingRange = false;
    int m_nTitleHeight = 50;
    int m_nListHeight = 195;
    int m_nChangeHeight = 0;
    int m_nPressY = 0;
    int m_nGrowLimit = 0;
    int m_nShrinkLimit = 0;

    uint64_t m_nVideoLength = 0;
    QString m_sVideoPath;
    quint32 m_nFileID = 0;
    // The current worker's stop request; a new one is made for each worker.
    std::shared_ptr<std::atomic_bool> m_bStopLineImage;
    // The current worker last; the earlier ones were asked to end and are joined once they have.
    std::vector<StripWorker> m_stripWorkers;
};
