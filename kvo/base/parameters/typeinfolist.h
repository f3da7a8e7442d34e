// kvo/base/parameters/typeinfolist.h
#pragma once

#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/arraysupport.h"

#include <memory>
#include <vector>

namespace kvo::base {

// A small copy-on-write list of type information records; copies share one body until one of
// them changes.
class TypeInfoList : public ArraySupport
{
public:
    TypeInfoList();
    TypeInfoList(const TypeInfoList& other);
    explicit TypeInfoList(const TypeInfo& typeInfo);
    TypeInfoList& operator=(const TypeInfoList& other);
    ~TypeInfoList() override;

    SmartItem<Array> toArray() override;
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    bool contains(const TypeInfo& typeInfo) const;
    // The first record of this list that the other list holds too, or null.
    std::unique_ptr<TypeInfo> getFirstCommonTypeInfo(const TypeInfoList& other) const;
    void add(const TypeInfo& typeInfo);
    void clear();

    unsigned getSize() const;
    TypeInfo get(unsigned index) const;
    bool isEmpty() const { return getSize() == 0; }

private:
    class Body;
    // Makes the body this list's own before a change.
    void makeOwn();

    SmartItem<Body> m_body;
};

} // namespace kvo::base
