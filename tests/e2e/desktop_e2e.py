"""What the end-to-end scripts share: a scratch folder with a copy of the
programs, their profile and data, openbox and the gateway simulator; the
running desktop program as AT-SPI shows it; small AT-SPI helpers.

The scripts run inside `with-xvfb dbus-run-session`, with /usr/bin/python3.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

MAIN_TITLE = r'Quillmoor\(TM\) : Messaging Client v2\.24'
NOTE_TITLE = r'Quillmoor\(TM\) : Notification'
LOGIN_TITLE = r'Quillmoor\(TM\) : Login'
NEWS_TITLE = r'Quillmoor\(TM\) : News'
CONTACTS_TITLE = r'Quillmoor\(TM\) : Contacts'


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def logger(name):
    def log(*words):
        print(name + ':', *words, file=sys.stderr, flush=True)
    return log


def walk(node):
    yield node
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        if child is not None:
            yield from walk(child)


def find(root, role=None, name=None, timeout=10.0):
    end = time.time() + timeout
    while True:
        for node in walk(root):
            try:
                if (role is None or node.getRoleName() == role) and (
                        name is None or re.fullmatch(name, node.name or '')):
                    return node
            except Exception:
                pass
        if time.time() > end:
            raise Failure(f'no {role} named {name!r} in {root.name!r}')
        time.sleep(0.1)


def press(node):
    node.queryAction().doAction(0)


def text_of(node):
    return node.queryText().getText(0, -1)


def set_text(node, text):
    node.queryEditableText().setTextContents(text)


def wait_for(condition, what, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return
        time.sleep(0.05)
    raise Failure(what)


class ScratchSession:
    """A scratch folder with copies of programs (so that their data lands
    there), a profile of its own, openbox and the simulator with its options."""

    def __init__(self, bin_folder, programs=('quillmoor',), simulator_options=(), environment=None,
                 prefix='e2e-'):
        self.work = tempfile.mkdtemp(prefix=prefix)
        self.bin = os.path.join(self.work, 'bin')
        os.makedirs(self.bin)
        for program in programs:
            shutil.copy(os.path.join(bin_folder, program), self.bin)
        self.env = dict(os.environ)
        for name in ('QT_QPA_PLATFORM', 'http_proxy', 'https_proxy', 'HTTP_PROXY', 'HTTPS_PROXY', 'all_proxy',
                     'ALL_PROXY'):
            self.env.pop(name, None)
        self.env.update(HOME=self.work, XDG_CONFIG_HOME=os.path.join(self.work, 'config'),
                        XDG_DATA_HOME=os.path.join(self.work, 'data'),
                        XDG_RUNTIME_DIR=os.path.join(self.work, 'runtime'), QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1',
                        no_proxy='127.0.0.1')
        self.env.update(environment or {})
        os.makedirs(self.env['XDG_RUNTIME_DIR'], mode=0o700)
        os.makedirs(self.env['XDG_CONFIG_HOME'], exist_ok=True)
        self.processes = []
        self.spawn(['openbox'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.gateway_log = os.path.join(self.work, 'gatewayd.log')
        self.spawn([os.path.join(bin_folder, 'quillmoor-gatewayd'), '--port', '0', '--password', 'demo',
                    *simulator_options], stdout=open(self.gateway_log, 'w'), stderr=subprocess.STDOUT)
        self.port = None
        for _ in range(200):
            found = re.search(r'listening on 127\.0\.0\.1:(\d+)', self.gateway_text())
            if found:
                self.port = found.group(1)
                break
            time.sleep(0.05)
        check(self.port, 'the simulator did not start')
        self.env['QUILLMOOR_SITE'] = '127.0.0.1:' + self.port
        self.client = None

    def spawn(self, arguments, **options):
        process = subprocess.Popen(arguments, env=self.env, **options)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def gateway_text(self):
        with open(self.gateway_log, errors='replace') as handle:
            return handle.read()

    def operations(self):
        return re.findall(r'quillmoor-gatewayd: (\w+)', self.gateway_text())

    def start_client(self, program_class=None):
        self.client = self.spawn([os.path.join(self.bin, 'quillmoor')])
        return (program_class or Program)(self.client)

    def client_status(self, timeout=20):
        try:
            return self.client.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure('the desktop program did not end')


class Program:
    """The running desktop program as AT-SPI shows it."""

    def __init__(self, process):
        self.process = process

    def windows(self):
        for application in pyatspi.Registry.getDesktop(0):
            try:
                if application is not None and application.get_process_id() == self.process.pid:
                    return [w for w in application if w is not None]
            except Exception:
                pass
        return []

    def window(self, title, timeout=30.0):
        end = time.time() + timeout
        while time.time() < end:
            check(self.process.poll() is None, f'the program ended while waiting for {title}')
            for window in self.windows():
                try:
                    if re.search(title, window.name) and window.getState().contains(pyatspi.STATE_SHOWING):
                        return window
                except Exception:
                    pass
            time.sleep(0.1)
        raise Failure(f'no window {title}')

    def answer_note(self, button='OK', timeout=30.0):
        """The text of the next notification (its line breaks as "\\n"),
        after pressing button in it."""
        note = self.window(NOTE_TITLE, timeout)
        text = text_of(find(note, 'text', 'Message')).replace('\r\n', '\n')
        press(find(note, 'push button', button))
        for _ in range(50):
            if not any(w.name == note.name for w in self.windows()):
                break
            time.sleep(0.1)
        return text

    def notes_until(self, title, timeout=30.0):
        """Answers every notification until a window of title shows; their texts."""
        texts = []
        end = time.time() + timeout
        while time.time() < end:
            for window in self.windows():
                try:
                    name = window.name
                    showing = window.getState().contains(pyatspi.STATE_SHOWING)
                except Exception:
                    continue
                if showing and re.search(NOTE_TITLE, name):
                    texts.append(self.answer_note())
                    break
                if showing and re.search(title, name):
                    return window, texts
            else:
                check(self.process.poll() is None, 'the program ended at start-up')
                time.sleep(0.1)
        raise Failure(f'no window {title}; notes {texts}')

    def start_login(self):
        """Logs the demo account in and returns at once; the start-up notes."""
        login, notes = self.notes_until(LOGIN_TITLE)
        set_text(find(login, 'text', 'User Name'), 'demo')
        set_text(find(login, 'password text', 'Password'), 'demo')
        press(find(login, 'push button', 'Login'))
        return notes

    def close_news(self):
        news = self.window(NEWS_TITLE)
        press(find(news, 'push button', None))
        return self.window(MAIN_TITLE)

    def log_in(self):
        """The main window after the login and the news, and the start-up notes."""
        notes = self.start_login()
        return self.close_news(), notes
