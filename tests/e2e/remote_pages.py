"""The remote's pages in a real browser: Debian's Chromium, headless, driven through its
chromium-driver at a phone's size (390 x 844), against the real Tarvik on the loopback, whose
window is read through the accessibility bus (accessibility.py). Each case is a row of CASES;
they run in order on one Tarvik, each from where the one before left it.
Usage: remote_pages.py FOLDER   (FOLDER holds Tarvik, its module and config.ini)
Environment: PORT, CONTROL, VIEW (the tokens the config.ini holds).
Prints one "ok:" or "FAIL:" line a check and exits non-zero when any failed."""

import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import gi
from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

FOLDER = sys.argv[1]
PORT = int(os.environ["PORT"])
CONTROL = os.environ["CONTROL"]
VIEW = os.environ["VIEW"]
BASE = f"http://127.0.0.1:{PORT}"
HERE = os.path.dirname(os.path.abspath(__file__))
DURATION = 90  # seconds, as config.ini sets it

failed = 0


def check(description, condition, detail=""):
    global failed
    print(("ok: " if condition else "FAIL: ") + description + ("" if condition else f" ({detail})"),
          flush=True)
    if not condition:
        failed += 1
    return condition


def wait_until(test, seconds, step=0.05):
    until = time.time() + seconds
    while True:
        value = test()
        if value or time.time() > until:
            return value
        time.sleep(step)


def clock_text(seconds):
    return f"{seconds // 3600:02d}:{seconds % 3600 // 60:02d}:{seconds % 60:02d}"


class Tarvik:
    """The program, started and stopped by its process id."""

    def __init__(self):
        self.process = None
        self.log = open(os.path.join(FOLDER, "tarvik.log"), "ab")

    def start(self):
        self.process = subprocess.Popen([os.path.join(FOLDER, "Tarvik")], stdout=self.log,
                                        stderr=subprocess.STDOUT)
        # Up once its window is on the accessibility bus and its server answers.
        return wait_until(lambda: self.window_time() and self.state() is not None, 20, 0.2)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    @staticmethod
    def client(*arguments):
        done = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "accessibility.py"),
                               *arguments], capture_output=True, text=True, timeout=60)
        return done.stdout.strip()

    def window_time(self):
        """The window's digits, as a screen reader reads them."""
        return self.client("time")

    def running(self):
        return self.client("run") == "running"

    @staticmethod
    def state():
        request = urllib.request.Request(BASE + "/api/v1/state",
                                         headers={"Authorization": "Bearer " + VIEW})
        try:
            with urllib.request.urlopen(request, timeout=2) as answer:
                return json.load(answer)
        except OSError:
            return None


# Each change of the page's digits, stamped in the page by the system's clock (the same clock
# as the accessibility watch's): [[milliseconds, text], ...] in window.seen.
RECORDER = """
window.seen = [];
const digits = document.getElementById('digits');
const note = () => window.seen.push([Date.now(), digits.textContent]);
note();
new MutationObserver(note).observe(digits, {childList: true, characterData: true, subtree: true});
"""


def browser():
    options = webdriver.ChromeOptions()
    for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp(dir=FOLDER),
                     "--window-size=390,844"]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.binary_location = shutil.which("chromium")
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
    return driver


def page_digits(driver):
    return driver.find_element(By.ID, "digits").text


def status_line(driver):
    return driver.find_element(By.ID, "status").text


def tap(driver, key):
    driver.find_element(By.ID, key).click()


def open_page(driver, path, token):
    driver.get("about:blank")
    driver.get(BASE + path + "#" + token)
    return wait_until(lambda: ":" in page_digits(driver) and "-" not in page_digits(driver), 5)


