/*
 * Checks which clipboard operations a parameter table's value cell offers, and what copy, cut,
 * delete and paste do to the cell's element and to the clipboard data. Item supplies the parameter
 * and values that the handler template asks for, so no table or widget is needed. Cell fills an
 * Item with one behaviour number and one kind of element, and offering builds clipboard data that
 * holds both a value and a reference. Most tests hand the address of an Item to a Handler, call an
 * operation, then read the values array, the data object or the captured log. The Item must
 * therefore outlive its handler.
 */
#include "tests/base/logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referenceretriever.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/psetparameter.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/parameters/text/stringparameterbase.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/storage/transferabledata.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/logitem.h"
#include "kvo/ui/qt/base/parametertable/clipboardrules.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/base/parametertable/parametervalueclipboardhandler.h"

using kvo::base::Array;
using kvo::base::ArrayElementReference;
using kvo::base::DefaultTransferableData;
using kvo::base::Parameter;
using kvo::base::ReferenceOptions;
using kvo::base::SmartItem;
using kvo::base::ValueType;
using kvo::base::WStringParameter;
namespace TypeCode = kvo::base::ValueTypeCode;
using kvo::ui::qt::base::ClipboardRules;
using kvo::ui::qt::base::ParameterValueClipboardHandler;
using kvo::ui::qt::base::ParameterValueItemClipboardHandler;

namespace {

// Passed as the last argument by the set-up calls that add elements or configure parameters.
const kvo::Iid quiet = kvo::Iid::none();

// Stands for a value cell of the parameter table.
struct Item
{
    // The shown parameter is returned only when own is false and one is set; otherwise the cell's
    // own parameter is the answer. With parameter "c" and shown "q", true gives "c" and false
    // gives "q".
    SmartItem<Parameter> getParameter(bool own) const { return own || !shown ? parameter : shown; }
    // The flag makes no difference here: even the container test hands out the outer array, not
    // the nested one.
    SmartItem<Array> getValues(bool) const { return values; }
    bool hasParentReference() const { return parentReference; }

    // The parameter the cell's row belongs to.
    SmartItem<Parameter> parameter;
    // Null except for a container cell, where it is the parameter of the nested set that the cell
    // displays.
    SmartItem<Parameter> shown;
    // The array that holds the element of the cell's own parameter.
    SmartItem<Array> values;
    // Set for a cell that lies below a reference; pasting is then expected to be unavailable.
    bool parentReference = false;
};

using Handler = ParameterValueItemClipboardHandler<Item>;

// A settings object whose paste takes over the number "n" of the source.
class Settings : public kvo::base::Customizable
{
public:
    explicit Settings(int n) { addInt(L"n", n, quiet); }
    Settings(const Settings& source, kvo::base::CopyInfo* info) : Customizable(source, info) {}

protected:
    SmartItem<kvo::base::Customizable> createCopy(kvo::base::CopyInfo* info) override
    {
        // The copy goes through the base class's copying constructor, whereas makeCopy_L builds a
        // new object from the number alone.
        return SmartItem<kvo::base::Customizable>(new Settings(*this, info));
    }
    bool pasteFrom_L(Array& source, int) override
    {
        // Changes the existing object in place, so its identity survives a paste and only "n"
        // takes the source's number.
        setInt(L"n", source.getInt(L"n"), kvo::Iid::null());
        return true;
    }
    SmartItem<Array> makeCopy_L() override { return SmartItem<Array>(new Settings(getInt(L"n"))); }
};

// Values that refuse every change of an element.
class RefusingArray : public Array
{
public:
    // Off at first, so that a test can fill the array before it makes changes fail.
    bool refusing = false;

    void beforeSet(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) override
    {
        // Throwing before the element is set leaves the old value standing and gives the handler
        // an exception whose message, UnableToSet, can be found again as the cause in the log.
        if (refusing)
            throw kvo::makeException(kvo::base::msg::UnableToSet, {},
                                     KVO_HERE(kvo::base::FNC_setValue, kvo::base::CLS_Array));
    }
};

// A text parameter that refuses the text "bad".
class CheckedTextParameter : public Parameter
{
public:
    CheckedTextParameter() : Parameter(L"p", L"P", true, true, L"", L"", L"", new kvo::base::WString(L""), {}) {}

