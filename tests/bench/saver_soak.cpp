// A long run of the saver, sampled every so often for what a leak would make
// grow: its memory (VmRSS, VmHWM), its GDI and USER objects as Windows counts
// them (GetGuiResources, through the probe), the kernel handles Wine's
// server holds for it, and its open files. Prints each sample, then each
// figure's trend and whether it grew.
//
//   saver_soak [--minutes N] [--interval SECONDS]
//
//   --minutes   how long the saver runs (30)
//   --interval  seconds between two samples (30)
//
// Exits 0 when nothing grew, 3 when something did, 1 when the run failed.
// Needs WINEPREFIX and QUORVAN_EXE like the end-to-end tests;
// tools/run-soak.sh sets them up.

#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/bench/area_watch.h"
#include "tests/bench/bench_options.h"
#include "tests/bench/process_figures.h"
#include "tests/bench/trend.h"
#include "tests/e2e/harness/probe_records.h"
#include "tests/e2e/harness/session.h"
#include "tests/e2e/harness/x_connection.h"

namespace quorvan::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr e2e::ScreenSize kScreen{800, 600};
// What GetGuiResources leaves when the system does not count.
constexpr long long kCallNotImplemented = 120;

struct Figure {
  const char* name;
  double tolerance;  // how much above its early values still counts as noise
};

// Memory in kB settles within the run's first quarter and then stays flat to
// the page; a memory DC leaked on every repaint (about 1 kB each under
// Wine 8) passes 128 kB within 4 minutes. Counts must not move at all.
constexpr long kMemoryToleranceKb = 128;
constexpr Figure kRss{"VmRSS kB", kMemoryToleranceKb};
constexpr Figure kHwm{"VmHWM kB", kMemoryToleranceKb};
constexpr Figure kGdi{"GDI objects", 0};
constexpr Figure kUser{"USER objects", 0};
constexpr Figure kHandles{"kernel handles", 0};
constexpr Figure kFiles{"open files", 0};

struct GuiCounts {
  long long gdi = 0;
  long long user = 0;
  long long handles = 0;
  bool gdiCounted = false;  // false: GetGuiResources is a stub here
};

GuiCounts ProbeSaverResources(e2e::Session& session) {
  const auto answer = e2e::ParseProbeAnswer(session.RunProbe({"resources", std::string(e2e::kSaverWindowTitle)}));
  if (!answer || answer->size() != 1) {
    throw std::runtime_error("the probe did not find exactly one saver window");
  }
  const e2e::ProbeRecord& record = answer->front();
  GuiCounts counts;
  counts.gdi = record.Number("gdi");
  counts.user = record.Number("user");
  counts.handles = record.Number("handles");
  counts.gdiCounted = !(counts.gdi == 0 && record.Number("gdi-error") == kCallNotImplemented);
  return counts;
}

