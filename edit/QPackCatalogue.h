#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QFrameChunk;

// What the three pack catalogues share: the packs of one folder of the resource folder, read once when the
// catalogue is built, in the order of their paths (folders first, case-sensitive names), owned here.
class QPackCatalogue : public QObject
{
    Q_OBJECT

public:
    ~QPackCatalogue() override;

    // The pack at the index; null outside 0 .. count - 1.
    QFrameChunk* getFrameChunk(int index) const;
    int count() const { return m_chunkList.size(); }
    // The folder the packs were read from.
    QString folder() const { return m_folder; }

protected:
    // folder: the absolute pack folder.
    QPackCatalogue(const QString& folder, QObject* parent);
    // The resource folder followed by "/<name>/".
    static QString resourceFolder(const QString& name);
    // Replaces the packs by those of the config.xml paths, in order; a file that yields no pack is left out.
    void readPacks(const QStringList& configPaths);

    QString m_folder;
    QList<QFrameChunk*> m_chunkList;
};
