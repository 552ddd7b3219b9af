#!/usr/bin/env bash
# The viewer against less (and its search against grep), side by side in one
# run, in one tmux harness (80 x 25, TERM=tmux-256color), on a text file of
# 1 GiB (numbered lines of words, no longer than 79 characters, the page
# cache warm):
#   - Ins on the file in koz's list to the first full page, against less
#     started on the file to its first full page (less with an empty
#     environment: no LESSOPEN, no LESS);
#   - PgDn in each (ten a run, each timed);
#   - End in koz (and G in less), against koz's PgDn;
#   - a search for a text that is not in the file: koz's Z, against
#     grep -c -F -i of the same text on the same file (C.UTF-8 and C locale);
#   - peak memory (VmHWM) of koz after all of it, against koz showing its
#     file list alone (and less's);
#   - terminal bytes of one PgDn.
# Medians of the runs with min and max.
#
#   bench/viewer_compare.sh [--runs N] [--mib 1024] [--koz PATH]
#
# Needs tmux, less, grep and python3. Everything it makes lives in one
# temporary folder, removed at the end; it starts one tmux server on a
# private socket and ends only that one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export KOZ_BENCH_DIR=$here
export KOZ_BENCH_KOZ=${KOZ:-$here/../build/koz}
for tool in tmux less grep python3; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
exec python3 - "$@" <<'PYTHON'
import argparse, os, shutil, statistics, subprocess, sys, tempfile, time

parser = argparse.ArgumentParser(prog="viewer_compare.sh")
parser.add_argument("--runs", type=int, default=5)
parser.add_argument("--mib", type=int, default=1024)
parser.add_argument("--koz", default=os.environ["KOZ_BENCH_KOZ"])
args = parser.parse_args()
koz = os.path.abspath(args.koz)
if not os.access(koz, os.X_OK):
    sys.exit(f"no koz at {koz} (build it, or give --koz)")

work = tempfile.mkdtemp(prefix="koz-viewer-bench.")
sys.path.insert(0, os.environ["KOZ_BENCH_DIR"])
from tmux_harness import Harness, row, vmhwm  # noqa: E402

harness = Harness(work)
tmux, screen, pane_pid, poll, bytes_for = harness.tmux, harness.screen, harness.pane_pid, harness.poll, harness.bytes_for
ABSENT = "absent text"


def timed(keys, condition, literal=False):
    t0 = time.perf_counter()
    if literal:
        tmux("send-keys", "-t", "b", "-l", keys)
    else:
        tmux("send-keys", "-t", "b", keys)
    ok = poll(condition, timeout=60.0)
    return (time.perf_counter() - t0) * 1000 if ok else float("nan")


BLOCK_LINES = 100000
WORDS = ("the of and to in is was for that with as on by at from his her they which this be are have not but "
         "file viewer page line search text record offset column block byte screen window mouse key terminal "
         "quick brown fox jumps over lazy dog pack my box with five dozen liquor jugs").split()


def make_file(mib):
    # Lines of words of varying length, each numbered: line i of the file is
    # line i % 100000 of a block that repeats, so that every page differs
    # from the one before in most of its cells, as text does.
    import random
    rng = random.Random(1)
    lines = []
    for i in range(BLOCK_LINES):
        words, width = [], rng.randint(20, 60)
        while sum(len(w) + 1 for w in words) < width:
            words.append(rng.choice(WORDS))
        lines.append(f"{i:09d} {' '.join(words)}"[:79] + "\n")  # no line wraps in less
    block = "".join(lines).encode()
    directory = os.path.join(work, "C")
    os.mkdir(directory)
    path = os.path.join(directory, "big.txt")
    blocks = 0
    with open(path, "wb") as f:
        while blocks * len(block) < mib << 20:
            f.write(block)
            blocks += 1
    return directory, path, blocks * BLOCK_LINES


PAGE_DOWNS = 10  # timed in each run, one after the other


def page_downs():
    # From the first page: each PgDn until its page shows (lines 24 p .. 24 p + 23).
    times = []
    for page in range(1, PAGE_DOWNS + 1):
        time.sleep(0.1)
        times.append(timed("NPage", lambda s, p=page: starts_with_line(s, 0, 24 * p) and
                           starts_with_line(s, 23, 24 * p + 23)))
    return times


