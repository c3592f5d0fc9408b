#!/usr/bin/env python3
"""The web pages in a real browser (headless Chromium through Selenium), as a person would use them:
served from the web build folder on a free port of this machine, the configuration dialog answered with
Enter, and the canvas's pixels checked as the render tests check a window's.

    test_pages.py WEB_BUILD_FOLDER VELMORA_MATCH_TOOL [--shots FOLDER]

Ends with a line 'N passed, N failed' and exit status 0 when every check passed."""
import argparse
import functools
import http.server
import math
import os
import struct
import subprocess
import sys
import threading
import time
import zlib

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

WIDTH, HEIGHT = 800, 600


# --- pictures ---------------------------------------------------------------------------------------

def decode_png(data):
    """(width, height, rows of RGB bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    at, idat, header = 8, b'', None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, 'unexpected PNG layout %s' % (header,)
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        previous = line
        rows.append(bytes(line) if channels == 3 else bytes(b for j, b in enumerate(line) if j % 4 != 3))
    return width, height, rows


class Picture:
    def __init__(self, png):
        self.png = png
        self.width, self.height, self.rows = decode_png(png)

    def at(self, x, y):
        row = self.rows[y]
        return row[3 * x], row[3 * x + 1], row[3 * x + 2]

    def colours(self):
        return {row[i:i + 3] for row in self.rows for i in range(0, len(row), 3)}

    def differing(self, other):
        return sum(1 for a, b in zip(self.rows, other.rows) for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


# The shades of the stones' tops, as the window tests measure them.
def red_stone(r, g, b):
    return r >= 230 and g <= 90 and 20 <= b <= 130


def green_stone(r, g, b):
    return g >= 230 and r <= 90 and 20 <= b <= 130


def white(r, g, b):
    return r >= 240 and g >= 240 and b >= 240


def in_panel(x, y):
    """The heads-up panel: left 0.72, top 0.01, width 0.27, height 0.43 of the 800 x 600 picture."""
    return 576 <= x < 792 and 6 <= y < 264


def white_in_panel(picture):
    return sum(1 for y in range(6, 264) for x in range(576, 792) if white(*picture.at(x, y)))


def cell_point(row, col):
    """The canvas point at the middle of a square: the camera looks straight down from 300 above the
    board's plane at stone tops 352.5 below it, with a field of view of 0.9 over the 600 rows; a stone
    at (row, col) lies at x = col 20 - 200, z = 140 - row 20."""
    per_unit = 300.0 / math.tan(0.45) / 352.5
    return round(400 + per_unit * (col * 20 - 200)), round(300 - per_unit * (140 - row * 20))


def stones_in(picture):
    """The board's stones ('x' red, 'o' green, '.' none), read at the middle of each square."""
    rows = []
    for row in range(15):
        cells = ''
        for col in range(15):
            c = picture.at(*cell_point(row, col))
            cells += 'x' if red_stone(*c) else 'o' if green_stone(*c) else '.'
        rows.append(cells)
    return rows


def tool_stones(tool, seed):
    """The last board `velmora-match --seed N --board` draws: the match's end."""
    out = subprocess.run([tool, '--board', '--seed', str(seed)], capture_output=True, text=True, check=True).stdout
    rows = [''.join(c for c in line if c in 'xo.') for line in out.splitlines()]
    rows = [r for r in rows if len(r) == 15]
    assert len(rows) >= 15, 'the tool drew no board:\n' + out
    return rows[-15:]


# --- the browser --------------------------------------------------------------------------------------

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm'}

    def log_message(self, *args):
        pass


