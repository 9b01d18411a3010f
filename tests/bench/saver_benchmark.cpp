// Figures of the saver against the least windowed program with a one-second
// timer (tools/baseline/minimal_timer_window.cpp), under the same Wine and
// the same 800x600 Xvfb. It prints them and judges nothing.
//
//   saver_benchmark [--seconds N] [--runs N] [--baseline PATH]
//
//   --seconds   how long both programs run side by side for the CPU, memory
//               and repaint figures (60)
//   --runs      how many starts of each program the start-up time is the
//               median of (5)
//   --baseline  the minimal program (minimal_timer_window.exe beside the
//               saver)
//
// Like the end-to-end tests it needs WINEPREFIX and QUORVAN_EXE in its
// environment; tools/run-benchmarks.sh sets them up.

#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/bench/area_watch.h"
#include "tests/bench/bench_options.h"
#include "tests/bench/process_figures.h"
#include "tests/bench/repaint_figures.h"
#include "tests/e2e/expected_screen.h"
#include "tests/e2e/harness/session.h"
#include "tests/e2e/harness/x_connection.h"

namespace quorvan::bench {

namespace {

using Clock = std::chrono::steady_clock;
using e2e::Session;
using e2e::WineProcess;

// Sizes the Xvfb screen, the expected screens and the damage clipping alike; the repaint figures
// compare pixel counts across these, so they must share one size.
constexpr e2e::ScreenSize kScreen{800, 600};
// What minimal_timer_window paints, RGB(0, 64, 128).
constexpr std::uint32_t kBaselineColour = 0x004080;
// Tick numbers are taken modulo this to give the step: tick 40 is step 1, tick 52 is step 0.
constexpr int kTicksPerCycle = 13;

// The input that makes a program end: Escape for the saver, a left click for the minimal program.
enum class Ending { Key, Click };

// What it takes to start a program, recognise it and end it. The first frame serves twice: its
// appearance stops the start-up clock, and its absence shows that the screen is free for the next
// start.
struct Program {
  std::string name;
  std::filesystem::path path;
  std::string commandLine;
  AreaPicture firstFrame;
  Ending ending;
};

// Both are in milliseconds, but the first is elapsed time, waiting included, and the second only
// time spent on the CPU.
struct OneStart {
  double firstFrameMs = 0;
  double cpuToFirstFrameMs = 0;
};

// The figures of one program's starts in run order; Add keeps both lists the same length, so one
// index means the same start in each.
struct StartFigures {
  std::vector<double> firstFrameMs;
  std::vector<double> cpuToFirstFrameMs;

