#pragma once

#include "QEditPanelBase.h"
#include "SubtitleComboRows.h"

class QCheckboxCombobox;
class QYWScrollBar;
class Ui_QSubtitleOperationForm;

// The "Subtitle" tab: which subtitle the segment carries (a source track, the video's closed captions or a
// subtitle file; in lossless mode any number of source tracks) and the part of its look the tab owns:
// opacity, top/middle/bottom position, vertical margin and scale. Font and colours are edited in the
// subtitle style dialog, which the window opens on emitSubtitleSetting().
class QSubtitleOperationForm : public QEditPanelBase
{
    Q_OBJECT

public:
    explicit QSubtitleOperationForm(QWidget* parent = nullptr);
    ~QSubtitleOperationForm() override;
    QVector<Column> columns() const override;

    // Fills the combo for a configuration, in lossless or encoding mode by its flag.
    void resetSubtlComboxData(VEEditConfig config);
    void InitComboxList(VEEditConfig config) { resetSubtlComboxData(config); }
    // Of the track boxes from item 2 on: 1 all checked, 2 some, 0 none; with fewer than 3 items, 1 for
    // exactly 2 items and 0 otherwise.
    static int comboboxSelectState(QCheckboxCombobox* combo);

    // The rows the combo shows now; valid until the next refill.
    const SubtitleComboRows& comboRows() const { return m_rows; }

signals:
    void emitApplyToAll();
    void emitAddSubtitleToCmb(QString, QString);
    void emitSubtitleSetting();

public slots:
    void loadingSetting() override;
    void SubtlCheckClick(int index);
    void SubtlCheckChange(int index, int state);
    void SubtlSelChange(int index);
    void subtitleSelectedChanged(int index);
    void onSetFamily();
    // A slider moved by the mouse.
    void progressValue(double fraction);
    // Steps asked for by a slider's keys or the wheel: its number box takes them.
    void sliderStepped(int steps);
    // A number box's value, typed or stepped: opacity and margin in percent, scale in percent.
    void numberEdited(int value);
    void onRadioButton();
    void reset();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();
    // Writes the selection with `change` applied.
    template <class Change>
    void writeSelection(Change&& change);
    // The stored style written again unchanged, so the preview styles a newly chosen subtitle.
    void writeStyleBack();
    void showFilePath(const QString& path);
    void addFile(const QString& path);
    // Whether the media library reads a subtitle from the file beside the previewed source.
    bool isReadableSubtitle(const QString& path) const;
    int columnOffset() const;
    // The opacity, margin and scale boxes and sliders from the style the model keeps.
    void showStyleNumbers();

    Ui_QSubtitleOperationForm* ui;
    QYWScrollBar* m_scrollBar = nullptr;
    SubtitleComboRows m_rows;
    Links m_comboLinks;
};
