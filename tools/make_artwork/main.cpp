// Writes the saver's nine pictures and its icon into the directory given as
// the only argument. The output depends on nothing but this program's code.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_images.h"
#include "icon_art.h"
#include "palette_rules.h"
#include "quantise.h"
#include "renderer.h"
#include "views.h"

namespace {

using namespace artwork;

struct PictureJob {
  const char* fileName;
  int width;
  int height;
  View view;
};

// The main picture is drawn stretched from 303 × 228 to 409 × 297 pixels, so
// its pixels are shown a little wider than tall; it is rendered for that.
constexpr double kMainPixelAspect = (409.0 / 303.0) / (297.0 / 228.0);

// The main picture: 128 palette entries of which its pixels use the first 87;
// the other 41 are a grey ramp. Its file-size field holds 17469, short of its
// true length: nothing may rely on that field, and the reader does not.
constexpr int kMainEntries = 128;
constexpr int kMainColours = 87;
constexpr std::uint32_t kMainFileSizeField = 17469;
// The small pictures: 256 entries, 236 of their own and a grey ramp of 20
// shared by all eight and used by none of their pixels.
constexpr int kSmallEntries = 256;
constexpr int kSmallColours = 236;

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_artwork: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

IndexedPicture Indexed(const TrueColourPicture& rendering, int ownColours, const std::vector<Colour8>& tail,
                       const std::vector<std::vector<Colour8>>& earlierPalettes) {
  std::vector<Colour8> palette = PaletteFor(rendering, ownColours);
  SetApart(palette, earlierPalettes);  // the tail is left as it is: it may be shared
  palette.insert(palette.end(), tail.begin(), tail.end());
  return {rendering.width, rendering.height, palette, Dither(rendering, palette, ownColours)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_artwork OUTPUT_DIRECTORY\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  std::filesystem::create_directories(out, error);

  const Terrain land(7);
  std::vector<std::vector<Colour8>> palettes;  // in the order made, each set apart from those before

  const TrueColourPicture mainRendering = Render(land, AlpenglowView(kMainPixelAspect), 303, 228);
  const IndexedPicture mainIndexed = Indexed(mainRendering, kMainColours, GreyRamp(kMainEntries - kMainColours), palettes);
  palettes.push_back(mainIndexed.palette);
  bool ok = WriteFile(out / "imgMain.bmp", BitmapFile(mainIndexed, {kMainFileSizeField, 0}));

  const std::vector<Colour8> sharedTail = GreyRamp(kSmallEntries - kSmallColours);
  // The saver shows Image3, 4, 2 and 5 together, then Image1, 8, 6 and 7: the
  // first set runs from dawn to the afternoon, the second from sunset to night.
  const PictureJob jobs[] = {
      {"Image1.bmp", 300, 212, SunsetView()},     {"Image2.bmp", 300, 212, NoonView()},
      {"Image3.bmp", 300, 210, DawnView()},       {"Image4.bmp", 300, 212, MorningMistView()},
      {"Image5.bmp", 300, 210, AfternoonView()},  {"Image6.bmp", 300, 210, MoonlightView()},
      {"Image7.bmp", 300, 212, AuroraView()},     {"Image8.bmp", 300, 212, BlueHourView()},
  };
  for (const PictureJob& job : jobs) {
    const TrueColourPicture rendering = Render(land, job.view, job.width, job.height);
    const IndexedPicture indexed = Indexed(rendering, kSmallColours, sharedTail, palettes);
    palettes.push_back(indexed.palette);
    ok = WriteFile(out / job.fileName, BitmapFile(indexed, {0, kSmallEntries})) && ok;
  }

  const IconArt icon = DrawIcon();
  ok = WriteFile(out / "QuorvanSCR.ico", IconFile(icon.palette, icon.pixels)) && ok;
  return ok ? 0 : 1;
}
