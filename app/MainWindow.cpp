#include "MainWindow.h"

#include "AttributeSetting.h"
#include "ConversionRun.h"
#include "DesktopOpener.h"
#include "DialogStartFolder.h"
#include "FormatWidget.h"
#include "ImportSession.h"
#include "ImportWorker.h"
#include "MenuButtonKeys.h"
#include "NorvaLibrary.h"
#include "PointSizeRule.h"
#include "ProductInfo.h"
#include "QAboutDlg.h"
#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QInitProject.h"
#include "QPreferencesDlg.h"
#include "QShowCloseDlg.h"
#include "QSkinImage.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoPlayDlg.h"
#include "QVideoSettingXml.h"
#include "QYWMenu.h"
#include "QYWProjectPlatform.h"
#include "QYWUpdater.h"
#include "SkinWarmUp.h"
#include "StoredEncodeRecord.h"
#include "UpdateNotice.h"
#include "NewWindowFocus.h"
#include "WindowActivation.h"
#include "YwCommonInterface.h"
#include "YwVideoConvertItem.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QMetaObject>
#include <QMetaType>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>

QString MainWindow::open_path = QStringLiteral(".");
bool MainWindow::m_bIsConverting = false;

namespace {

// The formats the player hands to the frame callbacks: planar YUV and packed pixels. The library keeps
// the pointer, so the array lives as long as the program.
const int kFrameFormats[2] = { 0, 30 };
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QVariableSizeWidget(parent)
    , m_librarySetUp([dataPath = QIAnyUtil::getAppDataPath().toUtf8()] {
        NorvaLibrary::SetGlobalFlags_Global(1, 1);
        NorvaLibrary::SetDataPath_Global(dataPath.constData());
        NorvaLibrary::SetVideoFrameFormats_Global(kFrameFormats, 2);
    })
{
    setupUi(this);
    WindowActivation::followServerFocus();
    NewWindowFocus::install();
    m_cuts = new CutFollower({ this, m_videoPlayDlg, m_videoCutToolbar, m_videoItemDlg }, this);
    m_import = new ImportSession({ this, m_videoPlayDlg, m_videoCutToolbar, m_videoItemDlg,
                                     [this](QDialog& dialog) { CenterDlg(dialog); } },
        this);
    setWindowTitle(QLatin1String(ProductInfo::kProductTitle));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_MouseTracking);
    setBackgroundImage(QSkinImage::resource("/image/backgroud.png"), true);
    // No logo: the title band shows the product title alone.
    resize(720, 702);
    qRegisterMetaType<YwVideoConvertItem*>("YwVideoConvertItem*");
    qRegisterMetaType<QList<QImage>>("QList<QImage>");

    OnInitDlg();
    OnInitBtn();
    CreatMenu();
    InitLanguge();
    // The window starts on Open; the panels' layout, moved into the window above, took the focus it had.
    m_videoCutToolbar->focusOpen();

    setDlgTitle(QLatin1String(ProductInfo::kProductTitle));
    setTitlePixel(13);
    // The skin's title band, below its 3-pixel rim and level with the title buttons: a 13-point line is
    // taller than the 20 pixels a band from the window's top edge would give it, and lost its top there.
    setTitleRect(QRect(0, 3, 0, 19));
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    YwCommonInterface::InitInfoToFile(YwCommonInterface::getAppInfoFile().toUtf8().constData());
    setTitleColor(QColor(245, 245, 245));
    open_path = settingValue("Open_path", "Open_path_value", ".");
    // The media library loads on its first call (FFmpeg and its dependencies take longer than the rest
    // of the start): it is set up once the window has painted, or when an import needs it sooner.
    QInitProject::InitProject(this);
    setAcceptDrops(true);
}

MainWindow::~MainWindow()
{
    QInitProject::releseProject();
    // The import's worker, dialog and player go before the rest of the window.
    m_import->shutDown();
    // Children going away may end an editor's typing; nothing of this window may answer then.
    disconnect(m_videoCutToolbar, &QVideoCutDlg::emitTimeEditFinished, this, &MainWindow::timeEditFinished);
    disconnect(
        m_videoItemDlg, &QVideoCutManageDlg::emitTimeEditFinished, this, &MainWindow::timeEditFinished);
    delete m_trayIcon;
    m_trayIcon = nullptr;
    // A run still going or stopping ends with the segment list, without telling this window.
    m_bIsConverting = false;
}

