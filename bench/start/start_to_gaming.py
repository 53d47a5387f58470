#!/usr/bin/env python3
"""Start to the gaming state: the client (the scenario runner, headless, on its
paced clock) against a freshly started simulated server, a veteran player who
logs in and goes straight to the hub. One round is one server and one client
with a fresh storage folder; it times from the server's ready line to the
client's "CStateGaming", and reads the client's CPU time at that moment.

    bench/start/start_to_gaming.py [--rounds N] [--build DIR] [--against DIR] [--log FILE]

With --against, the scenario runner of another build (an older tree's build/bench)
runs in interleaved rounds with this one, so both meet the same machine load.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
SCENARIO = os.path.join(HERE, "start_to_gaming.json")
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime
    except OSError:
        return float("nan")


def one_round(runner, log):
    """Seconds from the server's ready line to "CStateGaming", the client's CPU seconds then,
    and the moment (from ready) each step held."""
    env = dict(os.environ)
    if log:
        env["ZENTROVE_DEVSERVER_LOG"] = log
    proc = subprocess.Popen([runner, "--devserver", SCENARIO], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, env=env, bufsize=1)
    ready = None
    marks = {}
    result = None
    for line in proc.stdout:
        now = time.monotonic()
        if line.startswith("devserver on "):
            ready = now
        elif line.startswith("ok ") and ready is not None:
            step = line.split(" ", 2)[1]
            marks[step] = now - ready
            if '"CStateGaming"' in line:
                result = (now - ready, cpu_seconds(proc.pid), marks)
        elif line.startswith("FAIL"):
            sys.stderr.write(line)
    err = proc.stderr.read()
    code = proc.wait()
    if code != 0 or result is None:
        sys.stderr.write(err[-4000:])
        raise SystemExit(f"a round did not reach the gaming state (exit {code})")
    return result


def runner_of(build):
    runner = os.path.join(build, "app", "scenario", "zentrove-scenario")
    if not os.access(runner, os.X_OK):
        raise SystemExit(f"no scenario runner at {runner} (build it with the bench preset)")
    return runner


def summary(name, times, cpus):
    return (f"{name}: median {statistics.median(times):.3f} s, min {min(times):.3f} s; "
            f"client CPU median {statistics.median(cpus):.2f} s, min {min(cpus):.2f} s")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=7)
    ap.add_argument("--build", default=os.path.join(REPO, "build", "bench"))
    ap.add_argument("--against", default="", help="another build folder to run in interleaved rounds")
    ap.add_argument("--log", default="", help="the simulated server's log file")
    args = ap.parse_args()
    runners = [("this build", runner_of(args.build))]
    if args.against:
        runners.append(("against", runner_of(args.against)))
    # Every runner starts the simulated server of this tree.
    os.environ.setdefault("ZENTROVE_DEVSERVER_RUN", os.path.join(REPO, "tools", "devserver", "run"))
    print("load before:", " ".join(f"{x:.2f}" for x in os.getloadavg()))
    results = {name: ([], []) for name, _ in runners}
    for r in range(1, args.rounds + 1):
        for name, runner in runners:
            t, cpu, marks = one_round(runner, args.log)
            results[name][0].append(t)
            results[name][1].append(cpu)
            phases = " ".join(f"step{k}={v:.3f}" for k, v in sorted(marks.items(), key=lambda kv: int(kv[0])))
            print(f"round {r} {name}: server ready to CStateGaming {t:.3f} s, client CPU {cpu:.2f} s ({phases})",
                  flush=True)
    for name, _ in runners:
        print(summary(name, *results[name]))
    if args.against:
        ratio = statistics.median(results["against"][0]) / statistics.median(results["this build"][0])
        print(f"median time against / this build: {ratio:.2f}")
    print("load after:", " ".join(f"{x:.2f}" for x in os.getloadavg()))
    print("acceptance: server ready to CStateGaming within 0.300 s (median of this build)")


if __name__ == "__main__":
    main()
