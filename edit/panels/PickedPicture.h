#pragma once

#include <QImage>
#include <QString>

class QWidget;

// A picture file the user picked, probed once through the media library: what the edit graph will take
// is what opens there with a picture stream, and the same probe gives the button's thumbnail.
class PickedPicture
{
public:
    // An empty path probes nothing and is not usable.
    explicit PickedPicture(const QString& path, int thumbnailSize = 50);

    bool isUsable() const { return !m_thumbnail.isNull(); }
    QImage thumbnail() const { return m_thumbnail; }

    // The kit's warning that the file cannot be used, naming it.
    static void refuse(QWidget* parent, const QString& path);

private:
    QImage m_thumbnail;
};
