#include "PickedPicture.h"

#include "QYWMessageBox.h"
#include "YWInfoClass.h"
#include "YWInfoManager.h"

#include <QCoreApplication>
#include <QDir>

PickedPicture::PickedPicture(const QString& path, int thumbnailSize)
{
    if (path.isEmpty())
        return;
    YWInfoManager info;
    info.createrPlayer();
    if (!info.setMediaFile(path, 0, false))
        return;
    if (!info.getInfoClass() || !info.getInfoClass()->HasVideo_Info())
        return;
    m_thumbnail = info.getThumbnail(thumbnailSize);
}

void PickedPicture::refuse(QWidget* parent, const QString& path)
{
    QYWMessageBox::ShowMessage(parent,
        QCoreApplication::translate("PickedPicture", "The picture \"%1\" cannot be opened. Choose another file.")
            .arg(QDir::toNativeSeparators(path)),
        QCoreApplication::translate("PickedPicture", "Watermark"), QYWMessageBox::IconWarning,
        QYWMessageBox::ButtonsOk);
}
