#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

// The geometry every window keeps, whatever its language: no visible control overlaps another, none
// crosses a divider between columns, and no visible widget reaches outside its parent.
//
// Controls are the leaves of the visible widget tree; a combo box, a line edit, a spin box, a slider or a
// scroll area counts as one control with its inner parts. Two controls overlap when their rectangles, cut
// to what their ancestors show, share more than one pixel column and row, wherever they sit in the window:
// neighbours joined at an edge share its pixels (QRect::right() is the last column, and a neighbour placed
// at it starts there). A divider is a line widget
// (a QFrame drawn as a horizontal or vertical line), or a rectangle that a widget paints itself and the
// caller names through dividersOf; a control inside the divider's owner that shares a pixel with it
// crosses it. A widget leaves its parent when its geometry is not inside the parent's rectangle; the
// content of a scroll area's viewport is meant to be larger than the viewport and is not counted. What
// shows nothing is not looked at: a plain QWidget that holds and paints nothing (a form's emptied layout
// holder), a label with neither text nor picture.
//
// Widgets are named by their path below the window, each step its object name or else its class name.
class LayoutRule
{
public:
    enum Kind
    {
        Overlap,
        CrossesDivider,
        LeavesParent
    };

    // A fault the design means: its kind and the two widgets concerned (for an overlap the two controls in
    // either order, for a crossing the control and the divider's owner, for a widget outside its parent
    // the widget and the parent). A name is a part of a path made of whole steps ("Form/m_box"): it
    // matches the widget it names and every widget below it; "*" matches any widget.
    struct Allowance
    {
        Kind kind;
        QString first;
        QString second;
        QString reason;
    };

    // Rectangles the widget paints as dividers, in its own coordinates (none for most widgets).
    using Dividers = std::function<QVector<QRect>(const QWidget*)>;

    void setAllowances(const QList<Allowance>& allowances)
    {
        m_allowances = allowances;
        m_used = QVector<bool>(allowances.size(), false);
    }
    void setDividers(Dividers dividersOf) { m_dividersOf = std::move(dividersOf); }

    // One line per fault in the window of root (root and the widgets below it), none when it keeps the rule.
    QStringList faults(const QWidget* root) const;

    // The allowances that no fault has matched in any faults() call since they were set: a design that
    // changed left them behind, so they would excuse a fault they were never meant for.
    QList<Allowance> unusedAllowances() const;

    // The path of a widget below root, as faults() and the allowances name it.
    static QString path(const QWidget* w, const QWidget* root);

private:
    bool allowed(Kind kind, const QString& first, const QString& second) const;

    QList<Allowance> m_allowances;
    mutable QVector<bool> m_used; // by index in m_allowances
    Dividers m_dividersOf;
};
