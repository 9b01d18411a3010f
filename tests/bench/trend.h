#pragma once
// The trend of a figure sampled over a long run: where it started and
// ended, its highest value, its slope once settled, and whether it grew.

#include <vector>

namespace quorvan::bench {

struct Sample {
  double seconds = 0;  // since the first sample
  double value = 0;
};

struct Trend {
  double first = 0;
  double last = 0;
  double max = 0;
  // The least-squares slope of the samples after the first quarter, where
  // start-up has settled (of all samples when fewer than two are left).
  double slopePerHour = 0;
  // The last sample stands more than `tolerance` above every sample of the
  // run's first quarter: a start-up that settles is not growth, a figure
  // that keeps rising is.
  bool grew = false;
};

// Needs at least one sample; with one, nothing grew and the slope is 0.
Trend TrendOf(const std::vector<Sample>& samples, double tolerance);

}  // namespace quorvan::bench
