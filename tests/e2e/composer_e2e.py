#!/usr/bin/python3
"""What the SMS tab says before a send, and the delivery followed after it,
with the real program: under a virtual display with a window manager,
driven through AT-SPI, against the gateway simulator.

Run inside `xvfb-run dbus-run-session`: composer_e2e.py BIN_FOLDER SCENARIO
QM_SCREENSHOT_DIR names a folder for pictures of what the scenario shows.
"""
import os
import subprocess
import sys
import time

import pyatspi

from history_e2e import (CONTACTS_TITLE, DELIVERED, NOTE_TITLE, check, click_at, find, log, press, run, set_text,
                         text_of, wait_for)

TYPED = 'Price {5€} “ok” 😀'
HERE = os.path.dirname(os.path.abspath(__file__))


def cost_line(main, pattern=r'\d+ SMS per recipient.*'):
    """The label under the counters: its text is its name."""
    return find(main, 'label', pattern)


def screenshot(main, name):
    folder = os.environ.get('QM_SCREENSHOT_DIR')
    if not folder:
        return
    box = main.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # Out of the way of the picture: the mouse and any tooltip it raised.
    path = os.path.join(folder, name)
    subprocess.run(['import', '-window', 'root', '-crop', f'{box.width}x{box.height}+{box.x}+{box.y}', path],
                   check=True)
    log('picture:', path)


def select_contacts(program, main, names):
    press(find(main, 'push button', r'Select Contacts\.\.\.'))
    dialog = program.window(CONTACTS_TITLE)
    tree = find(dialog, 'tree', 'Contacts')
    click_at(find(tree, 'table cell', names[0]))
    for name in names[1:]:
        subprocess.run(['xdotool', 'keydown', 'ctrl'], check=True)
        click_at(find(tree, 'table cell', name))
        subprocess.run(['xdotool', 'keyup', 'ctrl'], check=True)
    press(find(dialog, 'push button', 'Select'))


