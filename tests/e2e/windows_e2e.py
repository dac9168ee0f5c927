#!/usr/bin/python3
"""The windows of the real program as a user meets them: under a virtual
display with a window manager (openbox), driven through AT-SPI and xdotool,
against the gateway simulator. One scenario per run:

    windows_e2e.py BIN_FOLDER SCENARIO [SCREENSHOT_FOLDER]

slow_calls   the balance and the news take seconds: the program answers
             AT-SPI meanwhile, its progress window shows its text and is
             painted, and the main window is painted afterwards
keys         Alt+E sends (or gives the send check's message) from the message
             box, the recipient list and a button of the tab; Escape does not
             end the program; Exit and the window manager's close ask about
             an unsent message
actions      the Unicode switch and the Flash choice through their
             accessibility actions behave as clicks
small_screen the main window fits 1366x768 with a 12-point desktop font and
             at QT_SCALE_FACTOR=2; with SCREENSHOT_FOLDER it leaves a picture
             of each there

Run inside `with-xvfb dbus-run-session` (windows.sh does both).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

from desktop_e2e import (MAIN_TITLE, NOTE_TITLE, Failure, ScratchSession, check, find, logger, set_text, text_of,
                         wait_for)

PROGRESS_TEXT = 'Connecting to the Quillmoor gateway.'
NO_MESSAGE = 'No SMS message has been provided. Enter a SMS message.'
TOO_MUCH_TEXT = 'You have entered too much text for messaging. Clearing text to send'
UNSENT_QUESTION = 'The message on the SMS tab has not been sent.\n\nExit and lose it?'
# A call that blocked the window thread would leave AT-SPI waiting for the
# whole delay; an answer within this many seconds shows it is free.
ANSWER_SECONDS = 1.5

log = logger('windows_e2e')


def action(node, name):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == name:
            actions.doAction(i)
            return
    raise Failure(f'{node.name!r} has no action {name}')


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def xdotool(*arguments):
    subprocess.run(['xdotool', *arguments], check=True)


def shoot(folder, name):
    picture = os.path.join(folder, name)
    subprocess.run(['import', '-window', 'root', picture], check=True)
    return picture


def colours_in(picture, area=None):
    """How many colours a screenshot (or an area x, y, w, h of it) holds."""
    command = ['convert', picture]
    if area:
        x, y, w, h = area
        command += ['-crop', f'{w}x{h}+{x}+{y}', '+repage']
    command += ['-format', '%k', 'info:']
    return int(subprocess.run(command, check=True, capture_output=True, text=True).stdout.strip())


def has_strip_blue(picture, area):
    """Whether the area shows the progress window's strip, which starts in a
    strong blue that no other window shows there."""
    x, y, w, h = area
    listing = subprocess.run(['convert', picture, '-crop', f'{w}x{h}+{x}+{y}', '+repage', '-unique-colors', 'txt:-'],
                             check=True, capture_output=True, text=True).stdout
    for red, green, blue in re.findall(r'\((\d+),(\d+),(\d+)', listing):
        if int(red) < 80 and int(green) < 140 and int(blue) > 180:
            return True
    return False


def focus(node):
    node.queryComponent().grabFocus()
    wait_for(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), f'no focus on {node.name!r}', 5)


def timed(query):
    started = time.time()
    value = query()
    return value, time.time() - started


def progress_while_pending(session, program, operation, shots):
    """While operation is pending: AT-SPI answers at once, and the progress
    window shows its text and is painted."""
    wait_for(lambda: operation in session.operations(), f'no {operation} call', 30)
    window, seconds = timed(lambda: next(w for w in program.windows() if w.name == 'Progress'))
    check(seconds < ANSWER_SECONDS, f'AT-SPI took {seconds:.1f} s during {operation}')
    window_seconds = seconds
    label, seconds = timed(lambda: find(window, 'label', None, timeout=2))
    check(label.name == PROGRESS_TEXT, f'progress text {label.name!r} during {operation}')
    check(seconds < ANSWER_SECONDS, f'AT-SPI took {seconds:.1f} s for the progress text')
    # Give the server a moment to map what was shown, then look at it.
    time.sleep(0.3)
    check(operation == session.operations()[-1], f'{operation} was answered before the look')
    picture = shoot(shots, operation + '.png')
    x, y, w, h = extents(window)
    check(w > 0 and h > 0, f'the progress window has no size during {operation}')
    # Painted: its border, text, strip and animation, not one blank colour.
    check(colours_in(picture, (x, y, w, h)) > 8, f'the progress window is not painted during {operation}')
    check(has_strip_blue(picture, (x, y, w, h)), f'the progress window is covered during {operation}')
    log(f'{operation} pending: AT-SPI answered in {window_seconds:.3f} s and {seconds:.3f} s,'
        f' progress window {w}x{h} painted')


def scenario_slow_calls(bin_folder, shots):
    session = ScratchSession(bin_folder, simulator_options=['--delay', 'getAccountBalance=3', '--delay', 'getNews=3'],
                             prefix='windows-e2e-')
    try:
        program = session.start_client()
        program.start_login()
        progress_while_pending(session, program, 'getAccountBalance', shots)
        progress_while_pending(session, program, 'getNews', shots)
        # The main window is there and answers during the news call.
        main = program.window(MAIN_TITLE, 5)
        balance = find(main, 'text', 'Account Balance')
        check(text_of(balance) == '25.00', f'balance {text_of(balance)!r}')
        main = program.close_news()
        time.sleep(0.5)
        picture = shoot(shots, 'main.png')
        check(colours_in(picture, extents(main)) > 16, 'the main window is not painted')
        check(session.client.poll() is None, 'the program ended')
    finally:
        session.close()


def scenario_keys(bin_folder, shots):
    session = ScratchSession(bin_folder, prefix='windows-e2e-')
    try:
        program = session.start_client()
        main, _ = program.log_in()
        xdotool('windowactivate', '--sync', xdotool_window(MAIN_TITLE))
        message = find(main, 'text', 'Message')
        places = [message, find(main, 'text', 'Contacts'), find(main, 'push button', 'Get Status')]
        for place in places:
            focus(place)
            xdotool('key', 'alt+e')
            check(program.answer_note() == NO_MESSAGE, f'Alt+E on {place.name!r}')
            check(session.client.poll() is None, f'Alt+E on {place.name!r} ended the program')
            log(f'Alt+E on {place.name!r}: the send check')
        for place in (message, find(main, 'push button', 'Clear')):
            focus(place)
            xdotool('key', 'Escape')
            time.sleep(0.3)
            check(session.client.poll() is None and program.window(MAIN_TITLE, 2), f'Escape on {place.name!r} ended the program')
        log('Escape: the main window stays')
        set_text(message, 'Not sent yet')
        action(find(main, 'push button', 'Exit'), 'Press')
        asked = program.answer_note('No')
        check(asked == UNSENT_QUESTION, f'Exit did not ask about the unsent message: {asked!r}')
        check(session.client.poll() is None, 'No to the question ended the program')
        # The window manager's close (openbox: Alt+F4) asks the same.
        xdotool('windowactivate', '--sync', xdotool_window(MAIN_TITLE))
        xdotool('key', 'alt+F4')
        check(program.answer_note('Yes') == UNSENT_QUESTION, 'the window manager close did not ask')
        try:
            status = session.client.wait(20)
        except subprocess.TimeoutExpired:
            raise Failure('Yes to the question did not end the program')
        check(status == 0, f'the program ended with {status}')
        log('Exit and the window manager close ask first')
    finally:
        session.close()


def xdotool_window(title):
    for _ in range(100):
        found = subprocess.run(['xdotool', 'search', '--name', title], capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    raise Failure(f'xdotool finds no window {title}')


def scenario_actions(bin_folder, shots):
    session = ScratchSession(bin_folder, prefix='windows-e2e-')
    try:
        program = session.start_client()
        main, _ = program.log_in()
        unicode = find(main, 'radio button', r'Unicode \(Languages support\)')
        standard_set = find(main, 'radio button', 'Standard character set')
        flash = find(main, 'radio button', 'Flash')
        standard_type = find(main, 'radio button', 'Standard')
        check(checked(standard_set) and not checked(unicode), 'the standard set is not the one checked')
        message = find(main, 'text', 'Message')
        remaining = find(main, 'text', 'Characters remaining')
        set_text(message, 'x' * 400)
        wait_for(lambda: text_of(remaining) == '360', f'remaining {text_of(remaining)!r} for 400 characters')
        for name in ('Toggle', 'Press'):
            action(unicode, name)
            check(program.answer_note() == TOO_MUCH_TEXT, f'{name} on Unicode gave no too-much-text message')
            wait_for(lambda: checked(unicode) and not checked(standard_set), f'{name} did not switch to Unicode')
            wait_for(lambda: text_of(message) == '', f'{name} left the text in the box')
            wait_for(lambda: text_of(remaining) != '360', f'{name} left the counter as it was')
            unicode_room = text_of(remaining)
            log(f'{name} on Unicode: the message, an empty box, {unicode_room} remaining')
            action(standard_set, 'Press')
            wait_for(lambda: checked(standard_set) and text_of(remaining) == '760', 'back to the standard set')
            set_text(message, 'x' * 400)
            wait_for(lambda: text_of(remaining) == '360', 'the text for the next round')
        action(flash, 'Toggle')
        wait_for(lambda: checked(flash) and not checked(standard_type), 'Toggle on Flash did not choose it')
        action(standard_type, 'Press')
        wait_for(lambda: checked(standard_type) and not checked(flash), 'Press on Standard did not choose it')
        log('Flash and Standard through their actions')
    finally:
        session.close()


def fits_small_screen(bin_folder, shots, environment, picture_name):
    session = ScratchSession(bin_folder, environment=environment, prefix='windows-e2e-')
    try:
        if 'KDE_SESSION_VERSION' in environment:
            with open(os.path.join(session.env['XDG_CONFIG_HOME'], 'kdeglobals'), 'w') as kdeglobals:
                kdeglobals.write('[General]\nfont=DejaVu Sans,12,-1,5,50,0,0,0,0,0\n')
        program = session.start_client()
        main, _ = program.log_in()
        time.sleep(0.8)
        screen = subprocess.run(['xdotool', 'getdisplaygeometry'], capture_output=True, text=True).stdout.split()
        width, height = int(screen[0]), int(screen[1])
        # AT-SPI speaks in Qt's device-independent pixels.
        scale = float(environment.get('QT_SCALE_FACTOR', '1'))
        x, y, w, h = (round(v * scale) for v in extents(main))
        check(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
              f'the main window {w}x{h}+{x}+{y} does not fit {width}x{height}')
        if scale == 1:
            # At a large font all of it shows; at twice the size it scrolls.
            ex, ey, ew, eh = extents(find(main, 'push button', 'Exit'))
            check(ex + ew <= x + w and ey + eh <= y + h, 'Exit is outside the window')
        shoot(shots, picture_name)
        log(f'{picture_name}: main window {w}x{h} on {width}x{height}')
    finally:
        session.close()


def scenario_small_screen(bin_folder, shots):
    fits_small_screen(bin_folder, shots, {'XDG_CURRENT_DESKTOP': 'KDE', 'KDE_SESSION_VERSION': '5',
                                          'KDE_FULL_SESSION': 'true'}, 'main-window-1366x768-12pt.png')
    fits_small_screen(bin_folder, shots, {'QT_SCALE_FACTOR': '2'}, 'main-window-1366x768-scale2.png')


def main():
    bin_folder, scenario = sys.argv[1], sys.argv[2]
    keep = sys.argv[3] if len(sys.argv) > 3 else None
    shots = keep or tempfile.mkdtemp(prefix='windows-e2e-shots-')
    os.makedirs(shots, exist_ok=True)
    try:
        globals()['scenario_' + scenario](bin_folder, shots)
    except Failure as failure:
        log('FAILED:', failure)
        return 1
    finally:
        if not keep:
            shutil.rmtree(shots, ignore_errors=True)
    log(scenario, 'passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
