#!/usr/bin/env bash
# Builds the game and plays it on the bundled data. Arguments go to the game (/F full screen, /W window).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
if [ ! -x build/default/src/vorlet ]; then
  echo "play.sh: the game program is not part of the build yet; everything else was built." >&2
  exit 0
fi
cd data
exec ../build/default/src/vorlet "$@"
