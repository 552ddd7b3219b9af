#!/usr/bin/env bash
# The file selection screen against Midnight Commander, side by side in one
# run, both in the same tmux harness (80 x 25, TERM=tmux-256color), in
# directories of 1 000, 1 499 and 100 000 files (and, for koz alone, sizes
# given with --koz-only, such as 1 000 000):
#   - start to the first full frame (koz: with the clock), and its bytes,
#   - peak resident memory (VmHWM),
#   - terminal bytes for one Down and for one PgDn,
#   - 500 Downs sent at once (time and terminal bytes), and 500 Downs sent one
#     by one, until the cursor shows on the 500th entry,
#   - how long each movement key and Space take to show on the screen.
# Medians of the runs with min and max, and the ratio koz/mc.
#
#   bench/mc_compare.sh [--runs N] [--sizes "1000 1499 100000"] [--koz-only "1000000"] [--koz PATH]
#
# Needs tmux, mc and python3. KOZ defaults to build/koz of this tree.
# Everything it makes lives in one temporary folder, removed at the end; it
# starts one tmux server on a private socket and ends only that one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export KOZ_BENCH_DIR=$here
export KOZ_BENCH_KOZ=${KOZ:-$here/../build/koz}
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }
command -v mc >/dev/null || { echo "mc is needed" >&2; exit 1; }
exec python3 - "$@" <<'PYTHON'
import argparse, calendar, os, re, shutil, statistics, subprocess, sys, tempfile, time

parser = argparse.ArgumentParser(prog="mc_compare.sh")
parser.add_argument("--runs", type=int, default=5)
parser.add_argument("--sizes", default="1000 1499 100000")
parser.add_argument("--koz-only", default="", help="sizes run for koz alone (mc would take minutes)")
parser.add_argument("--koz", default=os.environ["KOZ_BENCH_KOZ"])
args = parser.parse_args()
koz = os.path.abspath(args.koz)
if not os.access(koz, os.X_OK):
    sys.exit(f"no koz at {koz} (build it, or give --koz)")

work = tempfile.mkdtemp(prefix="koz-mc-bench.")
sys.path.insert(0, os.environ["KOZ_BENCH_DIR"])
from tmux_harness import Harness, row, vmhwm  # noqa: E402

harness = Harness(work)
tmux, screen, pane_pid, poll, bytes_for = harness.tmux, harness.screen, harness.pane_pid, harness.poll, harness.bytes_for
BASE_TIME = 1_000_000_000  # file i is dated BASE_TIME + 60 i (UTC)


def make_directory(count):
    path = os.path.join(work, f"d{count}")
    os.mkdir(path)
    for i in range(1, count + 1):
        name = os.path.join(path, f"f{i:06d}.txt")
        with open(name, "w"):
            pass
        os.utime(name, (BASE_TIME + 60 * i, BASE_TIME + 60 * i))
    return path


def koz_status_time(i):  # the status row of file i
    t = time.gmtime(BASE_TIME + 60 * i)
    return time.strftime("Date %d-%m-%Y   Time %H:%M:", t)


class Program:
    def __init__(self, name):
        self.name = name

    # koz lists every entry, sorted by name (one extension): the file numbers
    # in the order of its list.
    def read_order(self, directory):
        self.order = sorted(int(n[1:7]) for n in os.listdir(directory) if n.startswith("f"))

    def command(self, directory):
        home = os.path.join(work, f"home-{self.name}")
        os.makedirs(home, exist_ok=True)
        env = f"HOME={home} TZ=UTC TERM=tmux-256color"
        if self.name == "koz":
            tmp = os.path.join(work, "tmp")
            os.makedirs(tmp, exist_ok=True)
            env += f" KOZDRIVES=C={directory} XDG_CONFIG_HOME={home}/.config COMSPEC=/bin/sh TEMP={tmp}"
            return f"cd {directory} && exec env {env} {koz}"
        return f"cd {directory} && exec env {env} mc -u"

    # The frame is complete when the last name of the first page shows (and,
    # for koz, the status panel's figures and the clock).
    def ready(self, text, last_name, count):
        if last_name not in text:
            return False
        if self.name == "koz":
            figure = f"{count:,}".replace(",", ".")
            return ("Files/Bytes" in text and re.search(r"\s" + re.escape(figure) + r"\s*$", text, re.M) is not None
                    and re.search(r"\d\d:\d\d:\d\d\s*$", row(text, 21)) is not None)
        return "10Quit" in text

    # A test of the screen for the cursor on entry `steps` Downs from the first:
    # koz's status row shows its date and time (every file has its own
    # minute), mc's mini-status line its name.
    def cursor_on(self, steps):
        if self.name == "koz":
            want = koz_status_time(self.order[steps])  # no "." or ".." in a drive's root
            return lambda text: want in row(text, 23)
        want = "UP--DIR" if steps == 0 else f"f{steps:06d}.txt"  # mc's first entry is ".."
        return lambda text: want in row(text, 20)[:40]

    def where(self, text):
        if self.name == "koz":
            m = re.search(r"Date (\d\d)-(\d\d)-(\d{4})   Time (\d\d):(\d\d):(\d\d)", row(text, 23))
            if not m:
                return -1
            day, month, year, hour, minute, second = (int(g) for g in m.groups())
            t = calendar.timegm((year, month, day, hour, minute, second))
            number = (t - BASE_TIME) // 60
            return self.order.index(number) if number in self.order else -1
        m = re.search(r"f(\d{6})\.txt", row(text, 20)[:40])
        return int(m.group(1)) if m else 0


