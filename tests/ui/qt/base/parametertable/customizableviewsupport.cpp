/*
 * Supplies a small record and everything needed to show it in a parameter table without relying on
 * a real record type. TestViewFactory registers makeView for the test namespace; makeView wraps a
 * record in a TestView, and the view builds the matching parameter set on request. The record's
 * element names and the parameters' identifiers are the link between the two and must stay equal.
 */
#include "tests/ui/qt/base/parametertable/customizableviewsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/numbers/intparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/psetparameter.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/uid.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/iid.h"
#include "kvo/ui/base/customizableview.h"
#include "kvo/ui/base/globalcustomizableviewfactory.h"
#include "kvo/ui/base/parametersetprovider.h"

namespace kvo::ui::test {

namespace {

using kvo::base::SmartItem;

// Equals the upper half of TestRecord::Uid: 0x7F040001 shifted right by 16 bits is 0x7F04. Change
// both together.
constexpr int TestNamespace = 0x7F04;

SmartItem<kvo::base::Parameter> textParameter(const std::wstring& identifier, const std::wstring& name,
                                              const std::wstring& description)
{
    return SmartItem<kvo::base::Parameter>(new kvo::base::WStringParameter(
        identifier, name, true, true, description, L"", L"", L"", 100, false, 0, SmartItem<kvo::base::Array>()));
}

// The view of a test record, which also provides its parameter set.
class TestView : public kvo::ui::base::CustomizableView, public kvo::ui::base::ParameterSetProvider
{
public:
    // Builds a new set on each call, so callers don't share one. An identifier that differs from
    // the element name in TestRecord would leave that parameter without its value.
    SmartItem<kvo::base::ParameterSet> getParameterSet(const kvo::base::ParameterOptions&) override
    {
        // The nested set comes first because the "inner" parameter takes it as a constructor
        // argument.
        SmartItem<kvo::base::ParameterSet> inner(new kvo::base::ParameterSet);
        inner->addParameter(textParameter(L"width", L"Width", L"The width of the inner part"), kvo::Iid::none());
        SmartItem<kvo::base::ParameterSet> set(new kvo::base::ParameterSet);
        set->setIdentifier(L"testRecord", false, kvo::Iid::none());
        set->setName(L"Test record", kvo::Iid::none());
        set->addParameter(textParameter(L"name", L"Name", L"The name of the record"), kvo::Iid::none());
        set->addParameter(SmartItem<kvo::base::Parameter>(new kvo::base::IntParameter(
                              L"count", L"Count", true, true, L"How many, 0 to 10", L"", L"", SmartItem<kvo::base::Unit>(),
                              0, 1, 0, 10)),
                          kvo::Iid::none());
        const kvo::base::TypeInfoList types(kvo::base::TypeInfo(kvo::base::Uid::Array, kvo::base::ValueTypeCode::Array));
        set->addParameter(SmartItem<kvo::base::Parameter>(new kvo::base::PSetParameter(
                              L"inner", L"Inner", true, true, L"The inner part", L"", L"", inner, types,
                              SmartItem<kvo::base::SummaryFormat>())),
                          kvo::Iid::none());
        // Done after the parameters are in place. Element 0 is the record that makeView added as
        // the view's single source.
        set->setValues(getArray(0), false, kvo::Iid::none());
        return set;
    }
};

SmartItem<kvo::ui::base::CustomizableView> makeView(kvo::base::Customizable& customizable)
{
    SmartItem<TestView> view(new TestView);
    // The source must be there before anyone asks for the parameter set, which reads its values
    // from it.
    view->addSource(customizable);
    return view;
}

} // namespace

TestRecord::TestRecord()
{
    addWString(L"name", L"first", kvo::Iid::none());
    addInt(L"count", 5, kvo::Iid::none());
    SmartItem<kvo::base::Array> inner(new kvo::base::Array);
    inner->addWString(L"width", L"10", kvo::Iid::none());
    addArray(L"inner", inner, kvo::Iid::none());
    setInitialized();
}

SmartItem<kvo::base::Customizable> TestRecord::createCopy(kvo::base::CopyInfo* info)
{
    // Copying as a TestRecord keeps the Uid, so a working copy finds the same view as its
    // original; a copy of the base type would not.
    return SmartItem<kvo::base::Customizable>(new TestRecord(*this, info));
}

TestViewFactory::TestViewFactory()
{
    // The registration is shared by the whole process and keyed by namespace alone. Keep one
    // instance alive at a time, as the first to go unregisters the namespace for any other.
    kvo::ui::base::GlobalCustomizableViewFactory::registerFactory(TestNamespace, &makeView);
}

TestViewFactory::~TestViewFactory()
{
    kvo::ui::base::GlobalCustomizableViewFactory::unregisterFactory(TestNamespace);
}

} // namespace kvo::ui::test
