#!/usr/bin/env bash
# The file tools against the tools a user would pick instead, side by side in
# one run, each run of koz a fresh process in tmux (80 x 25):
#   - Asciify (Alt-A) of a file of random bytes against `xxd -p`, and Binify
#     (Alt-B) of its hex text against `xxd -r -p` of xxd's: MB/s of input;
#   - Split (Alt-S, 10 segments) of a larger file against `split -n 10`, and
#     Join (Alt-J) of those segments against `cat` of the same segments;
#   - koz's peak memory (VmHWM) during each, against koz showing the file
#     list alone (the same process just before the command).
# koz is timed from the Enter that starts the work until its end shows on the
# screen (the report's last line, or the target in the list read again), the
# others around the command. Each measure runs alternately with its rival
# after a sync, so both meet the same page cache and writeback. Medians of the
# runs with min and max.
#
#   bench/tools_compare.sh [--runs 5] [--ascii-mib 256] [--split-mib 1024] [--dir DIR] [--koz PATH]
#
# Needs tmux, xxd, split, cat and python3; about 4 times the two sizes of free
# space in DIR (default: TMPDIR or /tmp). Everything it makes lives in one
# folder there, removed at the end; it starts one tmux server on a private
# socket and ends only that one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export KOZ_BENCH_DIR=$here
export KOZ_BENCH_KOZ=${KOZ:-$here/../build/koz}
for tool in tmux xxd split cat python3; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
exec python3 - "$@" <<'PYTHON'
import argparse, os, shutil, statistics, subprocess, sys, tempfile, time

parser = argparse.ArgumentParser(prog="tools_compare.sh")
parser.add_argument("--runs", type=int, default=5)
parser.add_argument("--ascii-mib", type=int, default=256)
parser.add_argument("--split-mib", type=int, default=1024)
parser.add_argument("--dir", default=os.environ.get("TMPDIR", "/tmp"))
parser.add_argument("--koz", default=os.environ["KOZ_BENCH_KOZ"])
args = parser.parse_args()
koz = os.path.abspath(args.koz)
if not os.access(koz, os.X_OK):
    sys.exit(f"no koz at {koz} (build it, or give --koz)")

work = tempfile.mkdtemp(prefix="koz-tools-bench.", dir=args.dir)
sys.path.insert(0, os.environ["KOZ_BENCH_DIR"])
from tmux_harness import Harness, vmhwm  # noqa: E402

harness = Harness(work)
tmux, screen, pane_pid, poll = harness.tmux, harness.screen, harness.pane_pid, harness.poll
MB = 1e6
# Drive C: the asciify source, D: the binify source, E: the split source,
# F: the segments to join; G: what the other tools write.
folders = {letter: os.path.join(work, letter) for letter in "CDEFG"}
for path in folders.values():
    os.mkdir(path)
home = os.path.join(work, "home")
os.makedirs(os.path.join(home, ".config"))
os.mkdir(os.path.join(work, "tmp"))


def wait_for(text, timeout=600.0):
    if poll(lambda s: text in s, timeout=timeout, interval=0.001) is None:
        sys.exit(f"timed out waiting for {text!r}:\n{screen()}")
    return time.perf_counter()


def start_koz(drive):
    drives = ";".join(f"{l}={p}" for l, p in folders.items())
    env = (f"KOZDRIVES='{drives}' HOME={home} XDG_CONFIG_HOME={home}/.config COMSPEC=/bin/sh "
           f"TEMP={work}/tmp TERM=tmux-256color")
    tmux("respawn-pane", "-k", "-t", "b", f"exec env {env} {koz} '{drive}:\\'")
    wait_for("Files/Bytes")
    return pane_pid()


def keys(*k):
    tmux("send-keys", "-t", "b", *k)


def text(t):
    tmux("send-keys", "-t", "b", "-l", t)


def clean(*paths):
    for path in paths:
        if os.path.isdir(path):
            shutil.rmtree(path)
            os.mkdir(path)
        elif os.path.exists(path):
            os.remove(path)
    subprocess.run(["sync"], check=True)


def koz_run(drive, prompt_key, prompt, answer, done):
    """Starts koz on a drive, answers its prompts; returns (seconds, KiB above the list alone, the list alone)."""
    pid = start_koz(drive)
    alone = vmhwm(pid)
    keys(prompt_key)
    wait_for(prompt)
    for step in answer[:-1]:
        step()
    start = time.perf_counter()
    answer[-1]()
    end = wait_for(done)
    peak = vmhwm(pid)
    tmux("respawn-pane", "-k", "-t", "b", "sleep 100000")
    return end - start, peak - alone, alone


def timed(command, cwd=None, stdout=None):
    start = time.perf_counter()
    subprocess.run(command, check=True, cwd=cwd, stdout=stdout)
    return time.perf_counter() - start


def make_random(path, mib):
    with open(path, "wb") as out:
        for _ in range(mib):
            out.write(os.urandom(1 << 20))


harness.start()
C, D, E, F, G = (folders[l] for l in "CDEFG")
make_random(os.path.join(C, "RAND.BIN"), args.ascii_mib)
make_random(os.path.join(E, "BIG.BIN"), args.split_mib)
ascii_in = args.ascii_mib * (1 << 20)
split_in = args.split_mib * (1 << 20)

