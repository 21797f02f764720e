#pragma once

#include <QString>

#include <memory>

class YWInfoClass;
class YWPlayerClass;

// Opens the preview player's source and keeps the info handle on the same source: the info handle reads
// the tracks and programs the player's selections are made through. A file keeps the info handle it
// already has open when path and disc flag are the same; an adopted player handle may play any source,
// so the info handle is opened afresh on it.
class YWPlayerOpener
{
public:
    YWPlayerOpener();
    ~YWPlayerOpener();

    // Opens path (a disc folder with isDisc) in player at the output size. programIndex null leaves the
    // program to the player. True when the player opened it; the info handle then follows.
    bool open(YWPlayerClass& player, const QString& path, bool isDisc, const unsigned* programIndex,
        unsigned width, unsigned height);
    // player references the library handle; false (info untouched) for null or a refused handle.
    bool adopt(YWPlayerClass& player, void* handle);
    // The info handle when one is open, else null.
    YWInfoClass* info() const;
    // Releases the info handle.
    void release();

private:
    void openInfo(const QString& path, bool isDisc);
    YWInfoClass& freshInfo();

    std::unique_ptr<YWInfoClass> m_info;
    // The source the info handle has open, so that a new source reopens it.
    QString m_infoPath;
    bool m_bInfoDisc = false;
};
