#pragma once

#include <QTemporaryDir>

// Points HOME at an empty folder for as long as it lives (and drops the XDG overrides), so a bench that
// runs the program's windows keeps their settings away from the user's.
class BenchHome
{
public:
    BenchHome();

private:
    QTemporaryDir m_home;
};
