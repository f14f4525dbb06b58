#!/usr/bin/env python3
"""Times two commands in alternation, A B A B ..., as whole processes, and
prints one line of key=value pairs: the median wall time of each (ms), the
median of the ratios A/B taken pair by pair (so a drift of the machine's
speed between pairs cancels out), the lowest and highest of those ratios,
and the peak resident memory of each (KiB, the median over the runs), with
its ratio.

  pairs.py [--runs N] [--pin CPUS] [--warmup N] [--values] -- 'COMMAND A' 'COMMAND B'

Each command is one string split as a shell splits words, run without a
shell, its output thrown away; a run that fails stops everything. The
peak memory comes from GNU time (/usr/bin/time). --pin
runs both on those processors only (as taskset -c does): for example 0,1.
--values prints only the values, in the order above, for `read` in a shell:
a_ms b_ms ratio ratio_min ratio_max a_kb b_kb kb_ratio."""
import argparse
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(argv, cpus, report):
    # GNU time reports the peak memory of the command alone: a child of this
    # script would count the script's own pages, which it shares until exec.
    start = time.perf_counter_ns()
    child = subprocess.run(["/usr/bin/time", "-q", "-f", "%M", "-o", report] + argv, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE,
                           preexec_fn=(lambda: os.sched_setaffinity(0, cpus)) if cpus else None)
    wall_ms = (time.perf_counter_ns() - start) / 1e6
    if child.returncode != 0:
        sys.exit("pairs.py: %s failed (%d): %s" % (" ".join(argv), child.returncode,
                                                  child.stderr.decode(errors="replace").strip()[:400]))
    with open(report) as f:
        return wall_ms, int(f.read().split()[-1])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--warmup", type=int, default=1)
    ap.add_argument("--pin", default="")
    ap.add_argument("--values", action="store_true")
    ap.add_argument("commands", nargs=2)
    args = ap.parse_args()
    cpus = {int(c) for c in args.pin.split(",")} if args.pin else None
    a, b = (shlex.split(c) for c in args.commands)
    with tempfile.NamedTemporaryFile(prefix="pairs-") as report:
        for _ in range(args.warmup):
            run_once(a, cpus, report.name)
            run_once(b, cpus, report.name)
        rows = [run_once(a, cpus, report.name) + run_once(b, cpus, report.name) for _ in range(args.runs)]
    med = statistics.median
    ratios = [ra / rb for ra, _, rb, _ in rows]
    a_kb, b_kb = med(r[1] for r in rows), med(r[3] for r in rows)
    values = (("a_ms", "%.1f", med(r[0] for r in rows)), ("b_ms", "%.1f", med(r[2] for r in rows)),
              ("ratio", "%.3f", med(ratios)), ("ratio_min", "%.3f", min(ratios)),
              ("ratio_max", "%.3f", max(ratios)), ("a_kb", "%d", a_kb), ("b_kb", "%d", b_kb),
              ("kb_ratio", "%.3f", a_kb / b_kb if b_kb else float("nan")))
    if args.values:
        print(" ".join(fmt % v for _, fmt, v in values))
    else:
        print(" ".join(("%s=" + fmt) % (k, v) for k, fmt, v in values))

if __name__ == "__main__":
    main()
