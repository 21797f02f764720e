#pragma once

#include "QEditPanelBase.h"

class QAudioEffectManager;
class QCheckboxCombobox;
class QPaintEvent;
class QResizeEvent;
class Ui_QAudioOperationForm;

// The "Audio" tab: which source tracks reach the output (any set in lossless mode, one in encoding
// mode), the volume, a background music file with its loop flag and weight, and a sound-effect pack.
class QAudioOperationForm : public QEditPanelBase
{
    Q_OBJECT

public:
    explicit QAudioOperationForm(QWidget* parent = nullptr);
    ~QAudioOperationForm() override;
    QVector<Column> columns() const override;

    Ui_QAudioOperationForm* form() const { return ui; }

    // Refill the track combo from a configuration, by its lossless flag.
    void InitComboxList(const VEEditConfig& config);
    void resetAudioComboxData(const VEEditConfig& config);
    void resetAudioComboxDataLossless(const VEEditConfig& config);
    void resetAudioComboxDataNoLossless(const VEEditConfig& config);
    // 1 when every track row is ticked, 2 when some are, 0 when none is.
    static int comboboxSelectState(QCheckboxCombobox* combo);

signals:
    void emitApplyToAll();

public slots:
    void onSetBgVoice();
    void onRepeat();
    // A number box's value, typed or stepped.
    void numberEdited(int value);
    // A slider moved by the mouse.
    void progressValue(double fraction);
    // Steps asked for by a slider's keys or the wheel: its number box takes them.
    void sliderStepped(int steps);
    void audioSelectedChanged(int index);
    void effectsCurrentIndexChanged(int index);
    void reset();
    void AudioCheckClick(int row);
    void AudioCheckChange(int row, int state);
    void AudioSelChange(int row);
    void loadingSetting() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();
    // The music path as text and tool tip, shown from its start.
    void showMusicPath(const QString& path);
    // The last pixel column of the music column (the middle one).
    int musicColumnRight() const;
    // The program choice with the first checked track of the live list, or no audio.
    void writeFirstCheckedChoice();
    void writeChoice(int audioType, int audioIndex);
    bool isAllAudioRow(int row) const;
    // The volume and the music's weight to the model.
    void requestVolume(int volume);
    void requestWeight(int weight);
    // The sliders and boxes from the sections the model keeps.
    void showLevels();
    QString startFolder() const;

    Ui_QAudioOperationForm* ui;
    QAudioEffectManager* m_effects = nullptr;
    Links m_comboLinks;
};
