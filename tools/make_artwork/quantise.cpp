/*
 * Reduces a floating-point picture to palette indices in two passes that the caller runs in order.
 * PaletteFor counts the distinct colours, cuts them into boxes, averages each box into a centre
 * and lets k-means move the centres before sorting them. Dither then walks the pixels and hands on
 * each one's error to neighbours not yet visited. Both passes choose colours through Nearest, so
 * they share one weighted distance.
 */
#include "quantise.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace artwork {

namespace {

constexpr std::size_t kChannels = 3;
using Rgb8 = std::array<int, kChannels>;
using Sums = std::array<double, kChannels + 1>;  // weighted channel sums, then the weight

struct WeightedColour {
  Rgb8 c;
  double weight;
};

// Adding 0.5 before the cast rounds to nearest: 12.4 gives 12 and 12.6 gives 13. The clamp comes
// first so that the cast stays within a byte's range.
int ToByte(double v) { return static_cast<int>(std::clamp(v + 0.5, 0.0, 255.0)); }
Rgb8 ToRgb8(const Vec3& v) { return {ToByte(v.x), ToByte(v.y), ToByte(v.z)}; }

void Add(Sums& sums, const WeightedColour& c) {
  for (std::size_t k = 0; k < kChannels; ++k) sums[k] += c.c[k] * c.weight;
  sums[kChannels] += c.weight;
}
// Divides by the summed weight, so it needs at least one colour in the sums; Refine tests for that
// first, and a split in MedianCut leaves neither half empty.
Rgb8 Mean(const Sums& s) {
  return {ToByte(s[0] / s[kChannels]), ToByte(s[1] / s[kChannels]), ToByte(s[2] / s[kChannels])};
}

// The distinct colours of the picture, each weighted by its number of pixels.
std::vector<WeightedColour> Histogram(const TrueColourPicture& picture) {
  std::vector<Rgb8> all;
  all.reserve(picture.pixels.size());
  for (const Vec3& p : picture.pixels) all.push_back(ToRgb8(p));
  std::sort(all.begin(), all.end());
  std::vector<WeightedColour> colours;
  for (std::size_t i = 0, j = 0; i < all.size(); i = j) {
    while (j < all.size() && all[j] == all[i]) ++j;
    colours.push_back({all[i], static_cast<double>(j - i)});
  }
  return colours;
}

int Distance(const Rgb8& a, const Rgb8& b) {
  // Green counts most and blue least, roughly as the eye weighs them.
  const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

std::size_t Nearest(const std::vector<Rgb8>& palette, std::size_t usable, const Rgb8& c) {
  std::size_t best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < usable; ++i) {
    const int d = Distance(palette[i], c);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// A range of the histogram, to be split along its widest channel.
struct Box {
  std::size_t begin, end;
  std::size_t channel = 0;
  double score = 0;  // spread squared × pixels: the error a split removes
};

Box Measure(const std::vector<WeightedColour>& colours, std::size_t begin, std::size_t end) {
  Box box{begin, end};
  Rgb8 low{255, 255, 255}, high{0, 0, 0};
  double weight = 0;
  for (std::size_t i = begin; i < end; ++i) {
    for (std::size_t k = 0; k < kChannels; ++k) {
      low[k] = std::min(low[k], colours[i].c[k]);
      high[k] = std::max(high[k], colours[i].c[k]);
    }
    weight += colours[i].weight;
  }
  for (std::size_t k = 0; k < kChannels; ++k) {
    if (high[k] - low[k] > high[box.channel] - low[box.channel]) box.channel = k;
  }
  const double spread = high[box.channel] - low[box.channel];
  // A single colour scores 0 and so is never split. A spread of 10 over 50 pixels scores 5000.
  box.score = end - begin < 2 ? 0.0 : spread * spread * weight;
  return box;
}

std::vector<Rgb8> MedianCut(std::vector<WeightedColour>& colours, std::size_t count) {
  std::vector<Box> boxes{Measure(colours, 0, colours.size())};
  while (boxes.size() < count) {
    const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                         [](const Box& a, const Box& b) { return a.score < b.score; });
    // No box left holds two colours, so the result has fewer than count centres.
    if (widest->score <= 0.0) break;
    // A copy, because *widest is overwritten below and push_back may move the boxes.
    const Box box = *widest;
    const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
    const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
    // Only this box's range is reordered, so the other boxes' indices stay valid. Equal channel
    // values fall back to the whole colour, which fixes the order whatever std::sort does with
    // ties.
    std::sort(first, last, [k = box.channel](const WeightedColour& a, const WeightedColour& b) {
      return a.c[k] != b.c[k] ? a.c[k] < b.c[k] : a.c < b.c;
    });
    // Split where half the box's pixels lie on either side.
    double total = 0, below = 0;
    for (auto it = first; it != last; ++it) total += it->weight;
    // split ends on the last colour of the lower box. Stopping two short of the end leaves the
    // upper box at least one colour.
    std::size_t split = box.begin;
    while (split + 2 < box.end && below + colours[split].weight <= total / 2) below += colours[split++].weight;
    *widest = Measure(colours, box.begin, split + 1);
    boxes.push_back(Measure(colours, split + 1, box.end));
  }
  std::vector<Rgb8> centres;
  for (const Box& box : boxes) {
    Sums sums{};
    for (std::size_t i = box.begin; i < box.end; ++i) Add(sums, colours[i]);
    centres.push_back(Mean(sums));
  }
  return centres;
}

// Rounds of k-means: every colour to its nearest centre, each centre to the
// mean of its colours.
void Refine(const std::vector<WeightedColour>& colours, std::vector<Rgb8>& centres, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    std::vector<Sums> sums(centres.size());
    for (const WeightedColour& c : colours) Add(sums[Nearest(centres, centres.size(), c.c)], c);
    for (std::size_t i = 0; i < centres.size(); ++i) {
      // A centre that drew no colours stays where it is; its mean would divide by zero.
      if (sums[i][kChannels] > 0) centres[i] = Mean(sums[i]);
    }
  }
}

}  // namespace