def view_page_has_nothing_to_press(driver, tarvik):
    check("the view page shows the count-down", open_page(driver, "/view", VIEW),
          page_digits(driver))
    check("the view page shows the window's digits",
          page_digits(driver) == tarvik.window_time(), page_digits(driver))
    pressable = driver.find_elements(By.CSS_SELECTOR, "button, input, select, textarea, a[href]")
    check("the view page has nothing to press", not pressable, [e.tag_name for e in pressable])


def a_wrong_token_is_told(driver, tarvik):
    driver.get(BASE + "/#" + "x" * 22)
    check("a page with a wrong token says the link is void",
          wait_until(lambda: status_line(driver) == "链接已失效，请重新扫码", 5), status_line(driver))


def start_from_the_page_and_keep_time(driver, tarvik):
    """开始 tapped; the window's digits move and the page's follow within a second, then stay
    within 0.2 s of the window's for a minute."""
    check("the control page opens on the full duration",
          open_page(driver, "/", CONTROL) and page_digits(driver) == clock_text(DURATION),
          page_digits(driver))
    check("the toggle reads 开始", driver.find_element(By.ID, "toggle").text == "开始")
    watch = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "accessibility.py"), "watch",
                              "63"], stdout=subprocess.PIPE, text=True)
    # The watch says the first text once it has found the window: waited for, with a bound.
    ready, _, _ = select.select([watch.stdout], [], [], 10)
    first = watch.stdout.readline() if ready else ""
    driver.execute_script(RECORDER)
    tapped = time.time()
    tap(driver, "toggle")
    check("the toggle reads 暂停 once it runs",
          wait_until(lambda: driver.find_element(By.ID, "toggle").text == "暂停", 2))
    out, _ = watch.communicate(timeout=90)
    out = first + out
    window = {}
    for line in out.splitlines():
        at, text = line.split(" ", 1)
        window.setdefault(text, float(at))
    page = {}
    for at, text in driver.execute_script("return window.seen"):
        page.setdefault(text, at / 1000)
    first = clock_text(DURATION - 1)
    check("the window's digits move after 开始 on the page",
          first in window and window[first] - tapped < 1.5, f"{window.get(first)} vs {tapped}")
    check("the page's digits follow the window's within a second",
          first in page and first in window and abs(page[first] - window[first]) < 1.0)
    gaps = [page[text] - window[text] for text in window if text in page and text != first
            and text != clock_text(DURATION)]
    check("the page showed each second the window showed for a minute", len(gaps) >= 58,
          f"{len(gaps)} seconds in common")
    worst = max(gaps, key=abs) if gaps else None
    check("the page's digits stay within 0.2 s of the window's", gaps and abs(worst) <= 0.2,
          f"worst {worst:+.3f} s" if gaps else "none")
    print(f"  page behind the window by {min(gaps):+.3f} to {max(gaps):+.3f} s over {len(gaps)} s"
          if gaps else "  no seconds in common", flush=True)


def pause_from_the_page(driver, tarvik):
    tap(driver, "toggle")
    check("暂停 on the page pauses the window", wait_until(lambda: not tarvik.running(), 3))
    time.sleep(1.2)
    shown = tarvik.window_time()
    check("the page shows the paused time the window shows",
          wait_until(lambda: page_digits(driver) == shown, 1), f"{page_digits(driver)} vs {shown}")
    check("the toggle reads 开始 when paused", driver.find_element(By.ID, "toggle").text == "开始")


def seconds_of(text):
    h, m, s = (int(part) for part in text.split(":"))
    return h * 3600 + m * 60 + s


def minute_keys_from_the_page(driver, tarvik):
    before = seconds_of(tarvik.window_time())
    for key, change in (("plus", 60), ("plus", 60), ("minus", -60)):
        tap(driver, key)
        target = clock_text(before + change)
        check(f"{key} on the page moves the window's time to {target}",
              wait_until(lambda: tarvik.window_time() == target, 3), tarvik.window_time())
        check(f"the page shows {target} too", wait_until(lambda: page_digits(driver) == target, 1))
        before += change


