#include "QPreferencesDlg.h"

#include "ui_QPreferencesDlg.h"

#include "ConvertWidget.h"
#include "DialogLook.h"
#include "GeneralWidget.h"
#include "ProductInfo.h"
#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QImageButton.h"
#include "QSkinImage.h"
#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"
#include "QYWScrollBar.h"
#include "TabRowKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPainter>
#include <QTranslator>

namespace {

// The names QConverterOperate::setLanguageType takes, by type number.
QString languageTypeName(int type)
{
    static const char* const kNames[] = { "English", "Chinese", "German", "French", "Japanese" };
    return type >= 0 && type < 5 ? QString::fromLatin1(kNames[type]) : QString();
}

// Tall enough for the General page's three groups: no page scrolls in any language.
const QSize kSize(433, 302);

} // namespace

QPreferencesDlg::QPreferencesDlg(QWidget* parent)
    : QNinePointsImageDialog(parent)
    , ui(new Ui_QPreferencesDlg)
    , m_openingLanguageType(QConverterOperate::getLanguageType())
{
    ui->setupUi(this);
    setWindowTitle(QObject::tr("Preferences"));
    DialogLook::applyChrome(*this, QStringLiteral("/image/Common_bg/bg_3.png"), 80, kSize, 12);
    setTitle(QObject::tr("Preferences"));

    // The form's layouts move onto the dialog and the scroll area's widget; their old holders stay empty.
    // The pages end at the button band's separator line.
    setLayout(ui->m_Layout);
    ui->m_Layout->setContentsMargins(4, 26, 4, DialogLook::kFooterHeight + DialogLook::kShadow);
    ui->m_Layout->setSpacing(0);
    ui->horizontalLayoutWidget->hide();

    ui->scrollArea->setFrameStyle(0);
    // The pages never scroll: the area would hold a focus that shows nowhere.
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
    ui->m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    QPalette pagePalette = ui->m_scrollAreaWidget->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        pagePalette.setColor(group, QPalette::Window, QColor(51, 51, 51));
    ui->m_scrollAreaWidget->setPalette(pagePalette);

    auto* scrollBar = new QYWScrollBar;
    QYWScrollBarStyleAttribute look;
    look.grooveColor = QColor(57, 55, 55);
    look.grooveHoverColor = QColor(57, 55, 55);
    look.alwaysShowTrack = true;
    look.arrowAreaColors[0] = QColor(91, 89, 89);
    look.handleColor = QColor(91, 89, 89);
    look.handleHoverColor = QColor(102, 101, 101);
    look.handlePressedColor = QColor(102, 101, 101);
    look.extent = 8;
    scrollBar->setStyleAttribute(look);
    ui->scrollArea->setVerticalScrollBar(scrollBar);
    ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ui->m_scrollAreaWidget->setLayout(ui->m_ConvertLayout);
    ui->verticalLayoutWidget_2->hide();
    ui->m_listLayout->setSpacing(0);
    ui->m_listLayout->setContentsMargins(0, 0, 0, 0);
    ui->scrollArea->show();

    for (int index = 0; index < 2; ++index) {
        auto* tab = new QTextImageButton(ui->m_pageTabs);
        const QString text = index == 0 ? QObject::tr("General") : QObject::tr("Convert");
        tab->setBtnImageAndText(QSkinImage::resource(QStringLiteral("/image/btn_prefer.png")), text, 12);
        tab->setBtnText(text);
        if (index == 0) {
            m_currentTab = tab;
            tab->setCheckState(true);
        }
        tab->setFixedSize(87, 21);
        tab->setImgBtnRect(QRect(0, 0, 87, 21));
        tab->setTextPixelSize(12);
        tab->setTextColor(Qt::white);
        ui->m_BtnVerticalLayout_3->setSpacing(12);
        connect(tab, &QAbstractButton::clicked, this, &QPreferencesDlg::OnLeftBtn);
        m_tabButtons.append(tab);
        ui->m_BtnVerticalLayout_3->addWidget(tab);
    }
    // The page list is one Tab stop, first as the window reads; Up and Down choose a page, and Ctrl+Tab
    // and its kin switch pages from anywhere in the dialog.
    auto* pageKeys = new TabRowKeys(
        ui->m_pageTabs, [this] { return QList<QAbstractButton*>(m_tabButtons.begin(), m_tabButtons.end()); },
        [this] { return m_currentTab; }, Qt::Vertical);
    pageKeys->switchFromWindow();

    connect(closeButton(), &QAbstractButton::clicked, this, &QDialog::close);
    DialogLook::setCommonButton(ui->m_btnCancel, QObject::tr("Cancel"), 11);
    DialogLook::setCommonButton(ui->m_btnOk, QObject::tr("OK"), 11);
    DialogLook::setDarkCaption(ui->m_btnCancel);
    DialogLook::setDarkCaption(ui->m_btnOk);
    connect(ui->m_btnCancel, &QAbstractButton::clicked, this, &QDialog::close);
    connect(ui->m_btnOk, &QAbstractButton::clicked, this, &QPreferencesDlg::OnBtnOk);
    // Escape closes by Cancel's road, so the caller hears the close and puts its translator back.
    setDialogButtons(ui->m_btnOk, ui->m_btnCancel);

    const int w = width();
    m_generalWidget = new GeneralWidget(this);
    // Both pages as high as the General page's groups, the taller of the two, so neither scrolls.
    m_generalWidget->setMinimumSize(w - 97, GeneralWidget::contentHeight());
    m_generalWidget->show();
    connect(m_generalWidget, &GeneralWidget::sendUpdate, this, &QPreferencesDlg::emitAutoUpdate);
    connect(m_generalWidget, &GeneralWidget::sendLanguageName, this, &QPreferencesDlg::setLanguge);
    m_convertWidget = new ConvertWidget(this);
    m_convertWidget->setMinimumSize(w - 97, GeneralWidget::contentHeight());
    m_convertWidget->hide();
    ui->m_listLayout->addWidget(m_generalWidget);
    ui->m_listLayout->addWidget(m_convertWidget);
    m_generalWidget->hide();
    m_convertWidget->hide();
    m_generalWidget->show();
    placeButtons();

    // The main window takes its translator out while this dialog runs (a preview of English must not
    // fall through to it); the stored language's own file stands in, so that Qt's folder dialog opened
    // from the Convert page speaks it too. A preview replaces it.
    const QString stored = QVideoSettingXml::GetItemValue(
        QStringLiteral("Language_item"), QStringLiteral("Language_Name"), QStringLiteral("English"));
    const QString file = QVideoSettingXml::GetLanguageFile(
        QIAnyUtil::getResourcePath() + QStringLiteral("/Language/Language.xml"), stored)
                             .first;
    if (!file.isEmpty())
        useTranslation(QIAnyUtil::getResourcePath() + QStringLiteral("/Language/") + file);
}

