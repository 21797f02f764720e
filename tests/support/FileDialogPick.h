#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>

// Picks a file in Qt's own (non-native) file dialog as a user typing its whole path would, then accepts.
// selectFile() leaves the name field alone once it holds the focus, which the dialog gives it as its
// window turns active, sometimes only after the test's first look on a busy machine; accept() then finds
// no file and the dialog stays open.
inline void pickFile(QFileDialog* dialog, const QString& path)
{
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name)
        name->setText(path);
    else
        dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
}
