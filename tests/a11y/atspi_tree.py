"""What the AT-SPI checks share: finding a program on the accessibility bus and walking its tree."""

import time

import pyatspi


def find_application(name, process, timeout):
    """The program's accessible application, once it appears; None if it exits or takes longer."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and process.poll() is None:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)
