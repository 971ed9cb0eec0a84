#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS, starting from its
# seeds (fuzz/targets.txt) and its kept findings. Prints the executions of
# each target; fails when a target found something, whose input is then in
# <build>/findings/<target>/. Keep a fixed finding's input in
# tests/fixtures/fuzz/<target>/, where the ordinary tests replay it.
#
#   scripts/fuzz.sh SECONDS [TARGET...]
#
# FUZZ_BUILD_DIR: the build folder (default build-fuzz); FUZZ_CXX: clang++.
set -euo pipefail
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" -DCONTRACTS_FUZZ=ON >/dev/null
cmake --build "$build"

failed=()
while read -r name seeds; do
  [[ $name =~ ^[A-Za-z] ]] || continue
  [[ $# -eq 0 || " $* " == *" $name "* ]] || continue
  corpus=$build/corpus/$name
  findings=$build/findings/$name
  mkdir -p "$corpus" "$findings"
  inputs=()
  for folder in tests/fixtures/fuzz/$name $seeds; do
    [[ -d $root/$folder ]] && inputs+=("$root/$folder")
  done
  log=$build/findings/$name.log
  if "$build/fuzz/$name" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "${inputs[@]}" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$name")
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "fuzz: $name: ${runs:-?} executions in ${seconds} s, $status"
  [[ $status == ok ]] || tail -40 "$log"
done <"$root/fuzz/targets.txt"

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz: findings in ${failed[*]} (inputs in $build/findings)"
  exit 1
fi
