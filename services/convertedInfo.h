#pragma once

#include <QString>

// One converted file in the history store VideoConverted.xml, as the store's operations read and
// write it.
struct convertedInfo
{
    QString imgPath;
    QString convertedPath;
    QString preferencePath;
    QString resolution;
    QString time;
    QString size;
    QString extend;
    QString title;
    QString artist;
    QString album;
    QString genre;
    QString unused;
    bool videoFile = false;
    bool newFile = false;
    QString season;
    QString year;
    QString format;
    QString createTime;
};
