/*
 * Lets the user choose the folder conversions go to and whether the computer turns off afterwards.
 * The constructor styles the designer-built controls and presets them from QVideoSettingXml. From
 * then on folder changes go through SetOutPath, which sets both m_outputPath and the text shown,
 * while the shutdown choice is held by its check box alone. saveSetting passes both on: the choice
 * to the key store, the folder to QConverterOperate.
 */
#include "ConvertWidget.h"

#include "ui_ConvertWidget.h"

#include "DialogLook.h"
#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QSkinImage.h"
#include "QVideoSettingXml.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

namespace {

// Section and key address the stored choice: with either one changed, a choice saved earlier is no
// longer found and the box comes up unchecked.
const char kShutDownSection[] = "SHOWDOWN_ITEM";
const char kShutDownKey[] = "bIsShowDownComputer";

const char kFinishStyle[]
    = "QGroupBox{border:1px solid gray; border-radius:5px;margin-top:2ex;}QGroupBox::title "
      "{subcontrol-origin: margin;subcontrol-position: top left;left:5px;padding:0px;}";
const char kPathStyle[] = "QTextEdit{background-color: rgb(59,59, 59);}QTextEdit{border:0px solid "
                          "#b9babb;}QTextEdit{color: rgb(228,228,228);}";
const char kPathGroupStyle[]
    = "QGroupBox{\nborder:1px solid gray;\nborder-radius:5px;\nmargin-top:2ex;/* leave "
      "space at the top for the title */\n}\nQGroupBox\n{\n    background-color: "
      "rgb(59,59, 59);\n}\n\nQGroupBox::title {\nsubcontrol-origin: "
      "margin;\nsubcontrol-position: top left;/* position at the top center */\nleft:25px;"
      "\npadding:0px;\n}";

// Appended after kPathGroupStyle. Both rules have the same selector, so the later margin-top of 0
// wins over 2ex.
const char kNoTitleMargin[] = "QGroupBox{margin-top:0px;}";

} // namespace

ConvertWidget::ConvertWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_ConvertWidget)
{
    ui->setupUi(this);

    ui->m_GroupFinish->setTitle(QObject::tr("Conversion Completed"));
    ui->m_GroupFinish->setPalette(
        DialogLook::textPalette(ui->m_GroupFinish->palette(), QColor(228, 228, 228)));

    ui->m_chkShowDown->setCheckImage(
        QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_check_on1.png")),
        QSkinImage::resource(QStringLiteral("/image/Common_bg/btn_check_off1.png")));
    ui->m_chkShowDown->setText(QObject::tr("Turn Off Computer"));
    ui->m_chkShowDown->setTextColor(QColor(228, 228, 228));
    ui->m_chkShowDown->move(10, 28);
    ui->m_chkShowDown->setButtonType(false);

    ui->m_GroupOutputPath_2->setGeometry(11, 5, 235, 58);
    ui->m_pathTextEdit->move(5, 15);

    // The qualified call reads the font QWidget holds, whatever the button class may declare under
    // the same name.
    const QFont font = DialogLook::labelFont(ui->m_chkShowDown->QWidget::font(), 11);
    ui->m_pathTextEdit->setFont(font);
    ui->m_GroupFinish->setFont(font);
    ui->m_chkShowDown->setFont(font);
    ui->m_pathTextEdit->resize(224, 40);
    // Three lines of the folder fit the field: the document's margin takes only the room they leave, not
    // the default four pixels above and below that made a scroll bar for the third line.
    const int spare = ui->m_pathTextEdit->height() - 3 * QFontMetrics(font).height();
    // The clamp keeps the margin from going negative with a tall font. With a 13-pixel line, 40 -
    // 39 leaves 1 and the margin is 0; with 11 pixels, 40 - 33 leaves 7 and it is 3.
    ui->m_pathTextEdit->document()->setDocumentMargin(qBound(0, spare / 2, 4));

    ui->m_GroupFinish->setStyleSheet(QLatin1String(kFinishStyle));
    ui->m_pathTextEdit->setStyleSheet(QLatin1String(kPathStyle));
    // A folder too long for the field's two lines scrolls in the field's own dark colours.
    DialogLook::setDarkScrollBar(ui->m_pathTextEdit, QColor(59, 59, 59));
    // The folder's frame has no title: without the title's top margin the frame runs whole round the field,
    // which sits centred in it instead of across the frame's top edge.
    ui->m_GroupOutputPath_2->setStyleSheet(QLatin1String(kPathGroupStyle) + QLatin1String(kNoTitleMargin));
    // (58 - 40) / 2 gives y 9 in place of the 15 set earlier, so this has to follow both size
    // settings.
    ui->m_pathTextEdit->move(5, (ui->m_GroupOutputPath_2->height() - ui->m_pathTextEdit->height()) / 2);

    // Just an exact "Y" checks the box; a missing value reads as "N".
    ui->m_chkShowDown->setChecked(QVideoSettingXml::GetItemValue(QLatin1String(kShutDownSection),
                                      QLatin1String(kShutDownKey), QStringLiteral("N"))
        == QLatin1String("Y"));

    initPath();

    const QRect buttonRect(0, 0, 67, 20);
    DialogLook::setCommonButton(ui->m_btnReset, QObject::tr("Reset"), 11);
    DialogLook::setCommonButton(ui->m_btnChange, QObject::tr("Change"), 11);
    for (QTextImageButton* button : { ui->m_btnReset, ui->m_btnChange }) {
        button->setImgBtnRect(buttonRect);
        DialogLook::setDarkCaption(button);
    }
    ui->m_btnReset->move(260, 15);
    ui->m_btnChange->move(260, 45);
    // String-based connections are matched by name at run time: renaming a slot still compiles but
    // leaves its button without effect.
    connect(ui->m_btnChange, SIGNAL(clicked()), this, SLOT(OnChangePath()));
    connect(ui->m_btnReset, SIGNAL(clicked()), this, SLOT(OnResetPath()));
}

