#include "kit/DialogUnits.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// number·numerator/denominator (denominator > 0), rounded half away from
// zero as MulDiv does, and held within an int.
int MulDivRounded(int number, int numerator, int denominator) {
    const std::int64_t product = std::int64_t{number} * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t quotient = (product + (product < 0 ? -half : half)) / denominator;
    return static_cast<int>(std::clamp<std::int64_t>(quotient, INT_MIN, INT_MAX));
}

} // namespace

int DialogUnits::AverageWidthOf(int alphabetWidth) { return (alphabetWidth / 26 + 1) / 2; }

int DialogUnits::X(int units) const { return MulDivRounded(units, m_averageWidth, 4); }

int DialogUnits::Y(int units) const { return MulDivRounded(units, m_height, 8); }