    SmartItem<Parameter> clone() const override { return SmartItem<Parameter>(new CheckedTextParameter); }
    std::wstring editValueToWString(Array& values, unsigned index) const override
    {
        return values.getWString(index);
    }
    // Zero means accepted; the 3 is a refusal code that wstringToEditValue passes on unchanged.
    int validateEditValue(const std::wstring& text) const override { return text == L"bad" ? 3 : 0; }
    void getEditValueValidationMessage(int, std::wstring&, kvo::base::MessageKind&) const override {}
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override
    {
        // With check set, a refused text returns its code before anything is written. Without
        // check even "bad" would be stored, so a caller that wants protection has to ask for it or
        // validate first.
        if (check && validateEditValue(text) != 0)
            return validateEditValue(text);
        values.setWString(index, text, originator);
        return 0;
    }
};

// A parameter whose value is a settings object.
class SettingsParameter : public Parameter
{
public:
    SettingsParameter()
        : Parameter(L"p", L"P", true, true, L"", L"", L"", new kvo::base::ArrayValue(SmartItem<Array>(new Settings(0))),
                    {})
    {
    }

    SmartItem<Parameter> clone() const override { return SmartItem<Parameter>(new SettingsParameter); }
    std::wstring editValueToWString(Array&, unsigned) const override { return L"settings"; }
    // Refuses every text, and so does wstringToEditValue, which writes nothing. A paste that
    // succeeds on this parameter must have used the value object rather than its text.
    int validateEditValue(const std::wstring&) const override { return 4; }
    void getEditValueValidationMessage(int, std::wstring&, kvo::base::MessageKind&) const override {}
    int wstringToEditValue(const std::wstring&, Array&, unsigned, bool, const kvo::Iid&) const override { return 4; }
};

// The kind of element the cell holds before the operation: nil, a reference to "source", or a
// plain text.
enum class Target { Empty, Reference, Other };

// Used for the failure messages of the availability table.
const char* nameOf(Target target)
{
    return target == Target::Empty ? "empty" : target == Target::Reference ? "reference" : "other";
}

// A values Array with the text "source" and the cell's element "p" of a wide-text parameter:
// empty, a reference to "source", or the text "xyz".
struct Cell
{
    // The order of the additions matters: "source" gets index 0 and "p" index 1. Both this
    // constructor and offering fetch their reference by index 0, and a later test counts on index
    // 2 for the next element it adds.
    Cell(int behaviour, bool editable, Target target, bool password = false)
    {
        values->addWString(L"source", L"abc", quiet);
        if (target == Target::Empty) {
            values->addNil(L"p", quiet);
        } else if (target == Target::Reference) {
            // The 1 is the usage that a reference in a cell carries; the references put into
            // clipboard data are made with 3.
            const std::unique_ptr<ArrayElementReference> reference =
                values->getReferenceTo(0, ReferenceOptions{nullptr, true, 1});
            values->addReference(L"p", *reference, quiet);
        } else {
            values->addWString(L"p", L"xyz", quiet);
        }
        // The default text differs from "abc" and "xyz", so a cell that fell back to its default
        // could be told from one that kept or took over a value.
        item.parameter = new WStringParameter(L"p", L"P", editable, true, L"", L"", L"", L"default",
                                              kvo::base::StringParameterBase::NoLimit, password, 0, {});
        // The behaviour number selects the clipboard rules for the cell; together with the
        // editable flag and the element's kind it decides what is available.
        item.parameter->setTransferableDataBehavior(behaviour, false, quiet);
        item.values = values;
    }

    // Gives the type of the element itself: for a cell that refers to "source" this is Reference,
    // not the type of the text it leads to.
    int typeOfP() { return values->getType(L"p"); }

