/*
 * Judges growth by splitting a run at a quarter of its time span. The early samples set the level
 * that the last one must pass by more than the tolerance, and a line fitted to the later ones
 * gives the slope. Samples must be in time order, since the span is read from both ends.
 */
#include "tests/bench/trend.h"

#include <algorithm>
#include <stdexcept>

namespace quorvan::bench {

namespace {

double SlopePerSecond(const std::vector<Sample>& samples) {
  double meanT = 0;
  double meanV = 0;
  for (const Sample& s : samples) {
    meanT += s.seconds;
    meanV += s.value;
  }
  const auto n = static_cast<double>(samples.size());
  meanT /= n;
  meanV /= n;
  double covariance = 0;
  double variance = 0;
  for (const Sample& s : samples) {
    covariance += (s.seconds - meanT) * (s.value - meanV);
    variance += (s.seconds - meanT) * (s.seconds - meanT);
  }
  // Without any spread in time, as with a single sample, there is no slope to compute.
  return variance > 0 ? covariance / variance : 0;
}

}  // namespace

Trend TrendOf(const std::vector<Sample>& samples, double tolerance) {
  if (samples.empty()) {
    throw std::invalid_argument("a trend needs at least one sample");
  }
  Trend trend;
  trend.first = samples.front().value;
  trend.last = samples.back().value;
  trend.max = std::max_element(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
                return a.value < b.value;
              })->value;
  // Samples from 0 to 1800 s split at 450 s, and one taken exactly then still counts as early.
  const double quarter = samples.front().seconds + (samples.back().seconds - samples.front().seconds) / 4;
  double earlyMax = samples.front().value;
  std::vector<Sample> settled;
  for (const Sample& s : samples) {
    if (s.seconds <= quarter) {
      earlyMax = std::max(earlyMax, s.value);
    } else {
      settled.push_back(s);
    }
  }
  trend.slopePerHour = SlopePerSecond(settled.size() >= 2 ? settled : samples) * 3600;
  trend.grew = samples.size() > 1 && trend.last > earlyMax + tolerance;
  return trend;
}

}  // namespace quorvan::bench
