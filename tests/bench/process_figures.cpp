/*
 * Takes a process's figures from /proc in two layers: the parsers work on text alone, and the
 * readers fetch a file and pass its text to them. A file that does not open or a field that does
 * not parse becomes null and is handed up as null, so a failed reading is not mistaken for zero.
 * Nothing is kept between calls.
 */
#include "tests/bench/process_figures.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorvan::bench {

namespace {

// Counted from the state, the third field: utime is the 14th, stime the 15th.
constexpr std::size_t kUserTimeAfterState = 11;
constexpr std::size_t kSystemTimeAfterState = 12;

// The number must fill the whole text: "1x" stops short of the end and gives null, as do empty
// text and values beyond long long.
std::optional<long long> Whole(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Runs of separators yield no empty words: "\t   23916 kB" gives "23916" and "kB". The words are
// views into `text`, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of(" \t\n", start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop > start) {
      words.push_back(text.substr(start, stop - start));
    }
    // May step past the end after the last word, which ends the loop.
    start = stop + 1;
  }
  return words;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    return std::nullopt;
  }
  // Copied as a stream to its end, not by file size, because files under /proc commonly report a
  // size of 0.
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path ProcFile(pid_t pid, const char* name) {
  return std::filesystem::path("/proc") / std::to_string(pid) / name;
}

}  // namespace

std::optional<CpuTime> ParseStatCpuTime(std::string_view statLine, long ticksPerSecond) {
  const std::size_t nameEnd = statLine.rfind(')');
  // sysconf returns -1 when it has no answer, so a rate that could not serve as a divisor is
  // refused here.
  if (nameEnd == std::string_view::npos || ticksPerSecond <= 0) {
    return std::nullopt;
  }
  const std::vector<std::string_view> fields = Words(statLine.substr(nameEnd + 1));
  // The system time is the later of the two fields, so this one check covers both indexes.
  if (fields.size() <= kSystemTimeAfterState) {
    return std::nullopt;
  }
  const auto user = Whole(fields[kUserTimeAfterState]);
  const auto system = Whole(fields[kSystemTimeAfterState]);
  if (!user || !system) {
    return std::nullopt;
  }
  const auto perSecond = static_cast<double>(ticksPerSecond);
  return CpuTime{static_cast<double>(*user) / perSecond, static_cast<double>(*system) / perSecond};
}

std::optional<long long> ParseSchedstatNanoseconds(std::string_view schedstatLine) {
  const std::vector<std::string_view> fields = Words(schedstatLine);
  // Exactly three words are required, so a truncated line gives null even if its first word is
  // whole.
  return fields.size() == 3 ? Whole(fields[0]) : std::nullopt;
}

std::optional<long> ParseStatusKb(std::string_view statusText, std::string_view key) {
  std::size_t lineStart = 0;
  while (lineStart < statusText.size()) {
    const std::size_t lineEnd = statusText.find('\n', lineStart);
    const std::string_view line =
        statusText.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
    // The length test comes first so that the character after the key exists. Requiring a colon
    // there keeps a key from matching a longer one that begins with it.
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':') {
      const std::vector<std::string_view> words = Words(line.substr(key.size() + 1));
      // The first line with the key decides: if its value is malformed the answer is null, and
      // later lines are not tried.
      if (words.size() != 2 || words[1] != "kB") {
        return std::nullopt;
      }
      const auto value = Whole(words[0]);
      return value ? std::optional<long>(static_cast<long>(*value)) : std::nullopt;
    }
    if (lineEnd == std::string_view::npos) {
      break;
    }
    lineStart = lineEnd + 1;
  }
  return std::nullopt;
}

std::optional<CpuTime> ReadCpuTime(pid_t pid) {
  const auto text = ReadFile(ProcFile(pid, "stat"));
  return text ? ParseStatCpuTime(*text, ::sysconf(_SC_CLK_TCK)) : std::nullopt;
}

std::optional<double> ReadScheduledSeconds(pid_t pid) {
  std::error_code error;
  // With the error_code a process that has gone gives null here, where the plain constructor would
  // throw.
  std::filesystem::directory_iterator threads(ProcFile(pid, "task"), error);
  if (error) {
    return std::nullopt;
  }
  long long nanoseconds = 0;
  for (const auto& thread : threads) {
    const auto text = ReadFile(thread.path() / "schedstat");
    const auto onCpu = text ? ParseSchedstatNanoseconds(*text) : std::nullopt;
    // One unreadable thread discards the whole sum. A thread may end between the listing and this
    // read, and a partial total would look like a valid smaller one.
    if (!onCpu) {
      return std::nullopt;
    }
    nanoseconds += *onCpu;
  }
  return static_cast<double>(nanoseconds) / 1e9;
}

std::optional<Memory> ReadMemory(pid_t pid) {
  const auto text = ReadFile(ProcFile(pid, "status"));
  if (!text) {
    return std::nullopt;
  }
  // Both figures come from a single read of the file, so they describe the same reading.
  const auto rss = ParseStatusKb(*text, "VmRSS");
  const auto hwm = ParseStatusKb(*text, "VmHWM");
  if (!rss || !hwm) {
    return std::nullopt;
  }
  return Memory{*rss, *hwm};
}

std::optional<int> CountOpenFiles(pid_t pid) {
  std::error_code error;
  std::filesystem::directory_iterator entries(ProcFile(pid, "fd"), error);
  if (error) {
    return std::nullopt;
  }
  // Each entry under fd is one open descriptor, so pipes and sockets count as well as files.
  int count = 0;
  for (const auto& entry : entries) {
    (void)entry;
    ++count;
  }
  return count;
}

}  // namespace quorvan::bench
