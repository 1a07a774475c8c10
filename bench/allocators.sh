#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's memory policies side by side, in one run and under the same load:
# glibc's allocator as it comes, glibc's allocator with the settings the program may
# make at start-up (no mappings of their own for large blocks, freed memory kept), and
# mimalloc, as it comes and with large pages. Each runs the whole-question benchmark and
# one question's peak memory. The real program links mimalloc, which no setting of the
# environment takes back, so its whole game is played once, as built, at the end.
# Usage: allocators.sh <build folder holding bench/imaging_bench and ui/sagomario>
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
mimalloc=/usr/lib/x86_64-linux-gnu/libmimalloc.so.2
export QT_QPA_PLATFORM=offscreen
policies=(
  "glibc"
  "glibc-settings GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=1073741824"
  "mimalloc LD_PRELOAD=$mimalloc"
  "mimalloc-large-pages LD_PRELOAD=$mimalloc MIMALLOC_LARGE_OS_PAGES=1"
)
for policy in "${policies[@]}"; do
  read -r name assignments <<<"$policy"
  echo "== $name"
  # shellcheck disable=SC2086
  env $assignments "$build/bench/imaging_bench" --benchmark_filter=AheadQuestion 2>/dev/null |
    grep AheadQuestion | tr ' ' '\n' | grep -E '^(first|home|redraw|sweep_median|sweep_max|full_picture|process)_|^ahead_ms|^(photo|noise)$' | paste -sd ' '
  for picture in photo noise; do
    # shellcheck disable=SC2086
    env $assignments "$build/bench/imaging_bench" --peak_memory=$picture
  done
done
echo "== the program as built"
env -u QT_QPA_PLATFORM -u DISPLAY "$here/whole-game.sh" "$build/ui/sagomario" | awk '
  / start / { print } / home / { home = home " " $3 } / go / { go = go " " $3 } /whole process/ { print }
  END { print "home ms:" home; print "go ms:" go }'