def reset_needs_a_second_tap(driver, tarvik):
    shown = tarvik.window_time()
    reset = driver.find_element(By.ID, "reset")
    tap(driver, "reset")
    check("a first tap on 重置 asks for a second", reset.text == "再按一次重置", reset.text)
    time.sleep(1)
    check("a first tap alone resets nothing", tarvik.window_time() == shown)
    check("the question goes after a few seconds",
          wait_until(lambda: reset.text == "重置", 4), reset.text)
    tap(driver, "reset")
    check("a tap after that asks again", reset.text == "再按一次重置", reset.text)
    time.sleep(1)
    check("...and resets nothing", tarvik.window_time() == shown)
    tap(driver, "reset")
    full = clock_text(DURATION)
    check("the second tap resets the window", wait_until(lambda: tarvik.window_time() == full, 3),
          tarvik.window_time())
    check("the page shows the full time", wait_until(lambda: page_digits(driver) == full, 1))
    check("the key reads 重置 again", reset.text == "重置", reset.text)


def the_page_reconnects_after_a_restart(driver, tarvik):
    tap(driver, "toggle")
    wait_until(tarvik.running, 3)
    tarvik.stop()
    check("the page says it reconnects while Tarvik is away",
          wait_until(lambda: status_line(driver) == "正在重新连接…", 5), status_line(driver))
    check("Tarvik starts again", tarvik.start())
    check("the page reconnects by itself", wait_until(lambda: status_line(driver) == "", 10),
          status_line(driver))
    shown = tarvik.window_time()
    check("and shows the window's digits again",
          wait_until(lambda: page_digits(driver) == tarvik.window_time(), 2),
          f"{page_digits(driver)} vs {shown}")
    tap(driver, "toggle")
    check("and drives it again", wait_until(tarvik.running, 3))
    tap(driver, "toggle")
    check("and pauses it again", wait_until(lambda: not tarvik.running(), 3))


def x_window(title):
    """The id of the visible X window titled exactly `title`, or ""."""
    done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                          capture_output=True, text=True)
    return done.stdout.split()[0] if done.stdout.split() else ""


def geometry(window):
    """x, y, width, height of X window `window`, its inside, on the screen."""
    done = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    value = {}
    for line in done.splitlines():
        key, _, number = line.strip().rpartition(":")
        value[key] = number.strip()
    return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
            int(value["Width"]), int(value["Height"]))


def top_window(title):
    """Tarvik's window titled `title` on the accessibility bus, or None."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != "Tarvik":
            continue
        for j in range(app.get_child_count()):
            top = app.get_child_at_index(j)
            if top is not None and top.get_name() == title:
                return top
    return None


def window_nodes(role, title="遥控链接"):
    nodes, found = [top_window(title)], []
    while nodes:
        node = nodes.pop()
        if node is None:
            continue
        if node.get_role() == role:
            found.append(node)
        nodes += [node.get_child_at_index(k) for k in range(node.get_child_count())]
    return found


def links_window_texts():
    """The labels' texts of the links window, read through the accessibility bus."""
    return [node.get_name() for node in window_nodes(Atspi.Role.LABEL)]


def press_button(caption, title="遥控链接"):
    """Presses the button of window `title` (the links window unless given) whose caption begins
    with `caption`, as a screen reader does."""
    for node in window_nodes(Atspi.Role.PUSH_BUTTON, title):
        if node.get_name().startswith(caption) and node.get_n_actions():
            return node.do_action(0)
    return False


