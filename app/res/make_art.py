#!/usr/bin/env python3
"""Writes the SVG sources of the shell's images into app/res/svg/.

Every button image is one icon drawn in one of a few fixed looks (normal, brighter, brighter with
a frame), so that the variants of a set always match. Each page's images are drawn by a module of
its own (art_*.py) on the shared palette of art_common.py. Run it after changing an image; the
SVG files it writes are committed with it and compiled into the program as Qt resources.
"""

from art_calibration import calibration_art
from art_menus import menu_images
from art_rc_setup import rc_setup_images
from art_settings_pages import task_page_images
from art_shell import shell_images


def main():
    shell_images()
    menu_images()
    task_page_images()
    calibration_art()
    rc_setup_images()


if __name__ == "__main__":
    main()
