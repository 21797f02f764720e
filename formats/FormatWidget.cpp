/*
 * Runs the format chooser, a single shared dialog with two modes that have their own profile list,
 * tab row, tile grid and chosen format. A tab fills its grid from the list, a press on a tile puts
 * the choice into members and into the settings panel, and OK writes the choice to the stored
 * settings and signals the change. Cancel and the mode buttons go the other way: they read the
 * stored settings back, so an unsaved press is dropped. The quality is kept in one member, which
 * has to be pushed to the combo and the panel together.
 */
#include "FormatWidget.h"

#include "FormatChooserLanguage.h"
#include "FormatNames.h"
#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QImageButton.h"
#include "QTextImageButton.h"
#include "QPlistRead.h"
#include "QSkinImage.h"
#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"
#include "StoredEncodeRecord.h"
#include "TabRowKeys.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>

// The one dialog that getFormatWidget hands out; null until the first call.
FormatWidget* FormatWidget::m_myself = nullptr;

namespace {

// Section and key names of the stored settings. Changing one of these strings makes the value a
// user already has stored unreachable, so the fallback would be used instead.
const QString kFormatSet = QStringLiteral("FormatSet");
const QString kLosslessItem = QStringLiteral("LOSSLESS_ITEM");
const QString kLosslessConvert = QStringLiteral("Lossless_convert");
const QString kLosslessH = QStringLiteral("Lossless_H");
const QString kLosslessHValue = QStringLiteral("Lossless_H_value");
const QString kQualityItem = QStringLiteral("VIDEO_QUALITY_ITEM");
const QString kQualityValue = QStringLiteral("quality_value");
const QString kDefaultCategory = QStringLiteral("General Video");
// Format ids used when no id is stored, and handed to resolve as the default id of their list.
// They are text, not numbers, because ids are compared as strings.
const QString kDefaultFormat = QStringLiteral("4000");
const QString kDefaultFormatLossless = QStringLiteral("3000");
// The property holding a category tab's key: the list's name, which the tab shows translated.
const char* const kCategoryKey = "category";

// Gives an empty string for a tab without the property, which then matches no stored category. The
// tab's text can't serve here, as it changes with the language.
QString categoryOf(const QTextImageButton* tab)
{
    return tab->property(kCategoryKey).toString();
}

// The compact size leaves out the tabs and the grid: the dialog is 313 pixels shorter and just as
// wide, so only the controls placed from the bottom edge have to move.
const QSize kFullSize(628, 488);
const QSize kCompactSize(628, 175);
// Both rectangles end at y = 405 (275 + 130 and 405 + 0), so the panel grows upwards from a fixed
// bottom edge over the lower part of the grid. Change the two together, or the panel will drift
// while it slides.
const QRect kPanelOpen(36, 275, 556, 130);
const QRect kPanelClosed(36, 405, 556, 0);

QString setting(const QString& section, const QString& key, const QString& fallback)
{
    return QVideoSettingXml::GetItemValue(section, key, fallback);
}

// The combo draws its text size as points; the chooser's sizes are pixels.
int comboTextSize(int pixels, const QWidget* widget)
{
    // At 96 dpi, 11 pixels give 11 * 72 / 96 = 8.25, rounded to 8 points; at 72 dpi they stay 11.
    // The lower bound of 1 keeps a tiny size from rounding to 0, which is no valid font size.
    return qMax(1, qRound(pixels * 72.0 / widget->logicalDpiY()));
}

// The reader is dereferenced here and in resolve, so neither may be given a null one.
bool offers(QPlistRead* reader, const QString& category, const QString& id)
{
    return StoredEncodeRecord::offers(*reader, category, id);
}

// The category and id are taken by reference and may be changed. Callers therefore pass copies of
// their arguments and use what is left in them, not what they were asked for.
void resolve(QPlistRead* reader, QString& category, QString& id, const QString& defaultId)
{
    StoredEncodeRecord::resolve(*reader, category, id, defaultId);
}

// The format's option set; none for a format the list does not hold.
std::optional<FormatAllInfo> infoFor(QPlistRead* reader, const QString& category, const QString& id)
{
    // Asked first so that callers can tell an absent format from one with an option set, and can
    // hand the panel a null pointer for it.
    if (!offers(reader, category, id))
        return std::nullopt;
    return reader->GetFormatInfoForPlist(category, id, QString(), QString(), QString(), QString());
}

} // namespace

// The parent counts only in the call that creates the dialog; later calls return the same dialog
// and ignore theirs.
FormatWidget* FormatWidget::getFormatWidget(QWidget* parent)
{
    if (!m_myself)
        m_myself = new FormatWidget(parent);
    return m_myself;
}

// These are the paths that encodingReader and losslessReader open. Keep them in step, or the wrong
// lists are read ahead.
void FormatWidget::readProfilesAhead()
{
    QPlistRead::readAhead(QIAnyUtil::getResourcePath() + QStringLiteral("/profile/profiles_mac.plist"));
    QPlistRead::readAhead(QIAnyUtil::getResourcePath() + QStringLiteral("/profile/profiles_mac_Lossless.plist"));
}

// Looked up at each use instead of being kept in a member. The two modes go through different
// QPlistRead calls, so their readers must not be swapped.
QPlistRead* FormatWidget::encodingReader()
{
    return QPlistRead::getPlistRead(QIAnyUtil::getResourcePath() + QStringLiteral("/profile/profiles_mac.plist"));
}