QString MainWindow::settingValue(const char* section, const char* key, const char* defaultValue) const
{
    return QVideoSettingXml::GetItemValue(
        QLatin1String(section), QLatin1String(key), QString::fromUtf8(defaultValue));
}

void MainWindow::OnInitDlg()
{
    m_timer = new QTimer(this);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(showTimer()));

    Ui::MainWindow::centralWidget->setAttribute(Qt::WA_MouseTracking);
    Ui::MainWindow::centralWidget->setLayout(m_mainVLayout);
    connect(this, SIGNAL(emitAddFileNames(QStringList)), this, SLOT(addImportFile(QStringList)));

    m_mainVLayout->setContentsMargins(5, 22, 5, 5);
    setMinimumSize(720, 520);
    resize(720, 530);
    m_videoPlayDlg->setMinimumHeight(m_nPlayMinHeight);
    m_videoCutToolbar->setMinimumHeight(110);
    m_videoCutToolbar->setMaximumHeight(110);

    connect(m_videoPlayDlg, SIGNAL(emitTrimDSliderEnable(bool)), m_videoCutToolbar,
        SLOT(TrimDSliderEnable(bool)));
    connect(m_videoPlayDlg, SIGNAL(emitPlayProValue(double)), m_videoCutToolbar, SLOT(videoPlayPro(double)));
    connect(m_videoCutToolbar, SIGNAL(sendPlayProToPlay(double)), m_videoPlayDlg,
        SLOT(PlayProValueChange(double)));
    connect(m_videoPlayDlg, SIGNAL(emitPausePlayTrim()), m_videoCutToolbar, SLOT(OnPauseTrim()));
    // The cut bar's focused slider steps the player as its step buttons do.
    connect(
        m_videoCutToolbar, &QVideoCutDlg::emitPreviousFrame, m_videoPlayDlg, &QVideoPlayDlg::OnBtnPrevious);
    connect(m_videoCutToolbar, &QVideoCutDlg::emitNextFrame, m_videoPlayDlg, &QVideoPlayDlg::OnBtnNext);
    connect(
        m_videoCutToolbar, &QVideoCutDlg::emitPreviousKeyFrame, m_videoPlayDlg, &QVideoPlayDlg::OnBtnPreKey);
    connect(m_videoCutToolbar, &QVideoCutDlg::emitNextKeyFrame, m_videoPlayDlg, &QVideoPlayDlg::OnBtnNextKet);
    connect(m_videoPlayDlg, SIGNAL(emitStopPlayTrim()), m_videoCutToolbar, SLOT(OnStopTrim()));
    connect(this, SIGNAL(emitStopPlay()), m_videoPlayDlg, SLOT(OnBtnStop()));
    connect(this, SIGNAL(emitPausePlay()), m_videoPlayDlg, SLOT(OnBtnPause()));
    connect(m_videoCutToolbar, SIGNAL(emitStartValueChange(double)), this, SLOT(StartValueChange(double)));
    connect(m_videoCutToolbar, SIGNAL(emitEndValueChange(double)), this, SLOT(EndValueChange(double)));
    // The cut bar asks the segment list itself; the window only follows what it stored.
    connect(m_videoCutToolbar, &QVideoCutDlg::emitStartTimeChange, m_cuts, &CutFollower::followTypedStart);
    connect(m_videoCutToolbar, &QVideoCutDlg::emitEndTimeChange, m_cuts, &CutFollower::followTypedEnd);
    connect(m_videoCutToolbar, SIGNAL(emitSliderMousePress()), this, SLOT(sliderMousePress()));
    connect(m_videoCutToolbar, SIGNAL(emitSliderMouseRelease()), this, SLOT(sliderMouseRelease()));
    connect(m_videoCutToolbar, &QVideoCutDlg::emitTimeEditFinished, this, &MainWindow::timeEditFinished);
    connect(m_videoItemDlg, &QVideoCutManageDlg::emitTimeEditFinished, this, &MainWindow::timeEditFinished);
    connect(m_videoCutToolbar, SIGNAL(emitOnBtnStartSet()), this, SLOT(OnBtnStartSet()));
    connect(m_videoCutToolbar, SIGNAL(emitOnBtnEndSet()), this, SLOT(OnBtnEndSet()));
    connect(m_videoCutToolbar, SIGNAL(emitOnConvert()), m_videoItemDlg, SLOT(OnConvert()));
    connect(m_videoCutToolbar, SIGNAL(emitStopConvert()), m_videoItemDlg, SLOT(OnStopConvert()));
    connect(m_videoCutToolbar, SIGNAL(emitShowFormatDlg()), this, SLOT(OnFormatDlg()));
    connect(m_videoCutToolbar, SIGNAL(emitPlaySelect()), this, SLOT(OnPlayTrim()));
    connect(m_videoCutToolbar, SIGNAL(emitPauseSelect()), this, SLOT(OnPauseTrim()));
    connect(m_videoCutToolbar, SIGNAL(emitStopSelect()), this, SLOT(OnStopPlayTrim()));
    connect(m_videoPlayDlg, SIGNAL(emitPlayProValue(double)), m_videoItemDlg, SLOT(videoPlayPro(double)));
    connect(m_videoCutToolbar, SIGNAL(sendPlayProToPlay(double)), m_videoItemDlg,
        SLOT(playProValueChange(double)));
    connect(m_videoItemDlg, SIGNAL(sendPlayProToPlay(uint64_t)), m_videoPlayDlg, SLOT(PlaySeek(uint64_t)));
    connect(m_videoItemDlg, SIGNAL(emitStartTimeChange(uint64_t)), this, SLOT(StartTimeChange(uint64_t)));
    connect(m_videoItemDlg, SIGNAL(emitEndTimeChange(uint64_t)), this, SLOT(EndTimeChange(uint64_t)));
    connect(m_videoItemDlg, SIGNAL(emitBtnAdd()), this, SLOT(OnBtnAddItem()));
    connect(m_videoItemDlg, SIGNAL(emitSelectItemChange()), this, SLOT(SelectItemChange()));
    connect(m_videoItemDlg, SIGNAL(seedIsAddItem(bool)), this, SLOT(IsAddVideoFile(bool)));
    connect(m_videoItemDlg, SIGNAL(emitIsStartConverter(bool)), this, SLOT(IsStartToConverter(bool)));
    connect(m_videoItemDlg, &QVideoCutManageDlg::emitConvertStopping, m_videoCutToolbar,
        &QVideoCutDlg::showConvertStopping);
    connect(m_videoItemDlg, SIGNAL(emitVideoImageChange()), this, SLOT(itemVideoImageChange()));
    connect(m_videoItemDlg, SIGNAL(emitTimeLineMousePress()), this, SLOT(sliderMousePress()));
    connect(m_videoItemDlg, SIGNAL(emitTimeLineMouseRelease()), this, SLOT(sliderMouseRelease()));
    connect(m_videoItemDlg, SIGNAL(emitStopPlay()), this, SIGNAL(emitStopPlay()));
    connect(m_videoItemDlg, SIGNAL(emitPausePlay()), this, SIGNAL(emitPausePlay()));
    connect(
        m_videoItemDlg, SIGNAL(emitProgressValueChanged(double)), this, SLOT(progressValueChanged(double)));
    connect(m_videoItemDlg, SIGNAL(emitChangeHeight(int, bool)), this, SLOT(showVideoList(int, bool)));
    connect(this, SIGNAL(emitLosslessChange()), m_videoItemDlg, SIGNAL(emitFormatChanged()));
    connect(m_videoCutToolbar, SIGNAL(OnBtnAdd()), this, SLOT(OnAddFile()));
    connect(this, SIGNAL(emitRestoreDlg()), this, SLOT(RestoreDlg()));
    connect(this, SIGNAL(seedAddComplete(bool)), this, SLOT(AddFileComplete(bool)));
    connect(
        this, SIGNAL(seedConvertItem(YwVideoConvertItem*)), this, SLOT(addConvertItem(YwVideoConvertItem*)));
    // The worker's reports pass through the window's own signals on the worker thread, so that the
    // connections above queue them for the GUI thread.
    connect(
        m_import->worker(), &ImportWorker::probed, this, &MainWindow::seedConvertItem, Qt::DirectConnection);
    connect(
        m_import->worker(), &ImportWorker::finished, this, [this] { emit seedAddComplete(false); },
        Qt::DirectConnection);

    // Every start is in encoding mode, whatever was chosen last time.
    settingValue("LOSSLESS_ITEM", "Lossless_convert", "N");
    QVideoSettingXml::SetItemValue(
        QStringLiteral("LOSSLESS_ITEM"), QStringLiteral("Lossless_convert"), QStringLiteral("N"));
    settingValue("Open_path", "Open_path_value", ".");
    // The chooser is built when first opened; its images decode meanwhile, off this thread.
    m_chooserSkins
        = std::make_unique<SkinWarmUp>(SkinWarmUp::formatChooserImages(QSkinImage::resource(QString())), 1);
}

