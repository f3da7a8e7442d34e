// tools/payloaddescription.h
#pragma once

#include "kvo/base/smartitem.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kvo::base {
class Array;
}

namespace kvo::tools {

// A fault of the description or of the payload folder; the builder writes nothing.
class DescriptionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One "[section]" of the description with its "key = value" lines, as texts.
struct DescriptionSection
{
    std::wstring name;
    int line = 0;
    kvo::base::SmartItem<kvo::base::Array> values;
};

// Reads the description (UTF-8): sections, "key = value" lines with blanks trimmed around both,
// comment lines beginning with '#' or ';'. A key given twice in a section is refused.
std::vector<DescriptionSection> readDescription(const std::string& nativePath);

// The stored form of the install script that the description asks for, with the payload files'
// sources checked against the folder. Returns the stored form and fills the entry paths.
kvo::base::SmartItem<kvo::base::Array> buildScript(const std::vector<DescriptionSection>& sections,
                                                   const std::string& descriptionFolder,
                                                   const std::string& payloadFolder,
                                                   std::vector<std::wstring>& entries);

// True when a destination stays inside its folder: after its leading placeholder, ".." never
// climbs above where it started.
bool staysInside(const std::wstring& destination);

} // namespace kvo::tools
