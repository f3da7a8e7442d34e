#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/smartitem.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

class QImage;

namespace kvo::base {
class Parameter;
}

namespace kvo::ui::qt::base {
class ParameterTableItem;
}

namespace kvo::ui::test {

using ParameterItem = kvo::base::SmartItem<kvo::base::Parameter>;

// Parameters of the kinds the table shows, with their name equal to their identifier.
ParameterItem makeString(const std::wstring& identifier, const std::wstring& text, bool editable = true,
                         const std::wstring& description = std::wstring(), bool password = false);
ParameterItem makeDouble(const std::wstring& identifier, double number, bool editable = true);
ParameterItem makeSeparator(const std::wstring& identifier, const std::wstring& name);
ParameterItem makeHidden(const std::wstring& identifier);
// A container of the nested set.
ParameterItem makeContainer(const std::wstring& identifier, const kvo::base::SmartItem<kvo::base::ParameterSet>& set);

// A parameter set that can lose a parameter, as its owner announces it.
class TestParameterSet : public kvo::base::ParameterSet
{
public:
    // Removes the parameter at the index and announces it with its row number.
    void removeAt(unsigned index);
};

// A set with the identifier and the parameters, bound to new values made from their defaults.
kvo::base::SmartItem<TestParameterSet> makeSet(const std::wstring& identifier, const std::vector<ParameterItem>& parameters);

// The table with its protected operations open to the tests; counts the value refreshes.
class TestTable : public kvo::ui::qt::base::ParameterSetTable
{
    Q_OBJECT

public:
    TestTable();

    using ParameterSetTable::contentsDropEvent;
    using ParameterSetTable::dragObject;
    // The entries of the row's context menu, "|" for a separator.
    std::vector<std::string> contextMenuTexts(int row);
    // Runs the row's expansion entry of the context menu.
    void toggleFromContextMenu(int row);
    int refreshCount = 0;

public slots:
    void updateValues() override;
};

// Processes events until the condition holds; false when it did not within the time.
bool processEventsUntil(const std::function<bool()>& condition, int milliseconds = 5000);
// Processes events for the time, for checks that something does not happen.
void processEventsFor(int milliseconds);

// The item painted alone into a picture of the size with a palette of distinct colours.
QImage paintItem(kvo::ui::qt::base::ParameterTableItem& item, int width, int height, bool selected = false);
// The palette paintItem uses.
const QPalette& testPalette();

} // namespace kvo::ui::test