void MainWindow::readyEncodeRecord()
{
    if (m_bRecordReady)
        return;
    m_bRecordReady = true;
    const AttributeSetting* setting
        = StoredEncodeRecord::fill(*FormatWidget::encodingReader(), *FormatWidget::losslessReader());
    // What the record holds now is the mode the segments were made for: only a real change after the
    // chooser closes makes the rows reset their track choices.
    m_bLastLossless = setting->bLossless;
}

void MainWindow::readyFormatChooser()
{
    if (m_formatWidget)
        return;
    // One chooser serves the process: one that an earlier window built missed this window's language
    // changes.
    const bool earlier = FormatWidget::isBuilt();
    m_formatWidget = FormatWidget::getFormatWidget(nullptr);
    if (earlier)
        m_formatWidget->retranslateUi();
    // What the chooser took it holds now; the rest is let go.
    m_chooserSkins.reset();
}

void MainWindow::applyStoredFormat(bool lossless)
{
    // Category before id: a first start creates the section with the first key read.
    if (!lossless) {
        const QString category = settingValue("FormatSet", "Format_cate", "General Video");
        const QString id = settingValue("FormatSet", "Format_ID", "4000");
        m_formatWidget->setFormatId(category, id, true);
    } else {
        const QString category = settingValue("FormatSet", "Format_cate_lossless", "General Video");
        const QString id = settingValue("FormatSet", "Format_ID_lossless", "3000");
        m_formatWidget->setFormatIdLossLess(category, id, true);
    }
}

