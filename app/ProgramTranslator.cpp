/*
 * Manages which translator the application uses. storedLanguageFile turns the saved language name
 * into a path, which can be handed to install; stepAside and reinstall then take the same
 * translator out and put it back without reloading it. The object owns whatever translator it
 * holds, including an adopted one, and deletes it on replacement by install or on destruction.
 */
#include "ProgramTranslator.h"

#include "QConverterOperate.h"
#include "QIAnyUtil.h"
#include "QVideoSettingXml.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QTranslator>

ProgramTranslator::~ProgramTranslator()
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        m_translator = nullptr;
    }
}

QString ProgramTranslator::storedLanguageFile()
{
    // English is the name used when the settings hold none.
    const QString name = QVideoSettingXml::GetItemValue(
        QStringLiteral("Language_item"), QStringLiteral("Language_Name"), QStringLiteral("English"));
    // The result pairs the file name, used for the path below, with the language type for the
    // converter.
    const auto entry = QVideoSettingXml::GetLanguageFile(
        QIAnyUtil::getResourcePath() + QStringLiteral("/Language/Language.xml"), name);
    QConverterOperate::setLanguageType(entry.second);
    return QIAnyUtil::getResourcePath() + QStringLiteral("/Language/") + entry.first;
}

bool ProgramTranslator::install(const QString& path)
{
    // Checked before the current translator is touched, so a missing file changes nothing.
    if (!QFileInfo::exists(path))
        return false;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
    }
    m_translator = new QTranslator;
    // A failed load is only logged: true from this method means the file existed, not that its
    // texts were read.
    if (!m_translator->load(path))
        qDebug() << "translation not loaded:" << path;
    QCoreApplication::installTranslator(m_translator);
    return true;
}

void ProgramTranslator::stepAside()
{
    // The pointer is kept, so reinstall can bring the same object back.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator);
}

void ProgramTranslator::reinstall()
{
    if (!m_translator)
        return;
    // Installing twice would list it twice; remove first so it is there exactly once.
    QCoreApplication::removeTranslator(m_translator);
    // Qt searches the latest installed translator first, so this one now takes precedence over
    // others still installed.
    QCoreApplication::installTranslator(m_translator);
}
