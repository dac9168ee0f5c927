#!/usr/bin/env bash
# Runs one fuzzer on a copy of its corpus, so that the tree stays as it is.
#   run_fuzzer.sh FUZZER CORPUS short          the suite's run: fixed seed and length
#   run_fuzzer.sh FUZZER CORPUS SECONDS [JOBS] a longer search; findings land in
#                                              ./fuzz-findings/ (see README.md)
set -euo pipefail
fuzzer=${1:?fuzzer}
corpus=${2:?corpus folder}
how=${3:-short}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The workbook libraries trust their input: these limits are the sheet
# reader's own (SheetProcess.h), so that what they stop is not a finding.
export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_may_return_null=1:max_allocation_size_mb=2048:detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$0")/lsan.supp}
common=(-rss_limit_mb=4096 -malloc_limit_mb=4096 -timeout=20 -max_len=65536)
if [ "$how" = short ]; then
    exec "$fuzzer" "${common[@]}" -seed=1 -runs=4000 "$work" "$corpus"
fi
mkdir -p fuzz-findings
jobs=${4:-4}
exec "$fuzzer" "${common[@]}" -max_total_time="$how" -fork="$jobs" -ignore_crashes=1 -ignore_ooms=1 \
    -ignore_timeouts=1 -artifact_prefix=fuzz-findings/ "$work" "$corpus"
