#pragma once

#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/os/directoryparser.h"
#include "kvo/util/archive.h"
#include "tests/util/ziptesthelpers.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace archivetest {

// Reads an entry's tree as the archive readers that bring their own handler do: any data version
// the tree can convert is accepted (nothing is registered in these tests).
inline kvo::base::SmartItem<kvo::base::Array> readAccepting(kvo::util::Archive& archive,
                                                           const kvo::os::WindowsPath& path)
{
    const kvo::base::SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
    return archive.readArray(path, 0, handler.get(), nullptr, nullptr);
}

// Every path an iterator yields, folders marked with a trailing "\".
inline std::vector<std::wstring> listAll(kvo::os::DirectoryIterator* iterator)
{
    std::unique_ptr<kvo::os::DirectoryIterator> owned(iterator);
    std::vector<std::wstring> paths;
    for (; !owned->isEnd(); ++*owned)
        paths.push_back((**owned).toWString() + (owned->getParser().isDirectory() ? L"\\" : L""));
    return paths;
}

// Native files below a folder, with their contents.
inline void writeTree(const std::string& folder, const std::map<std::string, std::string>& files)
{
    for (const auto& [name, data] : files) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(path.parent_path());
        ziptest::writeNative(path.string(), data);
    }
}

// Relative native paths of the files below a folder, with their contents.
inline std::map<std::string, std::string> readTree(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        if (item.is_regular_file())
            files[std::filesystem::relative(item.path(), folder).string()] = ziptest::readNative(item.path().string());
    return files;
}

// Each entry of a ZIP as Python's zipfile sees it: name -> "E" (encrypted) or "P" (plain).
inline std::map<std::string, std::string> pythonEntries(const std::string& zip)
{
    std::string output;
    const std::string script =
        "import sys, zipfile\n"
        "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
        "    print(i.filename + '|' + ('E' if i.flag_bits & 1 else 'P'))\n";
    ziptest::run("python3 -c \"" + script + "\" '" + zip + "'", &output);
    std::map<std::string, std::string> entries;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        const size_t bar = line.rfind('|');
        if (bar != std::string::npos)
            entries[line.substr(0, bar)] = line.substr(bar + 1);
        else if (!line.empty())
            entries["(python) " + line] = "";
        start = end + 1;
    }
    return entries;
}

inline std::string contentsOf(const kvo::base::MemoryStream& stream)
{
    return std::string(stream.getData(), static_cast<size_t>(stream.getDataSize()));
}

} // namespace archivetest
