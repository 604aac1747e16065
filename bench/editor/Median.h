#pragma once

#include <algorithm>
#include <vector>

namespace zeph::bench {

// The middle sample (the upper one of an even count); 0 for none. Robust
// against the odd slow run a shared machine gives.
inline double Median(std::vector<double> samples) {
  if (samples.empty())
    return 0;
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

}  // namespace zeph::bench
