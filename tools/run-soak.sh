#!/usr/bin/env bash
# Runs the saver for a long time, sampling its memory, GDI objects (where
# Wine counts them), kernel handles and open files every 30 s, and prints
# each figure's trend and whether it grew (exit status 3 if anything did).
# Not part of the tests.
#   tools/run-soak.sh [--minutes N (30)] [--interval SECONDS (30)]
exec "$(dirname "$0")/run-under-own-prefix.sh" saver_soak "$@"