void MainWindow::OnInitBtn()
{
    m_btnMenu->setBtnImage(QSkinImage::resource("/image/btn_meun.png"));
    m_btnMin->setBtnImage(QSkinImage::resource("/image/btn_min.png"));
    m_btnMax->setBtnImage(QSkinImage::resource("/image/btn_max.png"));
    m_btnRestore->setBtnImage(QSkinImage::resource("/image/btn_restore.png"));
    m_btnClose->setBtnImage(QSkinImage::resource("/image/btn_main_close.png"));
    m_btnRestore->hide();
    m_btnMax->hide();

    connect(m_btnClose, SIGNAL(clicked()), this, SLOT(OnClose()));
    connect(m_btnMenu, SIGNAL(clicked()), this, SLOT(OnMenu()));
    connect(m_btnMin, SIGNAL(clicked()), this, SLOT(showMinimized()));

    m_btnMenu->hide();
    m_btnMax->show();
    m_btnMax->setEnabled(false);

    QString output = QIAnyUtil::getDocumentPath() + QStringLiteral("/Converted/");
    if (!QDir(output).exists())
        QDir().mkdir(output); // a folder that cannot be made is applied all the same
    output.replace(QLatin1Char('\\'), QLatin1Char('/'));
    SetOutPath(
        QVideoSettingXml::GetItemValue(QStringLiteral("OutPut_path"), QStringLiteral("path_value"), output));
}

