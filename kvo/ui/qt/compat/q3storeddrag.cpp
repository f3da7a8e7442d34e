#include "kvo/ui/qt/compat/q3storeddrag.h"

#include <QDrag>
#include <QMimeData>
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
    auto* running = new QDrag(m_source);
    auto* mimeData = new QMimeData;
    mimeData->setData(QString::fromLatin1(m_mimeType), m_data);
    running->setMimeData(mimeData);
    m_target = runDrag(*running, actions);
    running->deleteLater();
    return m_target != nullptr;
}

QObject* Q3StoredDrag::runDrag(QDrag& drag, Qt::DropActions actions)
{
    return drag.exec(actions) == Qt::IgnoreAction ? nullptr : drag.target();
}

} // namespace kvo::ui::qt
