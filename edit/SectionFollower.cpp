/*
 * Turns the model's sectionChanged signal into calls of a view's redraw, filtered by section, over
 * a single stored connection that follow() replaces.
 */
#include "SectionFollower.h"

SectionFollower::SectionFollower(
    QObject* receiver, QVector<QVideoEditingSettings::Section> sections, std::function<void()> redraw)
    : m_receiver(receiver)
    , m_sections(std::move(sections))
    , m_redraw(std::move(redraw))
{
}

SectionFollower::~SectionFollower()
{
    // The connected lambda captures this, and the receiver may outlive the follower, so the link
    // is cut here.
    QObject::disconnect(m_link);
}

void SectionFollower::follow(QVideoEditingSettings* model)
{
    QObject::disconnect(m_link);
    m_link = {};
    m_model = model;
    if (!model)
        return;
    m_link = QObject::connect(model, &QVideoEditingSettings::sectionChanged, m_receiver,
        [this](QVideoEditingSettings::Section section) {
            if (redraws(section))
                m_redraw();
        });
}

bool SectionFollower::redraws(QVideoEditingSettings::Section section) const
{
    return section == QVideoEditingSettings::All || m_sections.contains(section);
}
