#!/usr/bin/env bash
# The file operations against cp and rm -rf, side by side in one run, koz
# driven in tmux (a private socket, 80 x 25, TERM=tmux-256color):
#   - one 1 GiB file copied to another directory of the same file system,
#     against `cp FILE DIR/`;
#   - 2 000 files of 4 KiB marked with F10 and copied, against
#     `cp DIR/* DIR2/`;
#     both as a user waits: a fresh koz for each round, the files marked, C
#     and the destination typed, then from Enter at "To :" until the list
#     read again shows them handled;
#   - a tree of 100 000 files in 1 000 folders deleted, from the second
#     "Recursive" to the list read again, against `rm -rf`;
#   - peak memory (VmHWM) of koz with the list alone and after a 1 GiB copy.
# Each round alternates koz and the tool and is made ready outside the
# timing (destination emptied, tree made, the sources read once so that the
# cache is warm for both, `sync`); medians of the runs with min and max, and
# the ratio koz/tool. The harness's own cost (a key, the screen polled until
# it answers) is measured with L and shown beside.
#
#   bench/file_ops.sh [--runs 5] [--koz build/koz] [--dir DIR] [--files 100000] [--folders 1000]
#                     [--small 2000] [--big-mib 1024] [--no-tree]
#
# The files are made in DIR (default: a new folder in TMPDIR or /tmp), which
# is removed at the end; it needs about 2.5 GiB free. One tmux server is
# started, on a socket of its own, and only that one is ended.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export KOZ_BENCH_KOZ=${KOZ:-$here/../build/koz}
export KOZ_BENCH_DIR=$here
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }
exec python3 - "$@" <<'PYTHON'
import argparse, os, shutil, statistics, subprocess, sys, tempfile, time

parser = argparse.ArgumentParser(prog="file_ops.sh")
parser.add_argument("--runs", type=int, default=5)
parser.add_argument("--koz", default=os.environ["KOZ_BENCH_KOZ"])
parser.add_argument("--dir", default=None)
parser.add_argument("--files", type=int, default=100000)
parser.add_argument("--folders", type=int, default=1000)
parser.add_argument("--small", type=int, default=2000)
parser.add_argument("--big-mib", type=int, default=1024)
parser.add_argument("--no-tree", action="store_true", help="only the copies")
args = parser.parse_args()
koz = os.path.abspath(args.koz)
if not os.access(koz, os.X_OK):
    sys.exit(f"no koz at {koz} (build it, or give --koz)")

work = tempfile.mkdtemp(prefix="koz-fileops-bench.", dir=args.dir)
C = os.path.join(work, "C")
sys.path.insert(0, os.environ["KOZ_BENCH_DIR"])
from tmux_harness import Harness, row, vmhwm  # noqa: E402

harness = Harness(work)
tmux, screen = harness.tmux, harness.screen


def poll(condition, what, timeout=120.0):
    text = harness.poll(condition, timeout=timeout, interval=0)
    if text is None:
        sys.exit(f"timed out waiting for {what}:\n{screen()}")
    return text


def keys(*k):
    tmux("send-keys", "-t", "b", *k)


def panel(text, n):  # the right panel's figure on row n
    return row(text, n)[66:].strip()


def timed(command):
    t0 = time.perf_counter()
    subprocess.run(command, check=True)
    return (time.perf_counter() - t0) * 1000


def warm(path):
    with open(path, "rb") as f:
        while f.read(1 << 24):
            pass


def empty(directory):
    shutil.rmtree(directory, ignore_errors=True)
    os.makedirs(directory)


def make_tree(path):
    per = args.files // args.folders
    os.makedirs(path)
    for d in range(args.folders):
        sub = os.path.join(path, f"D{d:04d}")
        os.mkdir(sub)
        for f in range(per):
            open(os.path.join(sub, f"F{f:05d}.TXT"), "wb").close()


def ready():
    subprocess.run(["sync"], check=True)


