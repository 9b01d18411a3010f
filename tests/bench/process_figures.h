#pragma once
// What Linux tells of a running process through /proc: its CPU time, its
// memory and its open files. Wine's loader execs in place, so a Windows
// program's Unix pid is the one to read.

#include <sys/types.h>

#include <optional>
#include <string_view>

namespace quorvan::bench {

struct CpuTime {
  double userSeconds = 0;
  double systemSeconds = 0;
  double Total() const { return userSeconds + systemSeconds; }
};

struct Memory {
  long rssKb = 0;  // VmRSS: resident now
  long hwmKb = 0;  // VmHWM: the most ever resident
};

// The user and system time of a /proc/PID/stat line, whose fields are
// counted after the last ')' since the program's name may hold blanks
// and parentheses. Null for a line that is not one.
std::optional<CpuTime> ParseStatCpuTime(std::string_view statLine, long ticksPerSecond);

// The time on the CPU, in nanoseconds, of a /proc/PID/task/TID/schedstat
// line: the scheduler's own clock, finer than stat's clock ticks.
std::optional<long long> ParseSchedstatNanoseconds(std::string_view schedstatLine);

// A "Key:   123 kB" line of /proc/PID/status; null when missing.
std::optional<long> ParseStatusKb(std::string_view statusText, std::string_view key);

// Null when the process has gone or the file does not read.
std::optional<CpuTime> ReadCpuTime(pid_t pid);
// The schedstat times of the process's threads now, added up, in seconds.
std::optional<double> ReadScheduledSeconds(pid_t pid);
std::optional<Memory> ReadMemory(pid_t pid);
std::optional<int> CountOpenFiles(pid_t pid);

}  // namespace quorvan::bench
