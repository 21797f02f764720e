#pragma once

#include <QString>

// Where a panel's file dialog opens. Qt's dialog takes the last part of a path that does not exist for a
// file name and shows it typed in (a fresh account has no Pictures or Music folder), so the dialog is given
// the nearest folder that exists.
class DialogStartFolder
{
public:
    // `folder` itself when it exists, else its nearest existing parent; the home folder when none (or an
    // empty path) is given.
    static QString existing(const QString& folder);
    // The folder of the file last used, when there is one, else `fallback`; either as existing() makes it.
    static QString forFile(const QString& lastFile, const QString& fallback);
};
