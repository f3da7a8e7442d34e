// kvo/ui/qt/compat/q3storeddrag.h
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QDrag;

namespace kvo::ui::qt {

// The Qt 3 drag object of one mime type over a drag with mime data of its own.
class Q3StoredDrag : public QObject
{
    Q_OBJECT

public:
    Q3StoredDrag(const char* mimeType, QWidget* dragSource, const char* name);
    ~Q3StoredDrag() override;

    const QByteArray& format() const { return m_mimeType; }
    void setEncodedData(const QByteArray& data) { m_data = data; }
    const QByteArray& encodedData() const { return m_data; }
    QWidget* source() const { return m_source; }

    // Runs the drag until it is dropped or cancelled; true when it was dropped.
    bool drag(Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction);
    // The object the drag was dropped on; null before and after a cancelled drag.
    QObject* target() const { return m_target; }

protected:
    // Runs the prepared drag and answers the drop target, null when cancelled.
    virtual QObject* runDrag(QDrag& drag, Qt::DropActions actions);

private:
    QByteArray m_mimeType;
    QByteArray m_data;
    QPointer<QWidget> m_source;
    QPointer<QObject> m_target;
};

} // namespace kvo::ui::qt
