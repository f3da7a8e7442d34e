// kvo/base/array/wstringpath.h
#pragma once

#include "kvo/base/smartbodywrapper.h"
#include "kvo/base/smartitem.h"

#include <deque>
#include <string>

namespace kvo::base {

// A path of identifiers with a separator text; copies share their components until one changes.
class WStringPath
{
public:
    WStringPath();
    WStringPath(const std::wstring& text, const std::wstring& separator);
    WStringPath(const WStringPath& other);
    WStringPath& operator=(const WStringPath& other);
    ~WStringPath();

    unsigned getSize() const;
    const std::wstring& getComponent(int index) const;
    std::wstring toWString() const;
    const std::wstring& getSeparator() const { return m_separator; }

    int compare(const WStringPath& other) const;
    bool operator==(const WStringPath& other) const { return compare(other) == 0; }
    bool operator!=(const WStringPath& other) const { return compare(other) != 0; }
    bool operator<(const WStringPath& other) const { return compare(other) < 0; }
    bool startsWith(const WStringPath& prefix) const;

    void append(const std::wstring& component);
    void prepend(const std::wstring& component);
    void append(const WStringPath& other);
    WStringPath& operator+=(const WStringPath& other);
    void removeFront(unsigned count);
    void resize(unsigned count);
    void clear();
    std::wstring takeLast();

    // Gives this path a body of its own before it is changed.
    void makeUnique();

    static const std::wstring& getDefaultSeparator();
    // Stands for the separator inside a component in the text form.
    static const std::wstring& getEscapeCharacter();

private:
    using Components = std::deque<std::wstring>;
    using Body = SmartBodyWrapperAdvanced<Components>;

    const Components& components() const;
    Components& uniqueComponents();

    SmartItem<Body> m_body;
    std::wstring m_separator;
};

} // namespace kvo::base