void MainWindow::CreatMenu()
{
    m_actHome = new QAction(QObject::tr("Home"), this);
    m_actHelp = new QAction(QObject::tr("Help"), this);
    m_actAbout = new QAction(QObject::tr("About"), this);
    m_actPreferences = new QAction(QObject::tr("Preferences"), this);
    m_actUpdates = new QAction(QObject::tr("Check for Updates"), this);

    m_menu = new QYWMenu(this);
    m_menu->setFrameWidth(1);
    m_menu->setFrameColor(QColor(74, 74, 74));
    m_menu->setAreaColor(QColor(51, 51, 51));
    m_menu->setItemColor(QColor(51, 51, 51));
    m_menu->setItemTextColor(QColor(228, 228, 228));
    m_menu->setItemSelectColor(QColor(105, 105, 105));
    m_menu->setItemTextEabledColor(QColor(89, 104, 130));
    m_menu->setItemEabledColor(QColor(51, 51, 51));
    m_menu->setSeparatorColor(QColor(74, 74, 74));
    // A checkable entry gets the kit's marks, not the style's white box on the dark menu.
    m_menu->setCheckStateImage(QSkinImage::resource("/VEditSource/btn_check_on.png"),
        QSkinImage::resource("/VEditSource/btn_check_off.png"));
    QFont font = m_menu->font();
    font.setFamily(QStringLiteral("Tahoma"));
    PointSizeRule::setPixelSizeForPoints(font, 12);
    m_menu->setFont(font);
    m_menu->addAction(m_actPreferences);
    m_menu->addAction(m_actAbout);
    m_menu->setAutoFillBackground(true);

    m_menuBar = new QMenuBar(this);
    m_helpMenu = m_menuBar->addMenu(QObject::tr("Help"));
    m_helpMenu->addAction(m_actHelp);
    m_helpMenu->addAction(m_actHome);
    m_helpMenu->addAction(m_actUpdates);
    m_menuBar->addMenu(m_menu);
    setMenuBar(m_menuBar);
    if (!m_menuBar->isNativeMenuBar()) {
        // No global menu bar here: a bar inside the frameless window would sit over the skin, so the
        // title band's menu button carries every entry instead.
        m_menuBar->hide();
        m_menu->addSeparator();
        m_menu->addAction(m_actHelp);
        m_menu->addAction(m_actHome);
        m_menu->addAction(m_actUpdates);
        m_btnMenu->show();
        placeMenuButton();
        // The button is the title band's one Tab stop: its keys open the menu below it.
        new MenuButtonKeys(m_btnMenu, m_menu, [this] { popUpMenu(false); });
    }

    connect(m_actHome, SIGNAL(triggered()), this, SLOT(ActOnHome()));
    connect(m_actHelp, SIGNAL(triggered()), this, SLOT(ActOnHelp()));
    connect(m_actAbout, SIGNAL(triggered()), this, SLOT(ActOnAbout()));
    connect(m_actPreferences, SIGNAL(triggered()), this, SLOT(ActOnPreferDlg()));
    connect(m_actUpdates, SIGNAL(triggered()), this, SLOT(ActOnUpdates()));
    // The updater only reports; what it found is told here, over this window.
    QYWUpdater* updater = QYWUpdater::sharedUpdater();
    connect(updater, &QYWUpdater::checkFinished, this,
        [this, updater](
            QYWUpdater::Result result, const QString& latest, const QUrl& download, bool automatic) {
            UpdateNotice::show(this, result, latest, updater->currentVersion(), download, automatic);
        });
}

void MainWindow::InitLanguge()
{
    setLanguge(ProgramTranslator::storedLanguageFile());
}

bool MainWindow::setLanguge(const QString& path)
{
    if (!m_translation.install(path))
        return false;
    retranslateUi();
    return true;
}

void MainWindow::retranslateUi()
{
    if (m_menu) {
        m_actHome->setText(QObject::tr("Home"));
        m_actHelp->setText(QObject::tr("Help"));
        m_actUpdates->setText(QObject::tr("Check for Updates"));
        m_actAbout->setText(QObject::tr("About"));
        m_actPreferences->setText(QObject::tr("Preferences"));
    }
    if (m_helpMenu)
        m_helpMenu->setTitle(QObject::tr("Help"));
    m_btnClose->setToolTip(QObject::tr("Close"));
    m_btnMax->setToolTip(QObject::tr("Maximization"));
    m_btnRestore->setToolTip(QObject::tr("Restore"));
    m_btnMenu->setToolTip(QObject::tr("Menu"));
    m_btnMin->setToolTip(QObject::tr("Minimize"));
    m_videoCutToolbar->retranslateUi();
    m_videoItemDlg->retranslateUi();
    m_videoPlayDlg->retranslateUi();
    if (m_formatWidget)
        m_formatWidget->retranslateUi();
}

void MainWindow::setGlobalFunction()
{
    m_librarySetUp.wait();
}

QPoint MainWindow::centredPosition(const QRect& window, const QSize& dialog)
{
    int x = window.left() + (window.width() - dialog.width()) / 2;
    int y = window.top() + (window.height() - dialog.height()) / 2;
    if (x < 1)
        x = 50;
    if (y < 1)
        y = 50;
    return QPoint(x, y);
}

void MainWindow::CenterDlg(QDialog& dialog)
{
    dialog.move(centredPosition(QRect(mapToGlobal(QPoint(0, 0)), size()), dialog.size()));
}

int MainWindow::getPlayDlgVariableH() const
{
    return m_videoPlayDlg->height() - m_nPlayMinHeight;
}

void MainWindow::SetOutPath(const QString& path)
{
    m_outPath = path;
    QConverterOperate::setConverterPath(path);
    QConverterOperate::updateAdjustFileName();
    QVideoSettingXml::SetItemValue(QStringLiteral("OutPut_path"), QStringLiteral("path_value"), path);
}

void MainWindow::InitLogInfo()
{
    QConverterOperate::setLogFilePath(QIAnyUtil::getAppDataPath() + QStringLiteral("/log.txt"));
}

// ---- Event handlers -------------------------------------------------------------------------------

