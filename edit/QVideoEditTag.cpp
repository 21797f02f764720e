#include "QVideoEditTag.h"

#include "QVEInitCtrlStyle.h"
#include "ui_QVideoEditTag.h"

#include <QSkinImage.h>
#include <QYWBaseButton.h>
#include <TabRowKeys.h>

#include <QFontMetrics>
#include <QLayout>

namespace {

// Room on each side of a tab's text.
const int kTextMargin = 12;

} // namespace

QVideoEditTag::QVideoEditTag(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_QVideoEditTag)
{
    ui->setupUi(this);
    m_keys = new TabRowKeys(
        this, [this] { return QList<QAbstractButton*>(m_buttons.cbegin(), m_buttons.cend()); },
        [this] { return m_currentButton; });
}

QVideoEditTag::~QVideoEditTag()
{
    qDeleteAll(m_buttons);
    delete ui;
}

void QVideoEditTag::createTag(const QStringList& names)
{
    if (names.isEmpty())
        return;
    m_currentButton = nullptr;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_names = names;
    for (const QString& text : names) {
        QYWBaseButton* button = initButton(text);
        button->setFixedHeight(25);
        button->setTextRect(QRect(0, 0, 0, 15));
        // However long a translation, its text keeps clear of the tab's rounded ends.
        const int fitted = QFontMetrics(button->font()).horizontalAdvance(text) + 2 * kTextMargin;
        button->setMinimumWidth(qMax(button->minimumWidth(), fitted));
        m_buttons.append(button);
        ui->m_horizontalLayout->addWidget(button);
    }
    m_keys->tabsChanged();
}

QYWBaseButton* QVideoEditTag::initButton(const QString& text)
{
    auto* button = new QYWBaseButton(this);
    button->setText(text);
    button->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/tab_btn_bg_image.png")), true);
    const QColor light = QVEInitCtrlStyle::lightText();
    button->setTextColor(light, light, QColor(243, 228, 142), light);
    QVEInitCtrlStyle::SetFont(button, 12);
    button->setCheckable(true);
    connect(button, &QYWBaseButton::clicked, this, &QVideoEditTag::onButton);
    return button;
}

void QVideoEditTag::onButton()
{
    auto* button = qobject_cast<QYWBaseButton*>(sender());
    if (!button)
        return;
    if (m_currentButton && m_currentButton != button) {
        m_currentButton->setChecked(false);
        // A hidden tab stays out of reach.
        if (!m_currentButton->isHidden())
            m_currentButton->setEnabled(true);
    }
    m_currentButton = button;
    button->setChecked(true);
    button->setEnabled(false);
    emit emitSelectedTag(m_buttons.indexOf(button));
}

void QVideoEditTag::setSelectedTag(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    for (int i = index; i < m_buttons.size(); ++i) {
        if (!m_buttons.at(i)->isHidden()) {
            m_buttons.at(i)->click();
            return;
        }
    }
}

void QVideoEditTag::setHiddenTag(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    m_buttons.at(index)->hide();
    m_buttons.at(index)->setEnabled(false);
    // The row closes up now, not at the next turn of the event loop: a bar on screen is drawn, grabbed
    // and measured with the tabs it shows, never with a hidden tab's gap.
    if (layout())
        layout()->activate();
}

void QVideoEditTag::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
}
