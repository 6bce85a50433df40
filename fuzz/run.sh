#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang into ./build-fuzz and runs each for a
# while on one core, starting from the seed corpus in fuzz/corpus/TARGET.
#   fuzz/run.sh [SECONDS PER TARGET (default 60)] [TARGET...]
# New inputs the fuzzer finds go to build-fuzz/corpus/TARGET (the seeds stay as they are);
# a crash leaves its input in build-fuzz/crash-* and stops the script with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings_file settings_json ini_file code_table texts_file)

if ! command -v clang++ >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends clang
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DVELX_BUILD_TESTS=OFF -DVELX_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "${FUZZ_BUILD_JOBS:-2}" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  echo "== fuzz_$target for ${seconds}s"
  (cd build-fuzz && "./fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
     -artifact_prefix="crash-$target-" "corpus/$target" "../fuzz/corpus/$target")
done
