#pragma once

#include <QString>

// A source whose open reads for as long as nobody stops it, made of regular files only (the library
// refuses FIFOs and devices wherever they are named): the start of an MPEG program stream followed by a
// hole of a tebibyte and a last byte that is not zero (zeros after the media would be left out of view).
// The demuxer searches the zeros for its next start code and never finds one, asking the interrupt
// callback between reads, until the test cuts the hole off. The hole takes no disk space. Its end cuts
// the hole off too, so a test that fails before letting it go ends instead of reading a tebibyte.
// While a source lives, the library's read bound is raised past its size (NcSetReadBound_Global): a
// bounded open would end by itself after 128 MiB of zeros, a second or less, and race the test's Stop.
class EndlessSource
{
public:
    // The file dir/name, starting with head (bytes of an MPEG program stream).
    EndlessSource(const QString& dir, const QString& name, const QByteArray& head);
    // A head that opens once released: the first bytes of the DVD fixture's program stream (empty when the
    // fixture cannot be read, which makes the source invalid).
    static QByteArray dvdHead(int bytes = 4096);
    ~EndlessSource();
    EndlessSource(const EndlessSource&) = delete;
    EndlessSource& operator=(const EndlessSource&) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    // This process has read past the file's head: an open is under way inside FFmpeg.
    bool reading() const { return readPosition() > m_headSize; }
    // The furthest offset this process's descriptors on the file have reached so far (0 with none). Kept
    // once seen: a reader closes its descriptor and opens the file anew between the stages of an open, and
    // a condition a wait found true stays true when the wait checks it again.
    qint64 readPosition() const;
    // Cuts the hole off: a read under way reaches the end of the file, and an open ends with what the
    // head holds (the whole of a short program stream opens).
    bool release();

private:
    QString m_path;
    qint64 m_headSize = 0;
    bool m_valid = false;
    mutable qint64 m_furthest = 0;
};
