#pragma once

#include "TextStyle.h"

#include <QPointer>
#include <QSize>
#include <QYWDialog.h>

class QLabel;
class QVideoEditingSettings;
class QYWBaseButton;
class QYWButtonExtend;
class QYWDoubleSpinBox;

// The "Font" dialog both text styles share: font, three colours, shadow offset, outline size and spacing,
// each written to the model the moment it changes (Cancel undoes nothing). The twins differ only in the
// record they edit, how OK ends the dialog and a few sizes; those are the parameters given here.
class QTextStyleDlgBase : public QYWDialog
{
    Q_OBJECT

public:
    struct Params
    {
        // OK: accept() when true, close() when false.
        bool okAccepts = true;
        QSize okCancelSize;
        // Between the left labels and the left control column, and before the right labels.
        int columnGap = 6;
    };
    // The form's widgets, whichever form holds them.
    struct Controls
    {
        QYWBaseButton* close;
        QYWBaseButton* min;
        QYWBaseButton* max;
        QLabel* fontName;
        QYWBaseButton* font;
        QLabel* fontColor;
        QYWButtonExtend* textColor;
        QLabel* shadow;
        QYWButtonExtend* shadowColor;
        QLabel* shadowOff;
        QYWDoubleSpinBox* shadowOffset;
        QLabel* outline;
        QYWButtonExtend* outlineColor;
        QLabel* outlineSizeLabel;
        QYWDoubleSpinBox* outlineSize;
        QLabel* spacingHLabel;
        QYWDoubleSpinBox* spacingH;
        QLabel* spacingVLabel;
        QYWDoubleSpinBox* spacingV;
        QYWBaseButton* reset;
        QYWBaseButton* ok;
        QYWBaseButton* cancel;
    };

    ~QTextStyleDlgBase() override;

    void setEditSettings(QVideoEditingSettings* model);
    QVideoEditingSettings* editSettings() const { return m_model.data(); }

public slots:
    void loadingSetting();
    void onFont();
    void onColor();
    void valueChanged(double value);
    void onReset();

protected:
    QTextStyleDlgBase(const Params& params, QWidget* parent);
    // Run by the twin right after its setupUi.
    void setUp(const Controls& controls);

    // The record's style; false without a model.
    virtual bool readStyle(TextStyle& style) const = 0;
    virtual void writeStyle(const TextStyle& style) = 0;

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Reads, lets `change` edit, writes; `change` returns false to skip the write.
    template <class Change>
    bool changeStyle(Change&& change);
    void showFontName(const std::string& family);
    void layOut();

    Params m_params;
    Controls c {};
    bool m_loaded = false;
    QPointer<QVideoEditingSettings> m_model;
};
