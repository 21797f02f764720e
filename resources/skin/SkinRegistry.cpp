/*
 * Maps image paths to drawing functions and runs the function anew on each draw, without keeping
 * the result.
 */
#include "SkinRegistry.h"

SkinRegistry& SkinRegistry::instance()
{
    // Created on the first call, so static initialisers in other sources can register at once.
    static SkinRegistry registry;
    return registry;
}

bool SkinRegistry::add(const QString& path, DrawFunction draw)
{
    if (m_functions.contains(path))
        m_duplicates.append(path);
    // Replaces an earlier entry, so the last registration wins.
    m_functions.insert(path, std::move(draw));
    return true;
}

bool SkinRegistry::contains(const QString& path) const
{
    return m_functions.contains(path);
}

QImage SkinRegistry::draw(const QString& path) const
{
    const auto it = m_functions.constFind(path);
    // An unknown path gives a null image.
    return it == m_functions.constEnd() ? QImage() : it.value()();
}

QStringList SkinRegistry::paths() const
{
    return m_functions.keys();
}

QStringList SkinRegistry::duplicates() const
{
    return m_duplicates;
}
