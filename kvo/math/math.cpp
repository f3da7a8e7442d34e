#include "kvo/math/math.h"

#include "kvo/ansitime.h"

#include <cmath>

namespace kvo::math {

namespace {

// The Windows runtime's rand/srand: a linear congruential generator whose state belongs
// to the calling thread and starts at seed 1, 15 bits per draw. Kept here so that
// sequences are the same as on Windows and seeding one thread never disturbs another.
thread_local uint32_t t_randomState = 1;

int drawRandom()
{
    t_randomState = t_randomState * 214013u + 2531011u;
    return static_cast<int>((t_randomState >> 16) & 0x7FFFu);
}

} // namespace

int Math::getRandomBit()
{
    return drawRandom() & 1;
}

int Math::getRandom30()
{
    const int high = drawRandom() & 0x7FFF;
    const int low = drawRandom() & 0x7FFF;
    return (high << 15) | low;
}

void Math::setRandomSeed(uint32_t seed)
{
    t_randomState = seed;
}

int Math::getTimeSeed()
{
    const int64_t seconds = AnsiTime().getTime();
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}

double Math::power(double a, double b, int n)
{
    if (n == 0)
        return a;
    if (b == 0.0)
        return 0.0;
    if (n == INT32_MIN)                          // |n| has no int form
        return a;
    unsigned e = static_cast<unsigned>(n > 0 ? n : -n);
    double f = n > 0 ? b : 1.0 / b;
    double r = a;
    while (e > 0) {
        if (e & 1u)
            r *= f;
        e >>= 1;
        f *= f;
    }
    return r;
}

double Math::round(double x, int n)
{
    const double p = power(1.0, 10.0, n);
    return std::floor(p * x + 0.5) / p;
}

bool isFinite(double value)
{
    return std::isfinite(value);
}

bool solve2x2(double a, double b, double c, double d, double e, double f, double& x, double& y)
{
    const double det = a * d - b * c;
    x = (d * e - b * f) / det;
    y = (a * f - c * e) / det;
    return isFinite(x) && isFinite(y);
}

} // namespace kvo::math