    SmartItem<Array> values{new Array};
    Item item;
};

// Data that offers the text value "pasted" and, as object, a reference to the cell's "source".
std::unique_ptr<DefaultTransferableData> offering(Array& values)
{
    auto data = std::make_unique<DefaultTransferableData>();
    // Index 0 must be the element to refer to, so the array needs its "source" first.
    std::unique_ptr<ArrayElementReference> reference = values.getReferenceTo(0, ReferenceOptions{nullptr, false, 3});
    // The data object takes over the released reference. The value "pasted" differs from the "abc"
    // that the reference leads to, so the cell's content afterwards shows which of the two was
    // pasted.
    data->setValueAndData(new kvo::base::WString(L"pasted"), reference.release(), L"pasted");
    return data;
}

// The available operations as letters: C copy, X cut, D delete, P paste default, V paste as
// value, R paste as reference; '-' where not available.
std::string availability(Cell& cell, DefaultTransferableData& data)
{
    // A new handler starts with undetermined states, so nothing from an earlier call can affect
    // the letters.
    Handler handler(&cell.item);
    bool cut = false, copy = false, pasteDefault = false, asValue = false, asReference = false, del = false;
    // The answers come back through the first argument; the returned change flags are of no
    // interest here. The letters below follow a different order from the calls, with copy first.
    handler.updateCutAvailable(cut, true);
    handler.updateCopyAvailable(copy, true);
    handler.updatePasteDefaultAvailable(pasteDefault, data, true);
    handler.updatePasteAsValueAvailable(asValue, data, true);
    handler.updatePasteAsReferenceAvailable(asReference, data, true);
    handler.updateDeleteAvailable(del, true);
    std::string result;
    result += copy ? 'C' : '-';
    result += cut ? 'X' : '-';
    result += del ? 'D' : '-';
    result += pasteDefault ? 'P' : '-';
    result += asValue ? 'V' : '-';
    result += asReference ? 'R' : '-';
    return result;
}

} // namespace

TEST(ParameterValueClipboardRules, AvailabilityByBehaviourTargetAndEditableFlag)
{
    // Expected letters for eight behaviour numbers and three kinds of element, which makes 48
    // cells with both editable flags. For example, behaviour 1 with a plain text gives "C--PV-"
    // when editable: copy, default paste and paste as value. Paste default appears exactly where
    // one of the two specific pastes does, cut and delete only for editable references under 3 and
    // 5, and a read-only cell offers at most copy. Behaviour 2 is the odd one: it allows copying
    // from a read-only cell but not from an editable one.
    const struct
    {
        int behaviour;
        Target target;
        const char* readOnly;
        const char* editable;
    } cases[] = {
        {0, Target::Empty, "------", "------"},     {0, Target::Reference, "------", "------"},
        {0, Target::Other, "------", "------"},     {1, Target::Empty, "------", "------"},
        {1, Target::Reference, "------", "------"}, {1, Target::Other, "C-----", "C--PV-"},
        {2, Target::Empty, "------", "------"},     {2, Target::Reference, "C-----", "------"},
        {2, Target::Other, "C-----", "------"},     {3, Target::Empty, "------", "------"},
        {3, Target::Reference, "C-----", "CXDPVR"}, {3, Target::Other, "C-----", "C--PVR"},
        {4, Target::Empty, "------", "------"},     {4, Target::Reference, "C-----", "C--P-R"},
        {4, Target::Other, "------", "------"},     {5, Target::Empty, "------", "---P-R"},
        {5, Target::Reference, "C-----", "CXDP-R"}, {5, Target::Other, "------", "------"},
        {6, Target::Empty, "------", "------"},     {6, Target::Reference, "------", "------"},
        {6, Target::Other, "------", "---P-R"},     {42, Target::Empty, "------", "------"},
        {42, Target::Reference, "------", "------"}, {42, Target::Other, "------", "------"},
    };
    for (const auto& c : cases) {
        for (const bool editable : {false, true}) {
            // Behaviour, flag and element are fixed when the cell is built, so each combination
            // needs its own.
            Cell cell(c.behaviour, editable, c.target);
            const std::unique_ptr<DefaultTransferableData> data = offering(*cell.values);
            // The left side is a std::string, so the comparison is by characters and not by
            // pointer.
            EXPECT_EQ(availability(cell, *data), editable ? c.editable : c.readOnly)
                << "behaviour " << c.behaviour << ", " << nameOf(c.target) << (editable ? ", editable" : ", read-only");
        }
    }
}