# The fixtures: a 1 GiB file (real blocks, not a hole), 2 000 files of 4 KiB,
# the folder where the trees are made.
os.makedirs(os.path.join(C, "SRC"))
os.makedirs(os.path.join(C, "DST"))
os.makedirs(os.path.join(C, "SMALL"))
os.makedirs(os.path.join(C, "SDST"))
os.makedirs(os.path.join(C, "DEL"))
big = os.path.join(C, "SRC", "BIG.BIN")
big_label = "1 GiB copy" if args.big_mib == 1024 else f"{args.big_mib} MiB copy"
block = os.urandom(1 << 20)
with open(big, "wb") as f:
    for _ in range(args.big_mib):
        f.write(block)
small_block = os.urandom(4096)
small_label = f"{args.small:,} files of 4 KiB".replace(",", " ")
for i in range(args.small):
    with open(os.path.join(C, "SMALL", f"S{i:05d}.DAT"), "wb") as f:
        f.write(small_block)
open(os.path.join(C, "DEL", "KEEP.TXT"), "wb").close()

home = os.path.join(work, "home")
tmp = os.path.join(work, "tmp")
os.makedirs(home)
os.makedirs(tmp)
env = (f"HOME={home} TZ=UTC TERM=tmux-256color KOZDRIVES=C={C} XDG_CONFIG_HOME={home}/.config "
       f"COMSPEC=/bin/sh TEMP={tmp}")


def start(path):
    tmux("respawn-pane", "-k", "-t", "b", f"cd {C} && exec env {env} {koz} '{path}'")
    poll(lambda s: "Files/Bytes" in s, "the first screen")
    return harness.pane_pid()


def harness_ms():
    # A key and the screen polled until it answers: L shows the names in
    # lower case, L again in upper case.
    t0 = time.perf_counter()
    keys("l")
    poll(lambda s: "keep" in s.lower() and "KEEP" not in s, "lower case")
    t1 = time.perf_counter()
    keys("l")
    poll(lambda s: "KEEP" in s, "upper case")
    return (t1 - t0) * 1000


results = {}


def add(name, value):
    results.setdefault(name, []).append(value)