def serve(folder):
    """An HTTP server on a free port of the loopback address, in a thread; returns it."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser():
    options = Options()
    for argument in ('--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                     '--window-size=1000,1000', '--force-device-scale-factor=1', '--disable-gpu-vsync',
                     '--autoplay-policy=user-gesture-required', '--disable-dev-shm-usage'):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver_path = '/usr/bin/chromedriver'
    service = Service(driver_path) if os.path.exists(driver_path) else Service()
    return webdriver.Chrome(service=service, options=options)


class Page:
    def __init__(self, driver, url, shots):
        self.driver, self.shots = driver, shots
        self.console = []
        driver.get(url)
        self.canvas = driver.find_element(By.ID, 'canvas')

    def picture(self, name=None):
        picture = Picture(self.canvas.screenshot_as_png)
        if self.shots and name:
            with open(os.path.join(self.shots, name + '.png'), 'wb') as f:
                f.write(picture.png)
        return picture

    def keys(self, *keys):
        """Typed as a person types: to the element with the focus, which the page gives the canvas."""
        for key in keys:
            ActionChains(self.driver).key_down(key).pause(0.1).key_up(key).perform()

    def timing(self):
        return self.driver.execute_script('return window.velmoraTiming')

    def status(self):
        return self.driver.find_element(By.ID, 'status').text

    def wait_for(self, what, condition, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.25)
        raise AssertionError('waited %d s for %s' % (seconds, what))

    def read_console(self):
        self.console += self.driver.get_log('browser')
        return self.console

    def errors(self):
        return [entry['message'] for entry in self.read_console() if entry['level'] == 'SEVERE']


def frames(page):
    timing = page.timing()
    return timing['frames'] if timing else 0


def start(page):
    """Waits for the dialog on the canvas, answers it with Enter, and waits for the program's frames."""
    page.wait_for('the dialog', lambda: 'Running' in page.status(), 60)
    dialog = page.wait_for('the dialog to be drawn', lambda: len(page.picture().colours()) > 8 and page.picture(), 30)
    # The dialog's pictures count as frames too; the program's own come after it.
    shown = frames(page)
    page.keys(Keys.ENTER)
    page.wait_for('the program\'s first frames', lambda: frames(page) > shown, 60)
    return dialog


def dialog_shown(picture):
    """The dialog on the canvas: its light grey box in the middle of a dark grey field."""
    field = sum(1 for y in range(0, 600, 10) if picture.at(20, y) == (51, 51, 51) and picture.at(779, y) == (51, 51, 51))
    box = sum(1 for x in range(240, 560, 10) if picture.at(x, 510) == (240, 240, 240))
    return field == 60 and box >= 28


def reconfigure(page):
    """F1 brings the dialog back onto the canvas; Enter closes it, and the program draws again. Returns
    whether the dialog came back."""
    page.keys(Keys.F1)
    try:
        page.wait_for('the dialog again', lambda: dialog_shown(page.picture()), 20)
    except AssertionError:
        page.picture('dialog-not-again')
        return False
    shown = frames(page)
    page.keys(Keys.ENTER)
    page.wait_for('the program\'s frames after the dialog', lambda: frames(page) > shown, 30)
    return True


def frame_costs(page, since):
    """The costs of the frames drawn since `frames(page)` was `since`."""
    timing = page.timing()
    count = timing['frames'] - since
    return timing['costs'][-count:] if count > 0 else []


# --- the checks -----------------------------------------------------------------------------------------

