// Placeholder until the player branch lands.
#pragma once

#include <QObject>
#include <QString>

// Owner of the main player handle of the current source.
class QPlayObject : public QObject
{
    Q_OBJECT

public:
    explicit QPlayObject(QObject* parent = nullptr);
    ~QPlayObject() override;

    bool SetVideoFile(const QString& path, unsigned int width, unsigned int height);
    bool IsAudioRendererOpenFailed();

    void* m_player = nullptr;
};
