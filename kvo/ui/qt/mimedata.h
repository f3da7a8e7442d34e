// kvo/ui/qt/mimedata.h
#pragma once

#include <QMimeData>

namespace kvo::ui::qt {

// The base of the framework's mime data, which carry objects of the process rather than bytes.
class MimeData : public QMimeData
{
    Q_OBJECT

public:
    MimeData();
    ~MimeData() override;
};

} // namespace kvo::ui::qt
