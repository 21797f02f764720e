#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CoverQueue;
class ImportOpen;
class ImportWorker;
class QDialog;
class QLoadingDlg;
class QPlayObject;
class QVideoCutDlg;
class QVideoCutManageDlg;
class QVideoPlayDlg;
class QWidget;
class YwVideoConvertItem;

// The GUI side of an import into the main window: the progress dialog, the player the files are opened
// in, the import worker, and taking each probed file over (opened in a new player on a thread of its own,
// shown in the player panel, listed), one file at a time in the order the worker handed them over, as many
// in a turn of the event loop as fit in a few tens of milliseconds. A file that does not open (passes no
// probe, or does not start in the player) leaves the work as it was; Stop cuts an open under way short.
// The window passes the worker's reports back in (take, complete) through its own slots.
class ImportSession : public QObject
{
    Q_OBJECT

public:
    // The window's parts an import fills, and how the window places a dialog over itself.
    struct Parts
    {
        QWidget* window = nullptr;
        QVideoPlayDlg* player = nullptr;
        QVideoCutDlg* cutBar = nullptr;
        QVideoCutManageDlg* list = nullptr;
        std::function<void(QDialog&)> centre;
    };

    // Files the worker hands over before the first of them has been listed: taking a file over costs the
    // GUI thread more than probing it costs the worker, so a turn finds the next ones ready.
    static constexpr int kFilesAhead = 4;

    ImportSession(const Parts& parts, QObject* parent = nullptr);
    ~ImportSession() override;

    ImportWorker* worker() const { return m_worker; }
    // From importFiles until complete: another import is refused meanwhile.
    bool isImporting() const { return m_bImporting; }

    // Imports the files through the worker; returns once the progress dialog's modal loop has ended.
    // The current work (source, segments, player) stays until a file of the import has opened (passed
    // its probe and started in the player): the first that does replaces it, the later ones join it.
    void importFiles(const QStringList& fileNames);
    // Opens one file on this thread, without the worker or the dialog; it replaces the current work
    // once it has opened in the player.
    void importFile(const QString& fileName);
    // A file the worker handed over, now owned here (null for one that failed its probe).
    void take(YwVideoConvertItem* item);
    // The worker's end: the files handed over before it are taken first.
    void complete();
    // The user's Stop: the file whose probe or open it came into is not taken, however far that got; the
    // files probed before it and still waiting are; from then on no file of the import is told as failed.
    void stop();
    // Before the window's parts go: the worker ends, the dialog and the player go.
    void shutDown();

private:
    void showProgress(const QString& path, int number, int count);
    void showMessage(const char* text, int icon);
    // The list, the item list and the player panel let go for the files of this import.
    void replaceWorkspace();
    // A file the player could not take, not listed.
    void discardUnopened(YwVideoConvertItem* item);
    // A turn of the event loop for the files waiting, unless one is due.
    void scheduleTurn();
    void takeTurn();
    // The first file waiting, opened in the player and listed.
    void takeImported();
    // Opens the file beside the current player on this thread and, once it has opened, takes the player;
    // false, with the work and its player as they were, when it does not open.
    bool playImported(YwVideoConvertItem* item);
    // The end of the open takeImported started on its own thread.
    void importOpened();
    // The panel lets go of the current player, which is closed, the first file of an import replacing
    // the work; whether a player was closed.
    bool leaveCurrent();
    // The player a file opened in goes to the panel; the item takes its length and range from it.
    void usePlayer(YwVideoConvertItem* item, std::unique_ptr<QPlayObject> opened);
    // An open under way is cut short with the abort switch; not waited for.
    void endOpen();
    void listImported(YwVideoConvertItem* item);
    // The message for a file that did not open: none once the user has stopped the import.
    const char* openFailure() const;
    // Ends the file in hand; failure (or null) is shown then.
    void importedDone(const char* failure);

    Parts m_parts;
    ImportWorker* m_worker = nullptr;
    ImportOpen* m_open = nullptr;
    // Covers Stop cut short, taken again off the GUI thread.
    CoverQueue* m_covers = nullptr;
    // The file whose open is under way, owned here.
    YwVideoConvertItem* m_opening = nullptr;
    // The file's player without sound while it opens again for its sound.
    std::unique_ptr<QPlayObject> m_soundless;
    QPlayObject* m_playObject = nullptr;
    QLoadingDlg* m_loadingDlg = nullptr;
    bool m_bImporting = false;
    // Files handed over but not yet taken, whether a file is being taken, whether a turn is due, and
    // whether the worker's end came meanwhile.
    QList<YwVideoConvertItem*> m_importQueue;
    bool m_importInHand = false;
    bool m_turnDue = false;
    bool m_importEnded = false;
    // A file of this import has opened and replaced the work it found.
    bool m_replaced = false;
    // The user stopped this import.
    bool m_stopped = false;
};