void MainWindow::paintEvent(QPaintEvent* event)
{
    QVariableSizeWidget::paintEvent(event);
    if (!m_bRecordReady)
        QTimer::singleShot(0, this, &MainWindow::readyEncodeRecord);
    // The library loads on a thread of its own once the window shows; what needs it first waits.
    if (!m_librarySetUp.isBegun())
        QTimer::singleShot(0, this, [this] { m_librarySetUp.begin(); });
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QVariableSizeWidget::resizeEvent(event);
    m_btnClose->move(6, 5);
    m_btnMin->move(26, 5);
    m_btnMax->move(46, 5);
    m_btnRestore->move(56, 5);
    m_btnMenu->move(46, 5);
    placeMenuButton();
}

void MainWindow::placeMenuButton()
{
    if (m_menuBar && !m_menuBar->isNativeMenuBar())
        m_btnMenu->move(width() - m_btnMenu->width() - 8, 5);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QVariableSizeWidget::showEvent(event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_nChangeH = m_videoItemDlg->getChangeH();
    QVariableSizeWidget::mouseDoubleClickEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        // The window manager's close (its button, Alt+F4) takes the title bar's road: the close question,
        // or the answer stored for it. Asked from a turn of its own, not from inside the window system's
        // event.
        event->ignore();
        QTimer::singleShot(0, this, &MainWindow::OnClose);
        return;
    }
    if (runAlive()) {
        // Quitting mid-run stops the batch first; the window goes once the run reports its end.
        m_bCloseAfterStop = true;
        m_videoItemDlg->OnStopConvert();
        event->ignore();
        return;
    }
    m_bCloseAfterStop = false;
    QVariableSizeWidget::closeEvent(event);
}

bool MainWindow::runAlive() const
{
    return m_videoItemDlg->conversionRun()->isRunning();
}

void MainWindow::quitForSignal()
{
    // Decided by the run itself, not by this window's copy of its state: a run still at work stops first,
    // as Stop stops it, and the loop is left once it has told its end, its unfinished file and emptied
    // folder cleared away by then. A run started in the turn that leaves the loop goes with the window,
    // which ends it as a stop does.
    if (runAlive()) {
        m_bQuitAfterStop = true;
        m_videoItemDlg->OnStopConvert();
        return;
    }
    QCoreApplication::exit(0);
}

// ---- Converting state and the format chooser ------------------------------------------------------

void MainWindow::IsStartToConverter(bool bStart)
{
    m_videoPlayDlg->IsStartConverterSet(bStart);
    m_videoCutToolbar->IsStartConverterSet(bStart);
    m_bIsConverting = bStart;
    if (!bStart && m_bQuitAfterStop) {
        m_bQuitAfterStop = false;
        QCoreApplication::exit(0);
    }
    if (!bStart && m_bCloseAfterStop) {
        QTimer::singleShot(0, this, [this] {
            if (m_bCloseAfterStop && !runAlive())
                startCloseAnimation();
        });
    }
}

void MainWindow::OnFormatDlg()
{
    readyEncodeRecord();
    readyFormatChooser();
    const bool lossless = settingValue("LOSSLESS_ITEM", "Lossless_convert", "Y") == QLatin1String("Y");
    m_formatWidget = FormatWidget::getFormatWidget(nullptr);
    applyStoredFormat(lossless);
    m_formatWidget->setDefaultSet();
    m_formatWidget->OnShowSettingDlg(false);
    if (!lossless)
        m_formatWidget->InitCustomizeFormat();
    else
        m_formatWidget->InitLossless();
    m_formatWidget->setDefaultQuality(static_cast<QualityItem>(
        settingValue("VIDEO_QUALITY_ITEM", "quality_value", "1").toInt(nullptr, 10)));
    // Centred at the size of the mode it opens in: the mode decides between the full and the compact size.
    CenterDlg(*m_formatWidget);
    // The one chooser of the process has no parent widget; its window is this window's dialog all the same,
    // so that the window manager gives the keys back here as it closes.
    m_formatWidget->winId();
    m_formatWidget->windowHandle()->setTransientParent(windowHandle());
    m_formatWidget->exec();

    const AttributeSetting* setting = AttributeSetting::shared();
    if (setting && setting->bLossless != m_bLastLossless) {
        m_bLastLossless = setting->bLossless;
        emit emitLosslessChange();
    }
}

// ---- Menus, close and language --------------------------------------------------------------------

void MainWindow::OnMenu()
{
    popUpMenu(true);
}

