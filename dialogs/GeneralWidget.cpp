/*
 * Lets the user choose the language, automatic updates and what closing does, in three framed
 * groups. The constructor fills the controls from QVideoSettingXml and remembers the loaded values
 * in the m_loaded members, which saveSetting later compares with the controls to find what to
 * write. A language choice also acts at once: languageChange sets the type and emits the
 * translation file, while the stored name waits for saveSetting. placeGroups and contentHeight
 * share the same constants, so the page's layout and its stated height have to change together.
 */
#include "GeneralWidget.h"

#include "ui_GeneralWidget.h"

#include "DialogLook.h"
#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QSkinImage.h"
#include "QVideoSettingXml.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

const char kUpdatesSection[] = "UPDATES_ITEM";
const char kUpdatesKey[] = "bIsAutoUpdate";
// "Y" under this key stands for Exit and "N" for Minimize to Tray.
const char kCloseSection[] = "CLOSE_ITEM";
const char kCloseKey[] = "bIsCloseDlg";
const char kLanguageSection[] = "Language_item";
const char kLanguageKey[] = "Language_Name";

// The groups stand one under another across the page, each a title row and its controls at one pitch.
const int kPageSide = 11;
const int kPageTop = 8;
const int kGroupGap = 8;
const int kFirstRow = 22;
const int kRowPitch = 22;
const int kPageRowHeight = 16;
// Has to match the height of 24 the constructor gives the combo box, as the language group is
// sized from this constant.
const int kComboHeight = 24;
const int kGroupBottom = 10;
// The controls' left edge inside a group: the combo box and the radio marks line up.
const int kPageIndent = 10;

int radioGroupHeight()
{
    // 22 + 22 + 16 + 10 = 70 pixels: the second row starts one pitch below the first, and the
    // bottom margin follows it.
    return kFirstRow + kRowPitch + kPageRowHeight + kGroupBottom;
}

int languageGroupHeight()
{
    // 22 + 24 + 10 = 56 pixels, with the combo box as the single row.
    return kFirstRow + kComboHeight + kGroupBottom;
}

// The 2ex top margin keeps a strip free above the frame, and the title, placed relative to the
// margin, is drawn in it.
const char kGroupStyle[]
    = "QGroupBox{border:1px solid gray; border-radius:5px;margin-top:2ex;}QGroupBox::title "
      "{subcontrol-origin: margin;subcontrol-position: top left;left:5px;padding:0px;}";

QString yesNo(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

// The store changes only sections that exist; reading first adds a section that went missing meanwhile.
void store(const char* section, const char* key, const QString& value)
{
    QVideoSettingXml::GetItemValue(QLatin1String(section), QLatin1String(key), value);
    QVideoSettingXml::SetItemValue(QLatin1String(section), QLatin1String(key), value);
}

} // namespace

