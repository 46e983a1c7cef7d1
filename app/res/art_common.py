"""The pieces every image shares: the palette, the SVG document, the captions of the language
being drawn, collecting the images drawn, and the geometry helpers."""

import math
import pathlib


CAPTIONS_DIR = pathlib.Path(__file__).resolve().parent / "captions"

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


def read_captions(path):
    """One language's captions: {id: text} from lines "id = text" ("#" starts a comment line)."""
    captions = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        key, sep, text = line.partition(" = ")
        if not sep or not key.strip() or not text.strip():
            raise ValueError(f"{path}:{number}: not a caption line (id = text)")
        if key.strip() in captions:
            raise ValueError(f"{path}:{number}: {key.strip()} is there twice")
        captions[key.strip()] = text.strip().replace("\\n", "\n")
    return captions


class Drawing:
    """The language being drawn: its captions, and every image drawn in it by file name."""

    def __init__(self, language):
        self.language = language
        self.captions = read_captions(CAPTIONS_DIR / f"{language}.txt")
        self.used = set()
        self.images = {}


_drawing = None


def draw_in(language):
    """Starts drawing every image in a language; returns where its captions and images go."""
    global _drawing
    _drawing = Drawing(language)
    return _drawing


def caption(key):
    """The text of a caption in the language being drawn."""
    if key not in _drawing.captions:
        raise KeyError(f"captions/{_drawing.language}.txt has no caption {key}")
    _drawing.used.add(key)
    return _drawing.captions[key]


def caption_lines(key):
    """A caption's lines as the caption breaks them."""
    return caption(key).split("\n")


def write(name, text):
    if name in _drawing.images:
        raise ValueError(f"{name} is drawn twice")
    _drawing.images[name] = text


# Advance widths in em of the faces' Latin letters, by kind, a little generous; a CJK character
# is one em. Only used to shrink a one-line title that would not fit its place.
_NARROW = set("iIjl.,:;'!|()[] ")
_WIDE = set("mwMW")


def estimated_width(text, size, bold=False):
    """A text's width in pixels, estimated: CJK characters are one em, bold or not."""
    em = 0.0
    latin = 0.0
    for ch in text:
        if ord(ch) >= 0x2E80:
            em += 1.0
        elif ch in _NARROW:
            latin += 0.3
        elif ch in _WIDE:
            latin += 0.9
        elif ch.isupper() or ch.isdigit():
            latin += 0.66
        else:
            latin += 0.56
    return (em + latin * (1.06 if bold else 1.0)) * size


def fitting_size(texts, size, width, bold=False):
    """The font size, at most size, at which every one of texts fits in width (to half pixels)."""
    widest = max(estimated_width(t, size, bold) for t in texts)
    if widest <= width:
        return size
    fitted = math.floor(size * width / widest * 2) / 2
    return int(fitted) if fitted.is_integer() else fitted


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