def the_mark_opens_the_links_window(driver, tarvik):
    """The bar's mark (its right end) opens the links window; the count-down goes on, and the
    window counts the pages connected."""
    open_page(driver, "/", CONTROL)
    tap(driver, "toggle")
    check("the page starts it", wait_until(tarvik.running, 3))
    main = x_window("Tarvik")
    x, y, width, height = geometry(main)
    subprocess.run(["xdotool", "mousemove", str(x + width - 8 - 12), str(y + height - 65 // 2),
                    "click", "1"], check=True)
    links = wait_until(lambda: x_window("遥控链接"), 5)
    check("a click on the mark opens the links window", links)
    check("the count-down goes on meanwhile", tarvik.running())
    if links:
        lx, ly, lw, lh = geometry(links)
        check("the links window stands on the screen", lx >= 0 and ly >= 0, (lx, ly, lw, lh))
    check("the links window counts the page connected",
          wait_until(lambda: "已连接的页面：1" in links_window_texts(), 3), links_window_texts())
    driver.get("about:blank")
    check("and the page gone", wait_until(lambda: "已连接的页面：0" in links_window_texts(), 5),
          links_window_texts())
    open_page(driver, "/", CONTROL)
    tap(driver, "toggle")
    check("the page pauses it", wait_until(lambda: not tarvik.running(), 3))


def pairing_by_code(driver, tarvik):
    """显示配对码 in the links window; a page opened without a token exchanges the code for the
    control token, keeps it in its fragment, and drives the count-down."""
    check("显示配对码 can be pressed", press_button("显示配对码"))
    code = wait_until(lambda: next((t for t in links_window_texts() if t.startswith("配对码：")),
                                   ""), 3)
    digits = code[4:10]
    check("the links window shows a six-digit code", digits.isdigit() and len(digits) == 6, code)
    driver.get("about:blank")
    driver.get(BASE + "/")
    check("a page without a token asks for the code",
          wait_until(lambda: driver.find_element(By.ID, "code").is_displayed(), 5))
    driver.find_element(By.ID, "code").send_keys(digits)
    tap(driver, "paircode")
    check("the code is exchanged for the control token, kept in the fragment",
          wait_until(lambda: driver.execute_script("return location.hash") == "#" + CONTROL, 5),
          driver.execute_script("return location.hash"))
    check("the paired page shows the window's digits",
          wait_until(lambda: page_digits(driver) == tarvik.window_time(), 5), page_digits(driver))
    tap(driver, "toggle")
    check("and starts the count-down", wait_until(tarvik.running, 3))
    tap(driver, "toggle")
    check("and pauses it", wait_until(lambda: not tarvik.running(), 3))


def new_tokens_close_the_page(driver, tarvik):
    check("生成新令牌 can be pressed", press_button("生成新令牌"))
    check("and asks first", wait_until(lambda: top_window("生成新令牌"), 5))
    check("its 是 makes them", wait_until(lambda: press_button("是", "生成新令牌"), 5))
    check("the open page is told its link is void",
          wait_until(lambda: status_line(driver) == "链接已失效，请重新扫码", 5), status_line(driver))
    tap(driver, "toggle")
    time.sleep(1)
    check("and drives nothing", not tarvik.running())


CASES = [
    ("the view page", view_page_has_nothing_to_press),
    ("a wrong token", a_wrong_token_is_told),
    ("开始 and a minute of counting", start_from_the_page_and_keep_time),
    ("暂停", pause_from_the_page),
    ("the minute keys", minute_keys_from_the_page),
    ("重置", reset_needs_a_second_tap),
    ("a restart of Tarvik", the_page_reconnects_after_a_restart),
    ("the bar's mark", the_mark_opens_the_links_window),
    ("pairing by code", pairing_by_code),
    ("new tokens", new_tokens_close_the_page),
]


def main():
    tarvik = Tarvik()
    driver = None
    try:
        if not check("Tarvik starts with its server", tarvik.start()):
            return
        driver = browser()
        for name, case in CASES:
            print(f"-- {name}", flush=True)
            try:
                case(driver, tarvik)
            except WebDriverException as error:
                check(f"{name}: the browser answers", False, error.msg)
    finally:
        if driver:
            driver.quit()
        tarvik.stop()


main()
sys.exit(1 if failed else 0)