TEST(ParameterValueClipboardRules, InstancesAreSharedAndUnknownBehavioursAllowNothing)
{
    EXPECT_EQ(&ClipboardRules::getInstance(3), &ClipboardRules::getInstance(3));
    EXPECT_NE(&ClipboardRules::getInstance(3), &ClipboardRules::getInstance(5));
    // Numbers outside the known range share one instance. It is a different one from that of
    // behaviour 0, although that behaviour offers nothing in the table above either.
    EXPECT_EQ(&ClipboardRules::getInstance(7), &ClipboardRules::getInstance(-1));
    EXPECT_NE(&ClipboardRules::getInstance(7), &ClipboardRules::getInstance(0));
    const ClipboardRules& unknown = ClipboardRules::getInstance(1000);
    EXPECT_FALSE(unknown.isUnsetToEmpty());
    // Runs through the value classes 0 to 2 with both editable flags; one allowed operation would
    // fail the check.
    for (int valueClass = 0; valueClass < 3; ++valueClass)
        for (const bool editable : {false, true})
            EXPECT_FALSE(unknown.isCopyAllowed(valueClass, editable) ||
                         unknown.isPasteAsReferenceAllowed(valueClass, editable) ||
                         unknown.isPasteAsValueAllowed(valueClass, editable));
}

TEST(ParameterValueClipboardHandler, EveryStateReportsOneChangeAfterInvalidation)
{
    Cell cell(1, true, Target::Other);
    const std::unique_ptr<DefaultTransferableData> data = offering(*cell.values);
    Handler handler(&cell.item);
    // The number of updates that reported a change.
    const auto changes = [&] {
        // The six calls share this variable, so its final value means nothing; the sum counts the
        // return values alone.
        bool available = false;
        return int(handler.updateCutAvailable(available, true)) + int(handler.updateCopyAvailable(available, true)) +
               int(handler.updatePasteDefaultAvailable(available, *data, true)) +
               int(handler.updatePasteAsValueAvailable(available, *data, true)) +
               int(handler.updatePasteAsReferenceAvailable(available, *data, true)) +
               int(handler.updateDeleteAvailable(available, true));
    };
    // The first determination counts as a change even when the answer is "not available". This
    // cell offers only copy, paste default and paste as value, yet six changes are reported,
    // because each state leaves Undetermined.
    EXPECT_EQ(changes(), 6);
    EXPECT_EQ(changes(), 0);
    EXPECT_EQ(handler.getAvailability(ParameterValueClipboardHandler::CutOperation),
              ParameterValueClipboardHandler::NotAvailable);
    EXPECT_EQ(handler.getAvailability(ParameterValueClipboardHandler::CopyOperation),
              ParameterValueClipboardHandler::Available);
    // Forgets the determined states without computing new ones; the next round of updates reports
    // six changes again although the cell is the same.
    handler.invalidateAvailability();
    EXPECT_EQ(handler.getAvailability(ParameterValueClipboardHandler::CopyOperation),
              ParameterValueClipboardHandler::Undetermined);
    EXPECT_EQ(changes(), 6);

    // A real change is reported once, too.
    bool available = true;
    EXPECT_FALSE(handler.updateCopyAvailable(available, true));
    // Passing false as the last argument makes copy unavailable although the rules still allow it.
    // The state goes from Available to NotAvailable, which is reported once; the same call
    // repeated reports nothing.
    EXPECT_TRUE(handler.updateCopyAvailable(available, false));
    EXPECT_FALSE(available);
    EXPECT_FALSE(handler.updateCopyAvailable(available, false));
}

TEST(ParameterValueClipboardHandler, WithoutItemNothingIsAvailableOrDone)
{
    Handler handler(nullptr);
    DefaultTransferableData data;
    data.setText(L"text");
    bool available = true;
    // Starting from true shows that the update really writes the answer; the return value is true
    // because the state was undetermined until now.
    EXPECT_TRUE(handler.updateCopyAvailable(available, true));
    EXPECT_FALSE(available);
    EXPECT_TRUE(handler.updatePasteDefaultAvailable(available, data, true));
    EXPECT_FALSE(available);
    EXPECT_FALSE(handler.copy(data));
    EXPECT_FALSE(handler.cut(data));
    EXPECT_FALSE(handler.del());
    EXPECT_FALSE(handler.pasteAsValue(data));
    EXPECT_FALSE(handler.pasteAsReference(data));
    // The failed copy and cut must not have touched what was in the data before.
    EXPECT_EQ(data.getText(), L"text");
}

