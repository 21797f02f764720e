/*
 * Turns pack descriptions on disk into QFrameChunk objects and lists where such descriptions lie.
 * The full read and the single-attribute reads both go through isValidFile, which parses the whole
 * document into a DOM first, so a file broken at its very end yields nothing at all. Numbers pass
 * through lenient helpers that give 0 for what they cannot read. Nothing is cached: two attribute
 * reads of one file parse it twice.
 */
#include "QReadFrameXML.h"

#include "QFrameChunk.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

namespace {

// Numbers are plain ASCII whatever the user's locale; anything else counts as 0.
int intAttribute(const QDomElement& e, const QString& name)
{
    // A missing attribute reads as an empty string, which toInt refuses, so it ends as 0 just as
    // "abc" or "1.5" does, while " 5 " gives 5.
    bool ok = false;
    const int value = e.attribute(name).trimmed().toInt(&ok);
    return ok ? value : 0;
}

double doubleAttribute(const QDomElement& e, const QString& name)
{
    bool ok = false;
    const double value = e.attribute(name).trimmed().toDouble(&ok);
    return ok && qIsFinite(value) ? value : 0.0;
}

void collect(const QString& folder, QStringList& out)
{
    const QDir dir(folder);
    // A folder that does not exist adds nothing and leaves the list as it was.
    if (!dir.exists())
        return;
    // Leaving out symbolic links also keeps the recursion finite: a link back to a parent folder
    // would send it round in circles.
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot,
        QDir::Name | QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            collect(entry.absoluteFilePath(), out);
        else if (entry.fileName() == QReadFrameXML::configFileName())
            out.append(entry.absoluteFilePath());
    }
}

} // namespace

const QString& QReadFrameXML::configFileName()
{
    static const QString name = QStringLiteral("config.xml");
    return name;
}

bool QReadFrameXML::isValidFile(const QString& path, QDomDocument& doc)
{
    // The file only has to live until the parse is done, as the DOM keeps its own copy of the
    // content.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file that does not parse is no pack: an empty tile would stand in the list for nothing.
    return doc.setContent(&file, false);
}

QFrameChunk* QReadFrameXML::readFrameChunk(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    QDomDocument doc;
    if (!isValidFile(path, doc))
        return nullptr;

    // Allocated after both checks, so no failing path has a pack to free.
    auto* chunk = new QFrameChunk;
    const QDomElement root = doc.documentElement();
    chunk->m_appMinVersion = intAttribute(root, QStringLiteral("APPMinVersion"));
    chunk->m_version = intAttribute(root, QStringLiteral("Version"));
    chunk->m_thumbnail = root.attribute(QStringLiteral("Thumbnail"));
    chunk->m_name = root.attribute(QStringLiteral("Name"));

    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("FrameInfo")) {
            QList<FrameInfoItem> items;
            // Only elements are pictures; a comment between them is not an empty picture.
            for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
                FrameInfoItem item;
                item.fileName = child.attribute(QStringLiteral("FileName"));
                item.width = intAttribute(child, QStringLiteral("Width"));
                item.height = intAttribute(child, QStringLiteral("Height"));
                item.type = intAttribute(child, QStringLiteral("Type"));
                items.append(item);
            }
            chunk->m_frameInfoName = e.attribute(QStringLiteral("Name"));
            // A later FrameInfo replaces the name and pictures of an earlier one, because the list
            // is built apart and assigned whole; EQ elements add to one map instead.
            chunk->m_frameInfoItems = items;
        } else if (tag == QLatin1String("EQ")) {
            for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
                chunk->m_eqMap.insert(doubleAttribute(child, QStringLiteral("hz")),
                    doubleAttribute(child, QStringLiteral("db")));
        } else if (tag == QLatin1String("Rate")) {
            // A rate of 0 would stop the sound: a value that is not a number changes nothing.
            bool ok = false;
            // intAttribute would not do here: it gives 0 both for a bad value and for a written 0.
            const int rate = e.attribute(QStringLiteral("Value")).trimmed().toInt(&ok);
            if (ok)
                chunk->m_rate = rate;
        }
    }
    return chunk;
}

int QReadFrameXML::rootAttribute(const QString& path, const QString& name)
{
    QDomDocument doc;
    if (!QFileInfo(path).isFile() || !isValidFile(path, doc))
        return -1;
    return intAttribute(doc.documentElement(), name);
}

int QReadFrameXML::getVersionId(const QString& path)
{
    return rootAttribute(path, QStringLiteral("Version"));
}

int QReadFrameXML::getAPPMinVersion(const QString& path)
{
    return rootAttribute(path, QStringLiteral("APPMinVersion"));
}

QStringList QReadFrameXML::findConfigFiles(const QString& folder)
{
    QStringList paths;
    collect(folder, paths);
    return paths;
}
