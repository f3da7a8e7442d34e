// bench/arraytree.h
//
// The Array tree the XML benchmarks write and read: a root of nested Arrays of 99 values each (a
// double, a long and a text with markup characters in turn), 100 elements per group.
#pragma once

#include "kvo/base/array/array.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/iid.h"

#include <string>

inline kvo::base::SmartItem<kvo::base::Array> makeBenchTree(int groups)
{
    using kvo::base::Array;
    kvo::base::SmartItem<Array> root(new Array());
    for (int group = 0; group < groups; ++group) {
        kvo::base::SmartItem<Array> child(new Array());
        for (int i = 0; i < 99; ++i) {
            const std::wstring id = L"v" + std::to_wstring(i);
            kvo::base::ValueType* value = nullptr;
            switch (i % 3) {
            case 0: value = new kvo::base::Double(group + i / 7.0); break;
            case 1: value = new kvo::base::Long(group * i); break;
            default: value = new kvo::base::WString(L"text <" + std::to_wstring(i) + L"> & more"); break;
            }
            child->addElement(value, &id, kvo::Iid::none());
        }
        const std::wstring id = L"g" + std::to_wstring(group);
        root->addElement(new kvo::base::ArrayValue(child), &id, kvo::Iid::none());
    }
    return root;
}
