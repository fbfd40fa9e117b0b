"""Reads Tarvik's windows through the accessibility bus, as a screen reader does, and checks
what it finds there. Usage: accessibility.py main|start|dialog|colour|cancel|about|time|run
  main    the main window: buttons named by their captions and described by their hints, and
          the time display named by the time it shows
  start   presses Start through the bus and sees the button's name follow its caption
  dialog  presses Settings through the bus and reads the settings dialog
  colour  reads the open colour dialog (its title and buttons in Chinese) and cancels it
  cancel  presses Cancel in the dialog
  about   presses About, reads the box's Chinese OK button and presses it
  time    prints the time display's text and nothing else
  run     prints "running" or "stopped", as the Start button reads 暂停 or 开始
  texts   prints every label's text on the main window, a line each, then the time display's
          description
  shown   prints "TITLE<TAB>TEXT" for every window shown, TEXT the time display's
  watch S for S seconds, prints "SECONDS TEXT" (the clock's, UTC seconds) each time the time
          display's text changes
The main window is the one titled Tarvik, or "TITLE - Tarvik".
Prints one "ok:" or "FAIL:" line a check and exits non-zero when any failed."""

import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

failed = 0


def check(description, condition):
    global failed
    print(("ok: " if condition else "FAIL: ") + description)
    if not condition:
        failed += 1


def application(name, tries=100):
    for _ in range(tries):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.1)
    return None


def walk(node, depth=0):
    """Every accessible below `node`, depth first."""
    if node is None or depth > 20:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def titled(name, title):
    return name == title or (title == "Tarvik" and name.endswith(" - Tarvik"))


def window(app, title, tries=100):
    for _ in range(tries):
        for i in range(app.get_child_count()):
            top = app.get_child_at_index(i)
            if top is not None and titled(top.get_name(), title) and \
                    top.get_state_set().contains(Atspi.StateType.SHOWING):
                return top
        time.sleep(0.1)
    return None


def by_role(top, role):
    return [n for n in walk(top) if n.get_role() == role]


def labelled_by(node):
    """The names of the labels that `node` is labelled by."""
    names = []
    for relation in node.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def named_by_label(node, label):
    """Whether a screen reader names `node` by `label` (or the label's text, which ends in "：")."""
    return node.get_name() == label or any(name.rstrip("：") == label for name in labelled_by(node))


def named(top, role, name):
    found = [n for n in by_role(top, role) if n.get_name() == name]
    return found[0] if found else None


def press(node):
    """Runs a button's first action, its press, as a screen reader's "activate" does."""
    if node is None or node.get_n_actions() == 0:
        return False
    return node.do_action(0)


def wait_until(test, tries=50):
    for _ in range(tries):
        if test():
            return True
        time.sleep(0.1)
    return False


BUTTONS = [("关于", "关于我们"), ("设置", "设置时长和外观"), ("开始", "开始或暂停计时"),
           ("重置", "复位时间"), ("退出", "退出程序")]
FIELDS = ["时长(时)", "时长(分)", "时长(秒)", "提醒(剩余秒)", "紧急(剩余秒)"]
BOXES = [("全屏时隐藏控制栏", True), ("结束时退出全屏", False), ("启用音效", True)]
# The room's controls that have no caption of their own, and the label beside each: a screen
# reader names them by it (their own name, or the label they are labelled by).
LABELLED = [((Atspi.Role.SPIN_BUTTON,), "提醒(剩余秒)"), ((Atspi.Role.SPIN_BUTTON,), "紧急(剩余秒)"),
            ((Atspi.Role.TEXT, Atspi.Role.ENTRY), "标题"), ((Atspi.Role.COMBO_BOX,), "观众屏幕")]


def main_window(app):
    top = window(app, "Tarvik")
    check("the main window is on the bus", top is not None)
    if top is None:
        return
    buttons = {b.get_name(): b.get_description() for b in by_role(top, Atspi.Role.PUSH_BUTTON)}
    for caption, hint in BUTTONS:
        check(f"button {caption} is described as {hint}", buttons.get(caption) == hint)
    labels = [n.get_name() for n in by_role(top, Atspi.Role.LABEL)]
    check("the time display is named by the time it shows", "00:02:00" in labels)


def start(app):
    top = window(app, "Tarvik")
    check("Start can be pressed through the bus", press(named(top, Atspi.Role.PUSH_BUTTON, "开始")))
    check("the button is then named 暂停",
          wait_until(lambda: named(top, Atspi.Role.PUSH_BUTTON, "暂停") is not None))


