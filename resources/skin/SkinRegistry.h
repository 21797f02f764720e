#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// The drawing function of every skin image, by path inside the resource folder ("pic/bg_msg.png").
// Family sources register theirs while the program starts.
class SkinRegistry
{
public:
    using DrawFunction = std::function<QImage()>;

    static SkinRegistry& instance();

    // Registers one image; a path registered twice is remembered as an error.
    bool add(const QString& path, DrawFunction draw);
    bool contains(const QString& path) const;
    QImage draw(const QString& path) const;
    QStringList paths() const;
    QStringList duplicates() const;

private:
    SkinRegistry() = default;

    QMap<QString, DrawFunction> m_functions;
    QStringList m_duplicates;
};
