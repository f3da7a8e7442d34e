// kvo/mch/cmm/registration/cmmpropertiessteps.cpp
#include "kvo/mch/cmm/registration/cmmpropertiessteps.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelement.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/dev/machinetypeid.h"
#include "kvo/dev/registration/stepsupport.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/mch/cmm/messages.h"
#include "kvo/mch/cmm/uid.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"

#include <cfloat>
#include <initializer_list>
#include <iterator>

namespace kvo::mch::cmm {

namespace {

using namespace dev::steps;

const wchar_t* const KeyData = L"Data";
const wchar_t* const KeyType = L"Type";
const wchar_t* const KeyDefaultFileName = L"DefaultFileName";
const wchar_t* const KeyParkedFileName = L"DefaultFileName_v1_6_2_31_1";
const wchar_t* const KeySerialNumberSuffix = L"SerialNumberSuffix";
const wchar_t* const KeyTouchProbeCapable = L"TouchProbeCapable";
const wchar_t* const KeyVideoCapable = L"VideoCapable";
const wchar_t* const KeyTouchProbeService = L"TouchProbeService";
const wchar_t* const KeyVideoService = L"VideoService";
const wchar_t* const KeyLensMount = L"LensMount";

// The old machine-type numbers (before 1.6.2.199) that the steps test.
constexpr int32_t OldRwA7A = 11;
constexpr int32_t OldRwA7B = 12;

// The reference accuracy of the two 220 models.
constexpr double ReferenceAccuracy = 0.0001;
constexpr std::size_t SerialSuffixLength = 4;

base::SmartItem<base::Array> propertiesOf(base::TransitionData& data)
{
    return data.getArray()->getArray(KeyData);
}

// Comparing from position 0 is valid for any length; an empty or one-character suffix simply
// compares as different.
bool beginsWithXx(const std::wstring& suffix)
{
    return suffix.compare(0, 2, L"XX") == 0;
}

wchar_t firstCharacter(const std::wstring& suffix)
{
    // The null character sorts below 'A', so an empty suffix is treated like one that starts with
    // a digit.
    return suffix.empty() ? L'\0' : suffix[0];
}

// The serial-number letter of a machine without a known number, by its old machine type.
wchar_t letterOfType(int32_t e)
{
    // The letters fit the ranges in repairedMachineType. Type 7 gives 'C', for example, and the
    // family of 7, 9 and 15 maps 'C' back to 7, so the type stays as it was.
    switch (e) {
    case 2: case 7: return L'C';
    case 3: case 4: case 8: return L'G';
    case 5: return L'I';
    case 6: case 9: return L'E';
    case 13: return L'D';
    case 17: return L'F';
    case 19: return L'B';
    default: return L'A';
    }
}

// A type of the model family that the default file name belongs to; t when the name is unknown.
int32_t typeOfFileName(const std::wstring& fileName, int32_t t)
{
    // Only the family of the listed type matters, because the serial letter then picks the member.
    // "RW_400_0_10_(B_F).xml" gives 2, yet a suffix beginning with 'D' still ends as type 13.
    static const struct
    {
        const wchar_t* name;
        int32_t type;
    } names[] = {
        {L"RW_220_0_10.xml", 1},          {L"RW_220_0_20.xml", 1},          {L"RW_220_0_50.xml", 1},
        {L"RW_400_0_10_(A_F).xml", 10},   {L"RW_400_0_10_(A_B).xml", 10},   {L"RW_400_0_50_(A_F).xml", 10},
        {L"RW_400_0_50_(A_B).xml", 10},   {L"RW_400_0_10_(B_F).xml", 2},    {L"RW_400_0_50_(B_F).xml", 2},
        {L"RW_400_0_10_(G_H).xml", 4},    {L"RW_400_0_10_(I__).xml", 5},    {L"RW_404_0_10_(A_F).xml", 14},
        {L"RW_404_0_10_(G__).xml", 3},    {L"RW_443_0_10.xml", 15},         {L"RW_443_0_10_(A_D).xml", 15},
        {L"RW_443_0_10_(E__).xml", 9},    {L"RW_705_0_10.xml", 16},         {L"RW_A7_0_10_(B__).xml", 12},
        {L"RW_A7_0_20_(B__).xml", 12},    {L"RW_A7_0_50_(__A).xml", 11},
    };
    for (const auto& entry : names)
        if (fileName == entry.name)
            return entry.type;
    return t;
}

// The number formed by the suffix's characters after the first, as old files computed it: every
// character counts as its distance from '0', and the sum wraps around 32 bits.
int32_t numberAfterLetter(const std::wstring& suffix)
{
    // Unsigned arithmetic makes the wrap-around well defined; overflow in a signed integer would
    // not be.
    uint32_t value = 0;
    // "B012" gives 12. "B01A" gives 1 * 10 + 17 = 27, because 'A' lies 17 places after '0'. A
    // suffix of one character or none gives 0.
    for (std::size_t i = 1; i < suffix.size(); ++i)
        value = value * 10u + static_cast<uint32_t>(static_cast<int32_t>(suffix[i]) - static_cast<int32_t>(L'0'));
    return static_cast<int32_t>(value);
}

bool isIn(int32_t t, std::initializer_list<int32_t> types)
{
    for (int32_t type : types)
        if (t == type)
            return true;
    return false;
}

bool isBetween(wchar_t letter, wchar_t first, wchar_t last)
{
    return letter >= first && letter <= last;
}

} // namespace

const wchar_t* const ParkedFileNameNotFound = L"NOT FOUND";

// Works in two stages: the file name, or e without a usable one, selects the model family, and the
// serial letter selects the type within it. With e = 15, suffix "D123" and no parked name, the
// family is 7, 9 and 15, and 'D' gives 7. The suffix must be in upper case, since only capitals
// are tested.
int32_t repairedMachineType(int32_t e, const std::wstring& suffix, double accuracy, const std::wstring& fileName)
{
    const wchar_t letter = beginsWithXx(suffix) ? letterOfType(e) : firstCharacter(suffix);
    const int32_t t = fileName != ParkedFileNameNotFound ? typeOfFileName(fileName, e) : e;
    // Numbers outside 1 to 19 belong to no family and are kept. After this check t is either in
    // one of the lists below or is 11 or 12, which the last return relies on.
    if (t < 1 || t > 19)
        return e;
    if (isIn(t, {1, 18, 19})) {
        const double difference = accuracy - ReferenceAccuracy;
        // An accuracy of 0.0002 gives 1 whatever the letter is. The tolerance only absorbs
        // rounding in the stored number.
        if (difference < -DBL_EPSILON || difference > DBL_EPSILON)
            return 1;
        // A digit or an empty suffix can't decide between 18 and 19, so the stored type is
        // returned, even where the family came from the file name.
        if (letter < L'A')
            return e;
        return letter == L'A' ? 18 : 19;
    }
    if (isIn(t, {2, 4, 5, 10, 13})) {
        if (letter == L'A')
            return 10;
        if (letter == L'C')
            return 2;
        // The letter 'B' is shared by two types and the number after it decides: "B012" gives 10,
        // "B013" gives 2.
        if (letter == L'B')
            return numberAfterLetter(suffix) <= 12 ? 10 : 2;
        if (isBetween(letter, L'D', L'F'))
            return 13;
        if (isBetween(letter, L'G', L'H'))
            return 4;
        // Takes 'I' and later letters, but also digits and the null character of an empty suffix.
        // The families below likewise end in a type that catches whatever their ranges leave over.
        return 5;
    }
    if (isIn(t, {3, 6, 14})) {
        if (isBetween(letter, L'A', L'D'))
            return 14;
        return isBetween(letter, L'E', L'F') ? 6 : 3;
    }
    if (isIn(t, {7, 9, 15})) {
        if (isBetween(letter, L'A', L'B'))
            return 15;
        return isBetween(letter, L'C', L'D') ? 7 : 9;
    }
    if (isIn(t, {8, 16, 17})) {
        if (isBetween(letter, L'A', L'E'))
            return 16;
        return letter == L'F' ? 17 : 8;
    }
    return letter == L'A' ? 11 : 12;   // the A7 family, 11 and 12
}

void v1_0_0_7_1_CmmProperties(base::TransitionData& data)
{
    data.removeCustomizable(pathOf({KeyData, L"ZeroPosition"}));
}

void v1_2_0_11_6_CmmProperties(base::TransitionData& data)
{
    removeElement(*propertiesOf(data), L"ArrayVersion");
}

void v1_2_0_17_1_CmmProperties(base::TransitionData& data)
{
    base::Array& properties = *propertiesOf(data);
    properties.addBool(KeyTouchProbeCapable, true, kvo::Iid::none());
    properties.addBool(KeyVideoCapable, true, kvo::Iid::none());
    properties.addBool(KeyTouchProbeService, false, kvo::Iid::none());
    properties.addBool(KeyVideoService, false, kvo::Iid::none());
    properties.addBool(L"v1_2_0_17_1_Transition", true, kvo::Iid::none());
}

void v1_3_0_135_1_CmmProperties(base::TransitionData& data)
{
    base::Array& properties = *propertiesOf(data);
    if (properties.getInt(KeyType) == OldRwA7A)
        properties.setWString(KeyDefaultFileName, L"RW_A7_(A).xml", kvo::Iid::none());
}

void v1_3_2_13_1_CmmProperties(base::TransitionData& data)
{
    base::Array& properties = *propertiesOf(data);
    const int32_t type = properties.getInt(KeyType);
    if (type == OldRwA7A)
        properties.setWString(KeyDefaultFileName, L"RW_A7_0_50_(__A).xml", kvo::Iid::none());
    else if (type == OldRwA7B)
        properties.setWString(KeyDefaultFileName, L"RW_A7_0_10_(B__).xml", kvo::Iid::none());
}

void v1_3_2_23_1_CmmProperties(base::TransitionData& data)
{
    base::Array& properties = *propertiesOf(data);
    const std::wstring serialNumber = properties.getWString(L"SerialNumber");
    // The check comes before any change and protects the subtraction below, which would wrap
    // around for a shorter text. A serial number "1234A056" leaves the suffix "A056".
    if (serialNumber.size() < SerialSuffixLength)
        throw makeException(msg::SerialNumberTooShort, {toNoTranslateText(serialNumber)},
                            KVO_HERE(FNC_v1_3_2_23_1_CmmProperties, CLS_Global));
    removeElement(properties, L"SerialNumber");
    properties.addWString(KeySerialNumberSuffix, serialNumber.substr(serialNumber.size() - SerialSuffixLength),
                          kvo::Iid::none());
}

void v1_3_5_5_1_CmmProperties(base::TransitionData& data)
{
    base::Array& properties = *propertiesOf(data);
    const int32_t type = properties.getInt(KeyType);
    properties.setBool(KeyVideoCapable, type != OldRwA7A && type != OldRwA7B, kvo::Iid::none());
}

void v1_6_2_31_1_CmmProperties(base::TransitionData& data)
{
    base::Array& properties = *propertiesOf(data);
    properties.addWString(KeyParkedFileName, properties.getWString(KeyDefaultFileName), kvo::Iid::none());
    removeElement(properties, L"TableVersion");
    removeElement(properties, KeyDefaultFileName);
}

void v1_6_2_197_1_CmmProperties(base::TransitionData& data)
{
    base::Array& properties = *propertiesOf(data);
    // Upper case is needed because the letter ranges and the "XX" test know only capitals; "d045"
    // would otherwise match none of them.
    const std::wstring suffix = StringConverter::toUpper(properties.getWString(KeySerialNumberSuffix));
    const int32_t e = properties.getInt(KeyType);
    const double accuracy = properties.getDouble(L"Accuracy");
    const std::wstring fileName = properties.getWString(KeyParkedFileName, ParkedFileNameNotFound);
    // Type 2 with suffix "D045" and an unknown file name gives 13. The type must still be in the
    // old numbering here, so this step has to come before 1.6.2.199.
    const int32_t o = repairedMachineType(e, suffix, accuracy, fileName);
    if (fileName != ParkedFileNameNotFound)
        removeElement(properties, KeyParkedFileName);
    if (o != e)
        properties.setInt(KeyType, o, kvo::Iid::none());
}

void v1_6_2_199_1_CmmProperties(base::TransitionData& data)
{
    base::Array& properties = *propertiesOf(data);
    const std::wstring suffix = StringConverter::toUpper(properties.getWString(KeySerialNumberSuffix));
    const int32_t type = properties.getInt(KeyType);
    // Zero stays zero and later becomes NotSet; the subtraction below would turn it into -1.
    if (type == 0)
        return;
    int32_t renumbered = 0;
    // Type 1 is split by its serial letter into 17 and 18. The old types 18 and 19 reach the same
    // two numbers through the subtraction, so from here on they can't be told apart from a former
    // 1.
    if (type == 1)
        renumbered = firstCharacter(suffix) == L'A' || beginsWithXx(suffix) ? 17 : 18;
    else   // wraps like the old code for the lowest number, which names no type anyway
        renumbered = static_cast<int32_t>(static_cast<uint32_t>(type) - 1u);
    properties.setInt(KeyType, renumbered, kvo::Iid::none());
}

void v1_6_2_203_1_CmmProperties(base::TransitionData& data)
{
    using dev::MachineTypeId;
    static const MachineTypeId::Enum types[] = {
        MachineTypeId::NotSet,    MachineTypeId::Rw400_B_C, MachineTypeId::Rw404_G__, MachineTypeId::Rw400_G_H,
        MachineTypeId::Rw400_I__, MachineTypeId::Rw404_E_F, MachineTypeId::Rw443_C_D, MachineTypeId::Rw705_G__,
        MachineTypeId::Rw443_E__, MachineTypeId::Rw400_A_B, MachineTypeId::RwA7_A,    MachineTypeId::RwA7_B__,
        MachineTypeId::Rw400_D_F, MachineTypeId::Rw404_A_D, MachineTypeId::Rw443_A_B, MachineTypeId::Rw705_A_E,
        MachineTypeId::Rw705_F,   MachineTypeId::Rw220_A,   MachineTypeId::Rw220_B__,
    };
    base::Array& properties = *propertiesOf(data);
    const int32_t number = properties.getInt(KeyType);
    // The sign is tested before the cast, since a negative number would become a huge index.
    // Numbers from 19 up also give NotSet.
    const MachineTypeId::Enum type =
        number >= 0 && static_cast<std::size_t>(number) < std::size(types) ? types[number] : MachineTypeId::NotSet;
    // The key stays the same but its value changes from an integer to text, so the old element is
    // removed before the new one is added.
    removeElement(properties, KeyType);
    properties.addWString(KeyType, MachineTypeId::toInternalWString(type), kvo::Iid::none());
}

void v1_6_2_219_1_CmmProperties(base::TransitionData& data)
{
    propertiesOf(data)->addWString(KeyLensMount, L"dummy", kvo::Iid::none());
}

void v1_6_2_223_1_CmmProperties(base::TransitionData& data)
{
    removeElement(*propertiesOf(data), KeyLensMount);
}

void v1_7_1_7_3_CmmProperties(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    const base::SmartItem<base::Array> properties = root->getArray(KeyData);
    // Data's elements go to the end of the root in their order; the records among them move as
    // items of the read tree, so that the tree keeps knowing their owner.
    while (properties->getSize() > 0) {
        // Index 0 is the next element each time because both branches take it out of "Data", which
        // is also what ends the loop. An array without an identifier goes through the other
        // branch, since moveArray needs an identifier to form its paths.
        if (properties->getType(0u) == base::ValueTypeCode::Array && properties->hasId(0)) {
            const std::wstring identifier = properties->getId(0);
            data.moveArray(pathOf({KeyData, identifier}), pathOf({identifier}));
        } else {
            root->appendElement(properties->takeElement(0).release());
        }
    }

    // The flags are read from the root, so the loop above must already have moved them there. For
    // "Capability", Video comes from "VideoCapable" and Touch from "TouchProbeCapable".
    const auto addFlagsRecord = [&](const wchar_t* identifier, uint32_t classUid, const wchar_t* video,
                                    const wchar_t* touch) {
        base::SmartItem<base::Array> record(new base::Array());
        record->addBool(L"Video", root->getBool(video), kvo::Iid::none());
        record->addBool(L"Touch", root->getBool(touch), kvo::Iid::none());
        // The record is placed in the tree first, because the class is then set through its path.
        data.setArray(pathOf({identifier}), record);
        data.changeClassUid(classUid, pathOf({identifier}));
    };
    addFlagsRecord(L"Capability", Uid::CapabilityCtm, KeyVideoCapable, KeyTouchProbeCapable);
    addFlagsRecord(L"Service", Uid::ServiceCtm, KeyVideoService, KeyTouchProbeService);

    // The loop has emptied "Data" by now, so only the bare array is dropped.
    data.removeArray(pathOf({KeyData}));
    // The four single flags go last, since both records were filled from them.
    for (const wchar_t* flag : {KeyVideoCapable, KeyTouchProbeCapable, KeyVideoService, KeyTouchProbeService})
        removeElement(*root, flag);
}

} // namespace kvo::mch::cmm
