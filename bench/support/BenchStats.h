#pragma once

#include <algorithm>
#include <vector>

// The statistics the benches print over their runs. Header only, so that the bench runner, which needs
// nothing of Qt, can use it too.
namespace BenchStats {

// Min, median and max of a list of values.
struct Spread
{
    double min = 0;
    double median = 0;
    double max = 0;
};

// The median is the middle value, or the mean of the two middle ones; all three are 0 for no values.
inline Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return { values.front(), median, values.back() };
}

inline double median(std::vector<double> values)
{
    return spreadOf(std::move(values)).median;
}

// The largest value; 0 for none.
inline double maximum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

} // namespace BenchStats
