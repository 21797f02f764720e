#pragma once

#include <QString>

// The profile lists' category and format names as the user reads them. The lists keep English names,
// which are also their keys (stored settings name a category by them); the words among them are shown in
// the chosen language, container and codec names as they are.
class FormatNames
{
public:
    static QString shown(const QString& name);
};
