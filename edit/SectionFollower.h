#pragma once

#include "QVideoEditingSettings.h"

#include <QMetaObject>
#include <QPointer>
#include <QVector>

#include <functional>

// A view's link to the edit model's announcements: the view names the sections it shows and how it
// redraws them, and the link calls the redraw when the model it follows announces one of them or the whole
// configuration. It follows one model at a time, the one given last; the receiver is the context of the
// link, so a receiver that goes takes the link with it.
class SectionFollower
{
public:
    SectionFollower(QObject* receiver, QVector<QVideoEditingSettings::Section> sections, std::function<void()> redraw);
    ~SectionFollower();
    SectionFollower(const SectionFollower&) = delete;
    SectionFollower& operator=(const SectionFollower&) = delete;

    // Follows this model from now on; null follows none.
    void follow(QVideoEditingSettings* model);
    QVideoEditingSettings* model() const { return m_model.data(); }
    // Whether an announcement of the section redraws.
    bool redraws(QVideoEditingSettings::Section section) const;

private:
    QObject* m_receiver;
    QVector<QVideoEditingSettings::Section> m_sections;
    std::function<void()> m_redraw;
    QPointer<QVideoEditingSettings> m_model;
    QMetaObject::Connection m_link;
};