GeneralWidget::GeneralWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_GeneralWidget)
{
    ui->setupUi(this);

    QYWComboBox* combo = ui->m_cmbLan;
    combo->resize(159, 24);
    combo->setBackgroundImage(QSkinImage::resource(QStringLiteral("/image/Common_bg/bg_combobox2.png")));
    combo->setBtnMode(true);
    combo->setButtonImage(QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_arrow.png")), true);
    // Depends on the resize above: width() is 159 by now, so the first margin is 146. A wider box
    // needs no change here as long as it is resized first.
    combo->setBtnMargins(combo->width() - 13, -1, 0, 0);
    combo->setDrawTextMargins(5, 0, 17, 1);
    combo->setTextColor(Qt::white);
    combo->setItemHeight(24);
    combo->setItemBorder(1, QColor(62, 63, 63));
    combo->setItemBgColor(QColor(62, 63, 63));
    combo->setItemSelectedColor(QColor(105, 105, 105));
    combo->setItemTextColor(Qt::white);
    // The list's names line up with the name shown in the closed box.
    combo->setItemTextMargins(5, 0, 0, 0);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(12);
    combo->setItemFont(tahoma);
    combo->setFont(tahoma);
    QPalette comboPalette = DialogLook::textPalette(combo->palette(), QColor(228, 228, 228));
    // Has to come after textPalette, which gives the disabled group the light colour as well.
    comboPalette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(87, 108, 119));
    combo->setPalette(comboPalette);

    // activated is emitted for the user's choices only, not for setCurrentIndex, so presetting the
    // box in fillLanguages does not switch the language.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &GeneralWidget::languageChange);
    fillLanguages();
    retranslateUi();

    // Taken after retranslateUi, which puts the update buttons in Tahoma: the loop below gives all
    // four buttons the shared label font.
    const QFont font = DialogLook::labelFont(ui->m_radAutoUpdate->QWidget::font(), 11);
    // Starts from the combo box's palette, but textPalette sets the disabled text light again, so
    // the groups do not inherit the box's dimmed colour.
    const QPalette groupPalette = DialogLook::textPalette(combo->palette(), QColor(228, 228, 228));
    for (QGroupBox* group : { ui->m_GroupLanguage, ui->m_GroupUpdates, ui->m_GroupClose }) {
        group->setFont(font);
        group->setStyleSheet(QLatin1String(kGroupStyle));
        group->setPalette(groupPalette);
    }

    const QString radioOn = QSkinImage::resource(QStringLiteral("/image/Common_bg/Edit_selections_yes.png"));
    const QString radioOff = QSkinImage::resource(QStringLiteral("/image/Common_bg/Edit_selections_no.png"));
    for (QCheckButton* radio : { ui->m_radAutoUpdate, ui->m_radCloseUpdate, ui->m_radMin, ui->m_radExit }) {
        radio->setFont(font);
        radio->setTextColor(QColor(228, 228, 228));
        radio->setCheckImage(radioOn, radioOff);
        radio->setButtonType(true);
    }

    // Both buttons of a pair lead to one slot, which tells them apart by sender().
    connect(ui->m_radAutoUpdate, &QCheckButton::clicked, this, &GeneralWidget::OnChanegeUpdate);
    connect(ui->m_radCloseUpdate, &QCheckButton::clicked, this, &GeneralWidget::OnChanegeUpdate);
    connect(ui->m_radExit, &QCheckButton::clicked, this, &GeneralWidget::OnChangeClose);
    connect(ui->m_radMin, &QCheckButton::clicked, this, &GeneralWidget::OnChangeClose);

    // With nothing stored, automatic updates are off. The member keeps the loaded state for the
    // comparison in saveSetting.
    m_loadedAutoUpdate = QVideoSettingXml::GetItemValue(
                             QLatin1String(kUpdatesSection), QLatin1String(kUpdatesKey), QStringLiteral("N"))
        == QLatin1String("Y");
    ui->m_radAutoUpdate->setChecked(m_loadedAutoUpdate);
    ui->m_radCloseUpdate->setChecked(!m_loadedAutoUpdate);

    // Here a missing value means Exit, as the fallback is "Y".
    m_loadedExit = QVideoSettingXml::GetItemValue(
                       QLatin1String(kCloseSection), QLatin1String(kCloseKey), QStringLiteral("Y"))
        == QLatin1String("Y");
    ui->m_radExit->setChecked(m_loadedExit);
    ui->m_radMin->setChecked(!m_loadedExit);

    // Lays the page out for its present width; later widths arrive through resizeEvent.
    placeGroups();
}

int GeneralWidget::contentHeight()
{
    // Follows the steps of placeGroups: 8 + 56 + 8 + 2 * 70 + 8 + 8 = 228. The groups start at y
    // 8, 72 and 150, the last ends at 220, and the bottom margin closes the page.
    return kPageTop + languageGroupHeight() + kGroupGap + 2 * radioGroupHeight() + kGroupGap + kPageTop;
}

void GeneralWidget::placeGroups()
{
    // All three groups take the page's width, so their frames line up on both sides; the radio buttons
    // reach to the frame, so a long translation has the whole row.
    const int groupWidth = width() - 2 * kPageSide;
    int top = kPageTop;
    ui->m_GroupLanguage->setGeometry(kPageSide, top, groupWidth, languageGroupHeight());
    ui->m_cmbLan->move(kPageIndent, kFirstRow);
    top += languageGroupHeight() + kGroupGap;
    // The 4 pixels keep the row clear of the frame's right edge. A page 378 wide has groups of 378
    // - 22 = 356 and rows of 356 - 10 - 4 = 342.
    const int rowWidth = groupWidth - kPageIndent - 4;
    for (QGroupBox* group : { ui->m_GroupUpdates, ui->m_GroupClose }) {
        group->setGeometry(kPageSide, top, groupWidth, radioGroupHeight());
        top += radioGroupHeight() + kGroupGap;
    }
    ui->m_radAutoUpdate->setGeometry(kPageIndent, kFirstRow, rowWidth, kPageRowHeight);
    ui->m_radCloseUpdate->setGeometry(kPageIndent, kFirstRow + kRowPitch, rowWidth, kPageRowHeight);
    ui->m_radMin->setGeometry(kPageIndent, kFirstRow, rowWidth, kPageRowHeight);
    ui->m_radExit->setGeometry(kPageIndent, kFirstRow + kRowPitch, rowWidth, kPageRowHeight);
}

void GeneralWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeGroups();
}

GeneralWidget::~GeneralWidget()
{
    // Frees just the structure of pointers; the controls are children of this widget and are
    // deleted by QWidget.
    delete ui;
}

QString GeneralWidget::languageListPath()
{
    return QIAnyUtil::getResourcePath() + QStringLiteral("/Language/Language.xml");
}

void GeneralWidget::fillLanguages()
{
    const QString stored = QVideoSettingXml::GetItemValue(
        QLatin1String(kLanguageSection), QLatin1String(kLanguageKey), QStringLiteral("English"));
    const QStringList names = QVideoSettingXml::GetLanguage(languageListPath());
    for (const QString& name : names)
        ui->m_cmbLan->addItem(name);
    // The position in names serves as the position in the box because entries are added in list
    // order. When the stored name is unknown, the first entry is already current, since adding to
    // an empty combo box selects it, and m_loadedLanguage stays at -1.
    const int index = names.indexOf(stored);
    if (index >= 0) {
        ui->m_cmbLan->setCurrentIndex(index);
        m_loadedLanguage = index;
    }
}

bool GeneralWidget::getChangeLanguage() const
{
    return ui->m_cmbLan->currentIndex() != m_loadedLanguage;
}

void GeneralWidget::languageChange(int)
{
    // Goes by the text shown, not by the index passed in, since GetLanguageFile looks entries up
    // by name.
    const QString name = ui->m_cmbLan->currentText();
    const QPair<QString, QString> entry = QVideoSettingXml::GetLanguageFile(languageListPath(), name);
    // Set before the signal goes out, because a receiver may retranslate at once and
    // ConvertWidget::retranslateUi asks QConverterOperate for the language.
    QConverterOperate::setLanguageType(entry.second);
    emit sendLanguageName(QIAnyUtil::getResourcePath() + QStringLiteral("/Language/") + entry.first);
}

void GeneralWidget::OnChanegeUpdate()
{
    // Sets both buttons from the one clicked, so exactly one is checked even after a click on the
    // button already chosen. sender() is valid only while a signal is being delivered: called
    // directly, the slot would select m_radCloseUpdate.
    const bool automatic = sender() == ui->m_radAutoUpdate;
    ui->m_radAutoUpdate->setChecked(automatic);
    ui->m_radCloseUpdate->setChecked(!automatic);
}

void GeneralWidget::OnChangeClose()
{
    // Works like OnChanegeUpdate; without a sender it would select m_radMin.
    const bool exit = sender() == ui->m_radExit;
    ui->m_radExit->setChecked(exit);
    ui->m_radMin->setChecked(!exit);
}

void GeneralWidget::saveSetting()
{
    const bool automatic = ui->m_radAutoUpdate->isChecked();
    if (automatic != m_loadedAutoUpdate) {
        store(kUpdatesSection, kUpdatesKey, yesNo(automatic));
        // Emitted only when the choice differs from the loaded one, and after the store already
        // holds the new value.
        emit sendUpdate(automatic);
    }
    const bool exit = ui->m_radExit->isChecked();
    if (exit != m_loadedExit)
        store(kCloseSection, kCloseKey, yesNo(exit));
    // The index is -1 when the box has no entries; the test keeps an empty name out of the store.
    if (getChangeLanguage() && ui->m_cmbLan->currentIndex() >= 0)
        store(kLanguageSection, kLanguageKey, ui->m_cmbLan->currentText());
}

void GeneralWidget::retranslateUi()
{
    ui->m_GroupLanguage->setTitle(QObject::tr("Language"));
    ui->m_GroupUpdates->setTitle(QObject::tr("Automatic updates"));
    ui->m_GroupClose->setTitle(QObject::tr("Close"));
    ui->m_radAutoUpdate->setText(QObject::tr("Automatically update to the newest version"));
    ui->m_radCloseUpdate->setText(QObject::tr("Close automatic updates"));
    ui->m_radMin->setText(QObject::tr("Minimize to Tray"));
    ui->m_radExit->setText(QObject::tr("Exit"));

    // Applies to the two update buttons alone; the close pair keeps the font given by the
    // constructor.
    QFont font = ui->m_radAutoUpdate->QWidget::font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    ui->m_radAutoUpdate->setFont(font);
    ui->m_radCloseUpdate->setFont(font);
}

void GeneralWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole page is filled first, and the child controls are then painted over it.
    painter.fillRect(rect(), QColor(51, 51, 51));
}