  void Add(const OneStart& start) {
    firstFrameMs.push_back(start.firstFrameMs);
    cpuToFirstFrameMs.push_back(start.cpuToFirstFrameMs);
  }
};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Mebibytes(long kilobytes) { return static_cast<double>(kilobytes) / 1024.0; }

// Takes a copy because it sorts, which leaves the caller's values in run order for printing. Needs
// at least one value. An even count averages the middle two: 290, 300, 310 and 400 give 305.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A process's CPU time on both of Linux's clocks.
struct CpuReading {
  double stat = 0;       // user + system, in clock ticks
  double scheduled = 0;  // the scheduler's nanoseconds
};

// Reads totals since the process started, so an interval needs two readings and Used. A reading
// that fails throws, since a zero in its place would pass for a real figure.
CpuReading CpuOf(const WineProcess& process) {
  const auto cpu = ReadCpuTime(process.Pid());
  const auto scheduled = ReadScheduledSeconds(process.Pid());
  if (!cpu || !scheduled) {
    throw std::runtime_error("cannot read the CPU time of " + process.Describe());
  }
  return {cpu->Total(), *scheduled};
}

// Ends a program the way it ends by itself; kills it if that fails, so
// that the next measurement starts on a clean screen.
void End(Session& session, WineProcess& process, Ending ending) {
  if (ending == Ending::Key) {
    session.Keyboard().Tap(XK_Escape);
  } else {
    // The pointer stays where Run parked it, so the click goes to whichever window covers the
    // bottom right corner.
    session.Mouse().Click(1);
  }
  if (!process.WaitForExit(e2e::kExitTimeout)) {
    std::cerr << "warning: " << process.Describe() << " did not end by itself; killed\n";
    process.Kill();
  }
}

struct ShownProgram {
  WineProcess process;
  Clock::duration timeToFrame;
};

// The clock starts before the launch, so the time includes creating the process as well as
// painting. The process is handed back still running, and the caller has to end it.
ShownProgram StartAndWaitForFirstFrame(Session& session, Display* x, const Program& program) {
  const auto start = Clock::now();
  WineProcess process = session.LaunchWindowsProgram(program.path, program.commandLine);
  const auto elapsed = TimeUntilShown(x, program.firstFrame, start, e2e::kStartTimeout);
  if (!elapsed) {
    throw std::runtime_error(program.name + " never showed its first frame: " + process.Describe());
  }
  return {std::move(process), *elapsed};
}

// Has to come before a start: a frame left over from the previous run would match at once and give
// a start-up time near zero.
void WaitUntilAreaCleared(Display* x, const AreaPicture& picture) {
  if (!e2e::WaitUntil([&] { return !Shows(x, picture); }, e2e::kExitTimeout)) {
    throw std::runtime_error("the screen still shows a program that has ended");
  }
}

// The CPU time is read between the first frame and End, so that it holds the start-up but not the
// shutdown. It uses the scheduler's clock because a start is short against the coarse steps of the
// other one.
OneStart MeasureStart(Session& session, Display* x, const Program& program) {
  WaitUntilAreaCleared(x, program.firstFrame);
  auto [process, toFrame] = StartAndWaitForFirstFrame(session, x, program);
  const CpuReading cpu = CpuOf(process);
  End(session, process, program.ending);
  return {Milliseconds(toFrame), cpu.scheduled * 1000};
}

std::string WineVersion() {
  e2e::ChildProcess wine = e2e::ChildProcess::Spawn({.argv = {"wine", "--version"}, .environment = {},
                                                     .inheritedDescriptors = {}});
  wine.WaitForExit(e2e::kExitTimeout);
  std::string version = wine.Output();
  // The version is printed in the middle of a heading line, so the line end that the command
  // writes has to go.
  while (!version.empty() && (version.back() == '\n' || version.back() == '\r')) {
    version.pop_back();
  }
  return version.empty() ? "wine (version unknown)" : version;
}

// A ratio needs a baseline above zero: "-" where the clock saw none.
std::string Ratio(double saver, double baseline) {
  char text[32] = "-";
  if (baseline > 0) {
    std::snprintf(text, sizeof text, "%.2f", saver / baseline);
  }
  return text;
}

void PrintRow(const std::string& figure, double saver, double baseline, const char* unit, int decimals) {
  std::printf("%-44s %10.*f %-3s %10.*f %-3s %7s\n", figure.c_str(), decimals, saver, unit, decimals, baseline,
              unit, Ratio(saver, baseline).c_str());
}

// One tick's two sides: what differs between the expected screens of the tick before and this one,
// and the damage assigned to this tick.
struct RepaintRow {
  int tick = 0;
  ScreenChange change;
  TickRepaint repaint;
};

// The last column is the summed repaint over the changed pixels: 1200 repainted for 400 changed
// gives 3.00. A repaint where nothing changed prints "inf", and a tick with neither prints "-".
void PrintRepaintRow(const std::string& label, const RepaintRow& row) {
  const auto changed = static_cast<double>(row.change.changedPixels);
  const auto repainted = static_cast<double>(row.repaint.summedArea);
  std::printf("%-12s %12lld %12lld %12lld %12lld %6d %9s\n", label.c_str(), row.change.changedPixels,
              row.change.boundingArea, row.repaint.summedArea, row.repaint.unionArea, row.repaint.rectangles,
              changed == 0 && repainted > 0 ? "inf" : Ratio(repainted, changed).c_str());
}

// The saver's first paint is one rectangle over the whole screen: what came
// before it is not the saver's.
std::vector<e2e::DamagedArea> FromFirstWholeScreen(std::vector<e2e::DamagedArea> areas) {
  const auto first = std::find_if(areas.begin(), areas.end(), [](const e2e::DamagedArea& a) {
    // A rectangle that holds two opposite corners of the screen holds all of it.
    return a.area.Contains({0, 0}) && a.area.Contains({kScreen.width - 1, kScreen.height - 1});
  });
  // The whole-screen rectangle itself stays and becomes the front, which RepaintByTick takes as
  // tick 0. If there is none, the list is left as it was.
  if (first != areas.end()) {
    areas.erase(areas.begin(), first);
  }
  return areas;
}

// Matches the recorded damage with the expected screens tick by tick, prints the last whole cycle,
// then the sums over the run. The end must be a time on the same clock as the recording's, because
// their difference decides how many ticks count.
void PrintRepaints(const std::vector<e2e::DamagedArea>& areas, Clock::time_point end) {
  if (areas.empty()) {
    std::printf("\nno repaint was recorded\n");
    return;
  }
  // A tick's repaint is complete half a second after it.
  const double sinceFirstPaint = std::chrono::duration<double>(end - areas.front().received).count();
  // With 60.8 s since the first paint this gives 60; with 60.3 s it gives 59, as tick 60 may still
  // be painting.
  const int lastTick = static_cast<int>(std::floor(sinceFirstPaint - 0.5));
  const std::vector<TickRepaint> repaints = RepaintByTick(areas, kScreen, lastTick);
  std::vector<RepaintRow> rows;
  e2e::ExpectedScreen before = e2e::ExpectedScreenAfterTicks(kScreen.width, kScreen.height, 0);
  for (int tick = 1; tick <= lastTick; ++tick) {
    e2e::ExpectedScreen after = e2e::ExpectedScreenAfterTicks(kScreen.width, kScreen.height, tick);
    rows.push_back({tick, ChangeBetween(before, after), repaints[static_cast<std::size_t>(tick)]});
    // This tick's screen is the next one's starting point, so each expected screen is made only
    // once.
    before = std::move(after);
  }
  // The last whole cycle, steps 1 to 12 and 0: from the second cycle on,
  // step 1 hides pictures that the first cycle had not shown yet.
  const int cycles = lastTick / kTicksPerCycle;
  // With lastTick 60 there are 4 whole cycles, and ticks 40 to 52 are shown; ticks 53 to 60 count
  // only in the totals.
  const int firstShown = cycles > 0 ? (cycles - 1) * kTicksPerCycle + 1 : 1;
  const int lastShown = cycles > 0 ? cycles * kTicksPerCycle : lastTick;
  std::printf("\nrepainted against changed, per tick (ticks %d to %d%s)\n", firstShown, lastShown,
              cycles > 0 ? ", the last whole cycle" : "; less than one cycle: run longer");
  std::printf("  changed: pixels whose colour differs between consecutive expected screens (exact count),\n"
              "           and the area of the rectangle bounding them;\n"
              "  repainted: DAMAGE rectangles on the root, their areas summed, and the pixels they cover\n");
  std::printf("%-12s %12s %12s %12s %12s %6s %9s\n", "tick/step", "changed px", "changed bbox", "repaint sum",
              "repaint union", "rects", "sum/chg");
  RepaintRow total;
  for (const RepaintRow& row : rows) {
    if (row.tick >= firstShown && row.tick <= lastShown) {
      PrintRepaintRow(std::to_string(row.tick) + "/" + std::to_string(row.tick % kTicksPerCycle), row);
    }
    // The totals take in every tick from 1, also those not printed. The bounding areas are added
    // tick by tick, so their sum can exceed the screen.
    total.change.changedPixels += row.change.changedPixels;
    total.change.boundingArea += row.change.boundingArea;
    total.repaint.summedArea += row.repaint.summedArea;
    total.repaint.unionArea += row.repaint.unionArea;
    total.repaint.rectangles += row.repaint.rectangles;
  }
  PrintRepaintRow("ticks 1-" + std::to_string(lastTick), total);
  std::printf("(the first paint, %lld pixels in %d rectangles, is not counted)\n", repaints.front().summedArea,
              repaints.front().rectangles);
}

// Both programs running at once, the saver in front, for `seconds`.
struct SideBySide {
  // The time that really passed between the readings, which is slightly more than was asked for.
  double seconds = 0;
  CpuReading saverCpu;
  CpuReading baselineCpu;
  Memory saverMemory;
  Memory baselineMemory;
  std::vector<e2e::DamagedArea> saverRepaints;
  Clock::time_point end;
};

// Subtracting the earlier reading takes out the CPU time spent on start-up.
CpuReading Used(const CpuReading& before, const CpuReading& after) {
  return {after.stat - before.stat, after.scheduled - before.scheduled};
}

Memory MemoryOf(const WineProcess& process) {
  const auto memory = ReadMemory(process.Pid());
  if (!memory) {
    throw std::runtime_error("cannot read the memory of " + process.Describe());
  }
  return *memory;
}

// The order matters throughout: the minimal program first, so that the saver opens over it, then
// the recording, then the saver. CPU is first read once both have shown a frame, and all figures
// are taken before either program is ended.
SideBySide MeasureSideBySide(Session& session, Display* x, const Program& saver, const Program& baseline,
                             int seconds) {
  WaitUntilAreaCleared(x, baseline.firstFrame);
  WineProcess baselineProcess = StartAndWaitForFirstFrame(session, x, baseline).process;
  // Recording from before the saver starts: its first paint marks tick 0.
  const auto damage = session.RecordDamage();
  WineProcess saverProcess = StartAndWaitForFirstFrame(session, x, saver).process;
  const CpuReading saverBefore = CpuOf(saverProcess);
  const CpuReading baselineBefore = CpuOf(baselineProcess);
  const auto start = Clock::now();
  std::this_thread::sleep_until(start + std::chrono::seconds(seconds));
  SideBySide figures;
  figures.saverCpu = Used(saverBefore, CpuOf(saverProcess));
  figures.baselineCpu = Used(baselineBefore, CpuOf(baselineProcess));
  figures.end = Clock::now();
  figures.seconds = std::chrono::duration<double>(figures.end - start).count();
  figures.saverMemory = MemoryOf(saverProcess);
  figures.baselineMemory = MemoryOf(baselineProcess);
  figures.saverRepaints = FromFirstWholeScreen(damage->Areas());
  // A program that ended early would have figures for only part of the run, so the whole
  // measurement is dropped.
  if (!saverProcess.Running() || !baselineProcess.Running()) {
    throw std::runtime_error("a program ended while it was measured: " + saverProcess.Describe() + "; " +
                             baselineProcess.Describe());
  }
  // The saver goes first because it covers the other window: a click sent now would land on the
  // saver.
  End(session, saverProcess, saver.ending);
  End(session, baselineProcess, baseline.ending);
  return figures;
}

void PrintFigures(const Program& baseline, const SideBySide& running, const StartFigures& saverStart,
                  const StartFigures& baselineStart) {
  // A run of 60.004 s counts as 60 ticks; 0.12 s of CPU time over them is 2 ms per tick.
  const double ticks = std::round(running.seconds);  // one tick a second, without drift
  const std::string runLength = std::to_string(static_cast<int>(ticks)) + " s";
  const std::string tickCount = std::to_string(static_cast<int>(ticks)) + " ticks";
  const std::string runs = std::to_string(saverStart.firstFrameMs.size());
  std::printf("QuorvanSCR.exe /s against %s, %s, Xvfb %dx%d\n", baseline.path.filename().string().c_str(),
              WineVersion().c_str(), kScreen.width, kScreen.height);
  std::printf("CPU: (stat) is user+system time from /proc/PID/stat, in steps of 1/%ld s; (schedstat) is the\n"
              "scheduler's time on the CPU from /proc/PID/task/*/schedstat, in ns. ratio = saver / baseline.\n\n",
              ::sysconf(_SC_CLK_TCK));
  std::printf("%-44s %14s %14s %7s\n", "figure", "saver", "baseline", "ratio");
  const CpuReading& saver = running.saverCpu;
  const CpuReading& base = running.baselineCpu;
  PrintRow("CPU running side by side, " + runLength + " (stat)", saver.stat, base.stat, "s", 3);
  PrintRow("CPU per tick, " + tickCount + " (stat)", saver.stat * 1000 / ticks, base.stat * 1000 / ticks, "ms", 3);
  PrintRow("CPU running side by side, " + runLength + " (schedstat)", saver.scheduled, base.scheduled, "s", 3);
  PrintRow("CPU per tick, " + tickCount + " (schedstat)", saver.scheduled * 1000 / ticks,
           base.scheduled * 1000 / ticks, "ms", 3);
  PrintRow("start to first frame, median of " + runs, Median(saverStart.firstFrameMs),
           Median(baselineStart.firstFrameMs), "ms", 0);
  PrintRow("CPU start to first frame, median (schedstat)", Median(saverStart.cpuToFirstFrameMs),
           Median(baselineStart.cpuToFirstFrameMs), "ms", 0);
  // This peak covers the process's whole life, start-up included, unlike the CPU rows above, which
  // cover only the time side by side.
  PrintRow("peak memory (VmHWM)", Mebibytes(running.saverMemory.hwmKb), Mebibytes(running.baselineMemory.hwmKb),
           "MiB", 1);
  PrintRow("resident at the end (VmRSS)", Mebibytes(running.saverMemory.rssKb),
           Mebibytes(running.baselineMemory.rssKb), "MiB", 1);
  std::printf("\nstarts to first frame, ms: saver");
  for (double ms : saverStart.firstFrameMs) std::printf(" %.0f", ms);
  std::printf("; baseline");
  for (double ms : baselineStart.firstFrameMs) std::printf(" %.0f", ms);
  std::printf("\n");
  PrintRepaints(running.saverRepaints, running.end);
}

int Run(int argc, char** argv) {
  const Options options(argc, argv, {"seconds", "runs", "baseline"});
  const int seconds = options.Positive("seconds", 60);
  const int runs = options.Positive("runs", 5);

  Session session = Session::Start(kScreen);
  const e2e::XConnection x = e2e::OpenXConnection(session.DisplayName());
  if (!x) {
    throw std::runtime_error("cannot connect to " + session.DisplayName());
  }
  const char* exe = std::getenv("QUORVAN_EXE");
  const std::filesystem::path saverPath = exe ? exe : "";
  // The minimal program is awaited over the same area as the saver, so both start-up times end on
  // an equally large picture.
  const AreaPicture saverFrame = SaverFirstFrame(kScreen);
  const Program saver{"the saver", saverPath, "/s", saverFrame, Ending::Key};
  const Program baseline{"the minimal program",
                         options.Text("baseline", (saverPath.parent_path() / "minimal_timer_window.exe").string()),
                         "", PlainArea(saverFrame.area, kBaselineColour), Ending::Click};
  if (!std::filesystem::exists(baseline.path)) {
    throw std::runtime_error("missing " + baseline.path.string() + "; build the Windows side first");
  }
  // Out of the way: a pointer that never moves never ends the saver.
  session.Mouse().MoveTo({kScreen.width - 1, kScreen.height - 1});

  // Progress goes to the error stream, which keeps the standard output to the figures alone.
  std::cerr << "measuring " << runs << " starts of each program\n";
  StartFigures saverStart;
  StartFigures baselineStart;
  // Alternating the two programs spreads a change in the machine's load over both instead of
  // charging it to one.
  for (int run = 0; run < runs; ++run) {
    saverStart.Add(MeasureStart(session, x.get(), saver));
    baselineStart.Add(MeasureStart(session, x.get(), baseline));
  }
  std::cerr << "running both for " << seconds << " s\n";
  const SideBySide running = MeasureSideBySide(session, x.get(), saver, baseline, seconds);
  PrintFigures(baseline, running, saverStart, baselineStart);
  return 0;
}

}  // namespace

}  // namespace quorvan::bench

int main(int argc, char** argv) {
  return quorvan::bench::RunCommand("saver_benchmark", [&] { return quorvan::bench::Run(argc, argv); });
}
