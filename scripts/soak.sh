#!/usr/bin/env bash
# The whole game, from the title through the six stages and the ending back to the title, run by
# gamerun under the address, leak and undefined-behaviour sanitizers: too long for CI's sanitizer
# suite, which skips it. Any sanitizer report fails the run. (In the plain build CI plays it with
# conversations; VORLET_SOAK=1 build/default/tests/game/wholegame/whole_game_tests plays both.)
#   scripts/soak.sh          conversations on and off
#   scripts/soak.sh ON|OFF   one of them
set -euo pipefail
cd "$(dirname "$0")/.."

case ${1:-all} in
  all) filter='Conversations/*' ;;
  ON|OFF) filter="Conversations/*/$1" ;;
  *) echo "usage: scripts/soak.sh [ON|OFF]" >&2; exit 2 ;;
esac

bash scripts/deps.sh
. scripts/headless.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target gamerun whole_game_tests
export VORLET_SOAK=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
start=$(date +%s)
build/asan/tests/game/wholegame/whole_game_tests --gtest_filter="$filter"
echo "soak: $(( $(date +%s) - start )) s"
