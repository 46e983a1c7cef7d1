#!/usr/bin/env python3
"""Draws the SVG sources of the shell's images, in every language of captions/.

Every button image is one icon drawn in one of a few fixed looks (normal, brighter, brighter with
a frame), so that the variants of a set always match. Each page's images are drawn by a module of
its own (art_*.py) on the shared palette of art_common.py; the words drawn into them are taken
from the captions of the language being drawn (captions/<language>.txt).

make_art.py --out DIR LANGUAGE...
    draws every image in each language and writes an image that comes out the same in every
    language once, as DIR/<name>.svg, and each other one per language, as
    DIR/<language>/<name>.svg. A file whose text is unchanged is left alone (so that nothing
    made from it is made again); a file it no longer makes is removed.
make_art.py --check LANGUAGE...
    checks that every caption is in every language and that the images use each of them;
    prints what is wrong and exits 1 when something is.
"""

import argparse
import pathlib
import sys

from art_calibration import calibration_art
from art_common import draw_in
from art_menus import menu_images
from art_rc_setup import rc_setup_images
from art_settings_pages import task_page_images
from art_shell import shell_images


def draw(language):
    drawing = draw_in(language)
    shell_images()
    menu_images()
    task_page_images()
    calibration_art()
    rc_setup_images()
    return drawing


def files_by_language(drawings):
    """{relative path: text}: the images alike in every language once, the others per language."""
    names = drawings[0].images.keys()
    files = {}
    for name in names:
        texts = [d.images[name] for d in drawings]
        if all(text == texts[0] for text in texts):
            files[name] = texts[0]
        else:
            for drawing, text in zip(drawings, texts):
                files[f"{drawing.language}/{name}"] = text
    return files


def write_files(out, files):
    out.mkdir(parents=True, exist_ok=True)
    for relative, text in files.items():
        path = out / relative
        path.parent.mkdir(exist_ok=True)
        data = text.encode("utf-8")
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)
    for path in out.rglob("*.svg"):
        if path.relative_to(out).as_posix() not in files:
            path.unlink()


def check(drawings):
    problems = []
    keys = [set(d.captions) for d in drawings]
    every = set().union(*keys)
    for drawing, own in zip(drawings, keys):
        for key in sorted(every - own):
            problems.append(f"captions/{drawing.language}.txt has no caption {key}")
        for key in sorted(own - drawing.used):
            problems.append(f"captions/{drawing.language}.txt: no image uses {key}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--out", type=pathlib.Path, help="where the SVG files go")
    mode.add_argument("--check", action="store_true", help="check the captions only")
    parser.add_argument("languages", nargs="+", help="the captions' languages (zh, en, ...)")
    args = parser.parse_args()
    try:
        drawings = [draw(language) for language in args.languages]
    except (KeyError, ValueError, OSError) as error:
        print(f"make_art.py: {error.args[0] if isinstance(error, KeyError) else error}",
              file=sys.stderr)
        return 1
    if args.check:
        problems = check(drawings)
        for problem in problems:
            print(problem, file=sys.stderr)
        return 1 if problems else 0
    write_files(args.out, files_by_language(drawings))
    return 0


if __name__ == "__main__":
    sys.exit(main())
