#!/usr/bin/env bash
# Builds if needed and opens the host application on the bundled example graph.
# Extra arguments go to the application (for instance --screenshot out.png).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/tools/build.sh" >/dev/null
build="${DOV_BUILD_DIR:-$top/build}"
app=("$build/bin/dovrel" "$top/examples/us-airports.graphml" "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running on a virtual X server (use --screenshot FILE to see the result)." >&2
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "${app[@]}"
fi
exec "${app[@]}"
