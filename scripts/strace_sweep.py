#!/usr/bin/env python3
"""The strace sweep: each posting run through the real dialogs by credora_posting_driver, a real
process stopped from outside at each of its write-class system calls on the data folder, and
then the real credora program started on the folder.

For every flow of the driver:
  1. The flow runs once under strace, which records every system call of the write class (the
     set below). The kill points are those on the data folder: every write, truncation,
     allocation, flush, rename, removal and directory creation there, every open there for
     writing or creating, and every msync (which names no file; only the client file is mapped).
     The folder this clean run leaves is the folder "after" the posting.
  2. For each kill point k, on a fresh copy of the start files, the flow runs under
     `strace -e inject=<call>:signal=SIGKILL:when=<n>`, where <call> is the k-th point's system
     call and <n> the number of that call's invocations up to it in the recorded run (strace
     counts each system call on its own). The trace of the killed run shows where the kill
     landed; it must be the k-th point.
  3. `credora --data DIR --backup FILE` is started: like every start of the program it first
     recovers the folder (finishes or takes back a cut-off posting), then backs it up.
  4. `credora --check DIR` must find the five files agreeing, and the five files must be all as
     before the posting or all as after it, with no journal left. A posting that the driver saw
     acknowledged (the invoice or receipt handed over, "Update Logged Successfully", a shift
     dialog closed) must be there.
With --faults, each point instead fails once with EIO (and with ENOSPC where room is taken),
the process carries on, and what the user was told is compared with the files after a start.

The last point plus one is the run that completes without being stopped.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

WRITE_CLASS = [
    "openat", "creat", "write", "pwrite64", "writev", "pwritev", "pwritev2", "ftruncate",
    "truncate", "fallocate", "fsync", "fdatasync", "sync_file_range", "msync", "rename",
    "renameat", "renameat2", "unlink", "unlinkat", "mkdir", "mkdirat", "link", "linkat",
    "symlink", "symlinkat",
]
TAKES_ROOM = {"openat", "creat", "write", "pwrite64", "writev", "pwritev", "pwritev2",
              "ftruncate", "truncate", "fallocate", "mkdir", "mkdirat"}
FILES = ["BRANCH.dat", "STOCKF.dat", "LOGFLE.dat", "ACCFLE.dat", "TRNSFL.dat", "JOURNL.dat",
         "JOURNL.dat.tmp"]
LINE = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(.*)$")
RUN_TIMEOUT = 120


class Point:
    """One write-class system call on the data folder in the recorded run."""

    def __init__(self, call, number, text):
        self.call = call      # the system call
        self.number = number  # how many of that call the process had made, this one included
        self.text = text      # its arguments as strace shows them

    def where(self, folder):
        """The call and the names it touches in the folder, for comparing two runs."""
        names = re.findall(re.escape(folder) + r"(?:/[\w.-]+)*", self.text)
        # A temporary file is named by mkstemp afresh in every run; its random tail says nothing.
        names = [re.sub(r"\.part-\w{6}$", ".part-XXXXXX", name) for name in names]
        return self.call + " " + " ".join(names)


def trace_lines(path):
    with open(path, errors="replace") as trace:
        for line in trace:
            match = LINE.match(line.rstrip("\n"))
            if match:
                yield match.groups()


def on_folder(call, arguments, folder):
    if call == "msync":
        return True
    if folder + "/" not in arguments and "<" + folder + ">" not in arguments:
        return False
    if call == "openat":
        return any(flag in arguments for flag in ("O_WRONLY", "O_RDWR", "O_CREAT"))
    return True


def kill_points(trace, folder):
    counts = {}
    points = []
    for pid, call, arguments, _ in trace_lines(trace):
        counts[(pid, call)] = counts.get((pid, call), 0) + 1
        if on_folder(call, arguments, folder):
            points.append(Point(call, counts[(pid, call)], arguments))
    return points


def killed_at(trace):
    """The call the process was killed in: the last one that never returned."""
    last = None
    for _, call, arguments, result in trace_lines(trace):
        if result.strip() == "?":
            last = Point(call, 0, arguments)
    return last


def read_folder(folder):
    state = {}
    for name in FILES:
        path = os.path.join(folder, name)
        state[name] = open(path, "rb").read() if os.path.isfile(path) else None
    return state


def fresh_copy(start, folder):
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(start, folder)


class Sweep:
    def __init__(self, build, work):
        self.driver = os.path.join(build, "tools", "credora_posting_driver")
        self.credora = os.path.join(build, "app", "credora")
        self.work = work

    def drive(self, flow, folder, strace=None, trace=None):
        command = [self.driver, "run", folder, flow]
        if strace is not None:
            command = (["strace", "-f", "-y", "-qq", "-o", trace,
                        "-e", "trace=" + ",".join(WRITE_CLASS)] + strace + command)
        result = subprocess.run(command, capture_output=True, text=True, timeout=RUN_TIMEOUT)
        return result.returncode, result.stdout

    def restart(self, folder):
        """The program started on the folder: recovery, then a backup; then the check."""
        archive = tempfile.mktemp(suffix=".tar", dir=self.work)
        started = subprocess.run([self.credora, "--data", folder, "--backup", archive],
                                 capture_output=True, text=True, timeout=RUN_TIMEOUT)
        if os.path.exists(archive):
            os.remove(archive)
        check = subprocess.run([self.credora, "--check", folder], capture_output=True,
                               text=True, timeout=RUN_TIMEOUT)
        return started.returncode == 0, check.returncode == 0, check.stdout.strip()

    def landing(self, folder, before, after):
        files = read_folder(folder)
        if files == before:
            return "before"
        if files == after:
            return "after"
        return "mixture"


def table(columns, rows):
    widths = [max(len(str(row[i])) for row in [columns] + rows) for i in range(len(columns))]
    def line(cells):
        return "| " + " | ".join(str(c).ljust(w) for c, w in zip(cells, widths)) + " |"
    print(line(columns))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        print(line(row))
    sys.stdout.flush()


def sweep_flow(sweep, flow, faults, notes):
    base = os.path.join(sweep.work, flow.replace(" ", "_"))
    start = base + "-start"
    folder = os.path.realpath(base)
    shutil.rmtree(start, ignore_errors=True)
    os.makedirs(start)
    subprocess.run([sweep.driver, "prepare", start, flow], check=True)
    before = read_folder(start)

    fresh_copy(start, folder)
    recording = base + ".trace"
    code, said = sweep.drive(flow, folder, strace=[], trace=recording)
    after = read_folder(folder)
    points = kill_points(recording, folder)
    if code != 0 or "acknowledged" not in said or after == before:
        notes.append(f"{flow}: the clean run did not post (exit {code}): {said.strip()}")
        return None
    fresh_copy(start, folder)
    sweep.drive(flow, folder)
    if read_folder(folder) != after:
        notes.append(f"{flow}: two clean runs left different files")

    counts = dict(points=len(points), runs=0, before=0, after=0, inconsistent=0, lost=0,
                  elsewhere=0, done=0, failed=0, success_lost=0, stood=0)
    for k, point in enumerate(points, start=1):
        kinds = ["EIO", "ENOSPC"] if point.call in TAKES_ROOM else ["EIO"]
        for kind in (kinds if faults else ["SIGKILL"]):
            fresh_copy(start, folder)
            trace = base + ".killed"
            action = "signal=SIGKILL" if kind == "SIGKILL" else f"error={kind}"
            inject = ["-e", f"inject={point.call}:{action}:when={point.number}"]
            code, said = sweep.drive(flow, folder, strace=inject, trace=trace)
            counts["runs"] += 1
            acknowledged = "acknowledged" in said
            what = f"{flow}, {kind} at point {k} ({point.where(folder)})"
            if kind == "SIGKILL":
                landed = killed_at(trace)
                if code == 0 or landed is None or landed.where(folder) != point.where(folder):
                    counts["elsewhere"] += 1
                    notes.append(f"{what}: the kill landed at "
                                 f"{landed.where(folder) if landed else 'no call'} (exit {code})")
            started, clean, findings = sweep.restart(folder)
            landing = sweep.landing(folder, before, after)
            if landing != "mixture":
                counts[landing] += 1
            if not started or not clean or landing == "mixture":
                counts["inconsistent"] += 1
                notes.append(f"{what}: after the start the files are {landing}"
                             f"{'' if started else ', the start failed'}"
                             f"{'' if clean else ', check: ' + findings}")
            if acknowledged and landing != "after":
                counts["lost" if kind == "SIGKILL" else "success_lost"] += 1
                notes.append(f"{what}: acknowledged, yet after the start the files are {landing}")
            if kind != "SIGKILL":
                counts["done" if acknowledged else "failed"] += 1
                if not acknowledged and landing == "after":
                    counts["stood"] += 1
                    notes.append(f"{what}: told {said.strip().splitlines()[-1:]}, yet posted")
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="the Release build folder")
    parser.add_argument("--work", help="where the data folders go (default: a temporary one)")
    parser.add_argument("--faults", action="store_true", help="EIO/ENOSPC instead of SIGKILL")
    parser.add_argument("--flow", action="append", help="only these flows")
    options = parser.parse_args()
    work = options.work or tempfile.mkdtemp(prefix="credora-strace-")
    os.makedirs(work, exist_ok=True)
    sweep = Sweep(options.build, os.path.realpath(work))
    flows = options.flow or subprocess.run([sweep.driver, "flows"], capture_output=True,
                                           text=True, check=True).stdout.splitlines()
    notes = []
    rows = []
    total = None
    for flow in flows:
        counts = sweep_flow(sweep, flow, options.faults, notes)
        if counts is None:
            continue
        total = counts if total is None else {k: total[k] + counts[k] for k in total}
        rows.append(row_of(flow, counts, options.faults))
    if total:
        rows.append(row_of("all", total, options.faults))
    kind = "fails once (EIO; ENOSPC where room is taken)" if options.faults else "is killed"
    print(f"## strace sweep: the real program {kind} at each write-class system call on the "
          f"data folder\n")
    print("system calls traced: " + ", ".join(WRITE_CLASS) + "\n")
    if options.faults:
        table(["posting", "points", "runs", "told done", "told failed", "success not on disk",
               "inconsistent", "told failed, posted after a start"], rows)
    else:
        table(["posting", "kill points", "as before", "as after", "inconsistent",
               "acknowledged then lost", "kill landed elsewhere"], rows)
    for note in notes:
        print("  " + note)
    missed = 0
    if total:
        if options.faults:
            missed = total["success_lost"] + total["inconsistent"]
            print(f"\nstrace fault sweep: {total['runs']} runs, {total['success_lost']} failures "
                  f"reported as success, {total['inconsistent']} inconsistent, {total['stood']} "
                  f"told failed yet posted after a start\n")
        else:
            missed = total["inconsistent"] + total["lost"] + total["elsewhere"]
            print(f"\nstrace crash sweep: {total['points']} kill points, {total['inconsistent']} "
                  f"inconsistent, {total['lost']} acknowledged then lost, {total['elsewhere']} "
                  f"kills landing elsewhere\n")
    if not options.work:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if missed == 0 and total else 1


def row_of(flow, c, faults):
    if faults:
        return [flow, c["points"], c["runs"], c["done"], c["failed"], c["success_lost"],
                c["inconsistent"], c["stood"]]
    return [flow, c["points"], c["before"], c["after"], c["inconsistent"], c["lost"],
            c["elsewhere"]]


if __name__ == "__main__":
    sys.exit(main())
