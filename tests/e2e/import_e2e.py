#!/usr/bin/python3
"""The contact import with the real program: the desktop program under a
virtual display with a window manager, driven through AT-SPI, its sheet
reader beside it, and the command line to look at the address book.

Run inside `xvfb-run dbus-run-session`: import_e2e.py BIN_FOLDER FIXTURES SCENARIO
(QM_SCREENSHOT names a file for a picture of the preview).
"""
import os
import shutil
import subprocess
import sys
import time

import pyatspi

from history_e2e import Failure, Session, check, click_at, find, press, set_text, text_of, wait_for

IMPORT_TITLE = r'Quillmoor\(TM\) : Import Contacts'
CHOOSER_TITLE = r'Select a contact file to import'
PREVIEW_TITLE = r'Quillmoor\(TM\) : Import Preview'
REPORT_TITLE = r'Quillmoor\(TM\) : Import Report'
NOTE_TITLE = r'Quillmoor\(TM\) : Notification'


def log(*words):
    print('import_e2e:', *words, file=sys.stderr, flush=True)


class ImportSession(Session):
    def __init__(self, bin_folder):
        super().__init__(bin_folder)
        # The program reads workbooks through the reader beside it.
        shutil.copy(os.path.join(bin_folder, 'quillmoor-sheet-reader'), self.bin)
        self.cli('contacts', 'add', 'Anna', '--phone', '+61400000009', '--group', 'Friends')

    def names(self):
        return [line.split('\t')[0] for line in self.cli('contacts', 'list').splitlines()[1:]]


def combo_after(root, label):
    """The combo box beside a label: a combo box is named by what it shows."""
    caption = find(root, 'label', label)
    siblings = list(caption.parent)
    for node in siblings[siblings.index(caption) + 1:]:
        if node is not None and node.getRoleName() == 'combo box':
            return node
    raise Failure(f'no combo box after {label!r}')


def choose(node, text):
    """Picks an entry of a combo box as a user does: a click opens its list,
    the keys find the entry, Return takes it."""
    click_at(node, 20)
    time.sleep(0.4)
    subprocess.run(['xdotool', 'type', '--delay', '20', text], check=True)
    subprocess.run(['xdotool', 'key', 'Return'], check=True)
    wait_for(lambda: node.name == text, f'{text!r} was not chosen, {node.name!r} is')


def open_import(program, main):
    press(find(main, 'page tab', 'Contacts'))
    tree = find(main, 'tree', 'Groups')
    group = find(tree, 'table cell', 'My Personal Contacts')
    click_at(group, 30)
    time.sleep(0.3)
    press(find(main, 'push button', r'Import\.\.\.'))
    return program.window(IMPORT_TITLE), tree, group


def choose_file(program, dialog, path):
    press(find(dialog, 'push button', 'Choose the file to import'))
    chooser = program.window(CHOOSER_TITLE)
    # Typed, as a user would: the dialog follows the keys, not a set text.
    name = find(chooser, 'text', 'File name:')
    name.queryComponent().grabFocus()
    time.sleep(0.3)
    subprocess.run(['xdotool', 'type', '--delay', '5', path], check=True)
    time.sleep(0.3)
    subprocess.run(['xdotool', 'key', 'Return'], check=True)
    wait_for(lambda: text_of(find(dialog, 'text', 'File to import')) == path,
             f'the chosen file is not in the dialog: {text_of(find(dialog, "text", "File to import"))!r}, '
             f'windows {[w.name for w in program.windows()]}')


def answer(program, button, timeout=30.0):
    """Presses button of the next notification; its text."""
    note = program.window(NOTE_TITLE, timeout)
    text = text_of(find(note, 'text', 'Message'))
    press(find(note, 'push button', button))
    wait_for(lambda: not any(w.name == note.name for w in program.windows()), 'the notification stayed')
    return text