QPlistRead* FormatWidget::losslessReader()
{
    return QPlistRead::getPlistLosslessRead(QIAnyUtil::getResourcePath() + QStringLiteral("/profile/profiles_mac_Lossless.plist"));
}

// The order matters: the form creates the controls, InitDlg places and connects the grids, InitBtn
// makes the tabs and sets the first mode, and retranslateUi comes last because it sets texts on
// tabs that InitBtn made and places controls by their final widths.
FormatWidget::FormatWidget(QWidget* parent)
    : QNinePointsImageDialog(parent)
{
    // The form lists its controls as the window reads, top to bottom: that is the Tab order.
    setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setBackgroundImage(QSkinImage::resource("/image/Common_bg/bg_4.png"), true);
    setVariableResize(false);
    setLogoRect(QRect(115, 5, 0, 0));
    setTitleRect(QRect(0, 7, 0, 0));
    setTextPixelSize(12);
    setTitle(QObject::tr("Format Setting"));
    setWindowTitle(QObject::tr("Format Setting"));
    setTextColor(QColor(245, 245, 245));
    setMoveTop(31);
    const rectSize corner { 60, 60 };
    setGridViewInfo(corner, corner, corner, corner);
    resize(kFullSize);
    // The dialog filters its own events; without this line eventFilter below would not see them.
    installEventFilter(this);

    // A user who left the advanced list open has already been past the warning, so it is not shown
    // again by OnClickLosslessShow.
    m_bLosslessNoteShown = setting(kLosslessH, kLosslessHValue, QStringLiteral("N")) == QLatin1String("Y");
    InitDlg();
    InitBtn();
    m_radLosslessMode->setEnabled(false);
    retranslateUi();
}

void FormatWidget::InitDlg()
{
    m_formatItemDlg->setGeometry(36, 155, 556, 248);
    m_formatItemDlg->setFixedWidth(556);
    m_formatItemLosslessDlg->setGeometry(36, 155, 556, 248);
    m_formatItemLosslessDlg->setFixedWidth(556);
    m_formatItemLosslessDlg->hide();
    m_btnCategoriesWgt->setGeometry(36, 114, 556, 25);
    m_btnCategoriesLosslessWgt->setGeometry(194, 114, 232, 25);
    m_btnCategoriesLosslessWgt->hide();
    m_settingDlg->move(174, 395);

    // The panel reports back in two ways: the first signal changes the chosen quality, the second
    // only the text that the combo shows.
    connect(m_settingDlg, SIGNAL(emitIsCustomized(bool)), this, SLOT(isSelCustomized(bool)));
    connect(m_settingDlg, SIGNAL(emitChangeText(VideoQuality)), this, SLOT(valueChangeText(VideoQuality)));
    // Just the Encoding grid is connected for the settings button and for clicks on its empty
    // part, because the High-Speed tiles are filled with the settings button hidden and have no
    // panel to open or close.
    connect(m_formatItemDlg, SIGNAL(emitClickBtnSet(QString)), this, SLOT(OnClickBtnSet(QString)));
    connect(m_formatItemDlg, SIGNAL(emitClickFormatWgt()), this, SLOT(OnClickFormatWgt()));
    connect(
        m_formatItemDlg, SIGNAL(emitItemPress(QString, QString)), this, SLOT(ItemPress(QString, QString)));
    // A double click on a tile counts as OK. The press that comes before it has already made that
    // tile the chosen format.
    connect(m_formatItemDlg, SIGNAL(emitDoubleClick()), this, SLOT(OnBtnOk()));
    connect(m_formatItemLosslessDlg, SIGNAL(emitItemPress(QString, QString)), this,
        SLOT(ItemPressLossless(QString, QString)));
    connect(m_formatItemLosslessDlg, SIGNAL(emitDoubleClick()), this, SLOT(OnBtnOk()));
    // Leaves the panel marked as closed. InitBtn, which runs next, reaches hidePanelNow through
    // InitLossless and cuts this animation short.
    startShowSetDlgAnimtion(false);
}

// Builds one row of tabs, in the order of the list's categories, and returns them for the caller
// to keep. The slot has to be a SLOT() string of this class and finds the pressed tab through
// sender(). With firstKeepsCell set, the first tab is not given the 90 by 25 cell that the others
// get.
QList<QTextImageButton*> FormatWidget::makeTabs(
    QPlistRead* reader, CategoriesBtnWgt* strip, bool firstKeepsCell, const char* slot)
{
    const QColor text(246, 246, 246);
    const QColor checked(243, 228, 142);
    QList<QTextImageButton*> tabs;
    // The category's name in the list is the key of its formats (kept as the list's own UTF-8 text, never
    // re-decoded); the tab shows it in the chosen language.
    for (const QString& category : reader->getCategories()) {
        auto* tab = new QTextImageButton(this);
        tab->setBtnImageAndText(
            QSkinImage::resource("/image/Format_Dlg/tab_btn_bg_image.png"), FormatNames::shown(category), 9);
        tab->setProperty(kCategoryKey, category);
        if (!(firstKeepsCell && tabs.isEmpty())) {
            tab->setImgBtnRect(QRect(0, 0, 90, 25));
            tab->setTextRect(QRect(0, 0, 90, 15));
        }
        tab->setTextPixelSize(12);
        tab->setTextColor(text, text, checked, text);
        // Replaces the text rectangle set just above and also reaches the first tab, which skipped
        // that block, so the text area follows the tab's present width.
        tab->setTextRect(QRect(0, 0, tab->width(), 15));
        strip->AddBtnItem(tab);
        connect(tab, SIGNAL(clicked()), this, slot);
        tabs << tab;
    }
    return tabs;
}

