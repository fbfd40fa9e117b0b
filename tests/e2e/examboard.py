"""Reads Tarvik's exam board through the accessibility bus, as a screen reader does.
Usage: examboard.py watch SECONDS OFFSET | texts | box TEXT
  watch  for SECONDS, prints "SECONDS<TAB>LINE<TAB>TEXT" each time a line of the board changes
         (TEXT empty when it is no longer shown), SECONDS the clock's (UTC seconds) plus OFFSET:
         the time of day that Tarvik is given. The board's lines in the order it lays them out:
         heading, clock, date, state, start, notices, then name<i>, end<i>, left<i> a row; and
         digits, the main window's count-down beside it. Tarvik may end and start again
         meanwhile: it is looked for again.
  texts  prints "LINE<TAB>TEXT" for each line shown now
  boxes  prints "LINE X Y WIDTH HEIGHT" for each line shown now, where it stands on the screen
  box    succeeds when a window of Tarvik shows the text TEXT"""

import sys
import time

from accessibility import SHOWN, Atspi, application, by_role, walk

LINES = ["heading", "clock", "date", "state", "start", "notices"]
ROW = ["name", "end", "left"]


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def board_labels(app):
    """The board's labels, each with its line's name, and the main window's digits."""
    found = []
    for i in range(app.get_child_count()):
        top = app.get_child_at_index(i)
        if top is None:
            continue
        labels = by_role(top, Atspi.Role.LABEL)
        clock = next((n for n in labels if (n.get_name() or "").startswith("当前时间 ")), None)
        board = clock.get_parent() if clock is not None else None
        if board is not None:
            cells = [board.get_child_at_index(j) for j in range(board.get_child_count())]
            cells = [c for c in cells if c is not None and c.get_role() == Atspi.Role.LABEL]
            for j, cell in enumerate(cells):
                row, column = divmod(j - len(LINES), len(ROW))
                found.append((LINES[j] if j < len(LINES) else f"{ROW[column]}{row}", cell))
        digits = next((n for n in labels if SHOWN.match(n.get_name() or "") and
                       (board is None or n.get_parent() != board)), None)
        if digits is not None:
            found.append(("digits", digits))
    return found


def read(labels):
    """Each line's text, its lines separated by " / "; "" when it is not shown."""
    return {line: (node.get_name() or "").replace("\n", " / ") if showing(node) else ""
            for line, node in labels}


def watch(seconds, offset):
    until = time.time() + seconds
    last, labels, looked = {}, [], 0.0
    while time.time() < until:
        try:
            # The labels are looked for again every half second: the board is made when full
            # screen first shows it, and Tarvik may have been started again.
            if not labels or time.time() - looked > 0.5:
                app = application("Tarvik", tries=1)
                labels = board_labels(app) if app is not None else []
                looked = time.time()
            now = read(labels)
        except Exception:  # a Tarvik that has just ended: its labels are gone from the bus
            labels, now = [], {}
        stamp = time.time() + offset
        for line in sorted(set(last) | set(now)):
            if now.get(line, "") != last.get(line, ""):
                print(f"{stamp:.3f}\t{line}\t{now.get(line, '')}", flush=True)
        last = now
        time.sleep(0.04)


def texts():
    app = application("Tarvik")
    if app is None:
        return False
    for line, text in read(board_labels(app)).items():
        if text:
            print(f"{line}\t{text}")
    return True


def boxes():
    app = application("Tarvik")
    if app is None:
        return False
    for line, node in board_labels(app):
        if showing(node) and line != "digits":
            box = node.get_extents(Atspi.CoordType.SCREEN)
            print(line, box.x, box.y, box.width, box.height)
    return True


def box(text):
    app = application("Tarvik", tries=5)
    return app is not None and any(
        n.get_name() == text and showing(n)
        for i in range(app.get_child_count()) for n in walk(app.get_child_at_index(i)))


if __name__ == "__main__":
    if sys.argv[1] == "watch":
        watch(float(sys.argv[2]), float(sys.argv[3]))
        sys.exit(0)
    sys.exit(0 if {"texts": texts, "boxes": boxes, "box": lambda: box(sys.argv[2])}[sys.argv[1]]() else 1)
