#pragma once

#include <QString>

class QTranslator;

// The program's own translation, as the main window keeps it: one translator, installed in the
// application exactly once. It steps aside while a dialog previews a language with a translator of its
// own and is put back afterwards; when this goes, it leaves the application.
class ProgramTranslator
{
public:
    ProgramTranslator() = default;
    ~ProgramTranslator();
    ProgramTranslator(const ProgramTranslator&) = delete;
    ProgramTranslator& operator=(const ProgramTranslator&) = delete;

    // The file of the language stored in the settings, from the resource folder's language list; the
    // converter is told the language's type.
    static QString storedLanguageFile();

    // Loads a translation file in place of the current one; false, with the current one kept, when
    // there is no such file.
    bool install(const QString& path);
    // Takes over a translator made elsewhere, as it is.
    void adopt(QTranslator* translator) { m_translator = translator; }
    QTranslator* current() const { return m_translator; }

    // Out of the application while a dialog previews another language.
    void stepAside();
    // Back in the application, listed once however often this is asked.
    void reinstall();

private:
    QTranslator* m_translator = nullptr;
};