void FormatWidget::InitBtn()
{
    m_typeBtnList = makeTabs(encodingReader(), m_btnCategoriesWgt, true, SLOT(OnTypeBtn()));
    // No tab is current yet, so the first one to be clicked passes the "already current" test in
    // OnTypeBtn and fills the grid.
    m_curTypeBtn = nullptr;
    m_typeLosslessBtnList
        = makeTabs(losslessReader(), m_btnCategoriesLosslessWgt, false, SLOT(OnTypeLosslessBtn()));
    m_curTypeLosslessBtn = nullptr;
    // Each row of tabs is one Tab stop; only the row of the mode shown takes the window's Ctrl+Tab.
    const auto buttons = [](const QList<QTextImageButton*>& tabs) {
        // A list of QTextImageButton pointers does not convert to a list of QAbstractButton
        // pointers, so a new list is built from its elements. It is made inside the callback,
        // which reads the member list each time it is asked.
        return QList<QAbstractButton*>(tabs.begin(), tabs.end());
    };
    auto* typeKeys = new TabRowKeys(
        m_btnCategoriesWgt, [this, buttons] { return buttons(m_typeBtnList); }, [this] { return m_curTypeBtn; });
    typeKeys->switchFromWindow();
    auto* losslessKeys = new TabRowKeys(
        m_btnCategoriesLosslessWgt, [this, buttons] { return buttons(m_typeLosslessBtnList); },
        [this] { return m_curTypeLosslessBtn; });
    losslessKeys->switchFromWindow();

    addCloseBtn(QSkinImage::resource("/image/btn_close.png"), true);
    closeButton()->move(12, 14);
    addMinBtn(QSkinImage::resource("/image/btn_min.png"), true);
    minButton()->move(32, 14);
    minButton()->setEnabled(false);
    addMaxBtn(QSkinImage::resource("/image/btn_max.png"), true);
    maxButton()->move(52, 14);
    maxButton()->setEnabled(false);

    const QColor buttonText(34, 31, 31);
    m_btnCancel->setBtnImageAndText(QSkinImage::resource("/image/Common_bg/btn_common.png"), QObject::tr("Cancel"), 12);
    // 72 px rather than 64: Japanese "Cancel" needs the room at this size.
    m_btnCancel->setTextRect(QRect(0, 0, 72, 28));
    m_btnCancel->setFixedSize(72, 28);
    m_btnOk->setBtnImageForRect(QSkinImage::resource("/image/Common_bg/btn_common.png"), QRect(0, 0, 72, 28));
    m_btnOk->setBtnText(QObject::tr("OK"));
    m_btnOk->setTextRect(QRect(0, 0, 72, 28));
    for (QTextImageButton* b : { m_btnCancel, m_btnOk }) {
        b->setTextPixelSize(12);
        b->setTextColor(buttonText, buttonText, buttonText, buttonText);
    }

    QFont captionFont = m_radLosslessMode->font();
    captionFont.setFamily(QStringLiteral("Tahoma"));
    captionFont.setPixelSize(12);
    for (QCheckButton* b : { m_radLosslessMode, m_radCustomize }) {
        b->setCheckImage(QSkinImage::resource("/image/Common_bg/Edit_selections_yes.png"),
            QSkinImage::resource("/image/Common_bg/Edit_selections_no.png"));
        b->setDisabledCheckImage(QSkinImage::resource("/image/Common_bg/Edit_selections_yes_disable.png"),
            QSkinImage::resource("/image/Common_bg/Edit_selections_no_disable.png"));
        b->setTextColor(QColor(245, 245, 245));
        b->setDisColor(QColor(130, 130, 130));
        b->setButtonType(true);
        b->setTextRect(QRect(15, 0, 0, 15));
        b->setFont(captionFont);
    }

    if (setting(kLosslessItem, kLosslessConvert, QStringLiteral("N")) != QLatin1String("Y")) {
        m_btnLosslessShow->setEnabled(false);
        m_btnLosslessHidden->setEnabled(false);
    } else {
        m_btnLosslessShow->setEnabled(true);
        m_btnLosslessHidden->setEnabled(true);
        const bool shown = setting(kLosslessH, kLosslessHValue, QStringLiteral("N")) == QLatin1String("Y");
        m_btnLosslessShow->setVisible(!shown);
        m_btnLosslessHidden->setVisible(shown);
    }
    connect(m_radLosslessMode, SIGNAL(clicked()), this, SLOT(OnClickLossless()));
    connect(m_btnLosslessShow, SIGNAL(clicked()), this, SLOT(OnClickLosslessShow()));
    connect(m_btnLosslessHidden, SIGNAL(clicked()), this, SLOT(OnClickLosslessHidden()));
    connect(m_radCustomize, SIGNAL(clicked()), this, SLOT(OnClickCustomizeFormat()));
    // The dialog is built in High-Speed mode whatever mode is stored; a mode button or OnBtnCancel
    // brings in the stored formats.
    InitLossless();

    const QColor comboText(245, 245, 245);
    m_cmbQuality->setImageForRect(QSkinImage::resource("/image/Common_bg/bg_combobox1.png"), QRect(0, 0, 90, 21));
    m_cmbQuality->setBtnIcon(QSkinImage::resource("/image/Format_Dlg/btn_quality.png"), true);
    m_cmbQuality->setTextPixelSize(comboTextSize(11, m_cmbQuality));
    m_cmbQuality->setItemFontPointSize(11);
    m_cmbQuality->setIconRect(QRect(75, 7, 0, 0));
    m_cmbQuality->setTextRect(QRect(10, 0, 80, 0));
    m_cmbQuality->setTextColor(comboText, comboText, comboText, QColor(74, 74, 74));
    // The three colours fill the menu's ground, its items and the selected item, in that order.
    // The item margins of 1 pixel let the ground show through as thin lines.
    m_cmbQuality->setItemStyleSheet(
        QStringLiteral(
            "QMenu{background-color:%1;margin:1px;}QMenu:item{background-color:%2;color:rgb(255,255,"
            "255);font-weight:1px;margin:1px;height:18px;width:98;padding-left :5px;}QMenu:item:"
            "selected{background-color:%3;}QMenu:icon{left:20px;height:20px;}QMenu:item:!enabled{"
            "background-color:rgb(95,185,220);}QMenu::separator{height:1px;background-color:rgb(62,"
            "63,63);margin:1px 0px 1px 0px;}")
            .arg(QStringLiteral("rgb(105,105,105)"), QStringLiteral("rgb(74,74,74)"),
                QStringLiteral("rgb(105,105,105)")));
    m_cmbQuality->setPopupX(0);
    m_cmbQuality->setItemDefaultW(m_cmbQuality->width() - 7);
    m_cmbQuality->clear();
    // The order of the entries is fixed: ItemChange and selectQuality take index 0 as High
    // Quality, 1 as Small Size and 2 as Customized. The third entry is added only while a
    // customized setting is in play.
    m_cmbQuality->addItem(QObject::tr("High Quality"));
    m_cmbQuality->addItem(QObject::tr("Small Size"));
    connect(m_cmbQuality, SIGNAL(activated(int)), this, SLOT(ItemChange(int)));
    connect(closeButton(), SIGNAL(clicked()), this, SLOT(OnBtnCancel()));
    connect(m_btnCancel, SIGNAL(clicked()), this, SLOT(OnBtnCancel()));
    connect(m_btnOk, SIGNAL(clicked()), this, SLOT(OnBtnOk()));
    setDialogButtons(m_btnOk, m_btnCancel);

    QFont small = m_btnLosslessShow->font();
    small.setPixelSize(11);
    m_btnLosslessShow->setFont(small);
    m_btnLosslessHidden->setFont(small);
    m_btnLosslessShow->setText(QObject::tr("Show Advanced"));
    m_btnLosslessHidden->setText(QObject::tr("Hide Advanced"));
    m_btnLosslessShow->setGridView(true);
    for (QYWBaseButton* b : { m_btnLosslessShow, m_btnLosslessHidden }) {
        b->setButtonImage(QSkinImage::resource("/image/Common_bg/btn_common.png"), true);
        b->setTextColor(buttonText, buttonText, buttonText, buttonText);
        b->resize(100, 21);
    }
}

