/*
 * Runs a frameless font dialog on controls that a derived class creates and hands to setUp, which
 * styles, connects and places them. The style itself stays behind readStyle and writeStyle: an
 * edit goes through changeStyle, which reads the current style, alters it and writes it back at
 * once, so OK and Cancel only end the dialog. The first show fills the controls through
 * loadingSetting, and a reset fills them again.
 */
#include "QTextStyleDlgBase.h"

#include "QVEInitCtrlStyle.h"
#include "QVEPanelButtonStyle.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseButton.h"
#include "QYWButtonExtend.h"
#include "QYWDoubleSpinBox.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPair>
#include <QSkinImage.h>

QTextStyleDlgBase::QTextStyleDlgBase(const Params& params, QWidget* parent)
    : QYWDialog(parent)
    , m_params(params)
{
}

QTextStyleDlgBase::~QTextStyleDlgBase() = default;

void QTextStyleDlgBase::setUp(const Controls& controls)
{
    // Stored before the connections are made: the slots recognise their sender by comparing it
    // with these pointers, and layOut does nothing while c.close is null.
    c = controls;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    const QString title = QObject::tr("Font");
    setDlgTitle(title);
    setWindowTitle(title);
    setTitleRect(QRect(0, 8, 0, 0));
    QBaseDrawWidget::setAlignment(Qt::AlignCenter);
    QVEInitCtrlStyle::SetPalette(this, QPalette::WindowText, QVEInitCtrlStyle::lightText());
    setMoveTopHeight(30);
    setStretchWidth(6);
    QVEInitCtrlStyle::SetFont(this, 12);
    setBackgroundImage(QSkinImage::resource(QStringLiteral("/VEditSource/bg_3.png")), false);

    const auto titleButton = [](QYWBaseButton* button, const char* image) {
        button->setButtonImage(QSkinImage::resource(QLatin1String(image)), true);
    };
    titleButton(c.close, "/VEditSource/btn_close.png");
    titleButton(c.min, "/VEditSource/btn_min.png");
    titleButton(c.max, "/VEditSource/btn_max.png");
    c.min->setEnabled(false);
    c.max->setEnabled(false);
    connect(c.close, &QYWBaseButton::clicked, this, &QTextStyleDlgBase::close);

    QVEPanelButtonStyle::SetYWButton(c.ok, m_params.okCancelSize.width(), m_params.okCancelSize.height());
    QVEPanelButtonStyle::SetYWButton(c.cancel, m_params.okCancelSize.width(), m_params.okCancelSize.height());
    c.ok->setText(QObject::tr("OK"));
    c.cancel->setText(QObject::tr("Cancel"));
    QVEInitCtrlStyle::FitYWButtonText(c.ok);
    QVEInitCtrlStyle::FitYWButtonText(c.cancel);
    connect(c.cancel, &QYWBaseButton::clicked, this, &QTextStyleDlgBase::close);
    // accept() ends the dialog with the Accepted result, which close() does not give, so a caller
    // that checks the result needs okAccepts set.
    if (m_params.okAccepts)
        connect(c.ok, &QYWBaseButton::clicked, this, &QTextStyleDlgBase::accept);
    else
        connect(c.ok, &QYWBaseButton::clicked, this, &QTextStyleDlgBase::close);
    setDialogButtons(c.ok, c.cancel);

    QVEInitCtrlStyle::SetLabel2(c.fontName, QObject::tr("Font Name:"), 12);
    QVEInitCtrlStyle::SetLabel2(c.fontColor, QObject::tr("Font Color:"), 12);
    QVEInitCtrlStyle::SetLabel2(c.shadow, QObject::tr("Shadow Color:"), 12);
    QVEInitCtrlStyle::SetLabel2(c.shadowOff, QObject::tr("Shadow Offset:"), 12);
    QVEInitCtrlStyle::SetLabel2(c.outline, QObject::tr("Outline Color:"), 12);
    QVEInitCtrlStyle::SetLabel2(c.outlineSizeLabel, QObject::tr("Outline Size:"), 12);
    QVEInitCtrlStyle::SetLabel2(c.spacingHLabel, QObject::tr("Horizontal Spacing:"), 12);
    QVEInitCtrlStyle::SetLabel2(c.spacingVLabel, QObject::tr("Vertical Spacing:"), 12);

    QVEPanelButtonStyle::SetYWButton(c.font, 78, 22);
    // A long family name elides inside the button's rounded edges instead of running into them.
    const int inset = 6;
    // With an inset of 6 on both sides the text gets 78 - 12 = 66 pixels of the button's width.
    c.font->setTextRect(QRect(inset, 0, 78 - 2 * inset, 22));
    c.font->setText(QObject::tr("Default"));
    for (QYWButtonExtend* b : { c.textColor, c.shadowColor, c.outlineColor }) {
        QVEPanelButtonStyle::SetYWButtonEx(b, 78, 22);
        b->setText(QObject::tr("Color"));
        connect(b, &QYWBaseButton::clicked, this, &QTextStyleDlgBase::onColor);
    }
    QVEPanelButtonStyle::SetYWButton(c.reset, 78, 22);
    c.reset->setText(QObject::tr("Reset"));
    QVEInitCtrlStyle::FitYWButtonText(c.reset);
    connect(c.font, &QYWBaseButton::clicked, this, &QTextStyleDlgBase::onFont);
    connect(c.reset, &QYWBaseButton::clicked, this, &QTextStyleDlgBase::onReset);

    // Styling comes before the connection, so a value change made while a box is being set up does
    // not reach the valueChanged slot and the stored style.
    for (QYWDoubleSpinBox* s : { c.shadowOffset, c.outlineSize, c.spacingH, c.spacingV }) {
        QVEInitCtrlStyle::SetQYWDoubleSpinBox(s);
        connect(s, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &QTextStyleDlgBase::valueChanged);
    }

    resize(516, 348);
    const rectSize corner { 50, 50 };
    setGridViewInfo(corner, corner, corner, corner);
    // Called directly because a hidden widget gets its resize event only when it is shown. It
    // reads the widths of the buttons and labels, so it has to follow the calls that size them.
    layOut();
}

