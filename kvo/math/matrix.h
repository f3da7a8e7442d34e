#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kvo::base {
class TextWriter;
}

namespace kvo::math {

using MatrixPredicate = std::function<bool(double)>;

// The abstract matrix: element access, size, element predicates and a text form.
class MatrixBase
{
public:
    virtual ~MatrixBase() = default;

    virtual double get(uint32_t row, uint32_t column) const = 0;
    virtual void set(uint32_t row, uint32_t column, double value) = 0;
    virtual uint32_t getNumberOfRows() const = 0;
    virtual uint32_t getNumberOfColumns() const = 0;
    virtual bool all(const MatrixPredicate& predicate) const = 0;
    virtual bool any(const MatrixPredicate& predicate) const = 0;
    // "<rows> by <columns>", then one line "[ v v ... ]" per row; lines end with CR LF.
    virtual void toText(base::TextWriter& writer) const;
};

// A square matrix of size n.
class SpecialSquareMatrix : public MatrixBase
{
public:
    explicit SpecialSquareMatrix(uint32_t size);

    uint32_t getNumberOfRows() const override { return m_size; }
    uint32_t getNumberOfColumns() const override { return m_size; }

private:
    uint32_t m_size;
};

// Packed storage of n(n + 1)/2 elements, all 0 after construction.
class HalfMatrix : public SpecialSquareMatrix
{
public:
    explicit HalfMatrix(uint32_t size);

    bool all(const MatrixPredicate& predicate) const override;
    bool any(const MatrixPredicate& predicate) const override;

protected:
    std::vector<double> m_elements;
};

// The upper triangle, diagonal included, packed column by column; below the diagonal is 0.
class UpperTriangle : public HalfMatrix
{
public:
    explicit UpperTriangle(uint32_t size);

    double get(uint32_t row, uint32_t column) const override;
    void set(uint32_t row, uint32_t column, double value) override;
    bool all(const MatrixPredicate& predicate) const override;
    bool any(const MatrixPredicate& predicate) const override;
};

// Index of element (row, column), row <= column, in column-packed upper-triangle storage.
uint32_t getPackedIndex(uint32_t row, uint32_t column);

} // namespace kvo::math
