#pragma once

#include <QString>
#include <QStringList>

class QDomDocument;
class QFrameChunk;

// Reads the config.xml of one resource pack, and finds the pack descriptions below a folder.
class QReadFrameXML
{
public:
    // A new pack owned by the caller; null when the file is missing, unreadable or not XML.
    static QFrameChunk* readFrameChunk(const QString& path);
    // Opens and parses the file; false when it cannot be opened or does not parse.
    static bool isValidFile(const QString& path, QDomDocument& doc);
    // The Version / APPMinVersion attribute of the document element (0 when missing or not a number);
    // -1 when the file cannot be read.
    static int getVersionId(const QString& path);
    static int getAPPMinVersion(const QString& path);

    // Every file named exactly "config.xml" below the folder, depth-first: the entries of a folder in
    // case-sensitive name order, its subfolders before its files. Hidden entries and links are skipped.
    static QStringList findConfigFiles(const QString& folder);
    static const QString& configFileName();

private:
    QReadFrameXML() = delete;
    static int rootAttribute(const QString& path, const QString& name);
};
