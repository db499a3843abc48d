#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a while, with
# LeakSanitizer on (fuzz/lsan.supp names the outside libraries' leaks it ignores). A target
# fuzz/<folder>/<name>.cpp is seeded from fuzz/<folder>/corpus/ and from the globs (relative to the
# repository) listed in fuzz/<folder>/<name>.seeds, where lines "dict <file>" name its
# dictionaries (otherwise the folder's only *.dict file, if any).
# Usage: tools/fuzz.sh [seconds per target, default 60] [target...]   (default: every target)
# DOV_FUZZ_JOBS=N runs N targets at a time (default 1). Inputs may reach 1 MiB; an input that runs
# longer than 10 s is reported as a hang. Crashes, leaks and hangs are written to
# build-fuzz/artifacts/<name>/; each target's figures (executions, coverage, corpus) are printed
# when it ends; the exit status is 1 when any target failed.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOV_FUZZ_BUILD_DIR:-$top/build-fuzz}"
seconds="${1:-60}"
shift || true
jobs="${DOV_FUZZ_JOBS:-1}"
max_len=1048576
# Targets whose reader takes a file name write each input to a scratch folder: keep it in memory.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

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

# Seeds into a fresh corpus folder; prints the dictionary to use (dictionaries named by the seeds
# file are joined into one), or nothing.
prepare() {
  local name="$1" folder="$2" corpus="$3"
  local dicts=() first rest
  rm -rf "$corpus"
  mkdir -p "$corpus"
  [ -d "$folder/corpus" ] && find "$folder/corpus" -type f -exec cp {} "$corpus/" \;
  if [ -f "$folder/$name.seeds" ]; then
    while read -r first rest; do
      case "$first" in
        ''|'#'*) ;;
        dict) dicts+=("$top/$rest") ;;
        *) (cd "$top" && for f in $first; do [ -f "$f" ] && cp "$f" "$corpus/"; done) ;;
      esac
    done < "$folder/$name.seeds"
  fi
  if [ ${#dicts[@]} -eq 0 ]; then
    local found=("$folder"/*.dict)
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] && dicts=("${found[0]}")
  fi
  if [ ${#dicts[@]} -eq 1 ]; then
    echo "${dicts[0]}"
  elif [ ${#dicts[@]} -gt 1 ]; then
    mkdir -p "$build/dicts"
    cat "${dicts[@]}" > "$build/dicts/$name.dict"
    echo "$build/dicts/$name.dict"
  fi
}

# Runs one target; its figures and verdict go to $build/<name>.summary, its log to $build/<name>.log.
run() {
  local name="$1"
  local sources=("$top"/fuzz/*/"$name.cpp")
  local folder corpus="$build/corpus/$name" artifacts="$build/artifacts/$name" dict status=0
  folder="$(dirname "${sources[0]}")"
  dict="$(prepare "$name" "$folder" "$corpus")"
  mkdir -p "$artifacts"
  {
    echo "== $name: ${seconds}s, $(ls "$corpus" | wc -l) seeds${dict:+, dictionary $(basename "$dict")}"
    ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" \
      LSAN_OPTIONS="suppressions=$top/fuzz/lsan.supp:print_suppressions=0" \
      UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
      "$build/bin/$name" -max_total_time="$seconds" -max_len="$max_len" -len_control=20 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
      ${dict:+-dict="$dict"} "$corpus" 2>"$build/$name.log" || status=$?
    if [ "$status" -ne 0 ]; then
      echo "   FAILED: see $build/$name.log and $artifacts/"
    else
      grep -E '^#[0-9]+[[:space:]]+DONE' "$build/$name.log" | tail -n 1 |
        sed -E 's/^#([0-9]+)[[:space:]]+DONE[[:space:]]+/   executions \1, /' || true
    fi
    grep -E '^stat::peak_rss_mb' "$build/$name.log" | tail -n 1 | sed 's/^/   /' || true
    echo "   corpus: $(ls "$corpus" | wc -l) files, $(du -sk --apparent-size "$corpus" | cut -f1) KB"
    [ "$status" -eq 0 ] && echo "   ok" || echo "   failed"
  } > "$build/$name.summary"
  cat "$build/$name.summary"
}

running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run "$name" &
  running=$((running + 1))
done
wait

failed=()
for name in "${targets[@]}"; do
  tail -n 1 "$build/$name.summary" | grep -q '^   ok$' || failed+=("$name")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
echo "all ${#targets[@]} targets ran ${seconds}s without a crash, leak or hang"
