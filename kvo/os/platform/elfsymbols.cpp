// kvo/os/platform/elfsymbols.cpp
#include "kvo/os/platform/elfsymbols.h"

#include <algorithm>
#include <cstring>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvo::os::platform {

namespace {

// Symbol and string tables of real programs stay far below this; a larger one is damaged.
constexpr uint64_t MaxTableSize = 256ull * 1024 * 1024;
constexpr size_t MaxNameLength = 4096;

class ElfFile
{
public:
    explicit ElfFile(const std::string& path) : m_file(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        struct stat status{};
        if (m_file >= 0 && ::fstat(m_file, &status) == 0 && S_ISREG(status.st_mode))
            m_size = static_cast<uint64_t>(status.st_size);
    }
    ~ElfFile()
    {
        if (m_file >= 0)
            ::close(m_file);
    }
    ElfFile(const ElfFile&) = delete;
    ElfFile& operator=(const ElfFile&) = delete;

    // Whether count bytes at offset lie within the file.
    bool holds(uint64_t offset, uint64_t count) const
    {
        return m_file >= 0 && offset <= m_size && count <= m_size - offset;
    }

    // Reads count bytes at offset; false when they do not all lie within the file.
    bool read(uint64_t offset, uint64_t count, void* target) const
    {
        if (!holds(offset, count))
            return false;
        auto* bytes = static_cast<char*>(target);
        while (count > 0) {
            const ssize_t got = ::pread(m_file, bytes, count, static_cast<off_t>(offset));
            if (got <= 0)
                return false;
            bytes += got;
            offset += static_cast<uint64_t>(got);
            count -= static_cast<uint64_t>(got);
        }
        return true;
    }

    // A whole table of entries of one size, at most MaxTableSize bytes. The sizes come from the
    // file's headers: checked against the file before anything is allocated for them.
    template <typename T>
    bool readTable(uint64_t offset, uint64_t size, std::vector<T>& entries) const
    {
        if (size > MaxTableSize || size % sizeof(T) != 0 || !holds(offset, size))
            return false;
        entries.resize(size / sizeof(T));
        return read(offset, size, entries.data());
    }

private:
    int m_file;
    uint64_t m_size = 0;
};

bool isLittleEndian64(const Elf64_Ehdr& header)
{
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64
        && header.e_ident[EI_DATA] == ELFDATA2LSB;
}

} // namespace

bool ElfSymbols::load(const std::string& nativePath)
{
    m_symbols.clear();
    m_segments.clear();
    m_names.clear();

    const ElfFile file(nativePath);
    Elf64_Ehdr header{};
    if (!file.read(0, sizeof header, &header) || !isLittleEndian64(header))
        return false;
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_shentsize != sizeof(Elf64_Shdr))
        return false;

    std::vector<Elf64_Phdr> programHeaders;
    if (!file.readTable(header.e_phoff, uint64_t(header.e_phnum) * sizeof(Elf64_Phdr), programHeaders))
        return false;
    std::vector<Segment> segments;
    for (const Elf64_Phdr& program : programHeaders)
        if (program.p_type == PT_LOAD && program.p_memsz > 0 && program.p_vaddr + program.p_memsz > program.p_vaddr)
            segments.push_back({program.p_vaddr, program.p_vaddr + program.p_memsz});
    if (segments.empty())
        return false;

    std::vector<Elf64_Shdr> sections;
    if (!file.readTable(header.e_shoff, uint64_t(header.e_shnum) * sizeof(Elf64_Shdr), sections))
        return false;
    const Elf64_Shdr* table = nullptr;
    for (uint32_t type : {uint32_t(SHT_SYMTAB), uint32_t(SHT_DYNSYM)}) {
        for (const Elf64_Shdr& section : sections) {
            if (section.sh_type == type) {
                table = &section;
                break;
            }
        }
        if (table)
            break;
    }
    if (!table || table->sh_entsize != sizeof(Elf64_Sym) || table->sh_link >= sections.size())
        return false;
    const Elf64_Shdr& stringSection = sections[table->sh_link];
    if (stringSection.sh_type != SHT_STRTAB || stringSection.sh_size > MaxTableSize
        || !file.holds(stringSection.sh_offset, stringSection.sh_size))
        return false;

    std::vector<Elf64_Sym> entries;
    if (!file.readTable(table->sh_offset, table->sh_size, entries))
        return false;
    std::string names(stringSection.sh_size, '\0');
    if (!file.read(stringSection.sh_offset, stringSection.sh_size, names.data()))
        return false;

    std::vector<Symbol> symbols;
    for (const Elf64_Sym& entry : entries) {
        const unsigned type = ELF64_ST_TYPE(entry.st_info);
        if ((type != STT_FUNC && type != STT_GNU_IFUNC) || entry.st_shndx == SHN_UNDEF || entry.st_value == 0
            || entry.st_name == 0 || entry.st_name >= names.size())
            continue;
        // The name must end within the table and stay of a sane length.
        const size_t available = std::min(names.size() - entry.st_name, MaxNameLength + 1);
        if (!std::memchr(names.data() + entry.st_name, '\0', available))
            continue;
        symbols.push_back({entry.st_value, entry.st_size, entry.st_name});
    }
    std::sort(symbols.begin(), symbols.end(), [](const Symbol& a, const Symbol& b) { return a.start < b.start; });

    m_symbols = std::move(symbols);
    m_segments = std::move(segments);
    m_names = std::move(names);
    return true;
}

bool ElfSymbols::containsAddress(uint64_t address) const
{
    for (const Segment& segment : m_segments)
        if (address >= segment.start && address < segment.end)
            return true;
    return false;
}

bool ElfSymbols::findFunction(uint64_t address, std::string& name) const
{
    // The nearest symbols below the address, nearest first: one of a few may be a label or an
    // alias inside the function that holds it.
    auto next = std::upper_bound(m_symbols.begin(), m_symbols.end(), address,
                                 [](uint64_t value, const Symbol& symbol) { return value < symbol.start; });
    for (int tried = 0; next != m_symbols.begin() && tried < 16; ++tried) {
        const Symbol& symbol = *--next;
        // A symbol without size holds the addresses up to the next symbol.
        const bool holds = symbol.size > 0 ? address - symbol.start < symbol.size : tried == 0;
        if (holds) {
            name = m_names.c_str() + symbol.nameOffset;
            return true;
        }
    }
    return false;
}

} // namespace kvo::os::platform