results = {name: [] for name in ("asciify", "xxd -p", "binify", "xxd -r -p", "split", "split -n 10",
                                 "join", "cat")}
memory = {name: [] for name in ("asciify", "binify", "split", "join")}
alone_kib = []
retype = lambda: keys("C-u")

for run in range(args.runs):
    # Asciify against xxd -p.
    clean(os.path.join(C, "RAND.HEX"))
    seconds, kib, alone = koz_run("C", "M-a", "ASCIIFY To :", [lambda: text("RAND.HEX"), lambda: keys("Enter")],
                                  "RAND    .HEX")
    results["asciify"].append(ascii_in / seconds / MB)
    memory["asciify"].append(kib)
    alone_kib.append(alone)
    shutil.move(os.path.join(C, "RAND.HEX"), os.path.join(D, "RAND.HEX"))
    hex_size = os.path.getsize(os.path.join(D, "RAND.HEX"))
    clean(os.path.join(G, "RAND.XXD"))
    with open(os.path.join(G, "RAND.XXD"), "wb") as out:
        results["xxd -p"].append(ascii_in / timed(["xxd", "-p", os.path.join(C, "RAND.BIN")], stdout=out) / MB)
    xxd_size = os.path.getsize(os.path.join(G, "RAND.XXD"))

    # Binify against xxd -r -p, each of its own hex text.
    clean(os.path.join(D, "RAND.OUT"))
    seconds, kib, _ = koz_run("D", "M-b", "BINIFY To :", [lambda: text("RAND.OUT"), lambda: keys("Enter")],
                              "RAND    .OUT")
    results["binify"].append(hex_size / seconds / MB)
    memory["binify"].append(kib)
    if subprocess.run(["cmp", "-s", os.path.join(C, "RAND.BIN"), os.path.join(D, "RAND.OUT")]).returncode:
        sys.exit("binify did not give back the random bytes")
    clean(os.path.join(G, "RAND.OUT"))
    with open(os.path.join(G, "RAND.OUT"), "wb") as out:
        results["xxd -r -p"].append(xxd_size / timed(["xxd", "-r", "-p", os.path.join(G, "RAND.XXD")], stdout=out) / MB)
    clean(os.path.join(D, "RAND.HEX"), os.path.join(D, "RAND.OUT"), os.path.join(G, "RAND.XXD"),
          os.path.join(G, "RAND.OUT"))

    # Split into 10 against split -n 10.
    for i in range(1, 11):
        clean(os.path.join(E, f"BIG.-{i:02d}"))
    seconds, kib, _ = koz_run("E", "M-s", "Segment name prefix:", [
        lambda: keys("Enter"), lambda: wait_for("Fixed number of segements"), lambda: keys("Enter"),
        lambda: wait_for("Number of segments :"), lambda: text("10"), lambda: keys("Enter")], "Total length:")
    results["split"].append(seconds)
    memory["split"].append(kib)
    clean(G)
    results["split -n 10"].append(timed(["split", "-n", "10", os.path.join(E, "BIG.BIN"), "x"], cwd=G))

    # Join those segments against cat of the same segments.
    for i in range(1, 11):
        os.replace(os.path.join(E, f"BIG.-{i:02d}"), os.path.join(F, f"BIG.-{i:02d}"))
    clean(G, os.path.join(F, "BIG.OUT"))
    seconds, kib, _ = koz_run("F", "M-j", "Join BIG.* to :", [retype, lambda: text("BIG.OUT"), lambda: keys("Enter")],
                              "Done")
    results["join"].append(seconds)
    memory["join"].append(kib)
    if subprocess.run(["cmp", "-s", os.path.join(E, "BIG.BIN"), os.path.join(F, "BIG.OUT")]).returncode:
        sys.exit("join did not give back the split file")
    clean(os.path.join(F, "BIG.OUT"))
    segments = [os.path.join(F, f"BIG.-{i:02d}") for i in range(1, 11)]
    with open(os.path.join(G, "cat.out"), "wb") as out:
        results["cat"].append(timed(["cat", *segments], stdout=out))
    clean(G, *segments)
    print(f"run {run + 1} of {args.runs} done", file=sys.stderr)

harness.stop()
shutil.rmtree(work)


def summary(values, digits):
    return f"{statistics.median(values):.{digits}f} ({min(values):.{digits}f}-{max(values):.{digits}f})"


print(f"{args.runs} runs, median (min-max); koz showing the file list alone: VmHWM {statistics.median(alone_kib):.0f} KiB")
print()
print("| measure | koz | other | koz/other | goal | koz VmHWM above the list alone (KiB) |")
print("|---|---:|---:|---:|---|---:|")
for koz_name, other, unit, goal, higher_better in (
        ("asciify", "xxd -p", "MB/s", "at least 4x", True),
        ("binify", "xxd -r -p", "MB/s", "at least 4x", True),
        ("split", "split -n 10", "s", "at most 1.5x", False),
        ("join", "cat", "s", "at most 1.5x", False)):
    a, b = results[koz_name], results[other]
    ratio = statistics.median(a) / statistics.median(b)
    digits = 1 if unit == "MB/s" else 3
    print(f"| {koz_name} vs `{other}` ({unit}) | {summary(a, digits)} | {summary(b, digits)} | {ratio:.2f} | {goal} "
          f"| {summary(memory[koz_name], 0)} |")
PYTHON
