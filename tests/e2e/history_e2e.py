#!/usr/bin/python3
"""The history of sent messages with the real program: the desktop program
under a virtual display with a window manager, driven through AT-SPI, the
gateway simulator, the command line beside it, and Status.xml read with
parsers of others (xmllint, xml.etree).

Run inside `xvfb-run dbus-run-session`: history_e2e.py BIN_FOLDER SCENARIO
"""
import os
import re
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

import pyatspi

from desktop_e2e import (CONTACTS_TITLE, LOGIN_TITLE, MAIN_TITLE, NOTE_TITLE, Failure, Program, ScratchSession, check,
                         find, logger, press, set_text, text_of, wait_for)

DELIVERED = 'SMS message successfully delivered to the server.'

log = logger('history_e2e')


def click_at(node, dx=10):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(['xdotool', 'mousemove', str(box.x + dx), str(box.y + box.height // 2), 'click', '1'],
                   check=True)


class Session(ScratchSession):
    """One scratch folder: the programs, their profile and data, the simulator."""

    def __init__(self, bin_folder):
        super().__init__(bin_folder, programs=('quillmoor', 'quillmoor-cli'),
                         environment=dict(QUILLMOOR_USER='demo', QUILLMOOR_PASSWORD='demo'), prefix='history-e2e-')
        self.status_file = os.path.join(self.bin, 'Status.xml')
        self.cli('contacts', 'add', 'Ann', '--phone', '+61400000001')
        self.cli('contacts', 'add', 'Bob', '--phone', '+61400000002')

    def cli(self, *arguments):
        run = subprocess.run([os.path.join(self.bin, 'quillmoor-cli'), *arguments], env=self.env,
                             stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
        check(run.returncode == 0, f'quillmoor-cli {arguments} ended with {run.returncode}: {run.stderr}')
        return run.stdout

    def start_client(self):
        return super().start_client(HistoryProgram)

    def history(self):
        """Status.xml as two outside parsers see it: {receipt: (phone, status, type)}."""
        check(os.path.exists(self.status_file), 'no Status.xml')
        lint = subprocess.run(['xmllint', '--noout', self.status_file], capture_output=True, text=True)
        check(lint.returncode == 0, 'xmllint: ' + lint.stderr)
        root = ElementTree.parse(self.status_file).getroot()
        return {m.text: (m.get('Phone'), m.get('Status'), m.get('Type')) for m in root if m.tag == 'Message'}


class HistoryProgram(Program):
    def send_sms(self, main, text, contact):
        set_text(find(main, 'text', 'Message'), text)
        press(find(main, 'push button', r'Select Contacts\.\.\.'))
        dialog = self.window(CONTACTS_TITLE)
        click_at(find(find(dialog, 'tree', 'Contacts'), 'table cell', contact))
        press(find(dialog, 'push button', 'Select'))
        box = find(main, 'text', 'Contacts')
        for _ in range(50):
            if contact in text_of(box):
                break
            time.sleep(0.1)
        press(find(main, 'push button', 'Send'))
        return self.answer_note()



def scenario_signal_after_send(session, signal_number):
    """A logout's SIGTERM (or Ctrl+C's SIGINT) right after a send: the receipt
    is in Status.xml and the gateway hears sessionEnd."""
    program = session.start_client()
    main, notes = program.log_in()
    check(notes == ['Could not locate the status file.'], f'start-up notes {notes}')
    check(program.send_sms(main, 'Hello before the logout', 'Ann') == DELIVERED, 'the send failed')
    session.client.send_signal(signal_number)
    status = session.client_status()
    check(status == 0, f'the program ended with {status}')
    history = session.history()
    check(len(history) == 1, f'history {history}')
    (phone, state, kind), = history.values()
    check((phone, state, kind) == ('+61400000001', 'Delivered to Gateway', 'SMS'), f'record {history}')
    operations = session.operations()
    check('sessionEnd' in operations and operations.index('sessionEnd') > operations.index('sendSms'),
          f'operations {operations}')


def scenario_sigterm(session):
    scenario_signal_after_send(session, signal.SIGTERM)


def scenario_sigint(session):
    scenario_signal_after_send(session, signal.SIGINT)


def scenario_sighup_at_login(session):
    """A hang-up before anyone logged in ends the program the normal way: no
    session to end, no history written."""
    program = session.start_client()
    program.notes_until(LOGIN_TITLE)
    session.client.send_signal(signal.SIGHUP)
    status = session.client_status()
    check(status == 0, f'the program ended with {status}')
    check(not os.path.exists(session.status_file), 'a history was written though nothing was sent')
    check('sessionEnd' not in session.operations(), 'sessionEnd without a session')


def active_window_name():
    run = subprocess.run(['xdotool', 'getactivewindow', 'getwindowname'], capture_output=True, text=True)
    return run.stdout.strip()


def scenario_second_instance(session):
    """A second start raises the first's window and ends; it shows nothing of
    its own and leaves the first's history alone."""
    program = session.start_client()
    main, _ = program.log_in()
    windows = subprocess.run(['xdotool', 'search', '--name', MAIN_TITLE], capture_output=True,
                             text=True).stdout.split()
    check(windows, 'no X window for the main window')
    subprocess.run(['xdotool', 'windowminimize', '--sync', windows[0]], check=True)
    wait_for(lambda: not re.search(MAIN_TITLE, active_window_name()), 'the main window stayed active')

    second = session.spawn([os.path.join(session.bin, 'quillmoor')])
    try:
        status = second.wait(15)
    except subprocess.TimeoutExpired:
        raise Failure('the second start did not end')
    check(status == 0, f'the second start ended with {status}')
    wait_for(lambda: re.search(MAIN_TITLE, active_window_name()), 'the first window was not raised')
    check(session.client.poll() is None, 'the first program ended')
    check(len([w for w in program.windows() if re.search(NOTE_TITLE, w.name)]) == 0, 'a notification appeared')

    press(find(main, 'push button', 'Exit'))
    check(session.client_status() == 0, 'the first program failed at Exit')


def scenario_cli_during_desktop(session):
    """The desktop sends, the command line sends while it runs, the desktop
    refreshes a status and exits: every record is in Status.xml."""
    program = session.start_client()
    main, _ = program.log_in()
    check(program.send_sms(main, 'From the window', 'Ann') == DELIVERED, 'the desktop send failed')
    desktop_receipts = list(session.history())
    check(len(desktop_receipts) == 1, 'the send was not saved at once')

    printed = session.cli('send-sms', '--to', '+61400000002', 'From the script')
    cli_receipt = printed.split('\n')[0].split('\t')[1]

    press(find(main, 'page tab', 'Status'))
    listing = find(main, 'tree', 'Sent messages')
    row = find(listing, 'table cell', desktop_receipts[0])
    click_at(row, 20)
    # The sending tabs have a Get Status of their own: the Status tab's is beside its list.
    press(find(listing.parent, 'push button', 'Get Status'))
    wait_for(lambda: session.history().get(desktop_receipts[0], (None, None, None))[1] == 'Queued',
             'the refreshed status was not saved')
    press(find(main, 'push button', 'Exit'))
    check(session.client_status() == 0, 'the program failed at Exit')

    history = session.history()
    check(set(history) == {desktop_receipts[0], cli_receipt}, f'history {history}')
    check(history[desktop_receipts[0]][1] == 'Queued', f'history {history}')
    check(history[cli_receipt] == ('+61400000002', 'Delivered to Gateway', 'SMS'), f'history {history}')


def scenario_damaged_file(session):
    """A damaged Status.xml is kept beside it under a dated name, the user is
    told once where, and the program goes on with an empty history."""
    damaged = b'<Status>\n<Message Date="01/01/2011 00:00:00" Type="SMS">R1</Mess\xff'
    with open(session.status_file, 'wb') as handle:
        handle.write(damaged)
    program = session.start_client()
    main, notes = program.log_in()
    copies = [name for name in os.listdir(session.bin) if name.startswith('Status.xml.damaged-')]
    check(len(copies) == 1, f'copies {copies}')
    check(re.fullmatch(r'Status\.xml\.damaged-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d', copies[0]), copies[0])
    copy = os.path.join(session.bin, copies[0])
    check(len(notes) == 1, f'start-up notes {notes}')
    check('is damaged' in notes[0] and copy in notes[0], f'note {notes[0]}')
    with open(copy, 'rb') as handle:
        check(handle.read() == damaged, 'the damaged file changed')
    check(program.send_sms(main, 'After the damage', 'Bob') == DELIVERED, 'the send failed')
    press(find(main, 'push button', 'Exit'))
    check(session.client_status() == 0, 'the program failed at Exit')
    check(len(session.history()) == 1, 'the new history is not there')

    # The next start has nothing to say.
    program = session.start_client()
    _, notes = program.notes_until(LOGIN_TITLE)
    check(notes == [], f'second start notes {notes}')
    session.client.send_signal(signal.SIGTERM)
    session.client_status()


SCENARIOS = {
    'sigterm': scenario_sigterm,
    'sigint': scenario_sigint,
    'sighup_at_login': scenario_sighup_at_login,
    'second_instance': scenario_second_instance,
    'cli_during_desktop': scenario_cli_during_desktop,
    'damaged_file': scenario_damaged_file,
}


def run(script, scenarios):
    """The scenario named on the command line, in a session of its own; the exit status."""
    if len(sys.argv) != 3 or sys.argv[2] not in scenarios:
        print(f'usage: {script} BIN_FOLDER {{{"|".join(scenarios)}}}', file=sys.stderr)
        return 2
    session = Session(sys.argv[1])
    try:
        scenarios[sys.argv[2]](session)
    except Failure as failure:
        log('FAILED:', failure)
        log('simulator said:', session.gateway_text()[-2000:])
        return 1
    finally:
        session.close()
    log('passed:', sys.argv[2])
    return 0


def main():
    return run('history_e2e.py', SCENARIOS)


if __name__ == '__main__':
    sys.exit(main())
