#pragma once

#include "YWPlayerClass.h"

#include <QObject>
#include <QString>

// Owns the media library's player handle of the current source. The main window opens each imported file
// here and lends the handle to the player panel, which plays it without owning it.
class QPlayObject : public QObject
{
    Q_OBJECT

public:
    explicit QPlayObject(QObject* parent = nullptr);
    ~QPlayObject() override;

    // Closes the previous player, then opens path on a new one. The handle stays in m_player also when
    // opening failed; false then.
    bool SetVideoFile(const QString& path, unsigned int first, unsigned int second);
    // SetVideoFile in two steps, so that the open, which may read a while, can run on another thread: the
    // new player is made here (GUI thread; false when the library refused one), then openFile opens path
    // in it on any one thread, while nothing else uses this object.
    bool preparePlayer();
    bool openFile(const QString& path, unsigned int first = 0, unsigned int second = 0);
    // After an open that failed, on the thread that made it: the player lets go of what it opened, its
    // playback thread joined there (it may still be decoding a picture), so that the release on the GUI
    // thread waits for nothing. The handle stays the owner's.
    void closeSource();
    bool IsAudioRendererOpenFailed();
    void* ResetPlay();

    // Whether handle is a player some QPlayObject holds and has not closed yet. A borrower asks this
    // before each call, so a player closed behind its back is never called again. GUI thread.
    static bool isOpenPlayer(void* handle);

    // The handle m_owner holds, for the borrowers; written only with it.
    void* m_player = nullptr;

private:
    void closePlayer();
    // Makes a new player handle and lists it as open; null when the library refused one.
    void* createPlayer();

    YWPlayerClass m_owner;
};