# The keys whose answer is timed, in this order from the first entry, with a
# name for the table. Space marks the entry (mc: Insert).
KEYS = [("Down", "Down"), ("PgDn", "PgDn"), ("End", "End"), ("Up", "Up"), ("PgUp", "PgUp"),
        ("Home", "Home"), ("Space", None)]


def key_answer_ms(program, key):
    # From sending the key until the screen shows something else.
    before = screen()
    t0 = time.perf_counter()
    tmux("send-keys", "-t", "b", key)
    text = poll(lambda s: s != before, timeout=10, interval=0.001)
    return (time.perf_counter() - t0) * 1000 if text else float("nan")


def calibrate(program, directory, count):
    tmux("respawn-pane", "-k", "-t", "b", program.command(directory))
    poll(lambda s: re.search(r"f\d{6}", s) is not None, timeout=120)
    time.sleep(2.5)  # until the whole first page is there
    text = screen()
    names = [int(n) for n in re.findall(r"f(\d{6})", text)]
    return f"f{max(names):06d}" if names else None


def one_run(program, directory, count, last_name):
    r = {}
    # The first frame's bytes: what the pane got from the start until the
    # frame is complete, and 0.1 s more (koz's clock ticks at most once a
    # second, and only its changed digits).
    first = os.path.join(work, "pipe-first")
    if os.path.exists(first):
        os.remove(first)
    tmux("pipe-pane", "-t", "b", f"cat >> {first}")
    t0 = time.perf_counter()
    tmux("respawn-pane", "-k", "-t", "b", program.command(directory))
    text = poll(lambda s: program.ready(s, last_name, count), timeout=120)
    r["start_ms"] = (time.perf_counter() - t0) * 1000 if text else float("nan")
    time.sleep(0.1)
    r["first_bytes"] = os.path.getsize(first) if os.path.exists(first) else 0
    tmux("pipe-pane", "-t", "b")
    pid = pane_pid()
    time.sleep(0.3)
    if program.name == "koz":
        tmux("send-keys", "-t", "b", "k")  # the letter legend: no clock ticking into the counts
        time.sleep(0.3)
    r["down_bytes"] = bytes_for("Down", "down")
    r["pgdn_bytes"] = bytes_for("PgDn", "pgdn")
    tmux("send-keys", "-t", "b", "Home")
    poll(program.cursor_on(0), timeout=10)
    time.sleep(0.2)
    for label, key in KEYS:
        key = key or ("Space" if program.name == "koz" else "IC")
        r["key_" + label] = key_answer_ms(program, key)
        time.sleep(0.1)

    tmux("send-keys", "-t", "b", "Home")
    poll(program.cursor_on(0), timeout=10)
    time.sleep(0.2)
    r["at_once_bytes"] = bytes_for("Down", "at-once", "-N", "500")
    for mode in ("at_once", "one_by_one"):
        tmux("send-keys", "-t", "b", "Home")
        poll(program.cursor_on(0), timeout=10)
        time.sleep(0.2)
        target = program.cursor_on(500)
        t0 = time.perf_counter()
        if mode == "at_once":
            tmux("send-keys", "-t", "b", "-N", "500", "Down")
        else:
            for _ in range(500):
                tmux("send-keys", "-t", "b", "Down")
        # Until the cursor is on the 500th entry; a program that drops keys
        # stops short: then the time of its last change and where it stopped.
        last_text, changed, end = None, time.perf_counter(), time.perf_counter() + 60
        while time.perf_counter() < end:
            text = screen()
            now = time.perf_counter()
            if target(text):
                changed = now
                break
            if text != last_text:
                last_text, changed = text, now
            elif now - changed > 1.0:
                break
            time.sleep(0.002)
        r[mode + "_ms"] = (changed - t0) * 1000
        r[mode + "_reached"] = 500 if target(text) else program.where(text)
    r["vmhwm_kb"] = vmhwm(pid)
    return r


