// kvo/ui/qt/splitter/splitter.h
#pragma once

#include <QSplitter>

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"

namespace kvo::base {
class Array;
}

namespace kvo::ui::qt {

// A splitter with the framework's look whose children cannot collapse. It keeps its section
// sizes under "sizes"; sizes restored before the first show are saved back as they came.
class Splitter : public QSplitter, public Identifiable, public kvo::base::ArraySupport
{
    Q_OBJECT

public:
    explicit Splitter(QWidget* parent);
    ~Splitter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void fillArray(kvo::base::Array& array) override;
    // An empty or missing "sizes" changes nothing.
    void fromArray(const kvo::base::Array& array, bool notify) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
    kvo::base::SmartItem<kvo::base::Array> m_pendingSizes;
};

} // namespace kvo::ui::qt
