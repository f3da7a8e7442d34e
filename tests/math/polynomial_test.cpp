/*
 * Checks a polynomial whose coefficients are listed from the constant term upwards. Setting
 * coefficients trims zeros at the top, while differentiating and shifting change the object in
 * place; the tests therefore build a fresh polynomial for each case and compare whole coefficient
 * lists.
 */
#include "kvo/math/polynomial.h"

#include <gtest/gtest.h>

#include <vector>

using kvo::math::Polynomial;
using Coefficients = std::vector<double>;

namespace {

Polynomial make(const Coefficients& coefficients)
{
    Polynomial p;
    p.setCoefficients(coefficients);
    return p;
}

} // namespace

TEST(Polynomial, TrimRemovesTopZerosButKeepsOneCoefficient)
{
    // Only zeros at the high end go; those below a non-zero coefficient keep their place, as in
    // {0, 1}. An empty or all-zero list ends as the single coefficient 0, so the list is never
    // empty.
    const struct { Coefficients in, out; } cases[] = {
        {{}, {0}},
        {{1, 0, 0}, {1}},
        {{0, 0}, {0}},
        {{0, 1}, {0, 1}},
        {{1, 0, 2, 0}, {1, 0, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(make(c.in).getCoefficients(), c.out);
}

TEST(Polynomial, EvaluatesByHorner)
{
    // Horner's scheme gives (3 * 2 + 2) * 2 + 1 = 17.
    EXPECT_EQ(make({1, 2, 3}).evaluate(2), 17);
    EXPECT_EQ(Polynomial(5).evaluate(-123.5), 5);
    EXPECT_EQ(make({0, 0, 0, 1}).evaluate(-2), -8);
}

TEST(Polynomial, DifferentiatesToTheGivenOrder)
{
    // 1 + 2x + 3x^2 becomes 2 + 6x, then 6, then 0. Higher orders stay at {0}, and a negative
    // order changes nothing.
    const struct { int order; Coefficients out; } cases[] = {
        {0, {1, 2, 3}},
        {1, {2, 6}},
        {2, {6}},
        {3, {0}},
        {7, {0}},
        {-1, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        Polynomial p = make({1, 2, 3});
        p.differentiate(c.order);
        EXPECT_EQ(p.getCoefficients(), c.out) << c.order;
    }
}

TEST(Polynomial, ShiftMovesTheVariable)
{
    // The shift replaces x by x - x0: x^2 moved by 1 is (x - 1)^2 = 1 - 2x + x^2, and x^3 moved by
    // 2 is -8 + 12x - 6x^2 + x^3.
    const struct { Coefficients in; double x0; Coefficients out; } cases[] = {
        {{0, 0, 1}, 1, {1, -2, 1}},
        {{0, 0, 0, 1}, 2, {-8, 12, -6, 1}},
        {{3, 4, 5}, 0, {3, 4, 5}},
        {{7}, 3, {7}},
    };
    for (const auto& c : cases) {
        Polynomial p = make(c.in);
        p.shift(c.x0);
        EXPECT_EQ(p.getCoefficients(), c.out) << c.x0;
    }
}
