// tools/payloaddescription.cpp
#include "payloaddescription.h"

#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/install/uid.h"
#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/stringconverter.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace kvo::tools {

namespace {

using kvo::base::Array;
using kvo::base::SmartItem;

// Passed as the last argument of every store into an Array in this code.
const kvo::Iid none = kvo::Iid::none();

std::string utf8(const std::wstring& text)
{
    return kvo::os::platform::toNativeText(text);
}

// Binary mode keeps the bytes as they are on disk, so a "\r" before a line end and a UTF-8 byte
// order mark both reach the callers, which strip them.
std::string readNativeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DescriptionError("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only spaces and tabs count as blanks, and those inside the text stay: " a b " has begin 1 and
// end 3, so three characters, "a b", are kept.
std::wstring trimBlanks(const std::wstring& text)
{
    const size_t begin = text.find_first_not_of(L" \t");
    // Text with nothing but blanks ends here as empty; past this point the search from the other
    // end must find a character too.
    if (begin == std::wstring::npos)
        return {};
    const size_t end = text.find_last_not_of(L" \t");
    return text.substr(begin, end - begin + 1);
}

// Splits at either slash and keeps empty parts: "a//b" gives "a", "", "b", and an empty path gives
// one empty part. checkSource relies on this to refuse doubled, leading and trailing slashes.
std::vector<std::wstring> components(const std::wstring& path)
{
    std::vector<std::wstring> parts;
    std::wstring part;
    for (wchar_t c : path) {
        if (c == L'\\' || c == L'/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The line is that of the section's heading, not of the key at fault.
std::wstring where(const DescriptionSection& section)
{
    return L"[" + section.name + L"] at line " + StringConverter::intToWString(section.line);
}

// A payload source: a plain relative path below the folder, naming a regular file there.
std::string checkSource(const std::wstring& source, const std::string& payloadFolder, const DescriptionSection& section)
{
    const std::string context = utf8(where(section) + L": source \"" + source + L"\"");
    if (source.empty())
        throw DescriptionError(context + " is empty");
    std::string native = payloadFolder;
    const std::vector<std::wstring> parts = components(source);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::wstring& part = parts[i];
        // The parts are judged one by one: a leading slash shows up as an empty first part, and a
        // drive such as "C:" is caught by its colon.
        if (part.empty() || part == L"." || part == L".." || part.find(L':') != std::wstring::npos)
            throw DescriptionError(context + " must be a plain relative path below the payload folder");
        native += "/" + utf8(part);
        // Every folder on the way is checked, not only the file: a linked folder could lead
        // out of the payload folder.
        if (i + 1 < parts.size()) {
            // symlink_status reports on the link itself, where status would follow it. An error is
            // passed over here because a folder that can't be examined also makes the final check
            // on the file fail.
            std::error_code error;
            const auto status = std::filesystem::symlink_status(native, error);
            if (!error && status.type() == std::filesystem::file_type::symlink)
                throw DescriptionError(context + " passes through the linked folder " + native);
        }
    }
    // Compared without regard to case, as entry names are matched. Only the whole source counts,
    // so the same name inside a subfolder is accepted.
    if (kvo::os::platform::equalNoCase(source, L"__info__"))
        throw DescriptionError(context + " would replace the install script's entry");
    std::error_code error;
    // The link is again not followed, so a link is refused as the file itself even when it points
    // to a regular file.
    const auto status = std::filesystem::symlink_status(native, error);
    if (error || status.type() != std::filesystem::file_type::regular)
        throw DescriptionError(context + " is not a regular file in the payload folder");
    return native;
}

void checkDestination(const std::wstring& destination, const DescriptionSection& section, const char* key)
{
    if (!staysInside(destination))
        throw DescriptionError(utf8(where(section) + L": ") + key + " \"" + utf8(destination) +
                               "\" leaves its folder through \"..\"");
}

// An absent key and a key with an empty value look the same to the caller.
std::wstring optional(Array& values, const wchar_t* key)
{
    return values.contains(key) ? values.getWString(key) : std::wstring();
}

// Only the key's presence is demanded: a line "caption =" passes and yields an empty text.
std::wstring required(Array& values, const wchar_t* key, const DescriptionSection& section)
{
    if (!values.contains(key))
        throw DescriptionError(utf8(where(section) + L": \"" + key + L"\" is missing"));
    return values.getWString(key);
}

} // namespace

bool staysInside(const std::wstring& destination)
{
    std::vector<std::wstring> parts = components(destination);
    size_t first = 0;
    // The folder a destination starts from: a placeholder or a drive.
    if (!parts.empty() && (parts[0].rfind(L"$${", 0) == 0 || (parts[0].size() == 2 && parts[0][1] == L':')))
        first = 1;
    // Depth counts the folders entered below the start and is tested at every "..", not just at
    // the end. "a\..\b" goes 1, 0, 1 and passes; "a\..\..\b" goes 1, 0, -1 and fails, although a
    // later part goes down again.
    int depth = 0;
    for (size_t i = first; i < parts.size(); ++i) {
        if (parts[i] == L"..") {
            if (--depth < 0)
                return false;
        } else if (!parts[i].empty() && parts[i] != L".") {
            // Empty parts and "." enter no folder. If they were counted, ".\.." would end at 0 and
            // pass.
            ++depth;
        }
    }
    return true;
}

std::vector<DescriptionSection> readDescription(const std::string& nativePath)
{
    std::string bytes = readNativeFile(nativePath);
    // Left in place, the mark would come before the first character, and a "[" there would not be
    // seen as a section heading.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    std::vector<DescriptionSection> sections;
    int lineNumber = 0;
    size_t start = 0;
    // The "<=" gives the text after the last line end its own turn, even when it is empty. For
    // "a\n" the starts are 0 and 2, and the next start, 3, ends the loop.
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string raw = bytes.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const std::wstring line = trimBlanks(kvo::os::platform::fromNativeText(raw));
        const std::string context = nativePath + ":" + std::to_string(lineNumber);
        // A '#' or ';' marks a comment only as the first character after the blanks; later in a
        // line it belongs to the value.
        if (line.empty() || line[0] == L'#' || line[0] == L';')
            continue;
        if (line.front() == L'[') {
            // A lone "[" fails here too, so the heading below has at least two characters and its
            // length less 2 can't wrap around.
            if (line.back() != L']')
                throw DescriptionError(context + ": a section line ends with ']'");
            // Any name is accepted at this stage, even an empty one from "[]"; buildScript refuses
            // those it doesn't know.
            sections.push_back({trimBlanks(line.substr(1, line.size() - 2)), lineNumber, SmartItem<Array>(new Array)});
            continue;
        }
        // The first '=' divides the line, so "a = b = c" gives the key "a" and the value "b = c".
        const size_t equals = line.find(L'=');
        if (equals == std::wstring::npos)
            throw DescriptionError(context + ": expected \"key = value\"");
        if (sections.empty())
            throw DescriptionError(context + ": a value before the first section");
        const std::wstring key = trimBlanks(line.substr(0, equals));
        Array& values = *sections.back().values;
        if (key.empty() || values.contains(key))
            throw DescriptionError(context + ": key \"" + utf8(key) + "\" is empty or given twice");
        values.addWString(key, trimBlanks(line.substr(equals + 1)), none);
    }
    return sections;
}

// The records go in as stored objects: the XML reader rebuilds them through the class factory,
// which is how the installer finds its InstallFile and InstallLink objects.
SmartItem<Array> buildScript(const std::vector<DescriptionSection>& sections, const std::string& descriptionFolder,
                             const std::string& payloadFolder, std::vector<std::wstring>& entries)
{
    using namespace kvo::app::install;
    // Points into the caller's vector, which stays unchanged during the call. The section is
    // evaluated after the loop, so [script] may stand anywhere among the others.
    const DescriptionSection* script = nullptr;
    SmartItem<Array> files(new Array);
    SmartItem<Array> links(new Array);
    std::set<std::wstring> sources;   // folded to lower case: entry names match without regard to case
    for (const DescriptionSection& section : sections) {
        // The const section holds only a handle to its values, so the source rewritten below also
        // changes in the caller's sections.
        Array& values = *section.values;
        if (section.name == L"script") {
            if (script)
                throw DescriptionError(utf8(where(section) + L": a second [script] section"));
            script = &section;
        } else if (section.name == L"file") {
            // Done before the duplicate check, so that "a/b" and "a\b" count as the same source
            // and entries come out with backslashes.
            if (values.contains(L"source"))
                values.setWString(L"source", StringConverter::replaceAll(values.getWString(L"source"), L"/", L"\\", true),
                                  none);
            SmartItem<InstallFile> file(new InstallFile);
            file->fromTextArray(values);
            const std::wstring source = file->getSource().toWString();
            std::wstring folded;
            for (wchar_t c : source)
                folded += kvo::os::platform::foldCase(c);
            if (!sources.insert(folded).second)
                throw DescriptionError(utf8(where(section) + L": source \"" + source + L"\" is given twice"));
            // Called for its checks alone; the native path it returns isn't needed here.
            checkSource(source, payloadFolder, section);
            checkDestination(file->getDestination(), section, "destination");
            // Entries are appended in the order of the [file] sections, the same order as the
            // stored files. The vector is not cleared first, and a later error leaves it partly
            // filled.
            entries.push_back(source);
            files->addStorable(file, none);
        } else if (section.name == L"link") {
            SmartItem<InstallLink> link(new InstallLink);
            link->fromTextArray(values);
            for (const std::wstring& destination : link->getDestinations(false))
                checkDestination(destination, section, "destinations");
            if (values.contains(L"destinationsAlternative")) {
                std::vector<std::wstring> alternatives;
                StringConverter::split(values.getWString(L"destinationsAlternative"), L",", alternatives);
                for (const std::wstring& destination : alternatives)
                    checkDestination(destination, section, "destinationsAlternative");
            }
            links->addStorable(link, none);
        } else {
            // Section names must match exactly, including case: "[File]" ends up here.
            throw DescriptionError(utf8(where(section) + L": unknown section"));
        }
    }
    if (!script)
        throw DescriptionError("the description has no [script] section");

    Array& values = *script->values;
    std::wstring agreement = optional(values, L"agreement");
    // Presence decides, not content: an empty "agreement" beside "agreementFile" is still refused.
    if (values.contains(L"agreementFile")) {
        if (values.contains(L"agreement"))
            throw DescriptionError(utf8(where(*script) + L": both \"agreement\" and \"agreementFile\""));
        // The path is taken from the description's folder, not the payload folder, and the text
        // does not become a payload entry.
        std::string text = readNativeFile(descriptionFolder + "/" + utf8(values.getWString(L"agreementFile")));
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            text.erase(0, 3);
        agreement = kvo::os::platform::fromNativeText(text);
    }
    const std::wstring upgrade = optional(values, L"enableUpgradeOfTvScenarios");

    SmartItem<Array> stored(new Array);
    stored->addInt(L"moduleId", StringConverter::wstringToInt(required(values, L"moduleId", *script)), none);
    stored->addWString(L"agreement", agreement, none);
    stored->addWString(L"directory", required(values, L"directory", *script), none);
    stored->addWString(L"directoryAlternative", optional(values, L"directoryAlternative"), none);
    stored->addArray(L"files", files, none);
    stored->addArray(L"links", links, none);
    stored->addWString(L"caption", required(values, L"caption", *script), none);
    // An absent or empty value means false and never reaches the converter.
    stored->addBool(L"enableUpgradeOfTvScenarios", !upgrade.empty() && StringConverter::wstringToBool(upgrade), none);
    stored->setStorableUid(Uid::InstallScript);

    // The installer reads it with the model's own reader: let that reader judge it now.
    SmartItem<InstallScript> check(new InstallScript);
    // The object built here is not used further; what is returned is the stored form it was read
    // from.
    check->fromArray(*stored, false);
    return stored;
}

} // namespace kvo::tools