def dialog(app):
    top = window(app, "Tarvik")
    check("Settings can be pressed through the bus",
          press(named(top, Atspi.Role.PUSH_BUTTON, "设置")))
    settings = window(app, "设置")
    check("the settings dialog is on the bus", settings is not None)
    if settings is None:
        return
    fields = [n.get_name() for n in by_role(settings, Atspi.Role.SPIN_BUTTON)]
    check(f"the number fields are named {FIELDS}", sorted(fields) == sorted(FIELDS))
    for caption, checked in BOXES:
        box = named(settings, Atspi.Role.CHECK_BOX, caption)
        check(f"check box {caption} is {'checked' if checked else 'not checked'}",
              box is not None and box.get_state_set().contains(Atspi.StateType.CHECKED) == checked)
    for caption in ("确定", "取消"):
        check(f"button {caption}", named(settings, Atspi.Role.PUSH_BUTTON, caption) is not None)
    labels = [n.get_name() for n in by_role(settings, Atspi.Role.LABEL)]
    for name in ("背景颜色", "字体颜色"):
        check(f"colour swatch {name}", name in labels)
    for roles, label in LABELLED:
        nodes = [n for role in roles for n in by_role(settings, role)]
        check(f"a control is named by its label {label}",
              any(named_by_label(n, label) for n in nodes))


def colour(app):
    top = window(app, "选择颜色")
    check("the colour dialog is titled 选择颜色", top is not None)
    if top is None:
        return
    for caption in ("确定", "取消"):
        check(f"the colour dialog has the button {caption}",
              named(top, Atspi.Role.PUSH_BUTTON, caption) is not None)
    check("its Cancel can be pressed", press(named(top, Atspi.Role.PUSH_BUTTON, "取消")))
    check("the colour dialog closes", wait_until(lambda: window(app, "选择颜色", 1) is None))


def about(app):
    top = window(app, "Tarvik")
    check("About can be pressed through the bus", press(named(top, Atspi.Role.PUSH_BUTTON, "关于")))
    box = window(app, "关于")
    check("the About box is on the bus", box is not None)
    if box is None:
        return
    ok = named(box, Atspi.Role.PUSH_BUTTON, "确定")
    check("its one button reads 确定", ok is not None and
          len(by_role(box, Atspi.Role.PUSH_BUTTON)) == 1)
    check("确定 closes it", press(ok) and wait_until(lambda: window(app, "关于", 1) is None))


SHOWN = re.compile(r"^(-?\d+:\d\d:\d\d|时间到了)$")


def time_label(top):
    return next((n for n in by_role(top, Atspi.Role.LABEL) if SHOWN.match(n.get_name() or "")),
                None) if top else None


def time_shown(app):
    label = time_label(window(app, "Tarvik"))
    print(label.get_name() if label else "")


def texts(app):
    top = window(app, "Tarvik")
    for label in by_role(top, Atspi.Role.LABEL) if top else []:
        print(label.get_name())
    label = time_label(top)
    print(label.get_description() if label else "")


def shown_windows(app):
    for i in range(app.get_child_count()):
        top = app.get_child_at_index(i)
        if top is not None and top.get_state_set().contains(Atspi.StateType.SHOWING):
            label = time_label(top)
            print(f"{top.get_name()}\t{label.get_name() if label else ''}")


def watch(app, seconds):
    label = time_label(window(app, "Tarvik"))
    last, until = None, time.time() + seconds
    while label is not None and time.time() < until:
        shown = label.get_name()
        if shown != last:
            print(f"{time.time():.3f} {shown}", flush=True)
            last = shown
        time.sleep(0.02)


def run_state(app):
    top = window(app, "Tarvik")
    print("running" if top and named(top, Atspi.Role.PUSH_BUTTON, "暂停") else "stopped")


def cancel(app):
    settings = window(app, "设置")
    check("Cancel can be pressed through the bus",
          press(named(settings, Atspi.Role.PUSH_BUTTON, "取消")))


if __name__ == "__main__":
    tarvik = application("Tarvik")
    if sys.argv[1] in ("time", "run", "texts", "watch", "shown"):
        if tarvik is not None:
            if sys.argv[1] == "watch":
                watch(tarvik, float(sys.argv[2]))
            else:
                {"time": time_shown, "run": run_state, "texts": texts,
                 "shown": shown_windows}[sys.argv[1]](tarvik)
        sys.exit(0 if tarvik is not None else 1)
    check("Tarvik is on the accessibility bus", tarvik is not None)
    if tarvik is not None:
        {"main": main_window, "start": start, "dialog": dialog, "colour": colour,
         "cancel": cancel, "about": about}[sys.argv[1]](tarvik)
    sys.exit(1 if failed else 0)
