// kvo/os/platform/elfsymbols.h
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvo::os::platform {

// The function symbols and loadable address ranges of a 64-bit little-endian ELF file (an
// executable or a shared library), read from its symbol table (.symtab, else .dynsym). The file
// is outside input: every offset and size is checked against the file before it is used.
class ElfSymbols
{
public:
    // False, leaving nothing loaded, when the file cannot be read or is no such ELF file.
    bool load(const std::string& nativePath);

    // Whether the address lies in a loadable segment of the file.
    bool containsAddress(uint64_t address) const;
    // The (mangled) name of the function whose code holds the address; false when none does.
    bool findFunction(uint64_t address, std::string& name) const;

private:
    struct Symbol
    {
        uint64_t start;
        uint64_t size;
        uint32_t nameOffset;
    };
    struct Segment
    {
        uint64_t start;
        uint64_t end;
    };

    std::vector<Symbol> m_symbols;   // sorted by start
    std::vector<Segment> m_segments;
    std::string m_names;             // the string table, NUL-terminated names
};

} // namespace kvo::os::platform
