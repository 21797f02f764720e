// Placeholder until the segments branch lands.
#pragma once

#include "QImageWidget.h"
#include "TimeItemInfo.h"

#include <QList>

#include <cstdint>

class QSimpleTimeLine;
class QVideoConvertItem;
class YwVideoConvertItem;

// The segment list panel, for now only what the main window wires and calls: its signals and slots,
// its texts and its height change. Stopping a run reports the end of converting, as the list does.
class QVideoCutManageDlg : public QImageWidget
{
    Q_OBJECT

public:
    explicit QVideoCutManageDlg(QWidget* parent = nullptr);
    ~QVideoCutManageDlg() override;

    void retranslateUi();
    int getChangeH() const { return 0; }
    void setMinHeigtChange(int height);

    QVideoConvertItem* getSelectItem() const { return m_selectItem; }
    bool IsShowItem() const { return m_bShowItem; }
    bool isWhetherAddItem() const;
    TimeItemInfo getCurrentTimelineInfo() const;
    void lineStartTimeChange(double fraction);
    void lineEndTimeChange(double fraction);
    void setLineTime(uint64_t duration);

signals:
    void emitChangeHeight(int height, bool show);
    void emitStopPlay();
    void emitPausePlay();
    void seedIsAddItem(bool hasItem);
    void emitStartTimeChange(uint64_t time);
    void emitEndTimeChange(uint64_t time);
    void emitBtnAdd();
    void emitSelectItemChange();
    void emitVideoImageChange();
    void emitIsStartConverter(bool start);
    void emitProgressValueChanged(double percent);
    void emitTimeLineMousePress();
    void emitTimeLineMouseRelease();
    void sendPlayProToPlay(uint64_t time);
    void emitFormatChanged();

public slots:
    void OnConvert();
    void OnStopConvert();
    void OnBtnShowList();
    void OnBtnHideList();
    void addConvertItem(YwVideoConvertItem* item);
    void setLineBgImage(YwVideoConvertItem* item);
    void ActionDeleteALL();
    void videoPlayPro(double percent);
    void playProValueChange(double fraction);

private:
    QSimpleTimeLine* m_timeLine = nullptr;
    QList<QVideoConvertItem*> m_convertItemList;
    QVideoConvertItem* m_selectItem = nullptr;
    bool m_bShowItem = false;
};