// Sets again what depends on the language: texts, fonts and the sizes that the texts need. It can
// be run repeatedly on the living dialog, and leaves the chosen format and quality alone.
void FormatWidget::retranslateUi()
{
    const FormatChooserLanguage sizes
        = FormatChooserLanguage::forLanguage(QConverterOperate::getLanguageType());

    QFont showHide = m_btnLosslessHidden->font();
    showHide.setPixelSize(sizes.showHidePixelSize);
    for (QYWBaseButton* b : { m_btnLosslessShow, m_btnLosslessHidden }) {
        b->setFont(showHide);
        b->resize(sizes.showHideSize);
    }
    m_cmbQuality->setIconRect(QRect(sizes.comboIcon, QSize(0, 0)));
    // The language table gives the left and right pixel columns, both included, hence the + 1:
    // columns 10 to 89 make a width of 80.
    m_cmbQuality->setTextRect(
        QRect(sizes.comboTextLeft, 0, sizes.comboTextRight - sizes.comboTextLeft + 1, 0));

    const QString items[]
        = { QObject::tr("High Quality"), QObject::tr("Small Size"), QObject::tr("Customized") };
    for (int i = 0; i < 3; ++i)
        m_cmbQuality->setIndexText(i, items[i]);
    m_btnLosslessShow->setText(QObject::tr("Show Advanced"));
    m_btnLosslessHidden->setText(QObject::tr("Hide Advanced"));
    m_btnCancel->setBtnText(QObject::tr("Cancel"));
    m_btnOk->setBtnText(QObject::tr("OK"));
    m_LabPreset->setText(QObject::tr("Preset:"));
    m_LabPreset->hide();
    setTitle(QObject::tr("Format Setting"));
    setWindowTitle(QObject::tr("Format Setting"));

    QFont caption = m_radLosslessMode->font();
    caption.setFamily(QStringLiteral("Tahoma"));
    caption.setPixelSize(sizes.captionPixelSize);
    if (sizes.losslessCaption)
        m_radLosslessMode->setTextRect(*sizes.losslessCaption);
    // A language without its own caption rectangle leaves the one already set.
    if (sizes.encodingCaption)
        m_radCustomize->setTextRect(*sizes.encodingCaption);
    m_radLosslessMode->setFont(caption);
    m_radCustomize->setFont(caption);

    m_radLosslessMode->setText(QObject::tr("High - Speed mode - Fast and Lossless (Recommended)"));
    // The caption has to be fitted to its new text and font here, because resetControlLocation
    // puts the buttons beside it by its right edge.
    m_radLosslessMode->adjustSize();
    m_radCustomize->setText(QObject::tr("Encoding mode - Customize file format, quality and codec (Slow)"));
    m_radCustomize->adjustSize();

    // Translated from the stored key and not from the text on the tab, which may already be in
    // another language.
    for (QTextImageButton* tab : m_typeBtnList + m_typeLosslessBtnList)
        tab->setBtnText(FormatNames::shown(categoryOf(tab)));
    m_formatItemDlg->retranslate();
    m_formatItemLosslessDlg->retranslate();
    m_settingDlg->retranslateUi();
    // Last, once the fonts, texts and widths it measures are final.
    resetControlLocation();
}