void MainWindow::popUpMenu(bool atPointer)
{
    // A click opens it at the pointer; the keys, with the pointer anywhere, below the button's left end.
    QPoint at = m_btnMenu->mapToGlobal(QPoint(0, m_btnMenu->height() + 2));
    if (atPointer) {
        const QPoint cursor = QCursor::pos();
        at = QPoint(cursor.x() - 50, cursor.y());
    }
    // From the title band's right end the menu opens below the button and inside the window, not past
    // its edge.
    if (m_menuBar && !m_menuBar->isNativeMenuBar()) {
        const QPoint corner = mapToGlobal(QPoint(width() - 5, m_btnMenu->geometry().bottom() + 2));
        at.setX(std::min(at.x(), corner.x() - m_menu->sizeHint().width()));
        at.setY(std::max(at.y(), corner.y()));
    }
    m_menu->popup(at);
}

void MainWindow::ActOnHome()
{
    DesktopOpener::open(this, QUrl(QLatin1String(ProductInfo::kWebHost) + QLatin1Char('/')));
}

void MainWindow::ActOnHelp()
{
    const QString path = QStringLiteral("/api/product/redirect?pid=%1&page_type=%2")
                             .arg(QLatin1String(ProductInfo::kProductId))
                             .arg(QStringLiteral("help"));
    DesktopOpener::open(this, QUrl(QLatin1String(ProductInfo::kWebHost) + path));
}

void MainWindow::ActOnAbout()
{
    QAboutDlg dialog(this);
    CenterDlg(dialog);
    dialog.exec();
}

void MainWindow::ActOnPreferDlg()
{
    QPreferencesDlg dialog(this);
    connect(&dialog, SIGNAL(emitAutoUpdate(bool)), this, SLOT(setAutoUpdate(bool)));
    CenterDlg(dialog);
    connect(&dialog, SIGNAL(emitLangugeChangeSet(bool)), this, SLOT(LangugeChangeSet(bool)));
    // The dialog previews languages with a translator of its own; ours would hide it.
    m_translation.stepAside();
    dialog.exec();
    // Back in place however the dialog ended, even if it reported nothing.
    m_translation.reinstall();
    SetOutPath(QConverterOperate::getConverterPath());
}

void MainWindow::ActOnUpdates()
{
    QYWProjectPlatform::checkForUpdate();
}

void MainWindow::setAutoUpdate(bool bUpdate)
{
    QYWProjectPlatform::setAutoCheckUpdate(bUpdate);
}

void MainWindow::LangugeChangeSet(bool bChange)
{
    m_translation.reinstall();
    if (bChange)
        InitLanguge();
}

void MainWindow::ActShowLog()
{
    const QString path = QConverterOperate::getLogFilePath();
    qDebug() << path;
    YwCommonInterface::showFileInFolder(path);
}

void MainWindow::OnClose()
{
    if (settingValue("REMIND_ITEM", "isShowRemind", "Y") != QLatin1String("Y")) {
        if (settingValue("CLOSE_ITEM", "bIsCloseDlg", "Y") == QLatin1String("Y"))
            startCloseAnimation();
        else
            showMinimized();
        return;
    }
    QShowCloseDlg dialog(this);
    CenterDlg(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.isNoShowThisDlg())
        QVideoSettingXml::SetItemValue(
            QStringLiteral("REMIND_ITEM"), QStringLiteral("isShowRemind"), QStringLiteral("N"));
    if (dialog.isCloseDlg()) {
        QVideoSettingXml::SetItemValue(
            QStringLiteral("CLOSE_ITEM"), QStringLiteral("bIsCloseDlg"), QStringLiteral("Y"));
        startCloseAnimation();
    } else {
        QVideoSettingXml::SetItemValue(
            QStringLiteral("CLOSE_ITEM"), QStringLiteral("bIsCloseDlg"), QStringLiteral("N"));
        showMinimized();
    }
}

void MainWindow::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (m_bTrayShowEnable && (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger))
        showNormal();
}

void MainWindow::showTimer()
{
    m_timer->stop();
    resize(width() - 1, height());
    resize(width() + 1, height());
}

// ---- Import: the open dialog, drops and the entries into the import session ----

bool MainWindow::IsSupportSuffix(const QString& suffix)
{
    return ImportWorker::isSupportedSuffix(suffix);
}

bool MainWindow::IsSupportFile(const QString& path) const
{
    return ImportWorker::isSupportedFile(path);
}

YwVideoConvertItem* MainWindow::CreateConvertItemInfo(QString path, int program)
{
    return ImportWorker::createItem(path, program);
}

