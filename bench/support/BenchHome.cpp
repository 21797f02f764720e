/*
 * Changes the environment of the whole process, so construct it before anything looks up settings
 * paths.
 */
#include "BenchHome.h"

BenchHome::BenchHome()
{
    qputenv("HOME", m_home.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}
