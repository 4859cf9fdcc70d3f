#!/usr/bin/env python3
"""Times the whole test suite of a build folder: `bench/measure_tests.py [BUILD] [JOBS]`.

Runs `ctest -j JOBS` in BUILD (build/test, 6 jobs by default) and prints the wall time, the CPU
time (user + system) of everything ctest started, the number of tests, the machine's cores and its
load before the run. Exits with ctest's status, so a failing suite is not read as a fast one."""

import os
import re
import resource
import subprocess
import sys
import time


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
    print(f"cores {os.cpu_count()}, load before the run {load:.1f}")
    if run.returncode != 0:
        print(run.stdout[-4000:])
    return run.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
