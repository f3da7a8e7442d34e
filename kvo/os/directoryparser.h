// kvo/os/directoryparser.h
#pragma once

#include "kvo/autopointer.h"
#include "kvo/identifiable.h"
#include "kvo/os/windowspath.h"

#include <deque>
#include <memory>
#include <string>

namespace kvo::os {

// The abstract walk over the entries of a folder, a folder tree or an archive.
class DirectoryParser : public NonCopyable, public NonAssignable
{
public:
    virtual ~DirectoryParser();
    virtual bool isEqual(const DirectoryParser& other) const = 0;
    virtual void advance() = 0;
    virtual const WindowsPath& getCurrent() const = 0;
    virtual bool isValid() const = 0;
    virtual bool isDirectory() const = 0;
};

// The entries of one folder (names only), in the order the system lists them.
class FileSystemParser : public DirectoryParser
{
public:
    FileSystemParser(const WindowsPath& folder, bool skipDots);
    // An empty pattern lists every entry.
    FileSystemParser(const WindowsPath& folder, const std::wstring& pattern, bool skipDots);
    // The pattern as given: an empty one searches the folder path itself.
    FileSystemParser(const WindowsPath& folder, const wchar_t* pattern, bool skipDots);
    ~FileSystemParser() override;

    bool isEqual(const DirectoryParser& other) const override;
    void advance() override;
    const WindowsPath& getCurrent() const override;
    bool isValid() const override;
    bool isDirectory() const override;

private:
    struct Body;

    void start(const WindowsPath& folder, const std::wstring& pattern);
    void next();
    void skipDotEntries();

    AutoPointer<Body> m_body;
};

// Every file of a folder tree whose name matches a pattern (empty: every file), depth first,
// as paths relative to the root; folders themselves are never yielded.
class RecursiveFileSystemParser : public DirectoryParser
{
public:
    RecursiveFileSystemParser(const WindowsPath& root, const std::wstring& pattern);
    ~RecursiveFileSystemParser() override;

    bool isEqual(const DirectoryParser& other) const override;
    void advance() override;
    const WindowsPath& getCurrent() const override;
    bool isValid() const override;
    bool isDirectory() const override;

private:
    struct Level
    {
        WindowsPath folder;
        std::unique_ptr<FileSystemParser> parser;
    };

    void findNextFile();

    std::deque<std::unique_ptr<Level>> m_levels;
    std::wstring m_pattern;
    WindowsPath m_root;
    WindowsPath m_current;
};

// An iterator over a parser it owns; it drops the parser as soon as the parser is at its end,
// and then equals the end iterator.
class DirectoryIterator : public NonCopyable, public NonAssignable
{
public:
    DirectoryIterator();
    DirectoryIterator(const WindowsPath& folder, bool skipDots);
    DirectoryIterator(const WindowsPath& folder, const std::wstring& pattern, bool skipDots);
    DirectoryIterator(const WindowsPath& folder, const wchar_t* pattern, bool skipDots);
    // Takes ownership of any parser; a null one throws the AutoPointer's fatal exception.
    explicit DirectoryIterator(DirectoryParser* parser);
    ~DirectoryIterator();

    DirectoryIterator& operator++();
    const WindowsPath& operator*() const;
    bool operator!=(const DirectoryIterator& other) const;
    bool isEnd() const;
    // The held parser, to ask whether the current entry is a folder.
    const DirectoryParser& getParser() const;

private:
    void dropWhenEnded();

    AutoPointer<DirectoryParser> m_parser;
};

} // namespace kvo::os
