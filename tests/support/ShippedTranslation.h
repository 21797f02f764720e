#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// One of the shipped translations (the built resource folder's .qm file for a language code such as
// "de"), in the application from construction until remove() or the end of the object. English, an empty
// code or "en", is the sources' own text: nothing to install.
class ShippedTranslation
{
public:
    explicit ShippedTranslation(const QString& language)
        : m_english(language.isEmpty() || language == QLatin1String("en"))
    {
        if (m_english)
            return;
        m_installed = m_translator.load(QCoreApplication::applicationDirPath()
                          + "/../Resources/Language/FreeSnipwell_" + language + ".qm")
            && QCoreApplication::installTranslator(&m_translator);
    }
    ~ShippedTranslation() { remove(); }
    ShippedTranslation(const ShippedTranslation&) = delete;
    ShippedTranslation& operator=(const ShippedTranslation&) = delete;

    // Whether the translation is in the application.
    bool installed() const { return m_installed; }
    // Whether the language shows: English, or its translation installed.
    bool inForce() const { return m_english || m_installed; }
    void remove()
    {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }

private:
    QTranslator m_translator;
    bool m_english = false;
    bool m_installed = false;
};