bool QPreferencesDlg::useTranslation(const QString& translationFile)
{
    auto* translator = new QTranslator;
    const bool loaded = QFileInfo(translationFile).isFile() && translator->load(translationFile);
    if (loaded)
        QApplication::installTranslator(translator);
    else
        delete translator;
    // Deleting a translator takes it out of the application.
    delete m_translator;
    m_translator = loaded ? translator : nullptr;
    return loaded;
}

QPreferencesDlg::~QPreferencesDlg()
{
    delete m_generalWidget;
    m_generalWidget = nullptr;
    delete m_convertWidget;
    m_convertWidget = nullptr;
    delete m_translator;
    delete ui;
}

void QPreferencesDlg::showPreferencesWgt(ShowSettingDlg page)
{
    m_generalWidget->hide();
    m_convertWidget->hide();
    if (page == ShowGeneralSetting)
        m_generalWidget->show();
    else if (page == ShowConvertSetting)
        m_convertWidget->show();
}

void QPreferencesDlg::selectTab(QTextImageButton* button)
{
    if (!button || button == m_currentTab)
        return;
    if (m_currentTab)
        m_currentTab->setCheckState(false);
    m_currentTab = button;
    m_currentTab->setCheckState(true);
    const int index = ui->m_BtnVerticalLayout_3->indexOf(button);
    if (index != 0 && index != 1)
        return;
    QWidget* const focus = QApplication::focusWidget();
    QWidget* const leaving = index == 0 ? static_cast<QWidget*>(m_convertWidget) : m_generalWidget;
    QWidget* const coming = index == 0 ? static_cast<QWidget*>(m_generalWidget) : m_convertWidget;
    const bool focusLeaves = focus && leaving->isAncestorOf(focus);
    m_generalWidget->hide();
    m_convertWidget->hide();
    coming->show();
    // As a tabbed window does: the focus of a page going away moves to the first control of the page
    // coming, rather than wherever the chain would take it.
    if (focusLeaves)
        focusFirstOf(coming);
}

