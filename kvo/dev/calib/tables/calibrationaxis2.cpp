// kvo/dev/calib/tables/calibrationaxis2.cpp
#include "kvo/dev/calib/tables/calibrationaxis2.h"

#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/dev/calib/tables/mixedtranslationtable2.h"
#include "kvo/dev/calib/tables/tablesupport.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

namespace {

// Keeps the six tables of one axis behind smart pointers and moves them, with some flags and an
// offset, to and from array form. Setters and getters pass on the table objects themselves, so an
// edit through another holder shows up here, whereas cloning copies each table. Reading gathers
// everything in locals and assigns the members at the end. Length selects the unit of the offset,
// for writing and reading alike.
constexpr short Length = 1;

const wchar_t* const KeyAxis = L"CalibrationAxis";
const wchar_t* const KeyNegative = L"IsNegative";
const wchar_t* const KeyFixed[3] = {L"IsFixedX", L"IsFixedY", L"IsFixedZ"};
const wchar_t* const KeyCenterPositionOffset = L"CalibrationCenterPositionOffset";
const wchar_t* const KeyRotation[3] = {L"RotX", L"RotY", L"RotZ"};
const wchar_t* const KeyTranslation[3] = {L"TransX", L"TransY", L"TransZ"};

} // namespace

CalibrationAxis2::CalibrationAxis2(int axis)
    : m_axis(axis)
{
    for (int i = 0; i < 3; ++i) {
        m_rotation[i] = new RotationTable2();
        // For axis 1 the Y deviation gets the mixed table, while X and Z get plain ones. An axis
        // number outside 0 to 2 matches no slot and leaves all three plain.
        m_translation[i] = i == axis ? new MixedTranslationTable2() : new TranslationTable2();
    }
}

CalibrationAxis2::CalibrationAxis2(const CalibrationAxis2& other)
    : Storable(other)
    , m_axis(other.m_axis)
    , m_negative(other.m_negative)
    , m_centerPositionOffset(other.m_centerPositionOffset)
{
    for (int i = 0; i < 3; ++i) {
        m_fixed[i] = other.m_fixed[i];
        // Assigning the pointers instead would leave both axes editing the same tables.
        m_rotation[i] = detail::deepCopy(other.m_rotation[i]);
        m_translation[i] = detail::deepCopy(other.m_translation[i]);
    }
}

uint32_t CalibrationAxis2::getUid() const
{
    return Uid::CalibrationAxis2;
}

bool CalibrationAxis2::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CalibrationAxis2 || Storable::isSubclassOf(uid);
}

std::wstring CalibrationAxis2::getClassName() const
{
    return L"CalibrationAxis2";
}

base::SmartItem<base::Storable> CalibrationAxis2::createClone() const
{
    return base::SmartItem<base::Storable>(new CalibrationAxis2(*this));
}

// The coordinate indexes the array unchecked and must be 0 to 2. The table must not be empty,
// since fillArray dereferences it.
void CalibrationAxis2::setRotationTable(int coordinate, const base::SmartItem<RotationTable2>& table)
{
    m_rotation[coordinate] = table;
}

// The table's class is not compared with the axis, so a caller replacing the deviation along the
// axis itself has to pass a MixedTranslationTable2 to keep the constructor's arrangement.
void CalibrationAxis2::setTranslationTable(int coordinate, const base::SmartItem<TranslationTable2>& table)
{
    m_translation[coordinate] = table;
}

void CalibrationAxis2::fillArray(base::Array& array)
{
    // Twelve elements follow: axis, negative flag, three fixed flags, offset and six tables.
    array.reserve(12);
    array.addInt(KeyAxis, m_axis, Iid::none());
    array.addBool(KeyNegative, m_negative, Iid::none());
    for (int i = 0; i < 3; ++i)
        array.addBool(KeyFixed[i], m_fixed[i], Iid::none());
    array.addDouble(KeyCenterPositionOffset, m_centerPositionOffset, *base::UnitManager::getDefaultUnit(Length),
                    Iid::none());
    for (int i = 0; i < 3; ++i) {
        // Dereferencing and taking the address again turns the pointer to the table class into one
        // to its Storable base.
        array.addStorable(KeyRotation[i], base::SmartItem<base::Storable>(&*m_rotation[i]), Iid::none());
        array.addStorable(KeyTranslation[i], base::SmartItem<base::Storable>(&*m_translation[i]), Iid::none());
    }
}

void CalibrationAxis2::fromArray(const base::Array& constArray, bool)
{
    auto& array = const_cast<base::Array&>(constArray);   // the getters take the Array's lock
    // The getters can throw, so results wait in locals; direct assignment would mix old and new
    // tables if, say, RotZ failed after RotX had been read.
    const int axis = array.getInt(KeyAxis);
    const bool negative = array.getBool(KeyNegative);
    bool fixed[3];
    for (int i = 0; i < 3; ++i)
        fixed[i] = array.getBool(KeyFixed[i]);
    const double offset = array.getDouble(KeyCenterPositionOffset, *base::UnitManager::getDefaultUnit(Length));
    base::SmartItem<RotationTable2> rotation[3];
    base::SmartItem<TranslationTable2> translation[3];
    for (int i = 0; i < 3; ++i) {
        rotation[i] =
            detail::getStoredObject<RotationTable2>(array, KeyRotation[i], KVO_HERE(FNC_fromArray, CLS_CalibrationAxis2));
        // Asks for the base class, which a MixedTranslationTable2 also is; which of the two was
        // stored is not compared with the axis number.
        translation[i] = detail::getStoredObject<TranslationTable2>(array, KeyTranslation[i],
                                                                     KVO_HERE(FNC_fromArray, CLS_CalibrationAxis2));
    }

    m_axis = axis;
    m_negative = negative;
    m_centerPositionOffset = offset;
    for (int i = 0; i < 3; ++i) {
        m_fixed[i] = fixed[i];
        m_rotation[i] = rotation[i];
        m_translation[i] = translation[i];
    }
}

} // namespace kvo::dev::calib
