#pragma once

#include <vector>

namespace kvo::math {

// A polynomial of one variable; coefficient i belongs to x^i. There is always at least one
// coefficient and no zero at the top unless it is the only one.
class Polynomial
{
public:
    explicit Polynomial(double constant = 0.0);

    void setCoefficients(const std::vector<double>& coefficients);
    const std::vector<double>& getCoefficients() const { return m_coefficients; }

    void trim();
    double evaluate(double x) const;
    void differentiate(int order);
    void shift(double x0);

private:
    std::vector<double> m_coefficients;
};

} // namespace kvo::math
