// kvo/dev/machinetypeid.cpp
#include "kvo/dev/machinetypeid.h"

#include "kvo/enumtypeinfo.h"

namespace kvo::dev {

namespace {

// Keeps the machine models in one table that answers both name look-ups and travel queries. The
// name functions go through an EnumTypeInfo filled from the table on first use, while isValid,
// getAxisLengths and getMachineFamilyPrefix read the rows directly by way of findModel. Rows are
// found by using the enum value as an index, so row order and enum numbering have to agree.
struct Model
{
    MachineTypeId::Enum value;
    const wchar_t* internalName;
    const wchar_t* displayName;  // without the never-translate marker
    int x;
    int y;
    int z;
    const wchar_t* familyPrefix;
};

// Row i must hold the enum value i: Rw404_A_D, for example, is 8 and sits in the ninth row. A new
// model needs its row at the matching position and MachineTypeId::Last moved along with it, or
// findModel will refuse it.
const Model models[] = {
    {MachineTypeId::NotSet, L"NotSet", L"Unknown", 0, 0, 0, L"Unknown"},
    {MachineTypeId::Rw220_A, L"Rw220_A", L"Talvor-220 (A)", 220, 150, 100, L"RW"},
    {MachineTypeId::Rw220_B__, L"Rw220_B__", L"Talvor-220 (B - ..)", 220, 150, 100, L"RW"},
    {MachineTypeId::Rw400_A_B, L"Rw400_A_B", L"Talvor-400 (A - B)", 400, 250, 200, L"RW"},
    {MachineTypeId::Rw400_B_C, L"Rw400_B_C", L"Talvor-400 (B - C)", 400, 250, 200, L"RW"},
    {MachineTypeId::Rw400_D_F, L"Rw400_D_F", L"Talvor-400 (D - F)", 400, 250, 200, L"RW"},
    {MachineTypeId::Rw400_G_H, L"Rw400_G_H", L"Talvor-400 (G - H)", 400, 250, 200, L"RW"},
    {MachineTypeId::Rw400_I__, L"Rw400_I__", L"Talvor-400 (I - ..)", 400, 250, 200, L"RW"},
    {MachineTypeId::Rw404_A_D, L"Rw404_A_D", L"Talvor-404 (A - D)", 400, 400, 200, L"RW"},
    {MachineTypeId::Rw404_E_F, L"Rw404_E_F", L"Talvor-404 (E - F)", 400, 400, 200, L"RW"},
    {MachineTypeId::Rw404_G__, L"Rw404_G__", L"Talvor-404 (G - ..)", 400, 400, 200, L"RW"},
    {MachineTypeId::Rw443_A_B, L"Rw443_A_B", L"Talvor-443 (A - B)", 400, 400, 300, L"RW"},
    {MachineTypeId::Rw443_C_D, L"Rw443_C_D", L"Talvor-443 (C - D)", 400, 400, 300, L"RW"},
    {MachineTypeId::Rw443_E__, L"Rw443_E__", L"Talvor-443 (E - ..)", 400, 400, 300, L"RW"},
    {MachineTypeId::Rw705_A_E, L"Rw705_A_E", L"Talvor-705 (A - E)", 700, 500, 300, L"RW"},
    {MachineTypeId::Rw705_F, L"Rw705_F", L"Talvor-705 (F)", 700, 500, 300, L"RW"},
    {MachineTypeId::Rw705_G__, L"Rw705_G__", L"Talvor-705 (G - ..)", 700, 500, 300, L"RW"},
    {MachineTypeId::RwA7_A, L"RwA7_A", L"Talvor-A7 (A)", 500, 700, 400, L"RWA"},
    {MachineTypeId::RwA7_B__, L"RwA7_B__", L"Talvor-A7 (B - ..)", 500, 700, 400, L"RWA"},
};

// The row of a machine model with travel, or null.
const Model* findModel(int value)
{
    // NotSet is 0, just below Rw220_A, so it is refused together with negative values and those
    // above 18. This test also keeps the index below within the table.
    if (value < MachineTypeId::Rw220_A || value > MachineTypeId::Last)
        return nullptr;
    return &models[value];
}

} // namespace

const EnumTypeInfo<MachineTypeId::Enum>& MachineTypeId::getTypeInfo()
{
    // A function-local static: built once, also when two threads ask first together.
    static const EnumTypeInfo<Enum> info = [] {
        EnumTypeInfo<Enum> table;
        // Every row is added, NotSet included, so NotSet has names even though isValid refuses it.
        // The U+E000 marker is put in front here, which is why the table holds the plain display
        // names.
        for (const Model& model : models)
            table.addValue(model.value, model.internalName, std::wstring(L"\uE000") + model.displayName);
        return table;
    }();
    return info;
}

// The cast does not check the number, so a value from an old file that has no row still reaches
// the look-up.
const std::wstring& MachineTypeId::toInternalWString(int value)
{
    return getTypeInfo().toInternalWString(static_cast<Enum>(value));
}

const std::wstring& MachineTypeId::toDisplayWString(int value)
{
    return getTypeInfo().toDisplayWString(static_cast<Enum>(value));
}

MachineTypeId::Enum MachineTypeId::fromInternalWString(const std::wstring& name)
{
    return getTypeInfo().fromInternalWString(name);
}

bool MachineTypeId::isValid(int value)
{
    return findModel(value) != nullptr;
}

// For example, 12 (Rw443_C_D) gives 400, 400 and 300.
bool getAxisLengths(int machineType, int& x, int& y, int& z)
{
    const Model* model = findModel(machineType);
    if (!model)
        return false;
    x = model->x;
    y = model->y;
    z = model->z;
    return true;
}

std::wstring getMachineFamilyPrefix(int machineType)
{
    const Model* model = findModel(machineType);
    // findModel returns null for NotSet as well, so row 0 supplies the prefix for it and for
    // values outside the table: 17 gives RWA, 99 gives Unknown.
    return model ? model->familyPrefix : models[MachineTypeId::NotSet].familyPrefix;
}

} // namespace kvo::dev
