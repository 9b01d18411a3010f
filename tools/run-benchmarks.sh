#!/usr/bin/env bash
# The saver's figures against a minimal Win32 timer window under the same
# Wine and an 800x600 Xvfb: CPU while running and per tick, time to the first
# frame, repainted against changed area per tick, peak memory. Prints a
# table; judges nothing. Not part of the tests.
#   tools/run-benchmarks.sh [--seconds N (60)] [--runs N (5)]
exec "$(dirname "$0")/run-under-own-prefix.sh" saver_benchmark "$@"