def starts_with_line(text, r, i):
    return row(text, r).startswith(f"{i:09d} ")


def koz_command(directory):
    home = os.path.join(work, "home-koz")
    tmp = os.path.join(work, "tmp")
    os.makedirs(home, exist_ok=True)
    os.makedirs(tmp, exist_ok=True)
    env = (f"HOME={home} TZ=UTC TERM=tmux-256color KOZDRIVES=C={directory} XDG_CONFIG_HOME={home}/.config "
           f"COMSPEC=/bin/sh TEMP={tmp}")
    return f"cd {directory} && exec env {env} {koz}"


def less_command(directory):
    home = os.path.join(work, "home-less")
    os.makedirs(home, exist_ok=True)
    return (f"cd {directory} && exec env -i TERM=tmux-256color HOME={home} PATH=/usr/bin:/bin LESSHISTFILE=- "
            f"less big.txt")


def koz_list_ready(text, size):
    # The status panel shows the listed bytes.
    return "Files/Bytes" in text and "big" in text and f"{size:,}".replace(",", ".") in text


def koz_run(directory, size, line_count, status_prefix):
    r = {}
    tmux("respawn-pane", "-k", "-t", "b", koz_command(directory))
    if not poll(lambda s: koz_list_ready(s, size)):
        sys.exit("koz did not show its list")
    pid = pane_pid()
    time.sleep(0.3)
    r["list_vmhwm_kb"] = vmhwm(pid)
    first_page = lambda s: starts_with_line(s, 0, 0) and starts_with_line(s, 23, 23) and \
        row(s, 24).startswith(status_prefix + "0:+0")
    r["open_ms"] = timed("IC", first_page)
    time.sleep(0.2)
    r["pgdn_ms"] = page_downs()
    r["pgdn_bytes"] = bytes_for("NPage", "koz")  # the page after them
    # The last three lines at the top (two line steps up from inside the last).
    r["end_ms"] = timed("End", lambda s: starts_with_line(s, 0, (line_count - 3) % BLOCK_LINES) and
                        starts_with_line(s, 2, (line_count - 1) % BLOCK_LINES))
    time.sleep(0.2)
    tmux("send-keys", "-t", "b", "Home")
    poll(lambda s: starts_with_line(s, 0, 0))
    tmux("send-keys", "-t", "b", "z")
    poll(lambda s: row(s, 24).startswith("Search for"))
    tmux("send-keys", "-t", "b", "-l", ABSENT)
    poll(lambda s: ABSENT in row(s, 24))
    r["search_ms"] = timed("Enter", lambda s: row(s, 24).startswith(status_prefix + "1:+0"))
    r["vmhwm_kb"] = vmhwm(pid)
    tmux("send-keys", "-t", "b", "Escape")
    return r


def less_run(directory):
    r = {}
    t0 = time.perf_counter()
    tmux("respawn-pane", "-k", "-t", "b", less_command(directory))
    ok = poll(lambda s: starts_with_line(s, 0, 0) and starts_with_line(s, 23, 23) and "big.txt" in row(s, 24))
    r["open_ms"] = (time.perf_counter() - t0) * 1000 if ok else float("nan")
    pid = pane_pid()
    time.sleep(0.2)
    r["pgdn_ms"] = page_downs()
    r["pgdn_bytes"] = bytes_for("NPage", "less")
    r["end_ms"] = timed("G", lambda s: "(END)" in row(s, 24))
    r["vmhwm_kb"] = vmhwm(pid)
    tmux("send-keys", "-t", "b", "q")
    return r


def grep_ms(path, locale):
    env = dict(os.environ, LC_ALL=locale)
    t0 = time.perf_counter()
    subprocess.run(["grep", "-c", "-F", "-i", ABSENT, path], env=env, capture_output=True)
    return (time.perf_counter() - t0) * 1000


def fmt(values, digits=1):
    good = [v for v in values if v == v]
    if not good:
        return "n/a", float("nan")
    med = statistics.median(good)
    return f"{med:,.{digits}f} ({min(good):,.{digits}f}-{max(good):,.{digits}f})".replace(",", " "), med