def tooltip_at(program, box, offset):
    """The tooltip shown with the mouse over the character at offset."""
    extents = box.queryText().getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
    x, y = extents[0] + max(1, extents[2] // 2), extents[1] + max(1, extents[3] // 2)
    subprocess.run(['xdotool', 'mousemove', str(x + 40), str(y + 40)], check=True)
    time.sleep(0.3)
    subprocess.run(['xdotool', 'mousemove', str(x), str(y)], check=True)
    end = time.time() + 10
    while time.time() < end:
        for window in program.windows():
            try:
                if window.getRoleName() == 'tool tip' or 'ToolTip' in (window.name or ''):
                    return window.name
                for node in window:
                    if node is not None and node.getRoleName() == 'tool tip':
                        return node.name
            except Exception:
                pass
        time.sleep(0.1)
    return None


def scenario_marks_and_cost(session):
    """The characters that cost more or cannot go are marked, the cost line
    says what the text costs, Use plain characters replaces what it can
    after a preview, and Ctrl+Z takes it back."""
    program = session.start_client()
    main, _ = program.log_in()
    box = find(main, 'text', 'Message')
    set_text(box, TYPED)
    cost = cost_line(main)
    wait_for(lambda: cost.name == '1 SMS per recipient. Needs Unicode: “ ” 😀', f'cost line {cost.name!r}')
    check(text_of(box) == TYPED, f'message box {text_of(box)!r}')

    select_contacts(program, main, ['Ann', 'Bob'])
    wait_for(lambda: cost.name == '1 SMS per recipient × 2 recipients = 2 SMS. Needs Unicode: “ ” 😀',
             f'cost line with recipients {cost.name!r}')
    tip = tooltip_at(program, box, TYPED.index('“'))
    log('tooltip:', tip)
    check(tip == '“ is not in the standard character set: it cannot be sent unless you switch to Unicode, or '
          'replace it with "', f'tooltip {tip!r}')
    screenshot(main, 'sms-marks.png')

    press(find(main, 'push button', 'Use plain characters'))
    note = program.window(NOTE_TITLE)
    question = text_of(find(note, 'text', 'Message'))
    check(question.startswith('Use plain characters? These characters will be replaced:'), question)
    check('“  →  "   (1×)' in question and '”  →  "   (1×)' in question, question)
    press(find(note, 'push button', 'Yes'))
    plain = 'Price {5€} "ok" 😀'
    wait_for(lambda: text_of(box) == plain, f'message box after plain characters {text_of(box)!r}')
    wait_for(lambda: cost.name == '1 SMS per recipient × 2 recipients = 2 SMS. Needs Unicode: 😀',
             f'cost line after plain characters {cost.name!r}')

    box.queryComponent().grabFocus()
    subprocess.run(['xdotool', 'key', 'ctrl+z'], check=True)
    wait_for(lambda: text_of(box) == TYPED, f'message box after Ctrl+Z {text_of(box)!r}')

    # Without the emoji the text goes out; the send asks nothing below the limit.
    set_text(box, 'Plain enough')
    wait_for(lambda: cost.name == '1 SMS per recipient × 2 recipients = 2 SMS', 'cost line of a plain text')
    press(find(main, 'push button', 'Send'))
    check(program.answer_note() == DELIVERED, 'the send failed')
    press(find(main, 'push button', 'Exit'))
    check(session.client_status() == 0, 'the program failed at Exit')


def scenario_delivery_followed(session):
    """After a send the Status tab and Status.xml follow the delivery by
    themselves, one call at a time, and the desktop's notification service
    hears of each change, the last note replacing the ones before."""
    notes_file = os.path.join(session.work, 'notes.txt')
    service = session.spawn(['/usr/bin/python3', os.path.join(HERE, 'fake_notifications.py'), notes_file],
                            stdout=subprocess.PIPE, text=True)
    check(service.stdout.readline().strip() == 'ready', 'the notification service did not start')
    session.env['QUILLMOOR_FOLLOW_SECONDS'] = '1,1,1'
    program = session.start_client()
    main, _ = program.log_in()
    check(program.send_sms(main, 'Followed by itself', 'Ann') == DELIVERED, 'the send failed')
    receipt, = session.history()
    listing = find(main, 'tree', 'Sent messages')
    find(listing, 'table cell', 'Delivered to Handset', timeout=30)
    wait_for(lambda: session.history()[receipt][1] == 'Delivered to Handset', 'Status.xml did not follow')
    wait_for(lambda: os.path.exists(notes_file) and 'Delivered to +61400000001' in open(notes_file).read(),
             'no note of the delivery')
    with open(notes_file) as handle:
        notes = [line.rstrip('\n').split('\t') for line in handle]
    log('notes:', notes)
    check([body for _, _, body in notes] == ['+61400000001: Queued', '+61400000001: Sent to Network',
                                             'Delivered to +61400000001'], f'notes {notes}')
    check(notes[0][0] == '0' and all(replaces != '0' for replaces, _, _ in notes[1:]), f'replaces {notes}')
    check(session.operations().count('getStatus') == 3, f'operations {session.operations()}')
    screenshot(main, 'status-followed.png')
    press(find(main, 'push button', 'Exit'))
    check(session.client_status() == 0, 'the program failed at Exit')


def scenario_recipients_removed(session):
    """The Delete key in the Contacts box, typed as a user types it: part of
    an entry removes nothing and says so; the whole box, after one Yes,
    removes every entry, and the tab then has no one to send to."""
    program = session.start_client()
    main, _ = program.log_in()
    set_text(find(main, 'text', 'Message'), 'Plain enough')
    select_contacts(program, main, ['Ann', 'Bob'])
    contacts = find(main, 'text', 'Contacts')
    wait_for(lambda: sorted(text_of(contacts).split(',')) == ['Ann [+61400000001]', 'Bob [+61400000002]'],
             f'Contacts box {text_of(contacts)!r}')
    picked = text_of(contacts)
    cost = cost_line(main)
    wait_for(lambda: cost.name == '1 SMS per recipient × 2 recipients = 2 SMS', f'cost line {cost.name!r}')

    contacts.queryComponent().grabFocus()
    subprocess.run(['xdotool', 'key', 'ctrl+Home', 'shift+Right', 'shift+Right', 'shift+Right', 'Delete'], check=True)
    told = program.answer_note()
    check(told == "Can't delete the selected contacts as you have not selected one or more contacts", told)
    check(text_of(contacts) == picked, f'Contacts box after part of a name {text_of(contacts)!r}')

    contacts.queryComponent().grabFocus()
    subprocess.run(['xdotool', 'key', 'ctrl+a', 'Delete'], check=True)
    asked = program.answer_note('Yes')
    check(asked == 'Are you sure you want to delete the selected contacts?', asked)
    wait_for(lambda: text_of(contacts) == '', f'Contacts box after Delete {text_of(contacts)!r}')
    wait_for(lambda: cost.name == '1 SMS per recipient', f'cost line without recipients {cost.name!r}')
    press(find(main, 'push button', 'Send'))
    told = program.answer_note()
    check(told == 'The contacts list is blank. Select contacts to send message to.', told)
    check('sendSms' not in session.operations(), f'operations {session.operations()}')
    press(find(main, 'push button', 'Exit'))
    asked = program.answer_note('Yes')
    check(asked.startswith('The message on the SMS tab has not been sent.'), asked)
    check(session.client_status() == 0, 'the program failed at Exit')


SCENARIOS = {
    'marks_and_cost': scenario_marks_and_cost,
    'delivery_followed': scenario_delivery_followed,
    'recipients_removed': scenario_recipients_removed,
}


def main():
    return run('composer_e2e.py', SCENARIOS)


if __name__ == '__main__':
    sys.exit(main())
