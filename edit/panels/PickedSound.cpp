/*
 * Tests whether a picked file has usable sound, and words the warning for one that has not. The
 * test opens the file in a media player that lives only for the call.
 */
#include "PickedSound.h"

#include "QYWMessageBox.h"
#include "YWInfoClass.h"
#include "YWInfoManager.h"

#include <QCoreApplication>
#include <QDir>

bool PickedSound::hasSound(const QString& path)
{
    if (path.isEmpty())
        return false;
    YWInfoManager info;
    info.createrPlayer();
    if (!info.setMediaFile(path, 0, false) || !info.getInfoClass())
        return false;
    // Selecting the first audio stream is itself the test, so its result is the answer.
    return info.getInfoClass()->SetAudioIndex_Info(0);
}

void PickedSound::refuse(QWidget* parent, const QString& path)
{
    QYWMessageBox::ShowMessage(parent,
        QCoreApplication::translate("PickedSound", "The file \"%1\" has no sound that can be used. Choose another file.")
            .arg(QDir::toNativeSeparators(path)),
        QCoreApplication::translate("PickedSound", "Background Music"), QYWMessageBox::IconWarning,
        QYWMessageBox::ButtonsOk);
}
