# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a screen reader finds in the program's windows (see screenreader.sh)."""

import subprocess
import sys
import time

import pyatspi


def application(name, seconds=20):
    """The accessible application called name, once it has a window."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower() == name and app.childCount > 0:
                return app
        time.sleep(0.3)
    sys.exit("no accessible application " + name)


def reachable(node, found):
    """Every focusable, showing descendant of node."""
    try:
        states = node.getState()
    except Exception:
        return
    if not states.contains(pyatspi.STATE_SHOWING) and node.getRole() != pyatspi.ROLE_FRAME:
        return
    if states.contains(pyatspi.STATE_FOCUSABLE):
        found.append(node)
    for child in node:
        if child is not None:
            reachable(child, found)


def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets():
            return relation.getTarget(0).name
    return ""


def read_out(app):
    unnamed = 0
    for window in app:
        if window is None:
            continue
        if not window.getState().contains(pyatspi.STATE_SHOWING):
            continue
        print("window: %s" % window.name)
        found = []
        reachable(window, found)
        items = 0
        for node in found:
            # Rows of lists and tables are named by their text: a few show the pattern.
            if node.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL):
                items += 1
                if items > 3:
                    continue
            label = label_of(node)
            print("  %-14s name=%r label=%r description=%r"
                  % (node.getRoleName(), node.name, label, node.description))
            if not (node.name or label).strip():
                unnamed += 1
    return unnamed


def main():
    app = application("skarnavoli")
    time.sleep(1.5)
    # The other windows, opened as the reader opens them: the shortcuts of the View menu, sent
    # to the main window (the virtual server has no window manager to give it the focus).
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Skarnavoli"],
                           check=False, capture_output=True, text=True).stdout.split()
    # A fragment chosen in the list first, so that the comparison has a column.
    for keys in ("shift+Tab", "shift+Tab", "Down", "ctrl+d", "ctrl+f", "ctrl+g", "ctrl+k"):
        if found:
            subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=False)
        subprocess.run(["xdotool", "key", keys], check=False)
        time.sleep(1.0)
    unnamed = read_out(app)
    print("unnamed: %d" % unnamed)
    return 1 if unnamed else 0


if __name__ == "__main__":
    sys.exit(main())