TEST(ParameterValueClipboardHandler, CopyOfAPlainValuePutsTextAndValue)
{
    Cell cell(1, true, Target::Other);
    Handler handler(&cell.item);
    DefaultTransferableData data;
    ASSERT_TRUE(handler.copy(data));
    EXPECT_EQ(data.getText(), L"xyz");
    ASSERT_TRUE(data.hasValue(TypeCode::WString));
    // getValueCopy hands over a new value that the caller has to delete, hence the unique_ptr.
    const std::unique_ptr<ValueType> value(data.getValueCopy());
    EXPECT_EQ(value->toWString(), L"xyz");
    EXPECT_FALSE(data.hasDataOf(0, 0));
}

TEST(ParameterValueClipboardHandler, CopyOfAnEmptyValueOrUnderBehaviourZero)
{
    Cell empty(1, true, Target::Empty);
    Handler emptyHandler(&empty.item);
    DefaultTransferableData data;
    data.setText(L"before");
    // A copy that returns false leaves the earlier content of the data alone.
    EXPECT_FALSE(emptyHandler.copy(data));
    EXPECT_EQ(data.getText(), L"before");

    // Behaviour 0 allows no format: a copy made anyway puts an empty text.
    Cell plain(0, true, Target::Other);
    Handler plainHandler(&plain.item);
    // The data still holds "before" at this point, so the changed text proves that this copy did
    // write to it.
    EXPECT_TRUE(plainHandler.copy(data));
    EXPECT_EQ(data.getText(), L"");
    EXPECT_FALSE(data.hasValue(TypeCode::WString));
}

TEST(ParameterValueClipboardHandler, BehaviourTwoCopiesReferenceValueAndTextOnlyFromAReadOnlyParameter)
{
    Cell readOnly(2, false, Target::Other);
    Handler handler(&readOnly.item);
    DefaultTransferableData data;
    ASSERT_TRUE(handler.copy(data));
    EXPECT_EQ(data.getText(), L"xyz");
    EXPECT_TRUE(data.hasValue(TypeCode::WString));
    ASSERT_TRUE(data.hasDataOf(int(kvo::base::Uid::Reference), 0));
    const std::unique_ptr<kvo::Cloneable> copied(data.getDataCopy());
    // The pointer looks into the object that copied owns and is valid only as long as that lives.
    const auto* reference = dynamic_cast<ArrayElementReference*>(copied.get());
    ASSERT_NE(reference, nullptr);
    // The cell holds a plain text, so the reference leads to the cell's own element "p". Cutting a
    // cell that is itself a reference passes on its target instead.
    EXPECT_EQ(reference->getPath().toWString(), L"p");
    EXPECT_EQ(reference->getUsage(), 1);
    // The clipboard's reference is no link of the element.
    EXPECT_EQ(readOnly.values->getLinkCount(L"p"), 0);

    Cell editable(2, true, Target::Other);
    Handler editableHandler(&editable.item);
    bool available = true;
    editableHandler.updateCopyAvailable(available, true);
    EXPECT_FALSE(available);
}

TEST(ParameterValueClipboardHandler, PasswordsAreNeitherCopiedNorCut)
{
    // Without the password flag both cells could be copied, and the one with behaviour 3 and a
    // reference could be cut as well ("CXDPVR"). The refusal can therefore come only from the
    // flag.
    for (const int behaviour : {1, 3}) {
        Cell cell(behaviour, true, behaviour == 1 ? Target::Other : Target::Reference, true);
        Handler handler(&cell.item);
        bool copy = true, cut = true;
        handler.updateCopyAvailable(copy, true);
        handler.updateCutAvailable(cut, true);
        EXPECT_FALSE(copy) << behaviour;
        EXPECT_FALSE(cut) << behaviour;
        DefaultTransferableData data;
        data.setText(L"before");
        EXPECT_FALSE(handler.copy(data)) << behaviour;
        EXPECT_EQ(data.getText(), L"before") << behaviour;
        EXPECT_FALSE(data.hasDataOf(0, 0)) << behaviour;

        // Called anyway, cut puts nothing on the clipboard and keeps the value.
        const int typeBefore = cell.typeOfP();
        EXPECT_FALSE(handler.cut(data)) << behaviour;
        EXPECT_EQ(data.getText(), L"before") << behaviour;
        EXPECT_FALSE(data.hasValue(TypeCode::Reference)) << behaviour;
        EXPECT_FALSE(data.hasDataOf(0, 0)) << behaviour;
        EXPECT_EQ(cell.typeOfP(), typeBefore) << behaviour;
    }
}

