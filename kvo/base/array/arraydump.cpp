// kvo/base/array/arraydump.cpp: the indented text dump of an Array tree.
#include "kvo/base/array/array.h"

#include "kvo/base/array/arrayelement.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/stringconverter.h"
#include "kvo/uid.h"

#include <string>

namespace kvo::base {

namespace {

// Writes an Array and the Arrays below it as indented text to a Writer. The short dump starts the
// long one at depth 0, which prints one line per element and calls itself for nested Arrays and
// for the Array form of stored objects. Verbose output adds a header, addresses and rules.
const std::wstring lineEnd = L"\r\n";

std::wstring pointerText(const void* pointer)
{
    return StringConverter::pointerToHexWString(pointer);
}

} // namespace

void Array::dump(Writer& writer)
{
    dump(writer, 0, true, 0, 0, true);
}

// A first or last of 0 means no limit, and last is exclusive: with 5 elements, first 1 and last 3
// print elements 1 and 2. A last at or beyond the size is ignored.
void Array::dump(Writer& writer, int depth, bool refreshIndices, unsigned first, unsigned last, bool verbose)
{
    kvo::os::MutexLock guard(m_arrayLock);
    // Elements print their cached index, so it has to be refreshed before the loop.
    if (refreshIndices)
        renumber();
    const unsigned n = getSize();
    unsigned begin = 0;
    unsigned end = n;
    if (first != 0) {
        if (first >= n) {
            writer << "first (" << first << ") is greater than the size (" << n << ") of the array." << lineEnd;
            return;
        }
        writer << "first element = " << first << lineEnd;
        begin = first;
    }
    if (last != 0 && last < n) {
        if (last < first) {
            writer << "last (" << last << ") is less than first (" << first << ")" << lineEnd;
            return;
        }
        end = last;
    }
    const std::wstring indent(static_cast<size_t>(2 * depth), L' ');
    // Indent and rule together fill 79 columns: at depth 3 that is 6 blanks and 73 dashes. From
    // depth 40 on the length would be negative and wrap around in size_t, so the rule is empty.
    const std::wstring rule(depth < 40 ? static_cast<size_t>(79 - 2 * depth) : 0, L'-');
    if (verbose) {
        writer << indent << rule << lineEnd;
        writer << indent << "bwp      = " << pointerText(get()) << lineEnd;
        writer << indent << "this     = " << pointerText(static_cast<PathNode*>(this)) << lineEnd;
        writer << indent << "uid      = " << kvo::uidToHexWString(getUid()) << lineEnd;
        writer << indent << "identity = " << kvo::uidToHexWString(getStorableUid()) << lineEnd;
        writer << indent << "size     = " << n << lineEnd;
        writer << indent << rule << lineEnd;
    }
    for (unsigned i = begin; i < end; ++i) {
        const ArrayElement& element = *m_elements[i];
        writer << indent << element.toWString(verbose) << lineEnd;
        if (verbose && element.isNode()) {
            const auto& node = static_cast<const ArrayElementNode&>(element);
            writer << indent << "bwp      = " << pointerText(node.get()) << lineEnd;
            writer << indent << "element  = " << pointerText(static_cast<const PathNode*>(&node)) << lineEnd;
        }
        const ValueType* value = element.getValue();
        // The range applies to the outermost Array only; nested ones are printed in full.
        if (value->getType() == ValueTypeCode::Array)
            value->toArray(false)->dump(writer, depth + 1, refreshIndices, 0, 0, verbose);
        else if (value->getType() == ValueTypeCode::Storable)
            value->getStorable()->toArray()->dump(writer, depth + 1, refreshIndices, 0, 0, verbose);
    }
    if (verbose)
        writer << indent << rule << lineEnd;
}

} // namespace kvo::base
