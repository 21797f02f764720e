#pragma once

#include <QString>
#include <QTemporaryDir>

// Shared helpers of the test executables.
class TestEnv
{
public:
    // Points HOME (and so the documents and application-data folders) at a fresh
    // temporary folder, so a test never touches the user's real settings.
    static void isolateHome();
    static QString home();

    // Folder of the generated media fixtures; fails the test when it is missing.
    static QString fixturesDir();
    static QString fixture(const QString& name);

    // Root of the source tree, for resources kept in the repository.
    static QString sourceDir();

    // Runs a program (no shell) and returns its standard output; empty on failure.
    static QByteArray run(const QString& program, const QStringList& args, int* exitCode = nullptr);

private:
    static QTemporaryDir* s_home;
};