try:
    directory, path, line_count = make_file(args.mib)
    size = os.path.getsize(path)
    with open(path, "rb") as f:  # the page cache warm for everyone
        while f.read(1 << 24):
            pass
    harness.start()
    status_prefix = f"big.txt {size}:"
    less_version = subprocess.run(["less", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    grep_version = subprocess.run(["grep", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    print(f"koz: {koz}\n{less_version}\n{grep_version}")
    print(f"tmux: {subprocess.run(['tmux', '-V'], capture_output=True, text=True).stdout.strip()}, 80 x 25, "
          f"TERM=tmux-256color; file {size:,} bytes; {args.runs} runs; median (min-max)\n")
    results = {"koz": [], "less": []}
    floors, greps = [], {"C.UTF-8": [], "C": []}
    for run in range(args.runs):  # alternate, so all see the same machine
        floors.append(harness.floor(directory))
        results["koz"].append(koz_run(directory, size, line_count, status_prefix))
        results["less"].append(less_run(directory))
        for locale in greps:
            greps[locale].append(grep_ms(path, locale))

    def column(name, key):
        return [r[key] for r in results[name]]

    k_open, k_open_med = fmt(column("koz", "open_ms"))
    l_open, l_open_med = fmt(column("less", "open_ms"))
    k_pgdn, k_pgdn_med = fmt(sum(column("koz", "pgdn_ms"), []))
    l_pgdn, l_pgdn_med = fmt(sum(column("less", "pgdn_ms"), []))
    k_end, k_end_med = fmt(column("koz", "end_ms"))
    l_end, _ = fmt(column("less", "end_ms"))
    floor, floor_med = fmt(floors)
    print("| measure | koz | less | koz/less |\n|---|---:|---:|---:|")
    print(f"| first full page (ms): koz Ins in its list, less from its start | {k_open} | {l_open} | "
          f"{k_open_med / l_open_med:.2f} |")
    print(f"| harness alone: start of `sh -c echo` (ms) | | {floor} | |")
    print(f"| one PgDn (ms; {PAGE_DOWNS} a run) | {k_pgdn} | {l_pgdn} | {k_pgdn_med / l_pgdn_med:.2f} |")
    print(f"| End (ms; less: G) | {k_end} | {l_end} | |")
    print(f"| koz End / koz PgDn | {k_end_med / k_pgdn_med:.2f} | | |")
    k_bytes, k_bytes_med = fmt(column("koz", "pgdn_bytes"), 0)
    l_bytes, l_bytes_med = fmt(column("less", "pgdn_bytes"), 0)
    print(f"| terminal bytes of one PgDn | {k_bytes} | {l_bytes} | {k_bytes_med / l_bytes_med:.2f} |")
    k_mem, k_mem_med = fmt(column("koz", "vmhwm_kb"), 0)
    list_mem, list_mem_med = fmt(column("koz", "list_vmhwm_kb"), 0)
    l_mem, _ = fmt(column("less", "vmhwm_kb"), 0)
    print(f"| peak RSS after viewing and searching (VmHWM, KiB) | {k_mem} | {l_mem} | |")
    print(f"| peak RSS of koz's file list alone (KiB) | {list_mem} | | |")
    print(f"| koz viewing less koz's list (KiB) | {k_mem_med - list_mem_med:.0f} | | |")
    gb = size / 1e9
    search = [gb / (ms / 1000) for ms in column("koz", "search_ms")]
    s_text, s_med = fmt(search, 2)
    print(f"\n| search for an absent text | GB/s | koz/grep |\n|---|---:|---:|")
    print(f"| koz Z (Enter to the \"not found\" status line) | {s_text} | |")
    for locale, times in greps.items():
        g_text, g_med = fmt([gb / (ms / 1000) for ms in times], 2)
        print(f"| grep -c -F -i, LC_ALL={locale} | {g_text} | {s_med / g_med:.2f} |")
finally:
    harness.stop()
    shutil.rmtree(work, ignore_errors=True)
PYTHON