class Checks:
    def __init__(self):
        self.passed, self.failed = 0, 0

    def check(self, name, ok, detail=''):
        print(('ok     ' if ok else 'FAILED ') + name + ('' if ok or not detail else '\n' + detail), flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1


def match_page(checks, driver, base, tool, shots):
    page = Page(driver, base + '/velmora.html?seed=5&move-interval=0', shots)
    dialog = start(page)
    checks.check('match: the configuration dialog is drawn on the canvas first', dialog_shown(dialog))
    playing = frames(page)
    expected = tool_stones(tool, 5)
    # The whole match is over within a few hundred frames; its last picture stays.
    seen = None
    deadline = time.time() + 120
    while time.time() < deadline:
        picture = page.picture()
        seen = stones_in(picture)
        if seen == expected:
            break
        time.sleep(0.5)
    page.picture('match-end')
    checks.check('match: ?seed=5&move-interval=0 ends with the stones of velmora-match --seed 5',
                 seen == expected, 'expected\n' + '\n'.join(expected) + '\nseen\n' + '\n'.join(seen or []))
    # Every move changes the picture: the frames of the match's play, drawn one after another.
    costs = frame_costs(page, playing)

    shown = white_in_panel(page.picture())
    page.keys('f')
    hidden = page.wait_for('the panel to go', lambda: white_in_panel(page.picture('match-no-panel')) < 50 or None, 10)
    # The panel's key takes at most two presses a second.
    time.sleep(0.6)
    page.keys('f')
    back = page.wait_for('the panel to come back', lambda: white_in_panel(page.picture()) >= shown * 0.9 or None, 10)
    checks.check('match: F hides the heads-up panel and shows it again', shown >= 300 and hidden and back,
                 'white pixels in the panel: %d before' % shown)

    again = reconfigure(page)
    try:
        kept = again and page.wait_for('the stones again', lambda: stones_in(page.picture('match-after-f1')) == expected, 20)
    except AssertionError:
        kept = False
    checks.check('match: F1 shows the dialog again, and after Enter the match is drawn with its stones', again and kept,
                 '\n'.join(stones_in(page.picture())))
    checks.check('match: no error on the console', not page.errors(), '\n'.join(page.errors()))
    return page.timing(), costs


def human_page(checks, driver, base, shots):
    """Player 1 a person: a click on an empty square places a red stone there, and the computer answers."""
    page = Page(driver, base + '/velmora.html?player1=human&seed=5', shots)
    start(page)
    time.sleep(1)
    empty = stones_in(page.picture())
    row, col = 5, 9
    x, y = cell_point(row, col)
    # Selenium's offsets are from the middle of the element.
    ActionChains(driver).move_to_element_with_offset(page.canvas, x - 400, y - 300).pause(0.2).click().perform()

    def answered():
        stones = stones_in(page.picture())
        return stones if sum(r.count('o') for r in stones) >= 1 else None

    try:
        after = page.wait_for('the computer\'s answer', answered, 30)
    except AssertionError:
        after = stones_in(page.picture('human-no-answer'))
    page.picture('human-click')
    placed = after[row][col] == 'x' and sum(r.count('x') for r in after) == 1
    checks.check('match: with player 1 a person, a click on an empty square places a red stone there',
                 all(r == '.' * 15 for r in empty) and placed, '\n'.join(after))
    checks.check('match: and the computer answers with one green stone',
                 sum(r.count('o') for r in after) == 1 and after[row][col] == 'x', '\n'.join(after))
    checks.check('match (person): no error on the console', not page.errors(), '\n'.join(page.errors()))
    return page.timing(), []


def sound_peaks(page, seconds):
    """The loudest sample of the page's sound output in each tenth of a second over `seconds`: SDL's
    audio node is tapped by an analyser (which needs no speaker: the browser runs it on its own)."""
    return page.driver.execute_async_script('''
        const [seconds, done] = arguments;
        const sdl = Module.SDL2, node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
        if (!node || sdl.audioContext.state !== 'running') return done([]);
        const tap = sdl.audioContext.createAnalyser();
        tap.fftSize = 2048;
        node.connect(tap);
        const peaks = [], samples = new Float32Array(tap.fftSize);
        const timer = setInterval(() => {
            tap.getFloatTimeDomainData(samples);
            peaks.push(samples.reduce((most, v) => Math.max(most, Math.abs(v)), 0));
            if (peaks.length >= seconds * 10) { clearInterval(timer); node.disconnect(tap); done(peaks); }
        }, 100);''', seconds)


def showcase_page(checks, driver, base, shots):
    page = Page(driver, base + '/velmora-showcase.html', shots)
    start(page)
    # Enter was the first key: the sound has started, and the showcase's sounds are heard.
    driver.set_script_timeout(10)
    peaks = sound_peaks(page, 2)
    checks.check('showcase: after the first key the sound plays (the page\'s output carries a signal)',
                 len(peaks) >= 10 and max(peaks) > 0.01,
                 'loudest %.3f over %d tenths of a second' % (max(peaks, default=0), len(peaks)))
    before = page.picture()
    time.sleep(1.5)
    lit = page.picture('showcase')
    checks.check('showcase: the scene is drawn (thousands of colours)', len(lit.colours()) >= 2000,
                 '%d colours' % len(lit.colours()))
    # What changes by itself in that time (the scene's own motion), against what the light changes.
    moving = lit.differing(before)
    page.keys('j')
    time.sleep(1.5)
    switched = page.picture('showcase-point-light-off')
    changed = switched.differing(lit)
    checks.check('showcase: J switches the point light, and the picture changes', changed >= 1000 + 2 * moving,
                 '%d pixels changed, %d by themselves' % (changed, moving))

    # W held flies the camera on: a new picture every frame for as long as it is held.
    flying = frames(page)
    ActionChains(driver).key_down('w').pause(4).key_up('w').perform()
    costs = frame_costs(page, flying)
    flown = page.picture('showcase-flown')
    checks.check('showcase: W held moves the camera (the picture changes, frame after frame)',
                 flown.differing(switched) >= 1000 + 2 * moving and len(costs) >= 20,
                 '%d pixels changed, %d frames' % (flown.differing(switched), len(costs)))

    again = reconfigure(page)
    time.sleep(1)
    back = page.picture('showcase-after-f1')
    checks.check('showcase: F1 shows the dialog again, and after Enter the scene is drawn again',
                 again and len(back.colours()) >= 2000, '%d colours' % len(back.colours()))
    checks.check('showcase: no error on the console', not page.errors(), '\n'.join(page.errors()))
    return page.timing(), costs


def describe(name, timing, costs):
    """What the page measured, for the record (no limit is checked here: figures belong to benchmarks):
    the first frame, and the cost of the frames drawn one after another while something moved."""
    if not timing or not timing['costs']:
        return
    line = '%s: first frame after %.0f ms' % (name, timing['firstFrame'])
    if costs:
        costs = sorted(costs)
        line += ('; frame cost median %.2f ms, 90th percentile %.2f ms, longest %.2f ms over %d frames'
                 % (costs[len(costs) // 2], costs[int(len(costs) * 0.9)], costs[-1], len(costs)))
    print(line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('folder', help='the web build folder (velmora.html, velmora-showcase.html)')
    parser.add_argument('tool', help='the native velmora-match')
    parser.add_argument('--shots', help='a folder for the screenshots taken')
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    for name in ('velmora', 'velmora-showcase'):
        sizes = ', '.join('.%s %.1f MiB' % (k, os.path.getsize(os.path.join(args.folder, name + '.' + k)) / 2**20)
                          for k in ('wasm', 'data'))
        print('%s: %s' % (name, sizes))

    server = serve(args.folder)
    base = 'http://127.0.0.1:%d' % server.server_address[1]
    checks = Checks()
    driver = browser()
    try:
        for name, run in (('match', lambda: match_page(checks, driver, base, args.tool, args.shots)),
                          ('match (person)', lambda: human_page(checks, driver, base, args.shots)),
                          ('showcase', lambda: showcase_page(checks, driver, base, args.shots))):
            try:
                describe(name, *run())
            except (AssertionError, WebDriverException) as problem:
                checks.check(name + ': the page runs', False, str(problem))
    finally:
        driver.quit()
        server.shutdown()
    print('%d passed, %d failed' % (checks.passed, checks.failed))
    return 0 if checks.failed == 0 else 1


if __name__ == '__main__':
    sys.exit(main())
