#pragma once

#include <QString>

// One format entry of a profile category, as the format tiles show it.
struct FormatItemInfo
{
    QString title;
    QString id;
    QString ext;
    QString category;
    QString icon;
};
