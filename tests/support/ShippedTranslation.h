#pragma once

#include <QCoreApplication>
#include <QTranslator>

// One of the shipped translations (the built resource folder's .qm file for a language code such as
// "de"), in the application from construction until remove() or the end of the object.
class ShippedTranslation
{
public:
    explicit ShippedTranslation(const char* language)
    {
        m_installed = m_translator.load(QCoreApplication::applicationDirPath()
                          + "/../Resources/Language/FreeSnipwell_" + language + ".qm")
            && QCoreApplication::installTranslator(&m_translator);
    }
    ~ShippedTranslation() { remove(); }
    ShippedTranslation(const ShippedTranslation&) = delete;
    ShippedTranslation& operator=(const ShippedTranslation&) = delete;

    bool installed() const { return m_installed; }
    void remove()
    {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }

private:
    QTranslator m_translator;
    bool m_installed = false;
};
