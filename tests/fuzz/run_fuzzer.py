#!/usr/bin/env python3
"""Runs one fuzzer on a copy of its corpus, so that the tree stays as it is.

  run_fuzzer.py FUZZER CORPUS --runs N [--cli QUILLMOOR_CLI]
      the suite's run: a fixed seed and a fixed number of inputs. A fault in
      our code fails it. A fault inside liborcus, libixion or libfreexl, which
      we cannot mend, passes when the program survives the input: through
      quillmoor-cli (and so the sheet reader process) it must end with a
      message. Such an input is printed, to be added to
      tests/import/fixtures/damaged/.
  run_fuzzer.py FUZZER CORPUS --seconds S [--jobs J]
      a longer search that goes on after faults; what it finds lands in
      ./fuzz-findings/ (see README.md).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
LIBRARIES = ("liborcus", "libixion", "libfreexl")
# The frames of the sanitizers and the C library that sit above a fault.
NOT_THE_CULPRIT = re.compile(r"__interceptor_|__asan|__sanitizer|__lsan|libc\.so|libstdc\+\+|malloc|operator new|"
                             r"libclang_rt|compiler-rt|fuzzer::")


def environment():
    env = dict(os.environ)
    # The sheet reader's own limits (SheetProcess.h), so that what they stop
    # is not a finding.
    env.setdefault("ASAN_OPTIONS", "allocator_may_return_null=1:max_allocation_size_mb=2048:detect_leaks=1")
    env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(HERE, "lsan.supp"))
    return env


def culprit(report):
    """The module or function of the first frame that is neither a sanitizer nor the C library."""
    for line in report.splitlines():
        match = re.match(r"\s*#\d+ 0x[0-9a-f]+ (?:in (.*?) )?\(?([^()]*)\)?", line.strip() + " ")
        if not match or NOT_THE_CULPRIT.search(line):
            continue
        return line
    return ""


def survives(cli, artifact):
    """The program ends with a message on the input, and no signal ends it."""
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home)
        for suffix in (".xlsx", ".ods", ".xls"):
            path = os.path.join(home, "input" + suffix)
            shutil.copyfile(artifact, path)
            try:
                run = subprocess.run([cli, "--contacts-folder", os.path.join(home, "book"), "contacts", "import",
                                      path, "--preview"], env=env, capture_output=True, timeout=300)
            except subprocess.TimeoutExpired:
                print("quillmoor-cli did not end on", artifact)
                return False
            if run.returncode < 0 or run.returncode > 2:
                print("quillmoor-cli ended with", run.returncode, "on", artifact, run.stderr.decode(errors="replace"))
                return False
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("fuzzer")
    parser.add_argument("corpus")
    parser.add_argument("--runs", type=int)
    parser.add_argument("--seconds", type=int)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--cli")
    args = parser.parse_args()
    common = ["-rss_limit_mb=4096", "-malloc_limit_mb=4096", "-timeout=20", "-max_len=65536"]
    with tempfile.TemporaryDirectory() as work:
        if args.seconds:
            os.makedirs("fuzz-findings", exist_ok=True)
            return subprocess.call([args.fuzzer, *common, "-max_total_time=%d" % args.seconds,
                                    "-fork=%d" % args.jobs, "-ignore_crashes=1", "-ignore_ooms=1",
                                    "-ignore_timeouts=1", "-artifact_prefix=fuzz-findings/", work, args.corpus],
                                   env=environment())
        artifacts = os.path.join(work, "artifacts") + "/"
        os.makedirs(artifacts)
        corpus = os.path.join(work, "corpus")
        os.makedirs(corpus)
        run = subprocess.run([args.fuzzer, *common, "-seed=1", "-runs=%d" % args.runs,
                              "-artifact_prefix=" + artifacts, corpus, args.corpus],
                             env=environment(), stderr=subprocess.PIPE, text=True, errors="replace")
        sys.stderr.write(run.stderr[-4000:])
        if run.returncode == 0:
            return 0
        found = [os.path.join(artifacts, f) for f in os.listdir(artifacts)]
        where = culprit(run.stderr[run.stderr.find("==ERROR"):] if "==ERROR" in run.stderr else run.stderr)
        print("fault at:", where.strip())
        if not found or not args.cli or not any(lib in where for lib in LIBRARIES):
            return 1
        for artifact in found:
            if not survives(args.cli, artifact):
                return 1
            saved = os.path.join(tempfile.gettempdir(), os.path.basename(artifact))
            shutil.copyfile(artifact, saved)
            print("A fault inside a workbook library, which the program survives. Add the input to "
                  "tests/import/fixtures/damaged/:", saved)
        return 0


if __name__ == "__main__":
    sys.exit(main())
