#!/usr/bin/env bash
# Installs what the benchmarks need, builds the release preset and runs the benchmark programs:
#   bench/run.sh                      every program that was built
#   bench/run.sh PROGRAM [FLAGS...]   one program, with its flags (Google Benchmark flags for
#                                     natural_sort and list_sort; regex_peers --only NAME,...
#                                     [FILE]; worst_case --limit SECONDS; compile_cost
#                                     --rounds N --engines NAME,...)
# regex_peers runs its real-text and UTF-8 rows only on a FILE; bench/make_corpus.sh writes one
# (build/corpus.txt) from the licenses, man pages, changelogs and headers of the machine, and
# the run of every program passes it when it is there. The release preset builds the Rust peer
# with Debian's cargo (VEXORA_BENCH_RUST).
# worst_case runs each measurement in a child process under a time limit (3 s by default), so
# the whole table stays within a few minutes however slow an engine is on its patterns.
# VEXORA_JOBS sets the build's parallel jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
vexora_install "${VEXORA_BUILD_PACKAGES[@]}" "${VEXORA_BENCH_PACKAGES[@]}"
cmake --preset release
cmake --build --preset release -j "${VEXORA_JOBS:-$(nproc)}"

if [ $# -gt 0 ]; then
    program=$1
    shift
    exec "build/release/bench/$program" "$@"
fi
[ -f build/corpus.txt ] || bench/make_corpus.sh build/corpus.txt
for program in build/release/bench/*; do
    if [ -f "$program" ] && [ -x "$program" ]; then
        echo "=== $(basename "$program") ==="
        if [ "$(basename "$program")" = regex_peers ]; then
            "$program" build/corpus.txt
        else
            "$program"
        fi
    fi
done
