/*
 * Keeps the application's names, dialog measures, margins and font in one object that is built on
 * first use. Callers reach it through getProjectConfig and then read or write plain values; the
 * setters only store and notify nobody. The values live in a private struct that the object owns
 * and deletes.
 */
#include "QProjectConfig.h"

struct QProjectConfig::Private
{
    QString companyName;
    QString projectName;
    QString projectShortName;
    QString projectVersionName;
    int dlgTop = 22;
    int dlgBottom = 50;
    QMargins transparentMargins = QMargins(0, 0, 0, 0);
    // Default-constructed, so it stands for the application's default font until setFont replaces
    // it.
    QFont font;
};

QProjectConfig* QProjectConfig::s_instance = nullptr;

QProjectConfig::QProjectConfig()
    : d(new Private)
{
}

QProjectConfig::~QProjectConfig()
{
    delete d;
}

QProjectConfig* QProjectConfig::getProjectConfig()
{
    if (!s_instance)
        s_instance = new QProjectConfig();
    return s_instance;
}

// Pointers obtained earlier dangle after this call, so callers should fetch the instance anew.
// Calling it without an instance is harmless, since deleting null does nothing.
void QProjectConfig::releaseProjectConfig()
{
    delete s_instance;
    // Without the reset, getProjectConfig would hand out the deleted object.
    s_instance = nullptr;
}

QString QProjectConfig::companyName() const
{
    return d->companyName;
}
void QProjectConfig::setCompanyName(const QString& name)
{
    d->companyName = name;
}
QString QProjectConfig::projectName() const
{
    return d->projectName;
}
void QProjectConfig::setProjectName(const QString& name)
{
    d->projectName = name;
}
QString QProjectConfig::projectShortName() const
{
    return d->projectShortName;
}
void QProjectConfig::setProjectShortName(const QString& name)
{
    d->projectShortName = name;
}
QString QProjectConfig::projectVersionName() const
{
    return d->projectVersionName;
}
void QProjectConfig::setProjectVersionName(const QString& name)
{
    d->projectVersionName = name;
}

void QProjectConfig::setDlgTopAndBottom(int top, int bottom)
{
    d->dlgTop = top;
    d->dlgBottom = bottom;
}

int QProjectConfig::dlgTop() const
{
    return d->dlgTop;
}
int QProjectConfig::dlgBottom() const
{
    return d->dlgBottom;
}

// Applies one value to all four sides: 8 gives margins of 8, 8, 8, 8.
void QProjectConfig::setTransparentMargins(int margin)
{
    d->transparentMargins = QMargins(margin, margin, margin, margin);
}

void QProjectConfig::setTransparentMargins(int left, int top, int right, int bottom)
{
    d->transparentMargins = QMargins(left, top, right, bottom);
}

void QProjectConfig::setTransparentMargins(const QMargins& margins)
{
    d->transparentMargins = margins;
}
QMargins QProjectConfig::getTransparentMargins() const
{
    return d->transparentMargins;
}
void QProjectConfig::setFont(const QFont& font)
{
    d->font = font;
}
QFont QProjectConfig::font() const
{
    return d->font;
}