def fmt(values, unit):
    good = [v for v in values if v == v]
    if not good:
        return "n/a", float("nan")
    med = statistics.median(good)
    digits = 1 if unit == "ms" else 0
    return f"{med:.{digits}f} ({min(good):.{digits}f}-{max(good):.{digits}f})", med


try:
    harness.start()
    programs = [Program("koz"), Program("mc")]
    print(f"koz: {koz}\nmc: {subprocess.run(['mc', '--version'], capture_output=True, text=True).stdout.splitlines()[0]}")
    print(f"tmux: {subprocess.run(['tmux', '-V'], capture_output=True, text=True).stdout.strip()}, 80 x 25, "
          f"TERM=tmux-256color, {args.runs} runs; median (min-max)\n")
    sizes = [(int(s), programs) for s in args.sizes.split()]
    sizes += [(int(s), programs[:1]) for s in args.koz_only.split()]
    for count, those in sizes:
        t0 = time.perf_counter()
        directory = make_directory(count)
        print(f"({count} files made in {time.perf_counter() - t0:.1f} s)")
        results = {}
        last = {"mc": "-"}
        for p in those:
            p.read_order(directory)
            last[p.name] = calibrate(p, directory, count)
        floors = []
        for run in range(args.runs):
            floors.append(harness.floor(directory))
            for p in those:  # alternate, so both see the same machine
                results.setdefault(p.name, []).append(one_run(p, directory, count, last[p.name]))
        metrics = [("start to first full frame", "start_ms", "ms"), ("bytes of the first frame", "first_bytes", "B"),
                   ("peak RSS (VmHWM)", "vmhwm_kb", "KiB"),
                   ("bytes for one Down", "down_bytes", "B"), ("bytes for one PgDn", "pgdn_bytes", "B"),
                   ("500 Downs at once", "at_once_ms", "ms"), ("bytes for 500 Downs at once", "at_once_bytes", "B"),
                   ("500 Downs one by one", "one_by_one_ms", "ms")]
        metrics += [(f"{label} answers", "key_" + label, "ms") for label, _ in KEYS]
        print(f"### {count} files (first page ends at koz {last['koz']}, mc {last['mc']})\n")
        print("| measure | koz | mc | koz/mc |\n|---|---|---|---|")
        for label, key, unit in metrics:
            k_text, k = fmt([r[key] for r in results["koz"]], unit)
            m_text, m = fmt([r[key] for r in results.get("mc", [])], unit)
            ratio = f"{k / m:.2f}" if k == k and m == m and m else "n/a"
            print(f"| {label} ({unit}) | {k_text} | {m_text} | {ratio} |")
        floor_text, floor = fmt(floors, "ms")
        k_start = statistics.median([r["start_ms"] for r in results["koz"]])
        print(f"| harness alone: start of `sh -c echo` (ms) | {floor_text} | | |")
        if "mc" in results:
            m_start = statistics.median([r["start_ms"] for r in results["mc"]])
            print(f"| start less the harness (ms) | {k_start - floor:.1f} | {m_start - floor:.1f} | "
                  f"{(k_start - floor) / (m_start - floor):.2f} |")
        else:
            print(f"| start less the harness (ms) | {k_start - floor:.1f} | | |")
        for mode in ("at_once", "one_by_one"):
            for p in those:
                reached = [r[mode + "_reached"] for r in results[p.name]]
                if any(x != 500 for x in reached):
                    print(f"\n{p.name}, 500 Downs {mode.replace('_', ' ')}: the cursor stopped after {reached} "
                          f"Downs of 500 (the time is that of its last move)")
        print()
        shutil.rmtree(directory)
finally:
    harness.stop()
    shutil.rmtree(work, ignore_errors=True)
PYTHON