int Run(int argc, char** argv) {
  const Options options(argc, argv, {"minutes", "interval"});
  const int minutes = options.Positive("minutes", 30);
  const int interval = options.Positive("interval", 30);

  e2e::Session session = e2e::Session::Start(kScreen);
  const e2e::XConnection x = e2e::OpenXConnection(session.DisplayName());
  if (!x) {
    throw std::runtime_error("cannot connect to " + session.DisplayName());
  }
  session.Mouse().MoveTo({kScreen.width - 1, kScreen.height - 1});
  e2e::WineProcess saver = session.Launch("/s");
  if (!TimeUntilShown(x.get(), SaverFirstFrame(kScreen), Clock::now(), e2e::kStartTimeout)) {
    throw std::runtime_error("the saver never showed its first frame: " + saver.Describe());
  }

  std::map<const Figure*, std::vector<Sample>> samples;
  bool gdiCounted = false;
  const auto start = Clock::now();
  const auto end = start + std::chrono::minutes(minutes);
  std::printf("%8s %10s %10s %6s %6s %8s %6s\n", "seconds", "VmRSS kB", "VmHWM kB", "GDI", "USER", "handles",
              "files");
  for (int k = 0;; ++k) {
    const auto due = start + std::chrono::seconds(static_cast<long long>(k) * interval);
    if (due > end) {
      break;
    }
    std::this_thread::sleep_until(due);
    if (!saver.Running()) {
      throw std::runtime_error("the saver ended during the run: " + saver.Describe());
    }
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    const auto memory = ReadMemory(saver.Pid());
    const auto files = CountOpenFiles(saver.Pid());
    const GuiCounts gui = ProbeSaverResources(session);
    if (!memory || !files) {
      throw std::runtime_error("cannot read /proc for " + saver.Describe());
    }
    gdiCounted = gdiCounted || gui.gdiCounted;
    samples[&kRss].push_back({t, static_cast<double>(memory->rssKb)});
    samples[&kHwm].push_back({t, static_cast<double>(memory->hwmKb)});
    samples[&kGdi].push_back({t, static_cast<double>(gui.gdi)});
    samples[&kUser].push_back({t, static_cast<double>(gui.user)});
    samples[&kHandles].push_back({t, static_cast<double>(gui.handles)});
    samples[&kFiles].push_back({t, static_cast<double>(*files)});
    std::printf("%8.0f %10ld %10ld %6lld %6lld %8lld %6d\n", t, memory->rssKb, memory->hwmKb, gui.gdi, gui.user,
                gui.handles, *files);
    std::fflush(stdout);
  }
  session.Keyboard().Tap(XK_Escape);
  const bool ended = saver.WaitForExit();

  std::printf("\nthe saver ran %d min, sampled every %d s (%zu samples); it %s on a key afterwards\n", minutes,
              interval, samples[&kRss].size(), ended ? "ended" : "did NOT end");
  if (!gdiCounted) {
    std::printf("GetGuiResources is a stub under this Wine: it answers 0 with ERROR_CALL_NOT_IMPLEMENTED for GDI\n"
                "and USER objects alike, so those columns say nothing; the kernel handles that Wine's server\n"
                "lists for the process, the open files in /proc/PID/fd and the memory stand in for them.\n");
  }
  std::printf("\n%-16s %12s %12s %12s %14s %6s\n", "figure", "first", "last", "max", "slope per hour", "grew");
  std::vector<std::string> grown;
  for (const Figure* figure : {&kRss, &kHwm, &kGdi, &kUser, &kHandles, &kFiles}) {
    if (!gdiCounted && (figure == &kGdi || figure == &kUser)) {
      std::printf("%-16s %12s %12s %12s %14s %6s\n", figure->name, "-", "-", "-", "-", "n/a");
      continue;
    }
    const Trend trend = TrendOf(samples[figure], figure->tolerance);
    std::printf("%-16s %12.0f %12.0f %12.0f %14.1f %6s\n", figure->name, trend.first, trend.last, trend.max,
                trend.slopePerHour, trend.grew ? "YES" : "no");
    if (trend.grew) {
      grown.emplace_back(figure->name);
    }
  }
  std::printf("(grew: the last sample above every sample of the run's first quarter by more than %ld kB for\n"
              " memory, by anything for a count)\n",
              kMemoryToleranceKb);
  if (grown.empty()) {
    std::printf("\nnothing grew\n");
  } else {
    std::printf("\ngrew:");
    for (const std::string& name : grown) {
      std::printf(" %s;", name.c_str());
    }
    std::printf("\n");
  }
  if (!ended) {
    throw std::runtime_error("the saver did not end on a key after the run: " + saver.Describe());
  }
  return grown.empty() ? 0 : 3;
}

}  // namespace

}  // namespace quorvan::bench

int main(int argc, char** argv) {
  return quorvan::bench::RunCommand("saver_soak", [&] { return quorvan::bench::Run(argc, argv); });
}