TEST(ParameterValueClipboardHandler, BehaviourFiveDeleteLeavesTheCellEmpty)
{
    Cell cell(5, true, Target::Reference);
    Handler handler(&cell.item);
    ASSERT_TRUE(handler.del());
    // The reference goes and no value takes its place; behaviour 3 instead leaves the referenced
    // text in the cell. The link count of "source" falls to 0 while its text stays.
    EXPECT_EQ(cell.typeOfP(), TypeCode::Nil);
    EXPECT_EQ(cell.values->getLinkCount(L"source"), 0);
    EXPECT_EQ(cell.values->getWString(L"source"), L"abc");
}

TEST(ParameterValueClipboardHandler, BehaviourFiveCutPutsTheReferenceOnTheClipboard)
{
    Cell cell(5, true, Target::Reference);
    Handler handler(&cell.item);
    DefaultTransferableData data;
    ASSERT_TRUE(handler.cut(data));
    EXPECT_EQ(cell.typeOfP(), TypeCode::Nil);
    // Cut stores the reference as the value of the data, whereas offering puts one in as the data
    // object.
    ASSERT_TRUE(data.hasValue(TypeCode::Reference));
    const std::unique_ptr<ValueType> value(data.getValueCopy());
    EXPECT_EQ(value->getReference().getPath().toWString(), L"source");
    // The cell's reference had usage 1; on the clipboard it carries 3, and the paste below turns
    // it back into 1.
    EXPECT_EQ(value->getReference().getUsage(), 3);

    // Pasted back, the cell refers to "source" again.
    Cell target(5, true, Target::Empty);
    Handler targetHandler(&target.item);
    DefaultTransferableData reference;
    // The clone goes to the data object, which takes ownership, so value keeps its own reference.
    reference.setData(value->getReference().cloneUnlinked(3), L"");
    ASSERT_TRUE(targetHandler.pasteAsReference(reference));
    ASSERT_EQ(target.typeOfP(), TypeCode::Reference);
    EXPECT_EQ(target.values->getValue(L"p")->getReference().getUsage(), 1);
    EXPECT_EQ(target.values->getValue(L"p")->toWString(), L"abc");
}

TEST(ParameterValueClipboardHandler, BehaviourThreeDeleteOfAReferenceKeepsTheElementsValue)
{
    Cell cell(3, true, Target::Reference);
    Handler handler(&cell.item);
    // Confirms that the cell is linked at the start; otherwise the count of 0 at the end would
    // prove nothing.
    ASSERT_EQ(cell.values->getLinkCount(L"source"), 1);
    ASSERT_TRUE(handler.del());
    ASSERT_EQ(cell.typeOfP(), TypeCode::WString);
    // The text is the one "source" held, neither the parameter's default nor an empty cell.
    EXPECT_EQ(cell.values->getWString(L"p"), L"abc");
    EXPECT_EQ(cell.values->getLinkCount(L"source"), 0);
}

TEST(ParameterValueClipboardHandler, PasteDefaultPrefersTheReference)
{
    Cell cell(3, true, Target::Other);
    const std::unique_ptr<DefaultTransferableData> data = offering(*cell.values);
    Handler handler(&cell.item);
    // Both forms are allowed here ("C--PVR"). Had the value been chosen, "p" would be a wide text
    // "pasted" instead of a reference.
    ASSERT_TRUE(handler.pasteDefault(*data));
    ASSERT_EQ(cell.typeOfP(), TypeCode::Reference);
    EXPECT_EQ(cell.values->getValue(L"p")->getReference().getPath().toWString(), L"source");
    EXPECT_EQ(cell.values->getLinkCount(L"source", 1), 1);

    // Where only the value may go, the value goes.
    Cell plain(1, true, Target::Other);
    const std::unique_ptr<DefaultTransferableData> same = offering(*plain.values);
    Handler plainHandler(&plain.item);
    // Behaviour 1 does not allow references, so the same kind of data ends up as the text
    // "pasted".
    ASSERT_TRUE(plainHandler.pasteDefault(*same));
    EXPECT_EQ(plain.values->getWString(L"p"), L"pasted");
}