std::vector<Colour8> PaletteFor(const TrueColourPicture& picture, int count) {
  const auto wanted = static_cast<std::size_t>(count);
  std::vector<WeightedColour> colours = Histogram(picture);
  std::vector<Rgb8> centres = MedianCut(colours, wanted);
  Refine(colours, centres, 5);
  centres.resize(wanted, centres.back());  // a picture of fewer colours repeats its last
  std::sort(centres.begin(), centres.end(), [](const Rgb8& a, const Rgb8& b) {
    // Brightness uses the same 3, 4, 2 weights as Distance: pure green scores 1020, pure red 765.
    // Ties go by channel values, so the order is fixed.
    const int la = 3 * a[0] + 4 * a[1] + 2 * a[2], lb = 3 * b[0] + 4 * b[1] + 2 * b[2];
    return la != lb ? la < lb : a < b;
  });
  std::vector<Colour8> palette;
  for (const Rgb8& c : centres) {
    palette.push_back({static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2])});
  }
  return palette;
}

std::vector<std::uint8_t> Dither(const TrueColourPicture& picture, const std::vector<Colour8>& palette, int usable) {
  std::vector<Rgb8> colours;
  for (const Colour8& c : palette) colours.push_back({c.r, c.g, c.b});
  const auto w = static_cast<std::size_t>(picture.width);
  const auto h = static_cast<std::size_t>(picture.height);
  // Error carried to this row and the next, with a guard column either side.
  std::vector<std::array<double, kChannels>> thisRow(w + 2), nextRow(w + 2);
  std::vector<std::uint8_t> indices(w * h);
  for (std::size_t y = 0; y < h; ++y) {
    // After the swap nextRow still holds the errors of a row already finished, so it is cleared.
    std::fill(nextRow.begin(), nextRow.end(), std::array<double, kChannels>{});
    const bool leftward = (y & 1) != 0;
    for (std::size_t i = 0; i < w; ++i) {
      const std::size_t x = leftward ? w - 1 - i : i;
      // The guard column shifts indices by one, so x = 0 still has a slot to its left. On odd rows
      // ahead and behind change places to follow the walk.
      const std::size_t at = x + 1, ahead = leftward ? at - 1 : at + 1, behind = leftward ? at + 1 : at - 1;
      const Vec3& p = picture.pixels[y * w + x];
      // Clamping keeps carried error from piling up where the palette cannot reach the wanted
      // colour.
      const std::array<double, kChannels> want{std::clamp(p.x + thisRow[at][0], 0.0, 255.0),
                                               std::clamp(p.y + thisRow[at][1], 0.0, 255.0),
                                               std::clamp(p.z + thisRow[at][2], 0.0, 255.0)};
      const std::size_t index = Nearest(colours, static_cast<std::size_t>(usable),
                                        {ToByte(want[0]), ToByte(want[1]), ToByte(want[2])});
      indices[y * w + x] = static_cast<std::uint8_t>(index);
      for (std::size_t k = 0; k < kChannels; ++k) {
        // A little less than all of the error: calmer in smooth skies.
        const double e = 0.85 * (want[k] - colours[index][k]);
        // The four shares add up to 16/16. An error of 16 becomes 13.6, of which 5.95 goes ahead
        // in this row and 2.55, 4.25 and 0.85 go to the row below.
        thisRow[ahead][k] += e * 7.0 / 16.0;
        nextRow[behind][k] += e * 3.0 / 16.0;
        nextRow[at][k] += e * 5.0 / 16.0;
        nextRow[ahead][k] += e * 1.0 / 16.0;
      }
    }
    std::swap(thisRow, nextRow);
  }
  return indices;
}

}  // namespace artwork
