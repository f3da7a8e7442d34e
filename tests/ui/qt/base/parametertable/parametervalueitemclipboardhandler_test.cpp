/*
 * Walks one clipboard handler through copying, asking whether a paste is possible, and losing its
 * cell, all in a single test. The handler, the table cell and the array of values are shared by
 * all the steps, so each step starts from the state the one before it left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/text/stringparameterbase.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/storage/transferabledata.h"
#include "kvo/ui/qt/base/parametertable/parametervalueclipboardhandler.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"
#include "kvo/ui/qt/compat/q3table.h"

using kvo::base::Array;
using kvo::base::DefaultTransferableData;
using kvo::base::SmartItem;
using kvo::ui::qt::base::ParameterValueItem;

using ItemHandler = kvo::ui::qt::base::ParameterValueItemClipboardHandler<ParameterValueItem>;

// The handler of the table's value cells follows the cell it is bound to.
TEST(ParameterValueItemClipboardHandler, WorksOnTheCellItIsBoundTo)
{
    const kvo::Iid quiet = kvo::Iid::none();
    const SmartItem<Array> values(new Array);
    values->addWString(L"p", L"xyz", quiet);
    const SmartItem<kvo::base::Parameter> parameter(new kvo::base::WStringParameter(
        L"p", L"P", true, true, L"", L"", L"", L"", kvo::base::StringParameterBase::NoLimit, false, 0, {}));
    kvo::ui::qt::Q3Table table(nullptr, "table");
    table.setNumRows(1);
    table.setNumCols(2);
    // The cell finds its text through the parameter's identifier: "p" is also the key under which
    // the array holds "xyz".
    auto* item = new ParameterValueItem(&table, parameter, nullptr, values);
    table.setItem(0, 1, item);

    ItemHandler handler(item);
    DefaultTransferableData data;
    ASSERT_TRUE(handler.copy(data));
    EXPECT_EQ(data.getText(), L"xyz");
    data.setText(L"pasted");
    // Starts as false, so the first expectation holds only if the handler itself sets it.
    bool available = false;
    handler.updatePasteAsValueAvailable(available, data, true);
    EXPECT_TRUE(available);

    // Below a referenced container the cell takes nothing.
    item->setParentReference(true);
    handler.updatePasteAsValueAvailable(available, data, true);
    EXPECT_FALSE(available);

    // Bound to no cell, nothing is possible.
    handler.setItem(nullptr);
    handler.resetCache();
    handler.updateCopyAvailable(available, true);
    EXPECT_FALSE(available);
    EXPECT_FALSE(handler.copy(data));
    // The array still holds its first text: "pasted" was only put into the transferable data, and
    // asking about availability writes nothing.
    EXPECT_EQ(values->getWString(L"p"), L"xyz");
}
