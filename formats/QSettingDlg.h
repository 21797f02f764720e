#pragma once

#include "FormatAllInfo.h"
#include "QualitySet.h"
#include "VideoQuality.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

struct AttributeSetting;
class QCustomComboBox;
class QPlistRead;
class Ui_QSettingDlg;

// The advanced parameter panel of the format chooser: the chosen format's encoders, size, rates and
// channels on a Video and an Audio tab (one row of tabs, one Tab stop). It follows the user's picks (a
// new encoder brings its own lists), applies the chooser's presets, and on OK computes the process-wide
// encode parameters and saves the choices as the format's custom set.
class QSettingDlg : public QWidget
{
    Q_OBJECT

public:
    explicit QSettingDlg(QWidget* parent = nullptr);
    ~QSettingDlg() override;

    // The encode-parameter record the conversion reads (the services' shared record).
    static AttributeSetting* m_attributeSetting;

    void setFormatInfoToCtrl(const FormatAllInfo* info);
    void setFormatInfoToCtrlLossLess(const FormatAllInfo* info);
    void setVideoQuality(VideoQuality quality);
    // Applies the custom set saved for the format id; false when none applies.
    bool SetDefaultValue(const QString& formatId);
    void setFormatMode(bool lossless);
    // Recomputes the record from what the panel shows; refused (false, record kept) before any
    // format was loaded.
    bool setAttributeSetting();
    void OnOkSet();
    VideoQuality getChangeQuality() const { return m_changeQuality; }
    void retranslateUi();
    static QString getChannelName(const QString& code);

    Ui_QSettingDlg* form() const { return ui; }
    QString loadedCategory() const { return m_strLoadedCategory; }
    QString loadedFormatId() const { return m_strLoadedFormatId; }

signals:
    void emitIsCustomized(bool customized);
    void emitChangeText(VideoQuality quality);

public slots:
    void OnClickVideo();
    void OnClickAudio();
    void OnClickDefault();
    void CmbItemChange(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Signature = std::array<int, 8>;

    static QPlistRead* encodingReader();
    static QPlistRead* losslessReader();
    QPlistRead* loadedReader() const;

    void InitBtn();
    void InitCtrl();
    void InitComboboxCtrl(QCustomComboBox* combo);
    void OnInitDeault();
    void ShowVideoSet(bool video);
    // The Video / Audio row in the middle of the top edge, the default button at its right end.
    void placeTopRow();
    void ResetValue();
    Signature SaveCurrValue() const;
    void getDefaultChagen();
    void setCheckValue();
    void loadInfo(const FormatAllInfo* info, bool lossless);
    // The option set for the preferences, each preference the format does not offer (any more)
    // replaced by the format's default, so the rate lists stay filled.
    std::optional<FormatAllInfo> offeredInfo(const QPlistRead& reader, QString vEncoder, QString resolution,
        QString aEncoder, QString channel) const;
    void loadFrom(const QPlistRead& reader, const std::optional<FormatAllInfo>& info);
    void applySet(const QualitySet& set);
    QualitySet currentSet() const;

    Ui_QSettingDlg* ui;
    QImage m_bgImage;
    bool m_bOnlyAudio = false;
    bool m_loadedLossless = false;
    QString m_strLoadedCategory;
    QString m_strLoadedFormatId;
    QualitySet m_savedSet;
    QString m_strVEncoderName;
    QString m_strVResolution;
    QString m_strAEncoderName;
    QString m_strAChannelName;
    VideoQuality m_videoQuality = HighQuality;
    VideoQuality m_changeQuality = HighQuality;
    Signature m_presetSignature {};
};
