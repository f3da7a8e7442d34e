#pragma once

#include <cstdint>

namespace kvo::math {

// Small arithmetic helpers: pseudo-random numbers, an integer power and decimal rounding.
class Math
{
public:
    Math() = delete;

    static int getRandomBit();
    static int getRandom30();
    static void setRandomSeed(uint32_t seed);
    static int getTimeSeed();

    static double power(double a, double b, int n);
    static double round(double x, int n);
};

bool isFinite(double value);

// Solves a·x + b·y = e, c·x + d·y = f by Cramer's rule; x and y are written in every case.
bool solve2x2(double a, double b, double c, double d, double e, double f, double& x, double& y);

} // namespace kvo::math
