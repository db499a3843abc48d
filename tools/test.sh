#!/usr/bin/env bash
# Builds if needed and runs every test under a virtual X server with software OpenGL.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/tools/build.sh"
build="${DOV_BUILD_DIR:-$top/build}"
cd "$build"
xvfb-run -a -s "-screen 0 1600x1000x24" \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