harness.start()
try:
    def copy_round(folder, prepare, mark, destination, done):
        # A fresh koz in folder: the files marked, C, the destination typed;
        # the clock runs from Enter at "To :" until the list read again.
        pid = start(folder)
        prepare()
        mark()
        keys("c")
        poll(lambda s: row(s, 0).startswith("To :"), "the prompt")
        tmux("send-keys", "-t", "b", "-l", destination)
        poll(lambda s: row(s, 0).startswith("To : " + destination), "the typed destination")
        t0 = time.perf_counter()
        keys("Enter")
        poll(done, "the list read again")
        return (time.perf_counter() - t0) * 1000, pid

    # 1 GiB: BIG.BIN marked, copied to C:\DST, until the list shows it with
    # the remembered glyph.
    def big_ready():
        empty(os.path.join(C, "DST"))
        warm(big)
        ready()

    def big_mark():
        keys("End", "Space")
        poll(lambda s: "BIG     \u25a0BIN" in s, "the mark")

    hwm_list = hwm_copy = 0
    for run in range(args.runs):
        for tool in ("koz", "cp"):
            if tool == "koz":
                ms, pid = copy_round("C:\\SRC", big_ready, big_mark, "C:\\DST", lambda s: "BIG     \u00b0BIN" in s)
                hwm_copy = max(hwm_copy, vmhwm(pid))
                add(big_label, (ms, None))
            else:
                big_ready()
                add(big_label, (None, timed(["cp", big, os.path.join(C, "DST") + "/"])))
            if os.path.getsize(os.path.join(C, "DST", "BIG.BIN")) != os.path.getsize(big):
                sys.exit(f"{tool} did not copy the whole file")
    pid = start("C:\\SRC")
    hwm_list = vmhwm(pid)

    # 2 000 small files: F10 marks them all, copied to C:\SDST, until the
    # list read again shows 0 marked.
    marked = f"{args.small:,}".replace(",", ".")

    def small_ready():
        empty(os.path.join(C, "SDST"))
        for name in os.listdir(os.path.join(C, "SMALL")):
            warm(os.path.join(C, "SMALL", name))
        ready()

    def small_mark():
        keys("F10")
        poll(lambda s: panel(s, 11) == marked, "all marked")

    for run in range(args.runs):
        for tool in ("koz", "cp"):
            if tool == "koz":
                ms, _ = copy_round("C:\\SMALL", small_ready, small_mark, "C:\\SDST",
                                   lambda s: panel(s, 11) == "0" and "\u00b0DAT" in s)
                add(small_label, (ms, None))
            else:
                small_ready()
                add(small_label, (None, timed(["sh", "-c", f'cp "{C}/SMALL/"* "{C}/SDST/"'])))
            if len(os.listdir(os.path.join(C, "SDST"))) != args.small:
                sys.exit(f"{tool} did not copy every small file")
            if any(n.startswith(".") for n in os.listdir(os.path.join(C, "SDST"))):
                sys.exit(f"{tool} left a temporary file")

    # The harness's own cost: koz in C:\DEL, L twice.
    pid = start("C:\\DEL")
    for run in range(args.runs):
        add("harness", (harness_ms(), None))

    # The tree (unless --no-tree): koz in C:\DEL with the cursor on TREE; D,
    # Recursive, and the clock runs from the second Recursive.
    for run in range(0 if args.no_tree else args.runs + 1):
        for tool in ("koz", "rm"):
            tree = os.path.join(C, "DEL", "TREE")
            make_tree(tree)
            ready()
            if tool == "koz":
                keys("F5")
                poll(lambda s: "TREE            <DIR>" in s, "the tree listed")
                keys("Home", "Down", "Down", "d")
                poll(lambda s: "About to delete a directory" in s, "the question")
                keys("r")
                poll(lambda s: "REALLY sure" in s, "the second question")
                t0 = time.perf_counter()
                keys("r")
                poll(lambda s: "TREE            <DIR>" not in s and "Deleting:" not in s and "REALLY" not in s,
                     "the list read again")
                elapsed = (time.perf_counter() - t0) * 1000
            else:
                elapsed = timed(["rm", "-rf", tree])
            if os.path.exists(tree):
                sys.exit(f"{tool} left the tree")
            if run:  # the first round warms the file system's caches for both
                add(f"tree of {args.files:,} files".replace(",", " "), (elapsed, None) if tool == "koz" else (None, elapsed))
finally:
    harness.stop()
    shutil.rmtree(work, ignore_errors=True)


def stats(values):
    values = [v for v in values if v is not None]
    return statistics.median(values), min(values), max(values)


def fmt(ms):
    return f"{ms:,.1f}".replace(",", " ")


print(f"{args.runs} runs each, medians (min-max) in ms\n")
print("| measure | koz | tool | koz/tool |")
print("|---|---:|---:|---:|")
for name, pairs in results.items():
    if name == "harness":
        continue
    k = stats([p[0] for p in pairs])
    t = stats([p[1] for p in pairs])
    tool = "rm -rf" if name.startswith("tree") else "cp"
    print(f"| {name} (koz; {tool}) | {fmt(k[0])} ({fmt(k[1])}-{fmt(k[2])}) | {fmt(t[0])} ({fmt(t[1])}-{fmt(t[2])}) | {k[0] / t[0]:.2f} |")
if "harness" in results:
    h = stats([p[0] for p in results["harness"]])
    print(f"| harness: a key and the screen polled (L) | {fmt(h[0])} ({fmt(h[1])}-{fmt(h[2])}) | | |")
print(f"\nVmHWM with the list alone: {hwm_list} KiB; after the 1 GiB copies: {hwm_copy} KiB "
      f"(+{hwm_copy - hwm_list} KiB)")
PYTHON
