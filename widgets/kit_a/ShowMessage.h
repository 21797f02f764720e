#pragma once

#include <QString>

// A plain, parentless information box with one OK button; returns the button pressed (0x400). The number
// is accepted for the callers' sake and not used.
int ShowMessage(const QString& text, const QString& title, unsigned int style);
// The same with UTF-8 texts; a null pointer is an empty text.
int ShowMessage(const char* text, const char* title, unsigned int style);