def scenario_workbook_preview_undo(session, fixtures):
    """A workbook: its sheets to choose from, the preview with its counts, the
    report, and Undo last import from the tab's menu."""
    program = session.start_client()
    main, _ = program.log_in()
    dialog, tree, group = open_import(program, main)
    choose_file(program, dialog, os.path.join(fixtures, 'contacts.xlsx'))
    sheet = combo_after(dialog, 'Sheet name to use:')
    check([item.name for item in find(sheet, 'list', None)] == ['Contacts', 'Other Sheet'],
          'the sheet names are not offered')
    check(text_of(find(sheet, 'text', None)) == 'Contacts', 'the first sheet is not chosen')
    press(find(dialog, 'push button', 'Load the Contacts File'))
    choose(combo_after(dialog, 'Column for the Name:'), 'Name')
    choose(combo_after(dialog, 'Column for the Phone Number:'), 'Phone')
    press(find(dialog, 'push button', 'Import the Contacts'))

    preview = program.window(PREVIEW_TITLE)
    # Anna is in the address book already, with another phone: skipped.
    counts = find(preview, 'label', r'\d+ rows:.*').name
    check(counts == '3 rows: 2 new, 0 to update, 1 to skip (0 unchanged, 0 duplicates), 0 refused.',
          f'counts {counts}')
    if os.environ.get('QM_SCREENSHOT'):
        subprocess.run(['import', '-window', 'root', os.environ['QM_SCREENSHOT']], check=False)
    press(find(preview, 'push button', 'Import'))
    report = program.window(REPORT_TITLE)
    done = find(report, 'label', r'(?s)Added: .*').name
    press(find(report, 'push button', 'OK'))
    check(done == 'Added: 2\nUpdated: 0\nSkipped: 1\nRefused: 0', f'report {done}')
    names = session.names()
    check('Bo & Co' in names and 'Zo\u00eb' in names, f'contacts {names}')

    # The tab's menu, as a right click on the group opens it; its last
    # entry is Undo last import (the menu is drawn, not shown to AT-SPI).
    wait_for(lambda: not any(w.name == report.name for w in program.windows()), 'the report stayed')
    wait_for(lambda: main.getState().contains(pyatspi.STATE_ACTIVE), 'the main window is not active again')
    box = group.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(['xdotool', 'mousemove', str(box.x + 20), str(box.y + box.height // 2)], check=True)
    time.sleep(0.3)
    subprocess.run(['xdotool', 'click', '3'], check=True)
    time.sleep(0.5)
    subprocess.run(['xdotool', 'key', 'Up', 'Return'], check=True)
    question = answer(program, 'Yes')
    check(question.startswith('Undo the last import?'), f'question {question}')
    said = answer(program, 'OK')
    check(said == 'The last import was undone: 2 contacts removed, 0 restored.', f'undo said {said}')
    names = session.names()
    check('Bo & Co' not in names and 'Anna' in names, f'contacts after undo {names}')
    press(find(main, 'push button', 'Exit'))
    check(session.client_status() == 0, 'the program failed at Exit')


def scenario_damaged_workbook(session, fixtures):
    """A workbook on which liborcus asks for 4 GB: one message, and the program
    goes on."""
    program = session.start_client()
    main, _ = program.log_in()
    dialog, _, _ = open_import(program, main)
    choose_file(program, dialog, os.path.join(fixtures, 'damaged', 'orcus-4gb-allocation-1.xlsx'))
    set_text(find(combo_after(dialog, 'Sheet name to use:'), 'text', None), 'Contacts')
    press(find(dialog, 'push button', 'Load the Contacts File'))
    said = answer(program, 'OK')
    check(said == 'The file is damaged or not a workbook.', f'the load said {said}')
    check(session.client.poll() is None, 'the program ended')
    press(find(dialog, 'push button', 'Cancel'))
    press(find(main, 'push button', 'Exit'))
    check(session.client_status() == 0, 'the program failed at Exit')


SCENARIOS = {
    'workbook_preview_undo': scenario_workbook_preview_undo,
    'damaged_workbook': scenario_damaged_workbook,
}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in SCENARIOS:
        print(f'usage: import_e2e.py BIN_FOLDER FIXTURES {{{"|".join(SCENARIOS)}}}', file=sys.stderr)
        return 2
    session = ImportSession(sys.argv[1])
    try:
        SCENARIOS[sys.argv[3]](session, os.path.abspath(sys.argv[2]))
    except Failure as failure:
        log('FAILED:', failure)
        return 1
    finally:
        session.close()
    log('passed:', sys.argv[3])
    return 0


if __name__ == '__main__':
    sys.exit(main())