void QPreferencesDlg::focusFirstOf(QWidget* page)
{
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    ui->m_pageTabs->setFocus(Qt::TabFocusReason);
}

void QPreferencesDlg::OnLeftBtn()
{
    selectTab(qobject_cast<QTextImageButton*>(sender()));
}

bool QPreferencesDlg::setLanguge(const QString& translationFile)
{
    // Without a loadable file the dialog shows the source texts: the main window's translator is out
    // while this dialog runs, and keeping an earlier preview's texts would show the wrong language.
    const bool loaded = useTranslation(translationFile);
    retranslateUi();
    return loaded;
}

void QPreferencesDlg::retranslateUi()
{
    // The title follows the preview too, or it would stay in the language the dialog opened with.
    setWindowTitle(QObject::tr("Preferences"));
    setTitle(QObject::tr("Preferences"));
    for (int i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons[i]->setBtnText(i == 0 ? QObject::tr("General") : QObject::tr("Convert"));
    ui->m_btnCancel->setBtnText(QObject::tr("Cancel"));
    ui->m_btnOk->setBtnText(QObject::tr("OK"));
    m_convertWidget->retranslateUi();
    m_generalWidget->retranslateUi();
}

void QPreferencesDlg::OnBtnOk()
{
    // Refused before anything is saved, so OK never stores a root that conversions cannot write to.
    if (!ConvertWidget::makeOutputFolder(m_convertWidget->outputPath())) {
        selectTab(m_tabButtons.value(1));
        QYWMessageBox::ShowMessage(this, QObject::tr("The output path is invalid!"),
            QString::fromLatin1(ProductInfo::kProductTitle), QYWMessageBox::IconWarning,
            QYWMessageBox::ButtonsOk);
        return;
    }
    m_generalWidget->saveSetting();
    m_convertWidget->saveSetting();
    m_okPressed = true;
    close();
}

void QPreferencesDlg::closeEvent(QCloseEvent* event)
{
    QNinePointsImageDialog::closeEvent(event);
    // A previewed language set the process-wide type at once; leaving without OK puts back the type of
    // the language the program still shows, so layouts chosen by type keep matching the texts.
    if (!m_okPressed)
        QConverterOperate::setLanguageType(languageTypeName(m_openingLanguageType));
    emit emitLangugeChangeSet(m_generalWidget->getChangeLanguage() && m_okPressed);
}

void QPreferencesDlg::placeButtons()
{
    const int w = width();
    QTextImageButton* ok = ui->m_btnOk;
    QTextImageButton* cancel = ui->m_btnCancel;
    ok->move(w - 24 - ok->width(), DialogLook::footerRowTop(size(), ok->height()));
    cancel->move(w - 40 - cancel->width() - ok->width(), DialogLook::footerRowTop(size(), cancel->height()));
}

void QPreferencesDlg::resizeEvent(QResizeEvent* event)
{
    QNinePointsImageDialog::resizeEvent(event);
    placeButtons();
}

void QPreferencesDlg::paintEvent(QPaintEvent* event)
{
    QNinePointsImageDialog::paintEvent(event);
    QPainter painter(this);
    // The tab column runs from the title band down to the button band's separator line.
    painter.fillRect(QRect(QPoint(5, 26), QPoint(91, DialogLook::footerTop(size()) - 1)), QColor(62, 62, 62));
    placeButtons();
}