TEST(ParameterValueClipboardHandler, ACellBelowAReferenceOffersNoPaste)
{
    Cell cell(3, true, Target::Other);
    cell.item.parentReference = true;
    const std::unique_ptr<DefaultTransferableData> data = offering(*cell.values);
    // The same cell without the parent reference gives "C--PVR"; copying is what remains.
    EXPECT_EQ(availability(cell, *data), "C-----");
}

TEST(ParameterValueClipboardHandler, PasteAsValueWritesAcceptedTextAndKeepsTheValueOtherwise)
{
    Cell cell(1, true, Target::Other);
    Handler handler(&cell.item);
    DefaultTransferableData data;
    data.setText(L"typed");
    bool available = false;
    handler.updatePasteAsValueAvailable(available, data, true);
    EXPECT_TRUE(available);
    ASSERT_TRUE(handler.pasteAsValue(data));
    EXPECT_EQ(cell.values->getWString(L"p"), L"typed");

    DefaultTransferableData empty;
    // Data without content is refused, and the text from the paste before stays.
    EXPECT_FALSE(handler.pasteAsValue(empty));
    EXPECT_EQ(cell.values->getWString(L"p"), L"typed");
}

TEST(ParameterValueClipboardHandler, PasteAsValueOfARefusedTextChangesNothing)
{
    Item item;
    item.parameter = new CheckedTextParameter;
    item.values = new Array;
    item.values->addWString(L"p", L"good", quiet);
    Handler handler(&item);
    DefaultTransferableData data;
    data.setText(L"bad");
    bool available = true;
    // The refusal already shows in the availability, so "bad" is not even offered for pasting.
    handler.updatePasteAsValueAvailable(available, data, true);
    EXPECT_FALSE(available);
    // Called regardless of the availability, the paste has to refuse the text by itself.
    EXPECT_FALSE(handler.pasteAsValue(data));
    EXPECT_EQ(item.values->getWString(L"p"), L"good");
}

TEST(ParameterValueClipboardHandler, AFailedPasteAsReferenceIsLoggedAndChangesNothing)
{
    Cell cell(3, true, Target::Other);
    cell.values->addInt(L"number", 7, quiet);
    Handler handler(&cell.item);
    // A reference to a number does not fit the text parameter.
    DefaultTransferableData data;
    // Index 2 is "number", added after the two elements that Cell creates.
    data.setData(cell.values->getReferenceTo(2, ReferenceOptions{nullptr, false, 3}).release(), L"7");
    bool available = true;
    handler.updatePasteAsReferenceAvailable(available, data, true);
    EXPECT_FALSE(available);

    // Capturing begins after the availability update, so the single entry expected below belongs
    // to the paste.
    kvo::test::LogCapture log;
    EXPECT_FALSE(handler.pasteAsReference(data));
    EXPECT_EQ(cell.values->getWString(L"p"), L"xyz");
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, &kvo::ui::qt::base::msg::CanNotPasteAsReference);
    EXPECT_EQ(entries[0].text, L"Can not paste as reference.");
    EXPECT_EQ(entries[0].type, kvo::LogType::Error);
    // No exception lies behind this failure, so the entry has no cause; the last test shows the
    // case with one.
    EXPECT_EQ(entries[0].causeMessage, nullptr);

    // Text alone offers no reference either.
    DefaultTransferableData text;
    text.setText(L"abc");
    EXPECT_FALSE(handler.pasteAsReference(text));
    // The log accumulates: one entry from the reference that did not fit and one from this paste.
    EXPECT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(cell.values->getWString(L"p"), L"xyz");
}

