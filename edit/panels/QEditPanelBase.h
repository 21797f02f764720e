#pragma once

#include "QVideoEditingSettings.h"

#include <QPointer>
#include <QRect>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>

class QPainter;
class SectionFollower;

// What every edit tab repeats. The tab holds the edit model without owning it (a model that is not set, or
// already gone, makes every change a no-op), fills its controls once on its first show, changes a section
// by reading it from the model, editing it and writing it back whole, redraws the sections it shows when
// the model announces them, and paints its dark columns.
class QEditPanelBase : public QWidget
{
    Q_OBJECT

public:
    explicit QEditPanelBase(QWidget* parent = nullptr);
    ~QEditPanelBase() override;

    // Stores the model (a different one is loaded again on the next show) and follows its announcements.
    void setEditSettings(QVideoEditingSettings* settings);
    QVideoEditingSettings* editSettings() const { return m_settings.data(); }
    bool isLoaded() const { return m_loaded; }

    // One full-height column [left, right], both ends inclusive.
    struct Column
    {
        int left;
        int right;
    };
    // The tab background rgb(51,51,51) with the columns in rgb(74,74,74) over the full height.
    static void paintColumns(QPainter& painter, const QSize& size, const QVector<Column>& columns);
    // The tab's columns, left to right, at its present width; a tab that paints none has none.
    virtual QVector<Column> columns() const;
    // The dark strips between neighbouring columns, full height: each column's controls stay clear of them.
    QVector<QRect> dividers() const;

public slots:
    // Fills the controls from the model.
    virtual void loadingSetting() = 0;

protected:
    // Loads once: the flag is set before loading, so a show during loading does not load again.
    void showEvent(QShowEvent* event) override;

    // The model's sections this tab shows and how it redraws them: on their announcement, or the whole
    // configuration's, by the model set now or later. Called once, as the tab is built.
    void followSections(QVector<QVideoEditingSettings::Section> sections, std::function<void()> redraw);

    // Reads one section with `get`, lets `change` edit it and writes it back with `set`. `change` may
    // return false to skip the write (nothing changed). Returns whether the section was written.
    template <class Section, class Change>
    bool changeSection(void (QVideoEditingSettings::*get)(Section&) const,
        void (QVideoEditingSettings::*set)(Section&), Change&& change)
    {
        QVideoEditingSettings* model = m_settings.data();
        if (!model)
            return false;
        Section section;
        (model->*get)(section);
        if constexpr (std::is_same_v<decltype(change(section)), bool>) {
            if (!change(section))
                return false;
        } else {
            change(section);
        }
        (model->*set)(section);
        return true;
    }

    // The links that would write a control's changes back to the model while the tab refills it. Each
    // link is registered as the function that makes it; Refill takes them down for its scope.
    class Links
    {
    public:
        void add(std::function<QMetaObject::Connection()> make);
        void connectAll();
        void disconnectAll();
        bool isConnected() const { return !m_live.isEmpty(); }

    private:
        QVector<std::function<QMetaObject::Connection()>> m_makers;
        QVector<QMetaObject::Connection> m_live;
    };
    class Refill
    {
    public:
        explicit Refill(Links& links);
        ~Refill();
        Refill(const Refill&) = delete;
        Refill& operator=(const Refill&) = delete;

    private:
        Links& m_links;
        bool m_wasConnected;
    };

private:
    QPointer<QVideoEditingSettings> m_settings;
    bool m_loaded = false;
    // Down with the tab's own part, before its controls go.
    std::unique_ptr<SectionFollower> m_follower;
};