QString MainWindow::openFileFilter()
{
    const QString patterns = QStringLiteral(
        "*.m4v *.avi *.mts *.ts *.m2ts *.m2t *.tp *.trp *.mp4 *.mpg *.mpeg *.3gp *.3g2 *.wmv *.asf *.rm "
        "*.rmvb *.dat *.mov *.flv *.f4v *.mkv *.dv *.dvr-ms *.h.264 *.nsv *.vob *.webm *.ogv "
        "*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac");
    return QObject::tr("All Supported Formats(%1);;Apple Video files(*.m4v);;AVI Video files(*.avi);;"
                       "High-definition files(*.mts *.ts *.m2ts *.m2t *.tp *.trp);; MPEG4 files(*.mp4 "
                       "*.m4v);;MPEG files(*.mpg *.mpeg);;3GP files(*.3gp *.3g2);;Windows Media Video(*.wmv "
                       "*.asf);; Real Media files(*.rm *.rmvb);;audio files(*.wav *.mp3 *.aac *.m4a *.wma "
                       "*.ogg *.ape *.flac);;Video CD files(*.dat);; Quick Time files(*.mov);; Flash Video "
                       "files(*.flv *.f4v);;MKV files(*.mkv);; Digital Video files(*.dv);;Microsoft Digital "
                       "Video Recorder(*.dvr-ms);; Raw h.264 Video files(*.h.264);; Nullsoft Stream "
                       "Video(*.nsv);;Unprotected VOB Files(*.vob);;WEBM Files(*.webm);;OGV Files(*.ogv);;"
                       "All files(*.*)")
        .arg(patterns);
}

void MainWindow::OnAddFile()
{
    if (m_import->isImporting())
        return;
    m_pathList.clear();
    // The folder last opened may have gone since; Qt's dialog would show its name typed in.
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), DialogStartFolder::existing(open_path), openFileFilter());
    if (!path.isEmpty()) {
        open_path = QFileInfo(path).path();
        QVideoSettingXml::SetItemValue(
            QStringLiteral("Open_path"), QStringLiteral("Open_path_value"), open_path);
        m_pathList.append(path);
    }
    addImportFile(m_pathList);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || m_bIsConverting)
        return;
    event->acceptProposedAction();
    m_dropList.clear();
    m_dropPath.clear();
    for (const QUrl& url : urls) {
        const QString local = url.toLocalFile();
        qDebug() << local;
        if (!local.isEmpty())
            m_dropPath = local;
    }
    // Only local files can be imported; a drop without one leaves the workspace as it is.
    if (m_dropPath.isEmpty())
        return;
    m_dropList.append(m_dropPath);
    // The import runs a modal loop: started from inside the drop it would keep the drag source waiting.
    const QStringList list = m_dropList;
    const QString path = m_dropPath;
    QMetaObject::invokeMethod(
        this,
        [this, list, path] {
            emit emitAddFileNames(list);
            emit emitAddFileName(path);
        },
        Qt::QueuedConnection);
}

void MainWindow::addImportFile(QStringList fileNames)
{
    if (fileNames.isEmpty() || m_import->isImporting())
        return;
    setGlobalFunction();
    // The rows made for the files read the output record.
    readyEncodeRecord();
    m_pathList = fileNames;
    m_import->importFiles(fileNames);
}

void MainWindow::addImportFile(QString fileName)
{
    if (m_import->isImporting())
        return;
    setGlobalFunction();
    readyEncodeRecord();
    m_import->importFile(fileName);
}

void MainWindow::addConvertItem(YwVideoConvertItem* item)
{
    m_import->take(item);
}

void MainWindow::StopAddFileThree()
{
    m_import->stop();
}

void MainWindow::AddFileComplete(bool)
{
    m_import->complete();
}

bool MainWindow::isImporting() const
{
    return m_import->isImporting();
}

ImportWorker* MainWindow::importWorker() const
{
    return m_import->worker();
}

void MainWindow::showVideoList(int changeH, bool Show)
{
    const int w = width();
    const int h = height();
    if (Show) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int available = screen ? screen->availableGeometry().height() : h + changeH;
        resize(w, std::min(available, h + changeH));
        setMinimumSize(710, 715);
    } else {
        setMinimumSize(710, 520);
        if (!isMaximized())
            resize(w, h - changeH);
    }
}

void MainWindow::RestoreDlg()
{
    m_videoItemDlg->setMinHeigtChange(m_nChangeH);
}
