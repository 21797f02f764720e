/*
 * Keeps a list of buttons and shows a window of up to six of them between two arrows. Adding,
 * deleting and scrolling change the list or m_firstIndex and then call RefreshShow, which corrects
 * the index, renumbers the buttons and decides what is visible. The check mark is separate from
 * scrolling: it goes through checkButton, and m_currBtn must be cleared before the button it
 * points to is deleted. Only a user's click emits ClickIndex; changes made by code stay silent.
 */
#include "QButtonListDlg.h"

#include "QSkinImage.h"
#include "QTextImageButton.h"
#include "ui_QButtonListDlg.h"

#include <QDebug>

namespace {

const int kTextPixelSize = 8;
// Left and right margins keep the numbered buttons clear of the arrows.
const int kArrowMargin = 25;

} // namespace

QButtonListDlg::QButtonListDlg(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_QButtonListDlg)
{
    ui->setupUi(this);
    m_showCount = 6;
    // 3 * 7 + 19 * 8 + 6 = 179 wide and 19 high.
    resize(m_btnSpace * 7 + m_btnWidth * 8 + 6, m_btnHeight);
    // The arrows must exist before RefreshShow, which sets their visibility.
    InitBtn();
    RefreshShow();
    setLayout(ui->m_horizontalLayout);
    ui->m_horizontalLayout->setContentsMargins(kArrowMargin, 0, kArrowMargin, 0);
    // Six buttons with this gap fill the room between the arrows exactly; the style's default margins
    // or a wider gap would push the last ones under the next arrow.
    ui->m_btnHLayout->setContentsMargins(0, 0, 0, 0);
    // 6 buttons of 19 and 5 gaps of 3 take 129, which is 179 less the two margins of 25.
    ui->m_btnHLayout->setSpacing(m_btnSpace);
}

QButtonListDlg::~QButtonListDlg()
{
    delete ui;
}

void QButtonListDlg::InitBtn()
{
    m_btnPrevious = new QTextImageButton(this);
    m_btnNext = new QTextImageButton(this);
    const char* images[] = { "/image/CutToolDlg/btn_left.png", "/image/CutToolDlg/btn_right.png" };
    QTextImageButton* arrows[] = { m_btnPrevious, m_btnNext };
    for (int i = 0; i < 2; ++i) {
        // Without its image an arrow still takes a button's room.
        if (!arrows[i]->setBtnImage(QSkinImage::resource(images[i])))
            arrows[i]->setFixedSize(m_btnWidth, m_btnHeight);
        arrows[i]->setTextPixelSize(kTextPixelSize);
    }
    connect(m_btnPrevious, &QTextImageButton::clicked, this, &QButtonListDlg::OnPreviousBtn);
    connect(m_btnNext, &QTextImageButton::clicked, this, &QButtonListDlg::OnNextBtn);
}

void QButtonListDlg::checkButton(QTextImageButton* button)
{
    // The old button is cleared first, so one at most stays checked, and passing the current
    // button again leaves it checked. Null just clears the check.
    if (m_currBtn)
        m_currBtn->setCheckState(false);
    m_currBtn = button;
    if (m_currBtn)
        m_currBtn->setCheckState(true);
}

void QButtonListDlg::addBtnItem(bool checked)
{
    auto* button = new QTextImageButton(this);
    if (!button->setBtnImageForRect(QSkinImage::resource("/image/Common_bg/btn_common3.png"), QRect(0, 0, 19, 19)))
        button->setFixedSize(m_btnWidth, m_btnHeight);
    button->setTextPixelSize(kTextPixelSize);
    button->setTextColor(Qt::white, Qt::white, Qt::white, Qt::white);
    if (checked)
        checkButton(button);
    connect(button, &QTextImageButton::clicked, this, &QButtonListDlg::OnClickBtn);
    ui->m_btnHLayout->addWidget(button);
    m_btnList.append(button);

    const int n = m_btnList.size();
    if (n < m_showCount)
        m_firstIndex = 0;
    else if (n > m_showCount)
        m_firstIndex = n - m_showCount;
    RefreshShow();
}

void QButtonListDlg::setCurrItem(int index)
{
    if (index < 0 || index >= m_btnList.size())
        return;
    checkButton(m_btnList.at(index));
}

void QButtonListDlg::deleteBtn(int index)
{
    const int n = m_btnList.size();
    if (index < 0 || index >= n)
        return;
    QTextImageButton* button = m_btnList.at(index);
    if (button == m_currBtn) {
        // Cleared first, so checkButton does not touch the button about to be deleted.
        m_currBtn = nullptr;
        if (n >= 2)
            checkButton(m_btnList.at(index == 0 ? 1 : index - 1));
    }
    m_btnList.removeAt(index);
    delete button;
    // Later buttons have moved down one place: this renumbers them and pulls the window back if it
    // now runs past the end.
    RefreshShow();
}

void QButtonListDlg::deleteAll()
{
    for (int i = m_btnList.size() - 1; i >= 0; --i) {
        QTextImageButton* button = m_btnList.takeAt(i);
        ui->m_btnHLayout->removeWidget(button);
        delete button;
    }
    // A pointer left here would be used by the next checkButton call after its button was freed.
    m_currBtn = nullptr;
    m_firstIndex = 0;
}

void QButtonListDlg::OnClickBtn()
{
    // One slot serves all numbered buttons, so the sender tells which was clicked; a direct call
    // has no sender and does nothing.
    auto* button = qobject_cast<QTextImageButton*>(sender());
    if (!button || button == m_currBtn)
        return;
    checkButton(button);
    // Looked up at click time, because deletions shift the positions.
    const int index = m_btnList.indexOf(button);
    emit ClickIndex(index);
    qDebug() << "segment button" << index;
}

void QButtonListDlg::OnPreviousBtn()
{
    const int n = m_btnList.size();
    if (n < m_showCount)
        m_firstIndex = 0;
    else
        m_firstIndex = m_firstIndex > 0 ? m_firstIndex - 1 : 0;
    RefreshShow();
}

void QButtonListDlg::OnNextBtn()
{
    const int n = m_btnList.size();
    if (n < m_showCount)
        m_firstIndex = 0;
    else if (m_firstIndex + m_showCount - 1 < n)
        m_firstIndex += 1;
    RefreshShow();
}

void QButtonListDlg::RefreshShow()
{
    const int n = m_btnList.size();
    int first = m_firstIndex;
    if (n < m_showCount)
        first = 0;
    // Keeps the window full: the last allowed start is n - 6.
    if (first + m_showCount > n)
        first = n - m_showCount;
    // Needed for short lists: with 4 buttons the step above gives 4 - 6 = -2.
    if (first < 0)
        first = 0;
    m_firstIndex = first;
    for (int i = 0; i < n; ++i) {
        QTextImageButton* button = m_btnList.at(i);
        // Hidden buttons take no room in the layout, so the visible ones close up from the left.
        button->setVisible(i >= first && i < first + m_showCount);
        button->setBtnText(QString::number(i + 1));
    }
    // An arrow shows only if buttons are hidden on its side: with 8 buttons and first at 1, both
    // do.
    m_btnPrevious->setVisible(first != 0);
    m_btnNext->setVisible(first + m_showCount < n);
}

void QButtonListDlg::paintEvent(QPaintEvent*)
{
    m_btnPrevious->move(0, 0);
    // The arrows are in no layout, so the right one is placed from the current width: 179 - 19 =
    // 160 for an arrow 19 wide.
    m_btnNext->move(width() - m_btnNext->width(), 0);
}
