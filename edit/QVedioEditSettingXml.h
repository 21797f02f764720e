#pragma once

#include <QString>

class QDomDocument;

// The snapshot settings of the edit window: image format (IMG_SUFFIX, "JPG" by default) and folder
// (IMG_Folder, the product's documents folder + "/Converted/Screenshots/") on the first "Screenshots"
// element of VedioEditDefaultSetting.xml in the application-data folder. Nothing is cached: every call
// loads the file, changes it and writes it back whole. Other elements of the file are kept.
class QVedioEditSettingXml
{
public:
    QVedioEditSettingXml() = delete;

    // The stored value, or the default, which is then stored. A file that exists but cannot be read
    // gives the default and is left alone; one that does not parse is rebuilt.
    static QString getCaptureImgSuffix();
    // Also makes sure the default folder exists, whatever is stored.
    static QString getCaptrueImaSavePath();
    // Store the value as given; a missing file or Screenshots element is created first. False when
    // the file cannot be read or written.
    static bool setCaptureImgSuffix(const QString& suffix);
    static bool setCaptrueImaPath(const QString& path);

    // Opens and parses the file into document; false only when it cannot be opened. A file that does
    // not parse is emptied and the document restarts with an empty ROOTITEM.
    static bool isValidFile(const QString& path, QDomDocument& document);
    // UTF-8 with its declaration, indented by 4; false when the file cannot be written.
    static bool SaveXml(const QString& path, const QDomDocument& document);

    static QString filePath();
    static QString defaultFolder();

private:
    static QString getValue(const QString& key, const QString& defaultValue);
    static bool setValue(const QString& key, const QString& value);
};