ConvertWidget::~ConvertWidget()
{
    delete ui;
}

QString ConvertWidget::defaultOutputPath()
{
    QString path = QIAnyUtil::getDocumentPath() + QStringLiteral("/Converted/");
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

bool ConvertWidget::makeOutputFolder(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists() && !QDir().mkpath(path))
        return false;
    // A fresh QFileInfo is needed, since the first one may have cached that the folder was
    // missing. The isDir test also turns down a path that exists as a plain file.
    const QFileInfo made(path);
    return made.isDir() && made.isWritable();
}

void ConvertWidget::initPath()
{
    SetOutPath(QVideoSettingXml::GetItemValue(
        QStringLiteral("OutPut_path"), QStringLiteral("path_value"), defaultOutputPath()));
}

void ConvertWidget::SetOutPath(const QString& path)
{
    m_outputPath = path;
    ui->m_pathTextEdit->setPlainText(path);
}

void ConvertWidget::OnChangePath()
{
    // The chooser opens at the current output folder; the working folder means nothing to the user.
    const QString start = QFileInfo(m_outputPath).isDir() ? m_outputPath : QStringLiteral(".");
    const QString chosen
        = QFileDialog::getExistingDirectory(this, QObject::tr("Save to"), start, QFileDialog::ShowDirsOnly);
    // Cancelling the chooser gives an empty string, and the folder in use stays.
    if (chosen.isEmpty())
        return;
    // Keeps the form of the default path, with a slash at the end: "/Users/a" becomes "/Users/a/",
    // while the root "/" already ends in one and is not doubled.
    SetOutPath(chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/'));
}

void ConvertWidget::OnResetPath()
{
    SetOutPath(defaultOutputPath());
}

void ConvertWidget::saveSetting()
{
    const QString value = ui->m_chkShowDown->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // The result is dropped on purpose: SetItemValue changes only a section that exists, and
    // reading first adds a missing one.
    QVideoSettingXml::GetItemValue(QLatin1String(kShutDownSection), QLatin1String(kShutDownKey), value);
    QVideoSettingXml::SetItemValue(QLatin1String(kShutDownSection), QLatin1String(kShutDownKey), value);
    QConverterOperate::setConverterPath(m_outputPath);
}

void ConvertWidget::retranslateUi()
{
    ui->m_GroupFinish->setTitle(QObject::tr("Conversion Completed"));
    ui->m_btnChange->setBtnText(QObject::tr("Change"));
    ui->m_btnReset->setBtnText(QObject::tr("Reset"));
    ui->m_btnChange->setFontFormat(QStringLiteral("Tahoma"));
    const bool french = QConverterOperate::getLanguageType() == QConverterOperate::kLanguageFrench;
    // Set on every call, so the caption returns to 11 pixels when the language moves away from
    // French.
    ui->m_btnChange->setTextPixelSize(french ? 10 : 11);
    ui->m_chkShowDown->setText(QObject::tr("Turn Off Computer"));
}

void ConvertWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(51, 51, 51));
    painter.setPen(QColor(166, 166, 166));
    // The line runs 10 pixels in from each side, below the folder row, whose buttons end at y 45 +
    // 20 = 65.
    painter.drawLine(10, 80, width() - 10, 80);
}
