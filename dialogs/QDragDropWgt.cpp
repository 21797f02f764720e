/*
 * Takes file drags from the desktop and turns a drop into signals with local paths. Entering and
 * moving test only the kind of data; the busy test comes at the drop, which then fills the stored
 * paths before it emits anything.
 */
#include "QDragDropWgt.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

bool offersFiles(const QMimeData* data)
{
    return data && data->hasFormat(QStringLiteral("text/uri-list"));
}

} // namespace

QDragDropWgt::QDragDropWgt(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAcceptDrops(true);
}

void QDragDropWgt::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepted even while busy: the drop itself is what a running conversion turns away.
    if (offersFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QDragDropWgt::dragMoveEvent(QDragMoveEvent* event)
{
    if (offersFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QDragDropWgt::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    // A refused drop leaves the paths of the previous one in place.
    if (urls.isEmpty() || isBusy())
        return;
    event->acceptProposedAction();
    m_paths.clear();
    m_lastPath.clear();
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        qDebug() << "dropped:" << path;
        m_lastPath = path;
        m_paths.append(path);
    }
    // The whole list goes out first, then the last path alone, so one drop can reach a receiver of
    // both signals twice. If the last URL is not a local file, only the list is sent.
    emit emitAddFileNames(m_paths);
    if (!m_lastPath.isEmpty())
        emit emitAddFileName(m_lastPath);
}
