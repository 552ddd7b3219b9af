#!/usr/bin/python3
# The screen an independent emulator (Debian's python3-pyte) shows for the
# bytes a program wrote: one line per row, trailing blanks dropped, as tmux's
# capture-pane prints them.
#   pyte_screen.py BYTES_FILE COLS ROWS [ENCODING]
# Exit status 2 when pyte is not installed.
import sys

try:
    import pyte
except ImportError:
    sys.exit(2)


class Screen(pyte.Screen):
    """pyte's screen, which lets the private sequences it does not know go by
    (it would raise on XTSAVE and XTRESTORE, CSI ? Pm s and CSI ? Pm r)."""


def tolerant(method):
    def call(self, *args, **kwargs):
        try:
            return method(self, *args, **kwargs)
        except TypeError:
            if kwargs.get("private"):
                return None
            raise
    return call


for name in set(pyte.Stream.csi.values()):
    if hasattr(pyte.Screen, name):
        setattr(Screen, name, tolerant(getattr(pyte.Screen, name)))

path, cols, rows = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
encoding = sys.argv[4] if len(sys.argv) > 4 else "utf-8"
screen = Screen(cols, rows)
stream = pyte.Stream(screen)
# An 8-bit terminal honours the designations of character sets (the VT100's
# line drawing); pyte ignores them while it takes its input for UTF-8.
stream.use_utf8 = encoding.replace("-", "").lower() == "utf8"
with open(path, "rb") as f:
    stream.feed(f.read().decode(encoding, errors="replace"))
for line in screen.display:
    print(line.rstrip())
