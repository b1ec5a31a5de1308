#!/usr/bin/env bash
# Builds one preset (default, asan) and runs its whole test suite headless.
set -euo pipefail
preset=${1:-default}
cd "$(dirname "$0")/.."

bash scripts/deps.sh
. scripts/headless.sh
jobs=$(nproc)
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