void QTextStyleDlgBase::setEditSettings(QVideoEditingSettings* model)
{
    // Only the pointer is stored; the controls keep what they show until loadingSetting runs.
    m_model = model;
}

// Returns true only if a style was written. `change` gets a freshly read style and returns false
// to leave the stored one alone, as valueChanged does for an equal number. Since the whole style
// is read just before the write, fields that `change` does not touch keep their current values.
template <class Change>
bool QTextStyleDlgBase::changeStyle(Change&& change)
{
    TextStyle style;
    if (!readStyle(style))
        return false;
    if (!change(style))
        return false;
    writeStyle(style);
    return true;
}

void QTextStyleDlgBase::loadingSetting()
{
    // A local copy feeds all the controls, so a write set off by one setValue below does not alter
    // what the following ones show. A value the box takes unchanged is found equal in valueChanged
    // and not written.
    TextStyle style;
    if (!readStyle(style))
        return;
    // A stored value the spin box has to clamp or round comes back through valueChanged and is written.
    c.shadowOffset->setValue(style.shadowOffset);
    c.outlineSize->setValue(style.outlineSize);
    c.spacingH->setValue(style.spacingH);
    c.spacingV->setValue(style.spacingV);
    c.textColor->setIconColor(TextStyle::colour(style.color));
    c.outlineColor->setIconColor(TextStyle::colour(style.outlineColor));
    c.shadowColor->setIconColor(TextStyle::colour(style.shadowColor));
    showFontName(style.font);
}

// An empty family stands for the default font: the button then shows the word for it, without a
// tooltip and in the normal 12 size font. Otherwise the name is drawn in its own family, and the
// tooltip holds it in full when the button elides it.
void QTextStyleDlgBase::showFontName(const std::string& family)
{
    const QString name = QString::fromStdString(family);
    if (!name.isEmpty()) {
        c.font->setText(name);
        c.font->setToolTip(name);
        QVEInitCtrlStyle::SetFontFamily(c.font, name, 12);
    } else {
        c.font->setText(QObject::tr("Default"));
        c.font->setToolTip(QString());
        QVEInitCtrlStyle::SetFont(c.font, 12);
    }
}

void QTextStyleDlgBase::onFont()
{
    TextStyle style;
    if (!readStyle(style))
        return;
    bool ok = false;
    const QFont picked = QFontDialog::getFont(&ok, style.seedFont(), this, QString());
    if (!ok)
        return;
    // The picker ran its own event loop, so the style read before it may be out of date.
    // changeStyle reads it again and the picked font goes into the current one.
    changeStyle([&picked](TextStyle& s) {
        s.takeFont(picked);
        return true;
    });
    showFontName(picked.family().toStdString());
}

