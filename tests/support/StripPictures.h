#pragma once

#include "QVideoCutManageDlg.h"

#include <QImage>
#include <QList>
#include <QObject>

#include <algorithm>

// The pictures a segment list's film strip hands on, collected on the GUI thread. The strip's worker emits
// them from its own thread: a QSignalSpy, connected directly, was filled there while the test read it.
class StripPictures
{
public:
    struct Picture
    {
        QImage image;
        int generation;
    };

    explicit StripPictures(QVideoCutManageDlg* panel)
    {
        QObject::connect(
            panel, &QVideoCutManageDlg::seedLineImage, &m_receiver,
            [this](const QImage& image, int generation) { m_pictures.append({ image, generation }); },
            Qt::QueuedConnection);
    }

    int count() const { return m_pictures.size(); }
    const Picture& at(int i) const { return m_pictures.at(i); }
    int countOf(int generation) const
    {
        return int(std::count_if(m_pictures.begin(), m_pictures.end(),
            [generation](const Picture& p) { return p.generation == generation; }));
    }

private:
    QList<Picture> m_pictures;
    // On the GUI thread, so that the connection delivers there; it goes first, and with it the connection.
    QObject m_receiver;
};
