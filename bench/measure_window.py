#!/usr/bin/env python3
"""The window's processor cost under Xvfb: `bench/measure_window.py [HUSH] [--runs N] [--only CASE]`.

Starts a virtual display (Xvfb, 1440 x 900), runs the game (build/run/hush by default) in a window
on the sample level "0_b_Prologue" for 62 s and reads its CPU time (user + system) at 20 s and at
60 s: the figure is (CPU at 60 s - CPU at 20 s) / 40 s, as a share of one core. The cases:
  still    she stands, nothing is pressed
  tenfold  the same with every plain sprite of the level drawn ten times (a copy of the content)
  walking  she walks back and forth along the floor, a tap every 4 s
Around every game run a fixed reference job (a pure Python loop) is timed, so that figures taken
on a busy machine can be compared: the ratio is the game's CPU seconds in the 40 s over the
reference job's CPU seconds. Prints the median of N runs (3 by default) of each case."""

import argparse
import copy
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")


def reference_job():
    """CPU seconds of a fixed loop in a fresh interpreter."""
    code = "import time\nt=time.process_time()\ns=0\nfor i in range(6000000): s+=i*i%7\nprint(time.process_time()-t)"
    return float(subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True).stdout)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def tenfold_content(folder):
    """A copy of the content whose sample level draws each plain sprite ten times."""
    content = os.path.join(folder, "content")
    shutil.copytree(os.path.join(ROOT, "content"), content)
    path = os.path.join(content, "scenes", "0_b_Prologue.json")
    with open(path) as f:
        scene = json.load(f)

    def multiply(obj):
        children = obj.get("children", [])
        for child in children:
            multiply(child)
        plain = [c for c in children if "id" not in c and not c.get("children")
                 and [k["type"] for k in c.get("components", [])] == ["SpriteRenderer"]]
        for c in plain:
            for n in range(9):
                twin = copy.deepcopy(c)
                twin["name"] = f"{c['name']}Twin{n}"
                children.append(twin)

    for obj in scene["objects"]:
        multiply(obj)
    with open(path, "w") as f:
        json.dump(scene, f)
    return content


def run_game(hush, display, folder, case, content):
    data = os.path.join(folder, "data-" + case)
    os.makedirs(data, exist_ok=True)
    script = os.path.join(folder, case + ".txt")
    with open(script, "w") as f:
        if case == "walking":
            for n, t in enumerate(range(5, 61, 4)):
                f.write(f"at {t} tapworld {3.0 if n % 2 == 0 else -3.0} -3.0\n")
        f.write("at 62 quit\n")
    args = [hush, "--data-dir", data, "--scene", "0_b_Prologue", "--script", script]
    if content:
        args += ["--content", content]
    env = dict(os.environ, DISPLAY=f":{display}", SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
               WAYLAND_DISPLAY="", ASAN_OPTIONS="detect_leaks=0")
    game = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start = time.monotonic()
    try:
        time.sleep(20 - (time.monotonic() - start))
        at20 = cpu_seconds(game.pid)
        time.sleep(60 - (time.monotonic() - start))
        at60 = cpu_seconds(game.pid)
        # A game that could not open its window plays headless and stops after 10 s.
        ended = game.poll() is not None
    finally:
        game.wait(timeout=60)
    if ended:
        raise RuntimeError(f"{case}: the game ended before 60 s (did its window open on :{display}?)")
    return at60 - at20


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("hush", nargs="?", default=os.path.join(ROOT, "build/run/hush"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--only", choices=["still", "tenfold", "walking"])
    options = parser.parse_args()
    if not shutil.which("Xvfb"):
        print("Xvfb is not installed (tools/setup.sh installs xvfb)")
        return 1
    display = 100 + os.getpid() % 800
    while os.path.exists(f"/tmp/.X11-unix/X{display}"):
        display += 1
    server = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1440x900x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(200):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                break
            time.sleep(0.05)
        with tempfile.TemporaryDirectory(prefix="hush-window-") as folder:
            cases = [options.only] if options.only else ["still", "tenfold", "walking"]
            for case in cases:
                content = tenfold_content(folder) if case == "tenfold" else None
                shares, ratios = [], []
                for _ in range(options.runs):
                    before = reference_job()
                    used = run_game(options.hush, display, folder, case, content)
                    reference = (before + reference_job()) / 2
                    shares.append(used / 40.0)
                    ratios.append(used / reference)
                print(f"{case}: {100 * statistics.median(shares):.1f} % of a core "
                      f"(runs {', '.join(f'{100 * s:.1f}' for s in shares)}), "
                      f"ratio to the reference job {statistics.median(ratios):.2f}")
                if content:
                    shutil.rmtree(content, ignore_errors=True)
    finally:
        server.terminate()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
