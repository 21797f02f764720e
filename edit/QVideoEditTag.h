#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class QYWBaseButton;
class TabRowKeys;
class Ui_QVideoEditTag;

// A row of checkable image buttons working as a tab bar: the selected tab is the one button that is
// checked and disabled, so clicking it again does nothing. A hidden tab is disabled for good. The bar is
// one Tab stop whose arrow keys choose a tab as a click does (TabRowKeys).
class QVideoEditTag : public QWidget
{
    Q_OBJECT

public:
    explicit QVideoEditTag(QWidget* parent = nullptr);
    ~QVideoEditTag() override;

    // Replaces the buttons by one per name; an empty list keeps the ones there are.
    void createTag(const QStringList& names);
    // Clicks the tab at the index, or the next one that is not hidden; out of range does nothing.
    void setSelectedTag(int index);
    // Hides the tab for good; the tabs left close up at once.
    void setHiddenTag(int index);
    // Kept for the owner; the bar paints as a plain widget.
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }

    QStringList names() const { return m_names; }
    QList<QYWBaseButton*> buttons() const { return m_buttons; }
    QYWBaseButton* currentButton() const { return m_currentButton; }
    // The bar's keys; a window's main bar also takes Ctrl+Tab and its kin from anywhere in the window.
    TabRowKeys* keys() const { return m_keys; }

signals:
    void emitSelectedTag(int index);

public slots:
    void onButton();

private:
    QYWBaseButton* initButton(const QString& text);

    Ui_QVideoEditTag* ui;
    QStringList m_names;
    QList<QYWBaseButton*> m_buttons;
    QYWBaseButton* m_currentButton = nullptr;
    TabRowKeys* m_keys = nullptr;
    QColor m_backgroundColor = QColor(255, 0, 0);
};
