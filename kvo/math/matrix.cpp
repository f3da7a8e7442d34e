/*
 * Stores an upper triangular matrix in half the space and prints matrices as text. UpperTriangle
 * answers for positions below the diagonal itself and sends the others through getPackedIndex into
 * the vector that HalfMatrix allocates and scans.
 */
#include "kvo/math/matrix.h"

#include "kvo/base/storage/writer.h"

#include <algorithm>

namespace kvo::math {

void MatrixBase::toText(base::TextWriter& writer) const
{
    const uint32_t rows = getNumberOfRows();
    const uint32_t columns = getNumberOfColumns();
    writer << rows << L" by " << columns << L"\r\n";
    for (uint32_t r = 0; r < rows; ++r) {
        writer << L"[ ";
        // A space follows each value, so the closing bracket needs none of its own.
        for (uint32_t c = 0; c < columns; ++c)
            writer << get(r, c) << L" ";
        writer << L"]" << L"\r\n";
    }
}

SpecialSquareMatrix::SpecialSquareMatrix(uint32_t size)
    : m_size(size)
{
}

HalfMatrix::HalfMatrix(uint32_t size)
    : SpecialSquareMatrix(size)
    , m_elements(static_cast<size_t>(size) * (static_cast<size_t>(size) + 1) / 2, 0.0)
{
}

bool HalfMatrix::all(const MatrixPredicate& predicate) const
{
    return std::all_of(m_elements.begin(), m_elements.end(), predicate);
}

bool HalfMatrix::any(const MatrixPredicate& predicate) const
{
    return std::any_of(m_elements.begin(), m_elements.end(), predicate);
}

UpperTriangle::UpperTriangle(uint32_t size)
    : HalfMatrix(size)
{
}

double UpperTriangle::get(uint32_t row, uint32_t column) const
{
    // These positions have no slot. Packing (2, 0) would give index 2, which belongs to (1, 1).
    if (column < row)
        return 0.0;
    return m_elements[getPackedIndex(row, column)];
}

// A write below the diagonal is dropped silently, whatever the value.
void UpperTriangle::set(uint32_t row, uint32_t column, double value)
{
    if (row <= column)
        m_elements[getPackedIndex(row, column)] = value;
}

// The zeros below the diagonal are elements too, though not stored.
bool UpperTriangle::all(const MatrixPredicate& predicate) const
{
    // A predicate that rejects 0 gives false without a scan of the stored elements.
    return predicate(0.0) && HalfMatrix::all(predicate);
}

bool UpperTriangle::any(const MatrixPredicate& predicate) const
{
    return predicate(0.0) || HalfMatrix::any(predicate);
}

uint32_t getPackedIndex(uint32_t row, uint32_t column)
{
    // Columns 0 to c - 1 hold 1 + 2 + ... + c = c(c + 1)/2 elements, so (1, 2) is at 1 + 3 = 4.
    return row + column * (column + 1) / 2;
}

} // namespace kvo::math
