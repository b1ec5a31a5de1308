#!/usr/bin/env bash
# Builds the fuzz preset and runs its targets (tests/fuzz/README.md).
#   scripts/fuzz.sh replay              every committed corpus file through its target, once
#   scripts/fuzz.sh [target|all] [sec]  a campaign of sec seconds per target (default all, 600);
#                                       several targets may be given as a,b,c
# FUZZ_JOBS runs that many targets at once (default 1); FUZZ_FLAGS adds libFuzzer flags to a
# campaign (-runs=N to stop at N runs, -max_len=N). A campaign keeps what it finds in
# build/fuzz/campaign/<target>/ (never in the committed seeds) and its crashes in
# build/fuzz/artifacts/<target>/; its log is build/fuzz/campaign/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=${1:-all}
seconds=${2:-600}
jobs=${FUZZ_JOBS:-1}
build=$root/build/fuzz
fuzz=$root/tests/fuzz

bash scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

targets=()
for t in "$build"/fuzz_*; do targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done

# Limits of every run: an input that takes more than 10 s, or asks for more than 512 MB at once,
# is a finding like a crash.
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512)

replay() {
  local target=$1 files=()
  for f in "$fuzz/corpus/$target"/*; do
    [ -f "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  echo "fuzz_$target: replaying ${#files[@]} files"
  "$build/fuzz_$target" "${limits[@]}" "${files[@]}" >"$build/replay-$target.log" 2>&1 || {
    cat "$build/replay-$target.log"
    echo "fuzz_$target: the replay failed" >&2
    return 1
  }
}

campaign() {
  local target=$1 work=$build/campaign/$1 artifacts=$build/artifacts/$1/
  mkdir -p "$work" "$artifacts"
  echo "fuzz_$target: fuzzing for $seconds s"
  if ! "$build/fuzz_$target" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -dict="$fuzz/dict/$target.dict" -artifact_prefix="$artifacts" ${FUZZ_FLAGS:-} \
      "$work" "$fuzz/corpus/$target" >"$build/campaign/$target.log" 2>&1; then
    tail -n 60 "$build/campaign/$target.log"
    echo "fuzz_$target: the campaign failed; a faulty input is kept in $artifacts" >&2
    return 1
  fi
  grep -E '^#[0-9]+.*(DONE|pulse|NEW)' "$build/campaign/$target.log" | tail -n 1
}

if [ "$mode" = replay ]; then
  status=0
  for t in "${targets[@]}"; do replay "$t" || status=1; done
  exit $status
fi

if [ "$mode" = all ]; then
  chosen=("${targets[@]}")
else
  IFS=, read -r -a chosen <<<"$mode"
  for t in "${chosen[@]}"; do
    [ -x "$build/fuzz_$t" ] || { echo "no fuzz target $t (have: ${targets[*]})" >&2; exit 2; }
  done
fi
mkdir -p "$build/campaign"
export -f campaign
export build fuzz seconds
export limits_text="${limits[*]}"
printf '%s\n' "${chosen[@]}" |
  xargs -P "$jobs" -I{} bash -c 'limits=($limits_text); campaign "$1"' _ {}
