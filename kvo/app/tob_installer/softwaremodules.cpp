/*
 * Builds the installer's table of software modules and hands it to the module registry. Each row
 * gives a module id, its product id and where the version comes from. From the rows come first the
 * modules with their resolved versions, then the info records, which point to those modules and
 * add the names. Rows and table are function-local statics, built on first use and kept until the
 * process ends, because the registry is handed a bare pointer and a count.
 */
#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/notranslate.h"
#include "kvo/productversion.h"
#include "kvo/softwaremodule.h"
#include "kvo/softwaremoduleinfo.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/stringconverter.h"

#include <iterator>
#include <vector>

namespace kvo::app::installer {

namespace {

// How a row's module version is found.
enum class VersionSource { MainProduct, OwnProduct, Fixed };

struct ModuleRow
{
    int16_t id;
    int16_t productId;
    VersionSource source;
    // Used for Fixed rows; for the other two sources it stays default-constructed and
    // moduleTable() takes a looked-up version instead.
    VersionNumber fixedVersion;
};

constexpr int16_t MainProduct = 2;

ModuleRow mainProductModule(int16_t id)
{
    return {id, MainProduct, VersionSource::MainProduct, {}};
}

ModuleRow ownProductModule(int16_t id)
{
    return {id, id, VersionSource::OwnProduct, {}};
}

ModuleRow fixedModule(int16_t id, const VersionNumber& version)
{
    // The version is given by the caller, so no product version is looked up and the product id is
    // 0.
    return {id, 0, VersionSource::Fixed, version};
}

const std::vector<ModuleRow>& moduleRows()
{
    static const std::vector<ModuleRow> rows = [] {
        std::vector<ModuleRow> r;
        for (int16_t id : {2, 32, 19, 33, 35, 14, 20, 28, 36, 58, 22, 17, 18, 15, 29, 16, 4, 8})
            r.push_back(mainProductModule(id));
        for (int16_t id : {27, 24, 60})
            r.push_back(fixedModule(id, {3, 0, 0, 0}));
        // Here the module id doubles as the product id: row 59 becomes {59, 59, OwnProduct}, and
        // its version is the one looked up for 59.
        for (int16_t id : {59, 67, 61, 68, 26, 37, 44, 46, 53, 63, 52, 50, 64, 47, 65, 56, 69, 10, 48, 49, 54, 55, 3,
                           1, 9, 51, 43, 66, 23, 42, 21, 5, 57, 62, 11})
            r.push_back(ownProductModule(id));
        r.push_back(fixedModule(39, {1, 2, 0, 0}));
        r.push_back(fixedModule(41, {1, 0, 0, 0}));
        r.push_back(fixedModule(40, {1, 0, 0, 0}));
        r.push_back(fixedModule(6, {1, 0, 0, 1}));
        return r;
    }();
    return rows;
}

std::wstring shortNameOf(int16_t id)
{
    switch (id) {
    case 2:
        return L"OfTv";
    case 4:
        return L"Inst";
    default:
        return L"M" + StringConverter::intToWString(id);
    }
}

std::wstring displayNameOf(int16_t id)
{
    switch (id) {
    case 2:
        return toNoTranslateText(L"Orlane for Talvor"); // a product name is never translated
    case 4:
        return L"Installer";
    default:
        return L"Module " + StringConverter::intToWString(id);
    }
}

struct ModuleTable
{
    std::vector<SoftwareModule> modules;
    std::vector<AutoPointer<SoftwareModuleInfo>> records;
};

const ModuleTable& moduleTable()
{
    static const ModuleTable table = [] {
        ModuleTable t;
        const std::vector<ModuleRow>& rows = moduleRows();
        // Looked up once, as all MainProduct rows share it: module 4, for example, gets the same
        // version as module 2.
        const VersionNumber mainVersion = getProductVersionOfModule(MainProduct).getVersion();
        // The records point into this vector: it must not grow after they are made.
        t.modules.reserve(rows.size());
        for (const ModuleRow& row : rows) {
            VersionNumber version = row.fixedVersion;
            if (row.source == VersionSource::MainProduct)
                version = mainVersion;
            else if (row.source == VersionSource::OwnProduct)
                version = getProductVersionOfModule(row.id).getVersion();
            t.modules.emplace_back(row.id, version);
        }
        t.records.reserve(rows.size());
        // Row i and module i belong together, because the loop above adds exactly one module per
        // row in the same order.
        for (std::size_t i = 0; i < rows.size(); ++i)
            t.records.emplace_back(new SoftwareModuleInfo(&t.modules[i], shortNameOf(rows[i].id),
                                                          displayNameOf(rows[i].id), rows[i].productId));
        // At most this moves the two vectors, and a moved vector keeps its heap buffer, so the
        // record pointers into modules stay valid.
        return t;
    }();
    return table;
}

} // namespace

void registerSoftwareModules()
{
    const ModuleTable& table = moduleTable();
    SoftwareModuleTable registered;
    registered.records = table.records.data();
    registered.count = table.records.size();
    registerSoftwareModuleTable(registered);
}

} // namespace kvo::app::installer
