#!/usr/bin/python3
"""Reads the selvane window as a screen reader does, through AT-SPI on the session bus
of DBUS_SESSION_BUS_ADDRESS, and prints what it found as JSON.

  atspi_probe.py dump                 the application's accessible tree
  atspi_probe.py act PATH ACTION      runs an action of the node at PATH ("0/3": child
                                      indices from the application), e.g. "Press"
  atspi_probe.py events SECONDS       the events the application sends in that time, each
                                      with the role and name of its source

Runs with the system's Python, which has pyatspi (python3-pyatspi).

The tree can change while it is read: a dialog that closes takes its nodes with it, and
the application answers for a node that went away with "No such object path". The
dump is then read again, whole, so that it shows the tree as it stood at one moment."""

import json
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "Selvane"
READINGS = 10


class Gone(Exception):
    """A node went away while it was read."""


def gone(error):
    return isinstance(error, GLib.Error) and (
        "No such object path" in error.message or "UnknownObject" in error.message)


def application(timeout=10):
    deadline = time.monotonic() + timeout
    while True:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APPLICATION:
                return app
        if time.monotonic() > deadline:
            raise SystemExit(f"atspi_probe: no application {APPLICATION!r} on the accessibility bus")
        time.sleep(0.1)


def describe(node, path):
    states = sorted(pyatspi.stateToString(s) for s in node.getState().getStates())
    try:
        action = node.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        actions = []
    try:
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        size = [extents.width, extents.height]
    except NotImplementedError:
        size = None
    return {"path": path, "role": node.getRoleName(), "name": node.name, "description": node.description,
            "states": states, "actions": actions, "size": size}


def walk(node, path, out):
    try:
        out.append(describe(node, path))
        children = [node.getChildAtIndex(index) for index in range(node.childCount)]
    except GLib.Error as error:
        if gone(error):
            raise Gone(f"{path or 'the application'}: {error.message}") from error
        raise
    for index, child in enumerate(children):
        if child is not None:
            walk(child, f"{path}/{index}" if path else str(index), out)
    return out


def dump(app):
    for _ in range(READINGS):
        try:
            return walk(app, "", [])
        except Gone as error:
            last = error
            time.sleep(0.05)
    raise SystemExit(f"atspi_probe: the tree kept changing while it was read, {READINGS} times; last: {last}")


# What a screen reader listens to: text, names, states and the rest of the object events.
EVENTS = ("object:text-changed", "object:property-change", "object:state-changed",
          "object:children-changed", "object:visible-data-changed", "object:text-caret-moved",
          "object:text-selection-changed", "object:bounds-changed")


def events(seconds):
    app = application()
    seen = []

    def heard(event):
        source = event.source
        try:
            if source is None or source.getApplication() != app:
                return
            seen.append({"type": event.type, "role": source.getRoleName(), "name": source.name,
                         "detail": str(event.any_data) if event.any_data is not None else None})
        except Exception:  # the source may be gone by now
            pass

    pyatspi.Registry.registerEventListener(heard, *EVENTS)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    return seen


def main(argv):
    app = application()
    if argv[:1] == ["dump"]:
        print(json.dumps(dump(app)))
        return 0
    if len(argv) == 2 and argv[0] == "events":
        print(json.dumps(events(float(argv[1]))))
        return 0
    if len(argv) == 3 and argv[0] == "act":
        node = app
        for index in filter(None, argv[1].split("/")):
            node = node.getChildAtIndex(int(index))
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if argv[2] not in names:
            raise SystemExit(f"atspi_probe: {node.name!r} has no action {argv[2]!r}, only {names}")
        print(json.dumps({"done": bool(action.doAction(names.index(argv[2])))}))
        return 0
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
