// Placeholder until the player branch lands.
#include "QPlayObject.h"

QPlayObject::QPlayObject(QObject* parent)
    : QObject(parent)
{
}

QPlayObject::~QPlayObject() = default;

bool QPlayObject::SetVideoFile(const QString&, unsigned int, unsigned int)
{
    return false;
}

bool QPlayObject::IsAudioRendererOpenFailed()
{
    return false;
}
