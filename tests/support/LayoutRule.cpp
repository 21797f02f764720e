/*
 * Walks the visible widgets below a window and reports as text where they overlap, cross a divider
 * or stick out of their parent. faults() goes through the tree first, reporting widgets outside
 * their parent on the way and collecting controls and dividers with the part of each that can be
 * seen. The comparisons come after the walk, since they need both lists whole. A fault is offered
 * to allowed() before it is reported, which also marks the allowance used, so unusedAllowances()
 * tells something only after the faults() calls.
 */
#include "LayoutRule.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace {

QString name(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString text(const QRect& r)
{
    return QStringLiteral("[%1,%2 %3x%4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// One control however many widgets it is made of: what is inside belongs to it.
bool isWholeControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || qobject_cast<const QProgressBar*>(w) || qobject_cast<const QTabBar*>(w);
}

bool isLine(const QWidget* w)
{
    const auto* frame = qobject_cast<const QFrame*>(w);
    return frame && (frame->frameShape() == QFrame::VLine || frame->frameShape() == QFrame::HLine);
}

// A scroll area's viewport: its content scrolls and may be any size.
bool isViewport(const QWidget* w)
{
    const auto* area = w->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

// Visibility is asked relative to root, so the window itself need not be on screen. Child windows
// such as dialogs are left out: their geometry is not in their parent's coordinates.
QList<QWidget*> shownChildren(const QWidget* w, const QWidget* root)
{
    QList<QWidget*> shown;
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (child && !child->isWindow() && child->isVisibleTo(root))
            shown << child;
    }
    return shown;
}

// Nothing to see: a plain widget that holds and paints nothing (a form's emptied layout holder), or a label
// with neither text nor picture, frame or background.
bool isEmptyHolder(const QWidget* w, const QList<QWidget*>& children)
{
    if (!children.isEmpty() || w->autoFillBackground() || !w->styleSheet().isEmpty())
        return false;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text().isEmpty() && label->pixmap(Qt::ReturnByValue).isNull() && !label->movie()
            && label->frameShape() == QFrame::NoFrame;
    // The exact class is compared, not the inheritance: a subclass may paint something of its own
    // and so counts as a control.
    return w->metaObject() == &QWidget::staticMetaObject;
}

struct Control
{
    const QWidget* widget;
    QString path;
    QRect seen; // in the window's coordinates, cut to what the ancestors show
};

struct Divider
{
    const QWidget* owner;
    const QWidget* line; // null for a painted one
    QString ownerPath;
    QRect seen;
};

} // namespace

// Root's own name is the first step. If root is not an ancestor of the widget, the path runs up to
// the topmost parent.
QString LayoutRule::path(const QWidget* w, const QWidget* root)
{
    QStringList steps;
    for (const QWidget* at = w; at; at = at->parentWidget()) {
        steps.prepend(name(at));
        if (at == root)
            break;
    }
    return steps.join(QLatin1Char('/'));
}

bool LayoutRule::allowed(Kind kind, const QString& first, const QString& second) const
{
    // The pattern names the widget or one of its ancestors: the path has it whole, ending at a step.
    const auto matches = [](const QString& pattern, const QString& path) {
        if (pattern == QLatin1String("*"))
            return true;
        // A hit inside a longer name is passed over and the search goes on. For "m_box" in
        // "Form/m_box2/m_box" the hit at 5 ends before the "2" and fails; the one at 12 ends with
        // the path and matches.
        for (int at = path.indexOf(pattern); at >= 0; at = path.indexOf(pattern, at + 1)) {
            const int end = at + pattern.size();
            if ((at == 0 || path.at(at - 1) == QLatin1Char('/'))
                && (end == path.size() || path.at(end) == QLatin1Char('/')))
                return true;
        }
        return false;
    };
    for (int i = 0; i < m_allowances.size(); ++i) {
        const Allowance& a = m_allowances.at(i);
        if (a.kind != kind)
            continue;
        if ((matches(a.first, first) && matches(a.second, second))
            || (kind == Overlap && matches(a.first, second) && matches(a.second, first))) {
            // Only the first allowance that matches is marked, so a second one covering the same
            // fault stays listed as unused.
            m_used[i] = true;
            return true;
        }
    }
    return false;
}

QList<LayoutRule::Allowance> LayoutRule::unusedAllowances() const
{
    QList<Allowance> unused;
    for (int i = 0; i < m_allowances.size(); ++i) {
        if (!m_used.at(i))
            unused << m_allowances.at(i);
    }
    return unused;
}

QStringList LayoutRule::faults(const QWidget* root) const
{
    QStringList found;
    QList<Control> controls;
    QList<Divider> dividers;
    const QRect rootRect(QPoint(0, 0), root->size());

    // Depth first, each widget with what its ancestors leave of it.
    struct Step
    {
        const QWidget* widget;
        QRect clip;
    };
    QList<Step> pending { { root, rootRect } };
    while (!pending.isEmpty()) {
        const Step step = pending.takeLast();
        const QWidget* w = step.widget;
        const QString wPath = path(w, root);
        const QPoint origin = w->mapTo(root, QPoint(0, 0));
        const QRect inRoot(origin, w->size());
        // Children get this rectangle as their clip, so what an ancestor cuts off stays cut off at
        // each level below.
        const QRect seen = inRoot & step.clip;
        const QList<QWidget*> children = shownChildren(w, root);
        if (w != root && isEmptyHolder(w, children))
            continue;

        if (w != root) {
            const QWidget* parent = w->parentWidget();
            // geometry() is in the parent's coordinates, hence a parent rectangle that starts at
            // 0,0.
            if (!isViewport(parent) && !QRect(QPoint(0, 0), parent->size()).contains(w->geometry())
                && !allowed(LeavesParent, wPath, path(parent, root)))
                found << QStringLiteral("%1 %2 leaves %3 %4")
                             .arg(wPath, text(w->geometry()), path(parent, root), text(parent->rect()));
        }

        if (m_dividersOf) {
            for (const QRect& r : m_dividersOf(w))
                dividers << Divider { w, nullptr, wPath, r.translated(origin) & seen };
        }

        // The walk stops here, so the inner parts of a combo box or a spin box are never compared
        // with each other. A line becomes a divider owned by its parent and is not itself a
        // control.
        if (w != root && (isWholeControl(w) || children.isEmpty())) {
            if (isLine(w))
                dividers << Divider { w->parentWidget(), w, path(w->parentWidget(), root), seen };
            else if (!seen.isEmpty())
                controls << Control { w, wPath, seen };
            continue;
        }
        for (QWidget* child : children)
            pending << Step { child, seen };
    }

    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls.at(i);
            const Control& b = controls.at(j);
            // Neighbours joined at their edge share its one pixel column or row (a field and its button).
            const QRect shared = a.seen & b.seen;
            // A control at x 0 with width 100 ends at column 99: a neighbour starting at 99 shares
            // one column and passes, one starting at 98 shares two and is a fault. allowed() comes
            // last so that only a real overlap marks an allowance as used.
            if (shared.width() <= 1 || shared.height() <= 1 || allowed(Overlap, a.path, b.path))
                continue;
            found << QStringLiteral("%1 %2 overlaps %3 %4").arg(a.path, text(a.seen), b.path, text(b.seen));
        }
    }

    for (const Divider& d : dividers) {
        if (d.seen.isEmpty())
            continue;
        for (const Control& c : controls) {
            // Only controls below the owner count, at any depth; others may share the divider's
            // pixels. Here too allowed() is asked last, after a crossing is certain.
            if (!d.owner->isAncestorOf(c.widget) || !c.seen.intersects(d.seen)
                || allowed(CrossesDivider, c.path, d.ownerPath))
                continue;
            found << QStringLiteral("%1 %2 crosses a divider of %3 at %4")
                         .arg(c.path, text(c.seen), d.ownerPath, text(d.seen));
        }
    }
    return found;
}