// Places the controls by the dialog's present size, so it must run after each change of size or
// caption. With a button 28 high, y is 488 - 59 + 11 = 440 in the full dialog and 175 - 59 + 11 =
// 127 in the compact one. With both buttons 72 wide, OK starts at x = 532 and Cancel at 450, which
// leaves 10 pixels between them.
void FormatWidget::resetControlLocation()
{
    const int w = width();
    const int h = height();
    const int y = h - 59 + (50 - m_btnCancel->height()) / 2;
    m_btnOk->move(w - m_btnOk->width() - 24, y);
    m_btnCancel->move(w - m_btnCancel->width() - m_btnOk->width() - 34, y);
    m_radLosslessMode->move(36, 46);
    const QPoint showAt(m_radLosslessMode->geometry().right() + 10, 44);
    m_btnLosslessShow->move(showAt);
    m_btnLosslessHidden->move(showAt);
    m_radCustomize->move(36, 78);
    m_cmbQuality->move(m_radCustomize->geometry().right() + 10, 76);
    m_LabPreset->move(20, h - 30 + (34 - m_LabPreset->height()) / 2);
}

// The title goes out as the list holds it, not translated as on the tiles.
void FormatWidget::setDevFormat(const QString& title)
{
    emit sendDevFormatChange(title);
}

// Makes a format the Encoding mode's choice and stores it at once. The category and id may be
// replaced by resolve, so the members and the store get the settled pair. With load false the
// panel and the quality are left untouched, which OnBtnOk relies on to keep the user's changes.
void FormatWidget::setFormatId(const QString& category, const QString& id, bool load)
{
    QPlistRead* reader = encodingReader();
    QString c = category;
    QString i = id;
    resolve(reader, c, i, kDefaultFormat);
    m_strCategory = c;
    QVideoSettingXml::SetItemValue(kFormatSet, QStringLiteral("Format_cate"), c);
    m_strFormatId = i;
    QVideoSettingXml::SetItemValue(kFormatSet, QStringLiteral("Format_ID"), i);
    const QString title = reader->getFormatInfoForKey(m_strCategory, m_strFormatId, QStringLiteral("title"));
    if (load) {
        const auto info = infoFor(reader, c, i);
        // The pointer is to a local value that ends with this block; null tells the panel that the
        // list does not hold the format.
        m_settingDlg->setFormatInfoToCtrl(info ? &*info : nullptr);
        if (info)
            setCustomizedItem(QVideoSettingXml::GetDefaultFormat(i).has_value());
    }
    setDevFormat(title);
}

// The High-Speed counterpart of setFormatId, with its own list, members and keys, so the choice in
// one mode does not overwrite the other. Loading closes the settings panel and does not touch the
// quality.
void FormatWidget::setFormatIdLossLess(const QString& category, const QString& id, bool load)
{
    QPlistRead* reader = losslessReader();
    QString c = category;
    QString i = id;
    resolve(reader, c, i, kDefaultFormatLossless);
    m_strCategoryLossless = c;
    QVideoSettingXml::SetItemValue(kFormatSet, QStringLiteral("Format_cate_lossless"), c);
    m_strFormatIdLossless = i;
    QVideoSettingXml::SetItemValue(kFormatSet, QStringLiteral("Format_ID_lossless"), i);
    const QString title = reader->getFormatInfoForKey(c, i, QStringLiteral("title"));
    if (load) {
        const auto info = infoFor(reader, c, i);
        m_settingDlg->setFormatInfoToCtrlLossLess(info ? &*info : nullptr);
        hidePanelNow();
    }
    setDevFormat(title);
}

// Shows the formats held in the members on the tabs and grids of both modes; call it after those
// members are set. An empty member, or a category that no tab has, leaves its tab row as it is.
void FormatWidget::setDefaultSet()
{
    if (!m_strCategory.isEmpty()) {
        for (QTextImageButton* tab : qAsConst(m_typeBtnList)) {
            if (categoryOf(tab) == m_strCategory) {
                tab->seedChick();
                break;
            }
        }
    }
    // Needed besides the tab: when the category's tab is already current, OnTypeBtn returns at
    // once, and only this call moves the selection to a new id. It comes after the tab because
    // refilling a grid clears its selection.
    if (!m_strFormatId.isEmpty())
        m_formatItemDlg->setDefaultItem(m_strFormatId);
    if (!m_strCategoryLossless.isEmpty()) {
        for (QTextImageButton* tab : qAsConst(m_typeLosslessBtnList)) {
            if (categoryOf(tab) == m_strCategoryLossless) {
                tab->seedChick();
                break;
            }
        }
    }
    if (!m_strFormatIdLossless.isEmpty())
        m_formatItemLosslessDlg->setDefaultItem(m_strFormatIdLossless);
}