void QTextStyleDlgBase::onColor()
{
    auto* button = qobject_cast<QYWButtonExtend*>(sender());
    // A pointer to member lets one slot serve three buttons: it picks the colour to seed the
    // dialog with and later the one to write. It stays null for any other sender, and the slot
    // then returns.
    int TextStyle::*field = nullptr;
    if (button == c.textColor)
        field = &TextStyle::color;
    else if (button == c.shadowColor)
        field = &TextStyle::shadowColor;
    else if (button == c.outlineColor)
        field = &TextStyle::outlineColor;
    TextStyle style;
    if (!field || !readStyle(style))
        return;
    const QColor picked = QColorDialog::getColor(TextStyle::colour(style.*field), this, QString(),
        QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog returns an invalid colour, which must not reach the style or the
    // button.
    if (!picked.isValid())
        return;
    changeStyle([&](TextStyle& s) {
        s.*field = TextStyle::argb(picked);
        return true;
    });
    button->setIconColor(picked);
}

void QTextStyleDlgBase::valueChanged(double value)
{
    // The sending box selects the field, so a direct call, which has no sender, changes nothing.
    QObject* from = sender();
    double TextStyle::*field = nullptr;
    if (from == c.shadowOffset)
        field = &TextStyle::shadowOffset;
    else if (from == c.outlineSize)
        field = &TextStyle::outlineSize;
    else if (from == c.spacingH)
        field = &TextStyle::spacingH;
    else if (from == c.spacingV)
        field = &TextStyle::spacingV;
    if (!field)
        return;
    changeStyle([&](TextStyle& s) {
        // Stops the echo of loadingSetting: a box set to the stored 2.0 reports 2.0 and nothing is
        // written, while one that had to clamp 2.0 to 1.5 reports 1.5, which is.
        if (s.*field == value)
            return false;
        s.*field = value;
        return true;
    });
}

void QTextStyleDlgBase::onReset()
{
    if (!changeStyle([](TextStyle& s) {
            s.resetLook();
            return true;
        }))
        return;
    // The controls still show the old look, so they are filled again from the style just written.
    loadingSetting();
}

void QTextStyleDlgBase::showEvent(QShowEvent* event)
{
    QYWDialog::showEvent(event);
    // Only the first show loads the style. A dialog hidden and shown again keeps its controls as
    // they are unless loadingSetting is called.
    if (m_loaded)
        return;
    m_loaded = true;
    loadingSetting();
}

void QTextStyleDlgBase::resizeEvent(QResizeEvent* event)
{
    QYWDialog::resizeEvent(event);
    layOut();
}

// Places everything from the current size, in an order that matters: rows hang on the control
// above them, and the right column takes its heights from the left one. QRect::right() and
// bottom() name the last pixel inside, so adding 24 leaves 23 free pixels between two rows.
void QTextStyleDlgBase::layOut()
{
    if (!c.close)
        return;
    const int W = width();
    const int H = height();
    c.close->move(13, 13);
    c.min->move(c.close->geometry().right() + 9, 13);
    c.max->move(c.min->geometry().right() + 9, 13);
    // Centres the button in a 50 pixel band that starts 58 above the bottom edge: at height 348 a
    // 28 pixel button gets y = 290 + 11 = 301.
    c.ok->move(W - 28 - c.ok->width(), H - 58 + (50 - c.ok->height()) / 2);
    c.cancel->move(c.ok->x() - 20 - c.cancel->width(), H - 58 + (50 - c.cancel->height()) / 2);

    // The left labels as far from the frame as OK is on the right: the right column's labels then have the
    // room of their longest translation between the two columns of controls.
    const int margin = 28;
    c.fontColor->move(margin, 57);
    c.shadow->move(margin, c.fontColor->geometry().bottom() + 24);
    c.outline->move(margin, c.shadow->geometry().bottom() + 24);
    c.spacingHLabel->move(margin, c.outline->geometry().bottom() + 29);

    const int left = c.fontColor->geometry().right() + m_params.columnGap;
    c.textColor->move(left, 57);
    c.shadowColor->move(left, c.textColor->geometry().bottom() + 24);
    c.outlineColor->move(left, c.shadowColor->geometry().bottom() + 24);
    c.spacingH->move(left, c.outlineColor->geometry().bottom() + 29);

    const int right = W - 48 - c.shadowOffset->width();
    c.font->move(right, c.textColor->y());
    c.shadowOffset->move(right, c.shadowColor->y());
    c.outlineSize->move(right, c.outlineColor->y());
    c.spacingV->move(right, c.spacingH->y());

    // The right column's labels end a gap before their controls and start clear of the left column's
    // controls, so a label's box never reaches into the control beside it, whatever the form's width for
    // it. Their texts are right-aligned: the few pixels after the left controls hold the longest captions.
    const int labelGap = 4;
    int leftEnd = 0;
    for (const QWidget* w : { static_cast<QWidget*>(c.textColor), static_cast<QWidget*>(c.shadowColor),
             static_cast<QWidget*>(c.outlineColor), static_cast<QWidget*>(c.spacingH) })
        leftEnd = qMax(leftEnd, w->geometry().right());
    const int labelsEnd = c.outlineSize->x() - m_params.columnGap;
    // The labels take the outline size label's width unless that would reach the left controls.
    // With labelsEnd 384 and leftEnd 200, a 150 wide label starts at 234, while a 200 wide one
    // would start at 184 and is held at 205, leaving 179 pixels.
    const int labels = qMax(leftEnd + 1 + labelGap, labelsEnd - c.outlineSizeLabel->width());
    const QPair<QLabel*, QWidget*> rows[] = { { c.fontName, c.font }, { c.shadowOff, c.shadowOffset },
        { c.outlineSizeLabel, c.outlineSize }, { c.spacingVLabel, c.spacingH } };
    for (const auto& row : rows)
        row.first->setGeometry(labels, row.second->y(), labelsEnd - labels, row.first->height());

    c.reset->move(W - 48 - c.reset->width(), c.spacingV->geometry().bottom() + 24);
}
