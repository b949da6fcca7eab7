#pragma once

#include <algorithm>
#include <vector>

namespace twbench {

// The middle one of a benchmark's figures, one per run (the mean of the two
// middle ones for an even count); -1 when there are none.
template <class Figure>
Figure Median(std::vector<Figure> figures)
{
    if (figures.empty())
        return Figure(-1);
    std::sort(figures.begin(), figures.end());
    const size_t middle = figures.size() / 2;
    return figures.size() % 2 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
}

} // namespace twbench
