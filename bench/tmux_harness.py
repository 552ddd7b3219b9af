"""The benchmarks' terminal: one tmux server on a private socket with one
pane "b", what the pane shows, polling it, the terminal bytes a key costs,
the cost of the harness itself and a process's peak memory.

Used by the benchmark scripts of this folder (they put it on sys.path)."""
import os
import subprocess
import time


class Harness:
    def __init__(self, work, cols=80, rows=25):
        self.work = work
        self.socket = f"koz-bench-{os.getpid()}"
        self.cols, self.rows = cols, rows

    def start(self):
        conf = os.path.join(self.work, "tmux.conf")
        with open(conf, "w") as f:
            f.write("set -s escape-time 0\nset -g default-terminal tmux-256color\nset -g status off\n"
                    "set -g history-limit 100\nset -wg remain-on-exit on\n")
        subprocess.run(["tmux", "-L", self.socket, "-f", conf, "new-session", "-d", "-s", "b",
                        "-x", str(self.cols), "-y", str(self.rows), "sleep 100000"], check=True)

    def stop(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)

    def tmux(self, *a, check=True):
        return subprocess.run(["tmux", "-L", self.socket, *a], check=check, capture_output=True, text=True).stdout

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "b")

    def pane_pid(self):
        return int(self.tmux("display-message", "-p", "-t", "b", "#{pane_pid}").strip())

    def poll(self, condition, timeout=30.0, interval=0.002):
        # The screen once condition holds for it; None after timeout seconds.
        end = time.perf_counter() + timeout
        while time.perf_counter() < end:
            text = self.screen()
            if condition(text):
                return text
            time.sleep(interval)
        return None

    def bytes_for(self, key, tag, *send):
        # The bytes the pane receives for one key (send: options of send-keys).
        path = os.path.join(self.work, f"pipe-{tag}")
        if os.path.exists(path):
            os.remove(path)
        self.tmux("pipe-pane", "-o", "-t", "b", f"cat >> {path}")
        time.sleep(0.1)
        self.tmux("send-keys", "-t", "b", *send, key)
        n = settle(path)
        self.tmux("pipe-pane", "-t", "b")
        return n

    def floor(self, directory):
        # What the harness itself costs: a pane that prints one word and waits.
        t0 = time.perf_counter()
        self.tmux("respawn-pane", "-k", "-t", "b",
                  f"cd {directory} && exec env TERM=tmux-256color sh -c 'echo harness-ready; exec sleep 100'")
        self.poll(lambda s: "harness-ready" in s)
        return (time.perf_counter() - t0) * 1000


def row(text, n):
    lines = text.splitlines()
    return lines[n] if len(lines) > n else ""


def vmhwm(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def settle(path, quiet=0.3, timeout=10.0):
    # The output is complete when the file has not grown for `quiet` seconds.
    end = time.perf_counter() + timeout
    size, since = -1, time.perf_counter()
    while time.perf_counter() < end:
        now = os.path.getsize(path) if os.path.exists(path) else 0
        if now != size:
            size, since = now, time.perf_counter()
        elif size > 0 and time.perf_counter() - since >= quiet:
            return size
        time.sleep(0.01)
    return size
