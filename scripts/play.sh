#!/usr/bin/env bash
# Builds the game and plays it on the bundled data. Arguments go to the game (/F full screen, /W window).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
cd data
exec ../build/default/src/vorlet "$@"
