#!/usr/bin/env python3
"""Memory over repeated use: the client (the scenario runner, headless, on its
paced clock) against the simulated server, a veteran player who logs in, opens
and closes the hub's menu 100 times, then logs out and in again 30 times. The
runner's "heap" step prints the bytes the allocator has handed out and the
resident size; they are read after every 10 menu cycles and every 5 logins.

    bench/memory/cycles.py [--menus 100] [--logins 30] [--build DIR]

Printed: each sample, then the growth from the first sample of each phase
(after the first cycles, once the caches are warm) to its last, in all and
per cycle.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

MENU = "MainSceneGpu/**/spr_ms_menu_cd"


def login():
    """The start benchmark's road to the gaming state, then the hub settled."""
    with open(os.path.join(REPO, "bench", "start", "start_to_gaming.json")) as f:
        steps = json.load(f)["steps"]
    return steps + [
        {"step": "waitModule", "name": "CModuleMainSceneGpu", "timeoutMs": 30000},
        {"step": "waitNode", "path": MENU, "timeoutMs": 30000},
        {"step": "advance", "ms": 3000},
    ]


def menu_cycle():
    return [
        {"step": "tap", "path": MENU},
        {"step": "waitNode", "path": "MenuView/**/closeBtn", "timeoutMs": 15000},
        {"step": "tap", "path": "MenuView/**/closeBtn"},
        {"step": "advance", "ms": 1000},
        {"step": "expectVisible", "path": "MenuView", "visible": False},
    ]


def login_cycle():
    return [
        {"step": "tap", "path": MENU},
        {"step": "waitNode", "path": "MenuView/**/quitBtn", "timeoutMs": 15000},
        {"step": "tap", "path": "MenuView/**/quitBtn"},
        {"step": "waitState", "name": "CStateNotLogin", "timeoutMs": 30000},
        {"step": "waitNode", "path": "QELRootNode/**/loginInByMobileButton", "timeoutMs": 30000},
        {"step": "tap", "path": "QELRootNode/**/loginInByMobileButton"},
        {"step": "waitState", "name": "CStateGaming", "timeoutMs": 60000},
        {"step": "waitNode", "path": MENU, "timeoutMs": 30000},
        {"step": "advance", "ms": 3000},
    ]


def scenario(menus, logins):
    steps = login()
    marks = []  # (phase, count) per heap step, in order
    for i in range(1, menus + 1):
        steps += menu_cycle()
        if i % 10 == 0:
            steps.append({"step": "heap"})
            marks.append(("menu", i))
    for i in range(1, logins + 1):
        steps += login_cycle()
        if i % 5 == 0:
            steps.append({"step": "heap"})
            marks.append(("login", i))
    return {"devserver": {"args": ["--players=veteran"]}, "settings": {"device.manufacturer": "Android"},
            "stopAtFailure": True, "steps": steps}, marks


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--menus", type=int, default=100)
    ap.add_argument("--logins", type=int, default=30)
    ap.add_argument("--build", default=os.path.join(REPO, "build", "bench"))
    args = ap.parse_args()
    runner = os.path.join(args.build, "app", "scenario", "zentrove-scenario")
    if not os.access(runner, os.X_OK):
        raise SystemExit(f"no scenario runner at {runner} (build it with the bench preset)")
    os.environ.setdefault("ZENTROVE_DEVSERVER_RUN", os.path.join(REPO, "tools", "devserver", "run"))
    doc, marks = scenario(args.menus, args.logins)
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(doc, f)
        path = f.name
    try:
        proc = subprocess.run([runner, "--devserver", path], capture_output=True, text=True)
    finally:
        os.unlink(path)
    samples = [tuple(int(x) for x in m.groups()) for m in re.finditer(r"heap (\d+) rss (\d+)", proc.stdout)]
    if proc.returncode != 0 or len(samples) != len(marks):
        sys.stderr.write(proc.stdout[-4000:] + proc.stderr[-4000:])
        raise SystemExit(f"the run did not finish (exit {proc.returncode}, {len(samples)} of {len(marks)} samples)")
    print("load:", " ".join(f"{x:.2f}" for x in os.getloadavg()))
    for (phase, n), (heap, rss) in zip(marks, samples):
        print(f"after {n:3d} {phase}s: heap {heap / 1048576:8.2f} MiB, resident {rss / 1048576:8.2f} MiB")
    for phase in ("menu", "login"):
        got = [(n, s) for (p, n), s in zip(marks, samples) if p == phase]
        if len(got) < 2:
            continue
        (n0, (h0, r0)), (n1, (h1, r1)) = got[0], got[-1]
        cycles = n1 - n0
        print(f"{phase}s {n0} to {n1}: heap {(h1 - h0) / 1024:+.1f} KiB ({(h1 - h0) / cycles / 1024:+.2f} KiB a cycle), "
              f"resident {(r1 - r0) / 1024:+.1f} KiB")


if __name__ == "__main__":
    main()
