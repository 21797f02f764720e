#pragma once

#include <QObject>

// One reference to a picture the media library lends to a frame callback. Kept only for the length
// of that callback (on the library's playback thread); the destructor gives the reference back.
class YWFrameClass : public QObject
{
    Q_OBJECT

public:
    explicit YWFrameClass(QObject* parent = nullptr);
    ~YWFrameClass() override;

    void Release_Frame();
    // Drops a held reference first.
    void Reference_Frame(void* frame);
    bool IsCreateFrame() const;

    // 0 planar YUV, 30 packed; -1 without a reference (0 would read as planar YUV).
    int GetVideoFormat_Frame() const;
    int GetVideoWidth_Frame() const;
    int GetVideoHeight_Frame() const;
    int GetVideoStride_Frame(unsigned plane) const;
    unsigned char* GetVideoData_Frame(unsigned plane) const;

private:
    void* m_handle = nullptr;
};
