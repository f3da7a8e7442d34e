/*
 * Checks a square matrix that stores only its upper triangle, the packed index for such storage,
 * and the identity rotation. Elements below the diagonal are not stored: they read as 0 and ignore
 * writes, yet the predicate queries still take them into account.
 */
#include "kvo/math/matrix.h"
#include "kvo/math/rotationmatrix.h"

#include <gtest/gtest.h>

using kvo::math::UpperTriangle;

namespace {
bool isZero(double value) { return value == 0.0; }
bool isNonZero(double value) { return value != 0.0; }
} // namespace

TEST(PackedIndex, CountsColumnByColumn)
{
    EXPECT_EQ(kvo::math::getPackedIndex(0, 0), 0u);
    EXPECT_EQ(kvo::math::getPackedIndex(0, 1), 1u);
    EXPECT_EQ(kvo::math::getPackedIndex(1, 1), 2u);
    EXPECT_EQ(kvo::math::getPackedIndex(0, 2), 3u);
    // Column c starts after the c * (c + 1) / 2 elements of the columns before it, so row 2 of
    // column 3 is at 6 + 2 = 8.
    EXPECT_EQ(kvo::math::getPackedIndex(2, 3), 8u);
}

TEST(UpperTriangle, StoresTheUpperTriangleOnly)
{
    UpperTriangle matrix(3);
    EXPECT_EQ(matrix.getNumberOfRows(), 3u);
    EXPECT_EQ(matrix.getNumberOfColumns(), 3u);
    matrix.set(0, 2, 5);
    EXPECT_EQ(matrix.get(0, 2), 5);
    EXPECT_EQ(matrix.get(2, 0), 0);
    matrix.set(2, 0, 9);                  // below the diagonal: ignored
    EXPECT_EQ(matrix.get(2, 0), 0);

    // Six stored elements: only index 3 holds the value.
    int nonZero = 0;
    // Visiting rows up to the column number covers 1 + 2 + 3 = 6 elements and skips the implicit
    // zeros.
    for (uint32_t c = 0; c < 3; ++c)
        for (uint32_t r = 0; r <= c; ++r)
            nonZero += matrix.get(r, c) != 0.0;
    EXPECT_EQ(nonZero, 1);
}

TEST(UpperTriangle, PredicatesCountTheZerosBelowTheDiagonal)
{
    UpperTriangle matrix(2);
    // A new matrix reads as zero throughout.
    EXPECT_TRUE(matrix.all(isZero));
    EXPECT_FALSE(matrix.any(isNonZero));
    matrix.set(0, 0, 1);
    matrix.set(0, 1, 2);
    matrix.set(1, 1, 3);
    // All three stored elements are non-zero by now, so the zero found here can only be the
    // implicit one at (1, 0).
    EXPECT_TRUE(matrix.any(isZero));      // asked for the implicit 0 first
    EXPECT_FALSE(matrix.all(isNonZero));
    EXPECT_TRUE(matrix.any(isNonZero));
}

TEST(RotationMatrix, NewOneIsTheIdentity)
{
    const kvo::math::RotationMatrix rotation;
    for (int row = 0; row < 3; ++row) {
        // Row i must be the unit vector of axis i.
        const auto& direction = rotation.getRow(row);
        EXPECT_EQ(direction.x, row == 0 ? 1 : 0);
        EXPECT_EQ(direction.y, row == 1 ? 1 : 0);
        EXPECT_EQ(direction.z, row == 2 ? 1 : 0);
    }
    EXPECT_EQ(kvo::math::IdentityRotation.getRow(2).z, 1);
}
