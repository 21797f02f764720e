#pragma once

#include "CListItemWgt.h"
#include "YwVideoConvertItem.h"

#include <QPoint>

#include <cstdint>

class CutRangeEditor;
class Ui_QVideoConvertItem;

class QDropEvent;
class QMimeData;

// One Free Mode segment row: thumbnail, start and end editors, a bar that shows where the segment lies
// in the source, "Edit" and "Delete". It asks its item for a new cut range and shows what the item
// stores; a row dropped on another swaps the two segments.
class QVideoConvertItem : public CListItemWgt
{
    Q_OBJECT

public:
    explicit QVideoConvertItem(QWidget* parent = nullptr);
    ~QVideoConvertItem() override;

    // The first item a row shows is a new segment and gets the default audio and subtitle choices of
    // the current output; later shows (a swap, a refresh) keep the choices made for the item.
    void setVideoItemInfo(YwVideoConvertItem* item);
    void setTrimTime(uint64_t start, uint64_t end);
    void trimTimeChanged(uint64_t start, uint64_t end);
    void videoImgChange();
    void OnClickItem();
    YwVideoConvertItem* getItemInfo() const;
    void retranslateUi();
    void resetControlLocation();

    // Whether a drop of `mime` from `source` is a reorder within this list; on true, emits
    // emitSwapItem(dragged index, this row's index). Drops of other data, from elsewhere, with an
    // index that is not a number or not in the item list are refused.
    bool dropFrom(const QMimeData* mime, const QObject* source);

    static const char* const kMimeFormat;
    // Accepts an event carrying a dragged row, as a move when the drag started at receiver itself,
    // and answers true; ignores any other event and answers false.
    static bool acceptRowDrag(QDropEvent* event, const QObject* receiver);

signals:
    void emitDelete();
    void emitStartTimeChange(uint64_t time);
    void emitEndTimeChange(uint64_t time);
    // Typing in the start or end editor ended (Enter, or the focus left it).
    void emitTimeEditFinished();
    void emitSwapItem(int from, int to);
    void emitEdit();

public slots:
    void OnBtnDelete();
    void ClickSelectChange(bool selected);
    void startValueChange(double fraction);
    void endValueChange(double fraction);
    void startTimeChange(uint64_t time);
    void endTimeChange(uint64_t time);
    void UpdateData();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnInitCtrl();
    uint64_t duration() const;
    void showBarStart(float percent);
    void showBarEnd(float percent);
    // The range on the bar, whenever the item reports a change the row did not ask for.
    void showCut();
    // Lossless flag and container of the current output into the item; with resetTracks also the
    // default audio and subtitle choices.
    void applyOutputSetting(bool resetTracks);
    void startDrag();

    Ui_QVideoConvertItem* ui;
    CutRangeEditor* m_range;
    QPoint m_pressPos;
    bool m_bShownItem = false;
};
