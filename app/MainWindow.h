#pragma once

#include "CutFollower.h"
#include "LibrarySetUp.h"
#include "ProgramTranslator.h"
#include "QVariableSizeWidget.h"
#include "ui_MainWindow.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>

#include <cstdint>
#include <memory>

class FormatWidget;
class ImportSession;
class ImportWorker;
class QAction;
class QMenu;
class QMenuBar;
class QTimer;
class QTranslator;
class QVideoConvertItem;
class SkinWarmUp;
class QYWMenu;
class YwVideoConvertItem;

// The program's one window: frameless and skinned, it stacks the player panel, the cut bar and the
// segment list, wires them to each other and to itself, and owns the menus, the close behaviour, the
// language and the import session (ImportSession).
class MainWindow : public QVariableSizeWidget, public Ui::MainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    static bool isConverting() { return m_bIsConverting; }
    // What SIGTERM, SIGINT and SIGHUP do (a logout, kill, a closed terminal): end the program as closing
    // it would, without asking. A run still at work is stopped first, and the event loop is left once it
    // has ended (what it was writing and a folder left empty are gone by then).
    void quitForSignal();

    bool setLanguge(const QString& path);
    void retranslateUi();
    void InitLanguge();
    void SetOutPath(const QString& path);
    Q_INVOKABLE int getPlayDlgVariableH() const;

    // Start-up steps, each run once by the constructor.
    void OnInitDlg();
    void OnInitBtn();
    void CreatMenu();
    // The media library's process-wide set-up, begun on a thread of its own after the first paint:
    // returns once it is done (running it here when nothing began it).
    void setGlobalFunction();
    // The output record as the format chooser would fill it from the stored choice, without building
    // the chooser: made once the window has painted, or sooner when an import or the chooser needs it.
    void readyEncodeRecord();
    bool encodeRecordReady() const { return m_bRecordReady; }
    // The format chooser, a window of its own: built when it is first opened.
    void readyFormatChooser();
    bool formatChooserReady() const { return m_formatWidget != nullptr; }

    // Operations nothing in the program calls.
    void InitLogInfo();
    void SetTranslator(QTranslator* translator) { m_translation.adopt(translator); }
    void CenterDlg(QDialog& dialog);

    // Where a dialog of the given size goes over a window at the given global geometry: centred, a
    // coordinate below 1 replaced by 50.
    static QPoint centredPosition(const QRect& window, const QSize& dialog);

    // The import: the rule for the files it takes, the probe of one file (the import worker's), and the
    // open dialog's filter.
    static bool IsSupportSuffix(const QString& suffix);
    bool IsSupportFile(const QString& path) const;
    YwVideoConvertItem* CreateConvertItemInfo(QString path, int program);
    static QString openFileFilter();
    // From addImportFile until AddFileComplete: Open and drops are ignored meanwhile.
    bool isImporting() const;
    // Probes the files of an import off the GUI thread; its results reach the window as seedConvertItem
    // and seedAddComplete.
    ImportWorker* importWorker() const;

    static QString open_path;

signals:
    void seedConvertItem(YwVideoConvertItem* item);
    void seedAddComplete(bool bShowMsg);
    void emitLosslessChange();
    void emitStopPlay();
    void emitPausePlay();
    void emitAddFileName(QString str);
    void emitAddFileNames(QStringList str);

public slots:
    void IsStartToConverter(bool bStart);
    void showVideoList(int changeH, bool Show);
    void OnAddFile();
    void addImportFile(QStringList fileNames);
    void addImportFile(QString fileName);
    void StopAddFileThree();
    void AddFileComplete(bool bShowMsg);
    void RestoreDlg();
    void addConvertItem(YwVideoConvertItem* item);
    // The segment glue's entries: each hands over to the cut follower.
    void StartValueChange(double value) { m_cuts->moveThumb(value, false); }
    void EndValueChange(double value) { m_cuts->moveThumb(value, true); }
    void sliderMousePress() { m_cuts->thumbPressed(); }
    void sliderMouseRelease() { m_cuts->thumbReleased(); }
    void StartTimeChange(uint64_t t) { m_cuts->askStart(t); }
    void EndTimeChange(uint64_t t) { m_cuts->askEnd(t); }
    void itemVideoImageChange() { m_cuts->coverChanged(); }
    void progressValueChanged(double value) { m_cuts->playThumbMoved(value); }
    void OnBtnStartSet() { m_cuts->setStartHere(); }
    void OnBtnEndSet() { m_cuts->setEndHere(); }
    void OnBtnAddItem() { m_cuts->addSegment(); }
    void SelectItemChange() { m_cuts->selectionChanged(); }
    void IsAddVideoFile(bool bFile)
    {
        if (!bFile)
            m_cuts->listEmptied();
    }
    void OnPlayTrim() { m_cuts->playSection(); }
    void OnPauseTrim() { m_cuts->pauseSection(); }
    void OnStopPlayTrim() { m_cuts->stopSection(); }
    void OnFormatDlg();
    void OnMenu();
    void ActOnHome();
    void ActOnHelp();
    void ActOnAbout();
    void ActOnPreferDlg();
    void ActOnUpdates();
    void ActShowLog();
    void OnClose();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void setAutoUpdate(bool bUpdate);
    void LangugeChangeSet(bool bChange);
    void showTimer();
    void timeEditFinished() { m_cuts->typingFinished(); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The segment list's run, as the library sees it: its batch has not told its end.
    bool runAlive() const;
    void applyStoredFormat(bool lossless);
    void placeMenuButton();
    // Opens the title band's menu at the pointer, or below its button.
    void popUpMenu(bool atPointer);
    QString settingValue(const char* section, const char* key, const char* defaultValue) const;

    static bool m_bIsConverting;

    QYWMenu* m_menu = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QAction* m_actHome = nullptr;
    QAction* m_actHelp = nullptr;
    QAction* m_actAbout = nullptr;
    QAction* m_actPreferences = nullptr;
    QAction* m_actUpdates = nullptr;
    QMenu* m_helpMenu = nullptr;
    // The segment glue between the cut bar, the segment list and the player.
    CutFollower* m_cuts = nullptr;
    QString m_outPath;
    FormatWidget* m_formatWidget = nullptr;
    bool m_bRecordReady = false;
    bool m_bLastLossless = true;
    int m_nPlayMinHeight = 300;
    int m_nChangeH = 0;
    QStringList m_pathList;
    // The import: its worker, progress dialog, player and the taking over of each file.
    ImportSession* m_import = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    bool m_bTrayShowEnable = true;
    // The program's translation, out of the application while Preferences previews a language.
    ProgramTranslator m_translation;
    QString m_dropPath;
    QStringList m_dropList;
    QTimer* m_timer = nullptr;
    // A close asked for while converting waits for the run to report its end.
    bool m_bCloseAfterStop = false;
    // A quit signal came during a run: the loop is left at the run's end.
    bool m_bQuitAfterStop = false;
    LibrarySetUp m_librarySetUp; // the media library's global set-up
    // The format chooser's skin images, decoded on a worker thread and held until the chooser is built.
    std::unique_ptr<SkinWarmUp> m_chooserSkins;
};
