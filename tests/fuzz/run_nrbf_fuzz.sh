#!/bin/sh
# Builds the NRBF reader's libFuzzer target with clang and runs it.
#   run_nrbf_fuzz.sh OUT_DIR SECONDS [RUNS]
# OUT_DIR keeps the binary, the corpus the run grows and any crash file;
# the seeds in tests/fuzz/corpus/nrbf are read, never written. With RUNS the
# run stops after that many executions instead of after SECONDS.
# Memory: 1 GB of RSS and 128 MB in one allocation end the run as a failure.
set -eu
src="$(cd "$(dirname "$0")/../.." && pwd)"
out="$1"
seconds="$2"
runs="${3:--1}"
mkdir -p "$out/corpus" "$out/artifacts"

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers -I"$src" \
  "$src/tests/fuzz/NrbfReaderFuzz.cpp" \
  "$src/platform/serial/NrbfGraph.cpp" "$src/platform/serial/NrbfReader.cpp" \
  "$src/platform/serial/NrbfWriter.cpp" "$src/platform/serial/Utf8.cpp" \
  "$src/sdk/vok/SettingsFileFormat.cpp" \
  -o "$out/nrbf_reader_fuzz"

"$out/nrbf_reader_fuzz" -max_total_time="$seconds" -runs="$runs" -max_len=8192 -timeout=10 \
  -rss_limit_mb=1024 -malloc_limit_mb=128 -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/" "$out/corpus" "$src/tests/fuzz/corpus/nrbf"