TEST(ParameterValueClipboardHandler, PastingIntoASettingsObjectKeepsTheObject)
{
    // Kept in a variable so that the object in the array can be compared by address after the
    // paste.
    const SmartItem<Settings> target(new Settings(1));
    Item item;
    item.parameter = new SettingsParameter;
    item.values = new Array;
    item.values->addArray(L"p", target, quiet);
    Handler handler(&item);

    // The copy is a settings object of its own.
    DefaultTransferableData copied;
    ASSERT_TRUE(handler.copy(copied));
    const std::unique_ptr<ValueType> copy(copied.getValueCopy());
    ASSERT_NE(copy, nullptr);
    // Different objects with the same number: a later change to the cell's object does not reach
    // the clipboard.
    EXPECT_NE(copy->toArray(false).get(), target.get());
    EXPECT_EQ(copy->toArray(false)->getInt(L"n"), 1);

    DefaultTransferableData data;
    data.setValue(new kvo::base::ArrayValue(SmartItem<Array>(new Settings(2))), L"");
    bool available = false;
    handler.updatePasteAsValueAvailable(available, data, true);
    ASSERT_TRUE(available);
    ASSERT_TRUE(handler.pasteAsValue(data));
    // The number goes from 1 to 2 inside the same object. Replacing the element would give the
    // right number too, but would leave other holders of the old object behind.
    EXPECT_EQ(item.values->getArray(L"p").get(), target.get());
    EXPECT_EQ(target->getInt(L"n"), 2);
}

TEST(ParameterValueClipboardHandler, AContainerCellWorksOnTheElementItShows)
{
    const SmartItem<kvo::base::ParameterSet> nested(new kvo::base::ParameterSet);
    const SmartItem<Parameter> inner(new WStringParameter(L"q", L"Q", true, true, L"", L"", L"", L"",
                                                          kvo::base::StringParameterBase::NoLimit, false, 0, {}));
    nested->addParameter(inner, quiet);
    const SmartItem<Array> nestedValues(new Array);
    nestedValues->addWString(L"q", L"inner", quiet);
    // The nested set works on the same array that is stored under "c" below, so the cell's element
    // can be reached from the outer values.
    nested->setValues(nestedValues, false, quiet);

    Item item;
    item.parameter = new kvo::base::PSetParameter(L"c", L"C", true, true, L"", L"", L"", nested,
                                                  kvo::base::TypeInfoList(), {});
    item.shown = inner;
    item.values = new Array;
    item.values->addArray(L"c", nestedValues, quiet);
    Handler handler(&item);

    DefaultTransferableData data;
    ASSERT_TRUE(handler.copy(data));
    // The text comes from "q" in the nested array, not from the container "c" as a whole.
    EXPECT_EQ(data.getText(), L"inner");
    data.setText(L"changed");
    ASSERT_TRUE(handler.pasteAsValue(data));
    // The change must arrive in the nested array that the set is bound to, not in a copy of it.
    EXPECT_EQ(nestedValues->getWString(L"q"), L"changed");
}

TEST(ParameterValueClipboardHandler, APasteAsReferenceThatFailsOnTheWayLogsTheCause)
{
    const SmartItem<RefusingArray> values(new RefusingArray);
    values->addWString(L"source", L"abc", quiet);
    values->addWString(L"p", L"xyz", quiet);
    // Switched on only after both elements are in place; from here on beforeSet throws for every
    // change.
    values->refusing = true;
    Item item;
    item.parameter = new WStringParameter(L"p", L"P", true, true, L"", L"", L"", L"",
                                          kvo::base::StringParameterBase::NoLimit, false, 0, {});
    item.parameter->setTransferableDataBehavior(3, false, quiet);
    item.values = values;
    Handler handler(&item);
    const std::unique_ptr<DefaultTransferableData> data = offering(*values);

    kvo::test::LogCapture log;
    // The exception must not leave the handler: the paste returns false and "p" keeps its text.
    EXPECT_FALSE(handler.pasteAsReference(*data));
    EXPECT_EQ(values->getWString(L"p"), L"xyz");
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, &kvo::ui::qt::base::msg::CanNotPasteAsReference);
    // The logged entry has the handler's own message and keeps that of the caught exception as its
    // cause, unlike the reference to a number, which fails without one.
    EXPECT_EQ(entries[0].causeMessage, &kvo::base::msg::UnableToSet);
}