// Browsing a tab does not choose a format. The members keep the earlier category and id until a
// tile is pressed, so OK after a mere change of tab still takes the earlier format.
void FormatWidget::OnTypeBtn()
{
    auto* tab = qobject_cast<QTextImageButton*>(sender());
    if (!tab || tab == m_curTypeBtn)
        return;
    if (m_curTypeBtn)
        m_curTypeBtn->setCheckState(false);
    m_curTypeBtn = tab;
    tab->setCheckState(true);
    m_formatItemDlg->RefreshItem(categoryOf(tab), encodingReader(), false);
    // Marks the chosen tile if this category has it. In another category the id is unknown as a
    // rule, and no tile is selected.
    m_formatItemDlg->setDefaultItem(m_strFormatId);
    // The panel belongs to a tile that has just been deleted with the old grid.
    startShowSetDlgAnimtion(false);
}

// Works as OnTypeBtn does for the other grid, but has no panel to close and asks for tiles without
// a settings button.
void FormatWidget::OnTypeLosslessBtn()
{
    auto* tab = qobject_cast<QTextImageButton*>(sender());
    if (!tab || tab == m_curTypeLosslessBtn)
        return;
    if (m_curTypeLosslessBtn)
        m_curTypeLosslessBtn->setCheckState(false);
    m_curTypeLosslessBtn = tab;
    tab->setCheckState(true);
    m_formatItemLosslessDlg->RefreshItem(categoryOf(tab), losslessReader(), true);
    m_formatItemLosslessDlg->setDefaultItem(m_strFormatIdLossless);
}

// Takes the press into the members and the panel only; the stored format stays as it was until OK,
// so Cancel can go back to it.
void FormatWidget::ItemPress(const QString& category, const QString& id)
{
    m_strFormatId = id;
    m_strCategory = category;
    const auto info = infoFor(encodingReader(), category, id);
    m_settingDlg->setFormatInfoToCtrl(info ? &*info : nullptr);
    // A format with saved values of its own opens as Customized, one without them as High Quality.
    // selectQuality must follow, since this call changes the member but not what the combo and the
    // panel show.
    if (info)
        setCustomizedItem(QVideoSettingXml::GetDefaultFormat(info->strFormatId).has_value());
    selectQuality();
}

// There is no quality step here, as the quality combo is disabled in this mode.
void FormatWidget::ItemPressLossless(const QString& category, const QString& id)
{
    m_strCategoryLossless = category;
    m_strFormatIdLossless = id;
    const auto info = infoFor(losslessReader(), category, id);
    m_settingDlg->setFormatInfoToCtrlLossLess(info ? &*info : nullptr);
}

// Switches the controls to High-Speed mode; the format itself must have been set before, as
// OnClickLossless does. Whether the tabs and the grid appear depends on the stored Show Advanced
// choice.
void FormatWidget::InitLossless()
{
    m_settingDlg->setFormatMode(true);
    m_radLosslessMode->setChecked(true);
    m_radCustomize->setChecked(false);
    m_cmbQuality->setEnabled(false);
    m_btnLosslessShow->setEnabled(true);
    m_btnLosslessHidden->setEnabled(true);
    const bool shown = setting(kLosslessH, kLosslessHValue, QStringLiteral("N")) == QLatin1String("Y");
    m_btnLosslessShow->setVisible(!shown);
    m_btnLosslessHidden->setVisible(shown);
    hidePanelNow();
    showLosslessMode(true);
}

void FormatWidget::InitCustomizeFormat()
{
    m_settingDlg->setFormatMode(false);
    m_radLosslessMode->setChecked(false);
    m_radCustomize->setChecked(true);
    m_cmbQuality->setEnabled(true);
    m_btnLosslessShow->setEnabled(false);
    m_btnLosslessHidden->setEnabled(false);
    hidePanelNow();
    showLosslessMode(false);
}

// Resizing leads to resizeEvent, which moves the bottom buttons. The flag also tells paintEvent to
// leave out the frame, so change the size between these two only through here.
void FormatWidget::setCompact(bool compact)
{
    if (m_bFormatHidden == compact)
        return;
    m_bFormatHidden = compact;
    resize(compact ? kCompactSize : kFullSize);
}

// In High-Speed mode the list is shown only when the stored value is "Y", and the dialog shrinks
// when it is not. Encoding mode always has its grid and the full size.
void FormatWidget::showLosslessMode(bool lossless)
{
    if (lossless) {
        m_btnCategoriesWgt->hide();
        m_formatItemDlg->hide();
        const bool shown = setting(kLosslessH, kLosslessHValue, QStringLiteral("N")) == QLatin1String("Y");
        m_formatItemLosslessDlg->setVisible(shown);
        m_btnCategoriesLosslessWgt->setVisible(shown);
        setCompact(!shown);
    } else {
        m_btnCategoriesWgt->show();
        m_formatItemDlg->show();
        m_formatItemLosslessDlg->hide();
        m_btnCategoriesLosslessWgt->hide();
        setCompact(false);
    }
}

// Starts from the stored format, so a tile pressed but not confirmed is forgotten. setFormatId has
// to come before setDefaultSet, which reads the members it fills.
void FormatWidget::OnClickCustomizeFormat()
{
    const QString category = setting(kFormatSet, QStringLiteral("Format_cate"), kDefaultCategory);
    const QString id = setting(kFormatSet, QStringLiteral("Format_ID"), kDefaultFormat);
    setFormatId(category, id, true);
    setDefaultSet();
    InitCustomizeFormat();
}

