#!/bin/sh
# Runs one fuzz target for a while, starting from its committed seeds; new inputs it finds go to
# a fresh corpus, never into the seeds, and the corpus is kept in CORPUS_FOLDER (replaced) when
# one is given. Any crash fails the run and is kept as crash-*.
# Usage: run_fuzzer.sh FUZZER SEEDS_FOLDER SECONDS [CORPUS_FOLDER]
fuzzer=$1 seeds=$2 seconds=$3 keep=${4:-}
corpus=$(mktemp -d)
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$(pwd)/" -print_final_stats=1 "$corpus" "$seeds" >"$corpus.log" 2>&1
status=$?
tail -n 30 "$corpus.log"
if [ -n "$keep" ]; then
    rm -rf "$keep"
    mkdir -p "$(dirname "$keep")"
    cp -r "$corpus" "$keep"
    chmod -R a+rX "$keep" # for the Windows tests, which run as another user
fi
rm -rf "$corpus" "$corpus.log"
exit $status
