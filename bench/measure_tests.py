#!/usr/bin/env python3
"""Times the whole test suite of a build folder: `bench/measure_tests.py [BUILD] [JOBS]`.

Runs `ctest -j JOBS` in BUILD (build/test, 6 jobs by default) and prints the wall time, the CPU
time (user + system) of everything ctest started, the number of tests, the machine's cores, its
load before and after the run and the slowest entries (the ones that decide the wall time when they
start late or run long). Exits with ctest's status, so a failing suite is not read as a fast one."""

import os
import re
import resource
import subprocess
import sys
import time


ENTRY = re.compile(r"Test\s+#\d+: (\S+) \.+\**\s*(\w+)\s+([\d.]+) sec")


def main(argv):
    build = argv[1] if len(argv) > 1 else "build/test"
    jobs = argv[2] if len(argv) > 2 else "6"
    load = os.getloadavg()[0]
    start = time.monotonic()
    run = subprocess.run(["ctest", "-j", jobs], cwd=build, capture_output=True, text=True)
    wall = time.monotonic() - start
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    counted = re.search(r"tests passed, (\d+) tests failed out of (\d+)", run.stdout)
    tests = counted.group(2) if counted else "?"
    failed = counted.group(1) if counted else "?"
    print(f"ctest -j {jobs} in {build}: {tests} tests, {failed} failed")
    print(f"wall {wall:.1f} s, CPU {usage.ru_utime + usage.ru_stime:.1f} s "
          f"(user {usage.ru_utime:.1f}, sys {usage.ru_stime:.1f})")
    print(f"cores {os.cpu_count()}, load before the run {load:.1f}, after {os.getloadavg()[0]:.1f}")
    entries = sorted(((float(m[3]), m[1], m[2]) for m in ENTRY.finditer(run.stdout)), reverse=True)
    print("slowest entries:")
    for seconds, name, status in entries[:12]:
        print(f"  {seconds:6.1f} s  {name}" + ("" if status == "Passed" else f"  ({status})"))
    if run.returncode != 0:
        print(run.stdout[-4000:])
    return run.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
