// kvo/os/platform/stackwalk.cpp
#include "kvo/os/platform/stackwalk.h"

#include "kvo/os/platform/safetext.h"
#include "kvo/os/platform/signalslots.h"
#include "kvo/os/platform/systemfacts.h"

#include <cstring>

#include <link.h>
#include <unistd.h>
#include <unwind.h>

namespace kvo::os::platform {

namespace {

// Records the calling thread's return addresses and turns them into text that gives a module and
// an offset for each. takeSnapshot fills the unpublished slot of a SignalSlots with the ranges and
// base names of the loaded modules; findModule later pins the published slot and searches it.
// prepareStackWalk has to run first, outside any signal handler: until then findModule finds
// nothing and lines carry bare addresses. A module loaded afterwards is found only once
// prepareStackWalk has run again.
constexpr int MaxModules = 512;
constexpr size_t MaxModuleName = MaxModuleNameSize;

struct ModuleEntry
{
    uintptr_t bias;   // load address minus the addresses of the module's file
    uintptr_t low;    // first and one past the last loaded byte
    uintptr_t high;
    char name[MaxModuleName];
};

struct ModuleSnapshot
{
    ModuleEntry entries[MaxModules];
    int count;
};

// On a 64-bit system a slot takes about 143 KB (512 entries of 280 bytes), so the slots stay in
// static storage and readers get a pointer instead of a copy.
SignalSlots<ModuleSnapshot>& snapshots()
{
    static SignalSlots<ModuleSnapshot> s_snapshots;
    return s_snapshots;
}

// Keeps what follows the last '/': "/usr/lib/libm.so.6" gives "libm.so.6". Names are cut at 255
// bytes, which leaves room for the terminator.
void copyBaseName(const char* path, char* name)
{
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/')
            base = p + 1;
    size_t i = 0;
    for (; base[i] && i + 1 < MaxModuleName; ++i)
        name[i] = base[i];
    name[i] = '\0';
}

struct SnapshotBuilder
{
    ModuleSnapshot* snapshot;
    char executableName[MaxModuleName];
};

// Callback of dl_iterate_phdr, run once per module; a non-zero result ends the iteration, as when
// the table is full.
int addModule(dl_phdr_info* info, size_t, void* data)
{
    auto* builder = static_cast<SnapshotBuilder*>(data);
    ModuleSnapshot& snapshot = *builder->snapshot;
    if (snapshot.count == MaxModules)
        return 1;
    // An inverted range to start with: a module without a PT_LOAD segment leaves it inverted and
    // is passed over below.
    uintptr_t low = UINTPTR_MAX;
    uintptr_t high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        // Segments at 0x0 (size 0x1000) and 0x3000 (size 0x500) give bias to bias + 0x3500; the
        // gap between them counts as the module's too.
        const uintptr_t start = info->dlpi_addr + header.p_vaddr;
        if (start < low)
            low = start;
        if (start + header.p_memsz > high)
            high = start + header.p_memsz;
    }
    if (low >= high)
        return 0;
    ModuleEntry& entry = snapshot.entries[snapshot.count++];
    entry.bias = info->dlpi_addr;
    entry.low = low;
    entry.high = high;
    // The executable itself comes without a name.
    if (info->dlpi_name && info->dlpi_name[0])
        copyBaseName(info->dlpi_name, entry.name);
    else
        std::memcpy(entry.name, builder->executableName, MaxModuleName);
    return 0;
}

void takeSnapshot()
{
    snapshots().renew([](ModuleSnapshot& snapshot) {
        SnapshotBuilder builder{&snapshot, {}};
        // The slot may still hold an older publication; entries from the new count on are stale
        // and must not be read.
        snapshot.count = 0;
        char path[4096];
        const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
        // readlink writes no terminator; on failure the path, and so the executable's name,
        // becomes empty.
        path[length > 0 ? length : 0] = '\0';
        copyBaseName(path, builder.executableName);
        ::dl_iterate_phdr(&addModule, &builder);
    });
}

struct Walk
{
    uintptr_t* addresses;
    int capacity;
    int count;
    int skipped;   // frames still to leave out
};

// _URC_NO_REASON asks the unwinder for the next frame; another code ends the walk, here once the
// array is full.
_Unwind_Reason_Code recordFrame(_Unwind_Context* context, void* data)
{
    Walk& walk = *static_cast<Walk*>(data);
    if (walk.skipped > 0) {
        --walk.skipped;
        return _URC_NO_REASON;
    }
    if (walk.count == walk.capacity)
        return _URC_END_OF_STACK;
    // The outermost frame reports no address.
    const uintptr_t address = static_cast<uintptr_t>(_Unwind_GetIP(context));
    if (address != 0)
        walk.addresses[walk.count++] = address;
    return _URC_NO_REASON;
}

} // namespace

void prepareStackWalk()
{
    // The first walk sets up the unwinder's tables, which a signal handler should not do.
    static const bool unwinderReady = [] {
        uintptr_t frames[2];
        captureStack(frames, 2);
        return true;
    }();
    (void)unwinderReady;
    // Unlike the first walk above, this happens on each call.
    takeSnapshot();
}

// Inlined, it would have no frame of its own, and the one skipped frame would be the caller's.
__attribute__((noinline)) int captureStack(uintptr_t* addresses, int capacity)
{
    // The unwinder's first frame is this function's own.
    Walk walk{addresses, capacity > 0 ? capacity : 0, 0, 1};
    _Unwind_Backtrace(&recordFrame, &walk);
    return walk.count;
}

// When no module matches, name and offset keep what they held.
bool findModule(uintptr_t address, char (&name)[MaxModuleNameSize], uintptr_t& offset)
{
    const SignalSlots<ModuleSnapshot>::Reader reader(snapshots());
    const ModuleSnapshot* snapshot = reader.get();
    if (!snapshot)
        return false;
    for (int i = 0; i < snapshot->count; ++i) {
        const ModuleEntry& entry = snapshot->entries[i];
        if (address >= entry.low && address < entry.high) {
            // Copied out because the slot is pinned only until the reader goes at return.
            std::memcpy(name, entry.name, MaxModuleNameSize);
            offset = address - entry.bias;
            return true;
        }
    }
    return false;
}

void addAddressLine(SafeText& text, uintptr_t address)
{
    char name[MaxModuleNameSize];
    uintptr_t offset = 0;
    if (findModule(address, name, offset))
        text.add("0x").addHex(offset, 16).add(' ').add(name);
    else
        text.add("0x").addHex(address, 16);
}

void addStackTrace(SafeText& text, const char* title, bool withAddress, uintptr_t address,
                   const uintptr_t* frames, int count, const char* osIdentifier, const char* lineEnd)
{
    if (withAddress) {
        // The address itself: the fault reason names its module, and frames are what the
        // resolver replaces.
        text.add(title).add(':').add(lineEnd);
        text.add("0x").addHex(address, 16).add(lineEnd);
    }
    text.add("Stack trace:").add(lineEnd);
    for (int i = 0; i < count; ++i) {
        addAddressLine(text, frames[i]);
        text.add(lineEnd);
    }
    text.add("OS Identifier: ").add(osIdentifier);
}

// Empty when uname fails. It builds strings and so allocates: a signal handler needs the text made
// beforehand to pass to addStackTrace.
std::string getOsIdentifier()
{
    SystemNames names;
    if (!getSystemNames(names))
        return std::string();
    return names.systemName + " " + names.release + " " + names.version + " " + names.machine;
}

} // namespace kvo::os::platform