void FormatWidget::OnClickLossless()
{
    const QString category = setting(kFormatSet, QStringLiteral("Format_cate_lossless"), kDefaultCategory);
    const QString id = setting(kFormatSet, QStringLiteral("Format_ID_lossless"), kDefaultFormatLossless);
    setFormatIdLossLess(category, id, true);
    setDefaultSet();
    InitLossless();
}

void FormatWidget::OnClickLosslessShow()
{
    // The warning appears at most once in the dialog's life. The flag is set before the message is
    // shown.
    if (!m_bLosslessNoteShown) {
        m_bLosslessNoteShown = true;
        // Over the chooser, not somewhere on the screen away from it.
        QYWMessageBox::ShowMessage(this,
            QObject::tr("Attention: Please don't change advanced settings if you are non-professionals. "
                        "Please leave it as the default \"Original\". Otherwise the conversion may fail."),
            QString(), QYWMessageBox::IconNone, QYWMessageBox::ButtonsOk);
    }
    // Stored at once and not on OK, so Cancel does not undo showing or hiding the list.
    QVideoSettingXml::SetItemValue(kLosslessH, kLosslessHValue, QStringLiteral("Y"));
    m_formatItemLosslessDlg->show();
    m_btnCategoriesLosslessWgt->show();
    m_btnLosslessShow->hide();
    m_btnLosslessHidden->show();
    setCompact(false);
}

// Hides the list without resetting the choice: a format picked there is still the one that OK
// takes.
void FormatWidget::OnClickLosslessHidden()
{
    QVideoSettingXml::SetItemValue(kLosslessH, kLosslessHValue, QStringLiteral("N"));
    m_formatItemLosslessDlg->hide();
    m_btnCategoriesLosslessWgt->hide();
    m_btnLosslessShow->show();
    m_btnLosslessHidden->hide();
    setCompact(true);
}

// Brings the panel and the combo in line with m_quality. Call it after changing that member; a
// value outside the three cases changes nothing.
void FormatWidget::selectQuality()
{
    switch (m_quality) {
    case SmallSize:
        m_settingDlg->setVideoQuality(SmallSize);
        m_cmbQuality->setCurrentIndex(1);
        break;
    case HighQuality:
        m_settingDlg->setVideoQuality(HighQuality);
        m_cmbQuality->setCurrentIndex(0);
        break;
    case Customized:
        m_settingDlg->setVideoQuality(Customized);
        // Index 2 exists only after setCustomizedItem or isSelCustomized has added the third
        // entry.
        m_cmbQuality->setCurrentIndex(2);
        break;
    default:
        break;
    }
}

// The reverse of the index mapping in selectQuality: 0 is High Quality, 1 is Small Size, and
// anything else is Customized.
void FormatWidget::ItemChange(int index)
{
    m_quality = index == 0 ? HighQuality : (index == 1 ? SmallSize : Customized);
    selectQuality();
}

// Adds or removes the third combo entry and sets m_quality to match. From two entries, on gives
// three, and on again still three; off then deletes index 2 and leaves the two fixed ones. The
// count test is what prevents duplicates and protects those two.
void FormatWidget::setCustomizedItem(bool on)
{
    if (on) {
        if (m_cmbQuality->size() <= 2)
            m_cmbQuality->addItem(QObject::tr("Customized"));
        m_quality = Customized;
    } else {
        if (m_cmbQuality->size() > 2)
            m_cmbQuality->DeleteItem(m_cmbQuality->size() - 1);
        m_quality = HighQuality;
    }
}

// Answers the panel's signal. Unlike setCustomizedItem, switching off leaves the Customized entry
// in the combo, so it can still be picked.
void FormatWidget::isSelCustomized(bool on)
{
    if (on) {
        m_quality = Customized;
        if (m_cmbQuality->size() <= 2)
            m_cmbQuality->addItem(QObject::tr("Customized"));
    } else {
        m_quality = HighQuality;
    }
    selectQuality();
}

// Changes only the text shown in the combo; m_quality and the selected index stay. A value outside
// the three gives an empty text.
void FormatWidget::valueChangeText(VideoQuality quality)
{
    QString text;
    if (quality == SmallSize)
        text = QObject::tr("Small Size");
    else if (quality == Customized)
        text = QObject::tr("Customized");
    else if (quality == HighQuality)
        text = QObject::tr("High Quality");
    m_cmbQuality->setEditText(text);
}

void FormatWidget::setDefaultQuality(QualityItem quality)
{
    m_quality = quality;
    selectQuality();
}

void FormatWidget::saveDefaultQuality()
{
    m_settingDlg->setAttributeSetting();
}

void FormatWidget::OnShowSettingDlg(bool show)
{
    // The slide starts before the format is looked up, so the panel opens even when the list does
    // not hold the format; its controls then keep what they had.
    startShowSetDlgAnimtion(show);
    if (!show)
        return;
    const auto info = infoFor(encodingReader(), m_strCategory, m_strFormatId);
    if (!info)
        return;
    // The order builds up the values: first those of the list, then the user's saved ones over
    // them if the quality is Customized, and last the quality itself.
    m_settingDlg->setFormatInfoToCtrl(&*info);
    if (m_quality == Customized)
        m_settingDlg->SetDefaultValue(info->strFormatId);
    selectQuality();
}

