"""The pieces every image shares: the palette, the SVG document, writing a file, and the
geometry helpers."""

import math
import pathlib


OUT = pathlib.Path(__file__).resolve().parent / "svg"

# One palette for the whole shell: slate greys with a cyan accent. Magenta (#ff00ff) stands for
# "transparent" in the image loader and must never appear here.
INK_NORMAL = "#a9bacb"      # icon strokes at rest
TEXT_NORMAL = "#c9d6e3"     # captions at rest
INK_BRIGHT = "#f2fbff"      # icon strokes, hovered or selected
ACCENT = "#38c6f4"          # accent strokes and the selection frame
ACCENT_BRIGHT = "#7fdcff"
TEXT_BRIGHT = "#ffffff"
TOMATO = "#ff6347"          # same hue as the "disconnected" state text
CHARTREUSE = "#8fe83a"      # close to the "connected" state text, a little softer on dark

CJK_FONT = "Noto Sans CJK SC, WenQuanYi Micro Hei, sans-serif"


def svg(width, height, body, defs=""):
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{defs_block}{body}</svg>\n')


def write(name, text):
    OUT.mkdir(exist_ok=True)
    (OUT / name).write_text(text, encoding="utf-8")


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy - r * math.sin(a)


def arc_path(cx, cy, r, start_deg, end_deg):
    """Counter-clockwise arc from start to end angle (degrees, 0 = right, 90 = up)."""
    x0, y0 = polar(cx, cy, r, start_deg)
    x1, y1 = polar(cx, cy, r, end_deg)
    sweep = (end_deg - start_deg) % 360
    large = 1 if sweep > 180 else 0
    return f"M{x0:.2f} {y0:.2f} A{r} {r} 0 {large} 0 {x1:.2f} {y1:.2f}"
