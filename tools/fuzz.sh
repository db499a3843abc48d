#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a while, with
# LeakSanitizer on. A target fuzz/<folder>/<name>.cpp is seeded from fuzz/<folder>/corpus/ and from
# the globs (relative to the repository) listed in fuzz/<folder>/<name>.seeds, where a line
# "dict <file>" names its dictionary (otherwise the folder's only *.dict file, if any).
# Usage: tools/fuzz.sh [seconds per target, default 60] [target...]   (default: every target)
# Crashes, leaks and hangs are written to build-fuzz/artifacts/<name>/; the exit status is 1 when
# any target failed.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOV_FUZZ_BUILD_DIR:-$top/build-fuzz}"
seconds="${1:-60}"
shift || true

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DDOV_BUILD_FUZZERS=ON \
    -DDOV_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cmake --build "$build" --target help |
    sed -n 's/^\.\.\. \(fuzz_[A-Za-z0-9_]*\)$/\1/p' | grep -v '_autogen$' | sort)
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets found" >&2
  exit 1
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}" -- --no-print-directory

failed=()
for name in "${targets[@]}"; do
  sources=("$top"/fuzz/*/"$name.cpp")
  folder="$(dirname "${sources[0]}")"
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$artifacts"
  [ -d "$folder/corpus" ] && find "$folder/corpus" -type f -exec cp {} "$corpus/" \;
  dict=""
  if [ -f "$folder/$name.seeds" ]; then
    while read -r first rest; do
      case "$first" in
        ''|'#'*) ;;
        dict) dict="$top/$rest" ;;
        *) (cd "$top" && for f in $first; do [ -f "$f" ] && cp "$f" "$corpus/"; done) ;;
      esac
    done < "$folder/$name.seeds"
  fi
  if [ -z "$dict" ]; then
    dicts=("$folder"/*.dict)
    [ ${#dicts[@]} -eq 1 ] && [ -f "${dicts[0]}" ] && dict="${dicts[0]}"
  fi
  echo "== $name: ${seconds}s, $(ls "$corpus" | wc -l) seeds${dict:+, dictionary $(basename "$dict")}"
  if ! ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" \
      UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
      "$build/bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" ${dict:+-dict="$dict"} \
      "$corpus" 2>"$build/$name.log"; then
    failed+=("$name")
    echo "   FAILED: see $build/$name.log and $artifacts/" >&2
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$build/$name.log" | sed 's/^/   /' || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
echo "all ${#targets[@]} targets ran ${seconds}s without a crash, leak or hang"