// Slides the panel in or out within 150 ms. Closing a panel that is already hidden is harmless, as
// the movement can't be seen, so callers need not check first.
void FormatWidget::startShowSetDlgAnimtion(bool show)
{
    // One animation at a time: a closing one stopped half-way must not hide the panel that an
    // opening one is bringing in, and none is left behind.
    if (m_panelAnimation) {
        m_panelAnimation->disconnect(m_settingDlg);
        m_panelAnimation->stop();
    }
    auto* animation = new QPropertyAnimation(m_settingDlg, "geometry", this);
    animation->setDuration(150);
    if (show) {
        // Shown before the start, while closing hides the panel only at the end; otherwise there
        // would be no slide to see.
        m_settingDlg->show();
        animation->setStartValue(kPanelClosed);
        animation->setEndValue(kPanelOpen);
    } else {
        animation->setStartValue(kPanelOpen);
        animation->setEndValue(kPanelClosed);
        connect(animation, SIGNAL(finished()), m_settingDlg, SLOT(hide()));
    }
    m_panelAnimation = animation;
    // Holds where the panel is heading, from the moment the slide starts. OnClickBtnSet decides by
    // it.
    m_bPanelOpen = show;
    // The animation deletes itself once stopped, so m_panelAnimation must be a pointer that turns
    // null by itself for the test at the top to hold.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Closes the panel without a slide, for a change of mode. The running animation is stopped first,
// since its next step would overwrite the geometry set here.
void FormatWidget::hidePanelNow()
{
    if (m_panelAnimation) {
        m_panelAnimation->disconnect(m_settingDlg);
        m_panelAnimation->stop();
    }
    m_settingDlg->setGeometry(kPanelClosed);
    m_settingDlg->hide();
    m_bPanelOpen = false;
}

void FormatWidget::OnClickBtnSet(const QString&)
{
    // Decided by where the panel is going, not where it is: a panel still sliding shut counts as
    // closed, so a quick second click opens it again.
    OnShowSettingDlg(!m_bPanelOpen);
}

void FormatWidget::OnClickFormatWgt()
{
    startShowSetDlgAnimtion(false);
}

// Stores the mode, the quality and the format of that mode, and then lets the panel save its
// options. The other mode's stored format is left as it is.
void FormatWidget::OnBtnOk()
{
    const bool lossless = m_radLosslessMode->isChecked();
    QVideoSettingXml::SetItemValue(
        kLosslessItem, kLosslessConvert, lossless ? QStringLiteral("Y") : QStringLiteral("N"));
    setResult(QDialog::Accepted);
    hide();
    // Compares the numeric values of the quality, so the order of the enum counts: up to
    // HighQuality the panel's answer replaces the member, and a higher value is kept.
    if (m_quality <= HighQuality)
        m_quality = m_settingDlg->getChangeQuality();
    QVideoSettingXml::SetItemValue(kQualityItem, kQualityValue, QString::number(m_quality));
    bool known = false;
    if (lossless) {
        // Loads the format into the panel, so OnOkSet below saves the options of the High-Speed
        // format. The Encoding branch passes false instead, because loading would overwrite what
        // the user has just set in the panel.
        setFormatIdLossLess(m_strCategoryLossless, m_strFormatIdLossless, true);
        known = offers(losslessReader(), m_strCategoryLossless, m_strFormatIdLossless);
    } else {
        setFormatId(m_strCategory, m_strFormatId, false);
        known = offers(encodingReader(), m_strCategory, m_strFormatId);
    }
    // Without a format of the mode's list (a missing list) the record keeps what it had.
    if (known)
        m_settingDlg->OnOkSet();
    // Sent last, so that a listener finds the new settings already stored, and sent even when the
    // format was not known.
    emit settingChangeForFormat();
}

// Returns to the stored mode and format, ready for the next time the dialog is shown. If no mode
// is stored, the one now checked is kept.
void FormatWidget::OnBtnCancel()
{
    hide();
    const QString fallback = m_radLosslessMode->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    if (setting(kLosslessItem, kLosslessConvert, fallback) == QLatin1String("Y"))
        OnClickLossless();
    else
        OnClickCustomizeFormat();
}

// Qt calls this for Escape and for closing the window, so those restore the stored choice just as
// the Cancel button does.
void FormatWidget::reject()
{
    OnBtnCancel();
}

// Keeps the dialog's own handlers from getting the event when its window loses activation; other
// events go on to the base class.
bool FormatWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate)
        return true;
    return QNinePointsImageDialog::eventFilter(watched, event);
}

void FormatWidget::resizeEvent(QResizeEvent*)
{
    resetControlLocation();
}

void FormatWidget::paintEvent(QPaintEvent* event)
{
    // The base class draws the background first, as it would otherwise cover the frame drawn
    // below.
    QNinePointsImageDialog::paintEvent(event);
    if (m_bFormatHidden)
        return;
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(34, 34, 34));
    // Outline pixels from (24, 106) to (W - 25, H - 70); the fill then covers its inner edges.
    painter.drawRect(QRect(QPoint(24, 106), QPoint(w - 26, h - 71)));
    // At 628 by 488 the outline runs along x = 24 and 603 and y = 106 and 418. The fill also ends
    // at (603, 418), so it covers the right and bottom lines and leaves the left and top ones
    // visible.
    painter.fillRect(QRect(QPoint(25, 107), QPoint(w - 25, h - 70)), QColor(45, 45, 45));
    painter.setPen(QColor(38, 38, 38));
    // A hidden widget keeps its geometry, so this line under the tabs is also drawn in High-Speed
    // mode, at y = 114 + 25 - 1 = 138.
    const QRect strip = m_btnCategoriesWgt->geometry();
    painter.drawLine(strip.bottomLeft(), strip.bottomRight());
}
