#include "kvo/ui/qt/compat/q3storeddrag.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

namespace kvo::ui::qt {

Q3StoredDrag::Q3StoredDrag(const char* mimeType, QWidget* dragSource, const char* name)
    : QObject(nullptr), m_mimeType(mimeType ? mimeType : ""), m_source(dragSource)
{
    setObjectName(QString::fromLatin1(name ? name : ""));
}

Q3StoredDrag::~Q3StoredDrag() = default;

bool Q3StoredDrag::drag(Qt::DropActions actions)
{
    m_target = nullptr;
    if (!m_source)
        return false;
    // The drag deletes itself and its mime data later; only the target is kept.
    const QPointer<QDrag> running(new QDrag(m_source));
    auto* mimeData = new QMimeData;
    mimeData->setData(QString::fromLatin1(m_mimeType), m_data);
    running->setMimeData(mimeData);
    QObject* target = runDrag(*running, actions);
    // The source may be deleted while the drag runs, and the drag with it.
    if (!running)
        return false;
    m_target = target;
    running->deleteLater();
    return m_target != nullptr;
}

QObject* Q3StoredDrag::runDrag(QDrag& drag, Qt::DropActions actions)
{
    const QPointer<QDrag> running(&drag);
    const Qt::DropAction action = drag.exec(actions);
    return running && action != Qt::IgnoreAction ? drag.target() : nullptr;
}

} // namespace kvo::ui::qt
