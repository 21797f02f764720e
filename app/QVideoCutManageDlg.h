#pragma once

#include "QImageWidget.h"
#include "TimeItemInfo.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

#include <cstdint>

class ConversionRun;
class QButtonListDlg;
class QConverterObject;
class QDialog;
class QSimpleTimeLine;
class RetiredWidgets;
class SegmentListMode;
class SegmentRows;
class ThumbnailStrip;
class TimeLineRoom;
class QVideoConvertItem;
class Ui_QVideoCutManageDlg;
class YwVideoConvertItem;

// The segment list at the bottom of the main window: a header band with the list's tools and the run's
// progress, and below it either the Free Mode rows or the Simple Mode time line; collapsed, the numbered
// segment buttons. Row i, button i, time item i and item i of the process-wide item list are one
// segment: every add, delete and swap changes all of them at the same index, which SegmentRows keeps.
// The time line's film strip comes from a ThumbnailStrip, the conversion batch is a ConversionRun the
// panel shows; SegmentListMode switches between Free and Simple Mode.
class QVideoCutManageDlg : public QImageWidget
{
    Q_OBJECT

public:
    explicit QVideoCutManageDlg(QWidget* parent = nullptr);
    ~QVideoCutManageDlg() override;

    QVideoConvertItem* getSelectItem() const;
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
    quint32 getFileID() const;
    // While an import has files to come the film strip decodes nothing, since each next file replaces
    // it; let go, it decodes the last source asked for.
    void holdLineImages(bool held);
    void CenterDlg(QDialog& dialog);
    void setLineImageList(QImage image);
    // What a failed run tells the user: the source that could not be read when it was that, else the
    // text about the output settings.
    static QString runFailureText(const QString& unreadableSource);

    // Read by tests and the screenshots: the parts a user sees.
    QSimpleTimeLine* timeLine() const { return m_timeLine; }
    QButtonListDlg* buttonList() const { return m_buttonListDlg; }
    const QList<QVideoConvertItem*>& rows() const;
    bool isStyleLine() const;
    // Locked for a running batch (setConvertState, driven by the run).
    bool isConverting() const { return m_bConverting; }
    QConverterObject* converterObject() const;
    ConversionRun* conversionRun() const { return m_run; }
    bool stripStopRequested() const;
    ThumbnailStrip* thumbnailStrip() const { return m_strip; }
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
    // The run took the user's stop; its end (emitIsStartConverter(false)) follows.
    void emitConvertStopping();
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
    void initButtons();
    void placeHeader();
    void afterLastRowGone();
    void updateStripVisibility();
    // The rows or the time line, by the mode, while the list is shown.
    void showListArea();
    // The mode toggle and the current mode's tools.
    void showModeTools(bool listShown);
    // The player panel's spare height, from the main window when there is one.
    int playerSpareHeight() const;

    Ui_QVideoCutManageDlg* ui;
    QButtonListDlg* m_buttonListDlg = nullptr;
    QSimpleTimeLine* m_timeLine = nullptr;
    ThumbnailStrip* m_strip = nullptr;
    // The selected segment's room on the time line, and its time item following its range.
    TimeLineRoom* m_room = nullptr;
    // Rows of a list deleted as a whole, destroyed over later turns.
    RetiredWidgets* m_retiredRows = nullptr;
    SegmentRows* m_rows = nullptr;
    // Simple or Free Mode, and the switch between them.
    SegmentListMode* m_mode = nullptr;
    ConversionRun* m_run = nullptr;
    bool m_bShowItem = false;
    bool m_bConverting = false;
    int m_nTitleHeight = 50;
    int m_nListHeight = 195;
    int m_nChangeHeight = 0;
    int m_nPressY = 0;
    int m_nGrowLimit = 0;
    int m_nShrinkLimit = 0;
};
