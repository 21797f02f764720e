#pragma once

#include "EditSourceFacts.h"
#include "QVideoEditingSettings.h"

#include <QObject>
#include <QPointer>

class YWPlayerManager;

// The preview's side of the edit model. It turns each section the model announces into the player
// calls that show it, hands the model what the preview's mouse and measurements produce (a dragged
// crop or overlay box, the measured watermark boxes, a new trim range) as requests, and answers the
// model's questions about the source. The model never sees the player.
//
// GUI thread. Either side may go first: a deleted player leaves the model without a source, a deleted
// model leaves the player alone.
class EditPreviewSink : public QObject, public EditSourceFacts
{
    Q_OBJECT

public:
    EditPreviewSink(QVideoEditingSettings* model, YWPlayerManager* player, QObject* parent = nullptr);
    ~EditPreviewSink() override;

    bool hasSource() const override;
    QSize videoSize() const override;
    uint64_t duration() const override;
    uint64_t playLength() const override;
    CropRule::Picture cropPicture() const override;
    QSize cropMinSize() const override;
    bool readsSubtitleFile(const QString& path) const override;

private:
    void sectionChanged(QVideoEditingSettings::Section section, int push);
    // Everything, in the order the player needs it (the range first: the overlays' starts follow it).
    void showAll();
    void showStarts();
    void playerGone();
    void rangeReported(uint64_t start, uint64_t end);

    QPointer<QVideoEditingSettings> m_model;
    QPointer<YWPlayerManager> m_player;
    // Inside a range push: the player's report of it is the model's own range coming back.
    bool m_pushingRange = false;
};
