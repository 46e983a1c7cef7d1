#!/usr/bin/env python3
"""Writes the SVG sources of the shell's images into app/res/svg/.

Every button image is one icon drawn in one of a few fixed looks (normal, brighter, brighter with
a frame), so that the variants of a set always match. Run it after changing a look or an icon;
the SVG files it writes are committed with it and compiled into the program as Qt resources.
"""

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


# ---- Icons: drawn in a 32 x 32 box, strokes in `ink`, details in `accent` ----

def icon_overview(ink, accent):
    # A gauge: the dashboard of the controller's live values.
    ticks = []
    for deg in range(210, -31, -30):
        x0, y0 = polar(16, 19, 10.5, deg)
        x1, y1 = polar(16, 19, 13.5, deg)
        ticks.append(f'<line x1="{x0:.2f}" y1="{y0:.2f}" x2="{x1:.2f}" y2="{y1:.2f}"/>')
    nx, ny = polar(16, 19, 9, 50)
    return (f'<g fill="none" stroke="{ink}" stroke-width="2" stroke-linecap="round">'
            f'<path d="{arc_path(16, 19, 15, -30, 210)}"/>'
            f'<g stroke-width="1.4">{"".join(ticks)}</g></g>'
            f'<line x1="16" y1="19" x2="{nx:.2f}" y2="{ny:.2f}" stroke="{accent}" '
            f'stroke-width="2.4" stroke-linecap="round"/>'
            f'<circle cx="16" cy="19" r="2.6" fill="{accent}"/>'
            f'<line x1="9" y1="30" x2="23" y2="30" stroke="{ink}" stroke-width="2" '
            f'stroke-linecap="round"/>')


def icon_basics(ink, accent):
    # A quadcopter seen from above: the aircraft's basic setup.
    rotors = "".join(f'<circle cx="{x}" cy="{y}" r="5.6"/>' for x, y in
                     ((6.5, 6.5), (25.5, 6.5), (6.5, 25.5), (25.5, 25.5)))
    hubs = "".join(f'<circle cx="{x}" cy="{y}" r="1.3"/>' for x, y in
                   ((6.5, 6.5), (25.5, 6.5), (6.5, 25.5), (25.5, 25.5)))
    return (f'<g fill="none" stroke="{ink}" stroke-width="2" stroke-linecap="round">'
            f'<line x1="9.5" y1="9.5" x2="22.5" y2="22.5"/>'
            f'<line x1="22.5" y1="9.5" x2="9.5" y2="22.5"/>{rotors}</g>'
            f'<g fill="{ink}">{hubs}</g>'
            f'<rect x="12" y="12" width="8" height="8" rx="2" fill="{accent}"/>')


def gear_path(cx, cy, r_outer, r_inner, teeth):
    points = []
    step = 360 / teeth
    for i in range(teeth):
        base = i * step
        for deg, r in ((base - step * 0.20, r_outer), (base + step * 0.20, r_outer),
                       (base + step * 0.32, r_inner), (base + step * 0.68, r_inner)):
            x, y = polar(cx, cy, r, deg)
            points.append(f"{x:.2f} {y:.2f}")
    return "M" + " L".join(points) + " Z"


def icon_advanced(ink, accent):
    # A gear: the advanced settings.
    return (f'<path d="{gear_path(16, 16, 14.5, 11, 8)}" fill="none" stroke="{ink}" '
            f'stroke-width="2" stroke-linejoin="round"/>'
            f'<circle cx="16" cy="16" r="5" fill="none" stroke="{accent}" stroke-width="2.4"/>')


def icon_tool(ink, accent):
    # An open-ended wrench lying diagonally.
    head = arc_path(21.5, 10.5, 6.5, 80, 370)
    return (f'<g fill="none" stroke="{ink}" stroke-linecap="round">'
            f'<line x1="6" y1="26" x2="17" y2="15" stroke-width="4.6"/>'
            f'<path d="{head}" stroke-width="3.6"/></g>'
            f'<circle cx="6.5" cy="25.5" r="1.3" fill="{accent}"/>')


def icon_info(ink, accent):
    return (f'<circle cx="16" cy="16" r="14" fill="none" stroke="{ink}" stroke-width="2"/>'
            f'<circle cx="16" cy="9.5" r="2" fill="{accent}"/>'
            f'<line x1="16" y1="14.5" x2="16" y2="24" stroke="{accent}" stroke-width="3" '
            f'stroke-linecap="round"/>')


def icon_download(ink, accent):
    # An arrow going down into the controller's chip.
    pins = "".join(f'<line x1="6" y1="{y}" x2="9" y2="{y}"/><line x1="23" y1="{y}" x2="26" y2="{y}"/>'
                   for y in (19, 23, 27))
    return (f'<g fill="none" stroke="{ink}" stroke-width="2" stroke-linecap="round" '
            f'stroke-linejoin="round">'
            f'<rect x="9" y="15.5" width="14" height="15" rx="2"/>'
            f'<g stroke-width="1.6">{pins}</g></g>'
            f'<circle cx="12.5" cy="19" r="1.2" fill="{ink}"/>'
            f'<g fill="none" stroke="{accent}" stroke-width="2.6" stroke-linecap="round" '
            f'stroke-linejoin="round"><line x1="16" y1="0.5" x2="16" y2="10.5"/>'
            f'<path d="M11 6 L16 11 L21 6"/></g>')


def icon_link(ink, accent, connected):
    # Two chain links: interlocked, or pulled apart with a spark between them.
    spread = 6.2 if connected else 8.8
    links = "".join(
        f'<rect x="-9.5" y="-4.75" width="19" height="9.5" rx="4.75" '
        f'transform="translate({16 + sx * spread:.2f} {16 - sx * spread:.2f}) rotate(-45)"/>'
        for sx in (-1, 1))
    spark = ""
    if not connected:
        spark = (f'<g stroke="{accent}" stroke-width="2" stroke-linecap="round">'
                 f'<line x1="13.2" y1="13.2" x2="10.6" y2="10.6"/>'
                 f'<line x1="18.8" y1="18.8" x2="21.4" y2="21.4"/>'
                 f'<line x1="16" y1="11.8" x2="16" y2="8.6"/>'
                 f'<line x1="16" y1="20.2" x2="16" y2="23.4"/></g>')
    return (f'<g fill="none" stroke="{ink}" stroke-width="2.6">{links}</g>{spark}')


# ---- Looks of a 70 x 75 banner button ----

LOOKS = {
    "normal": dict(ink=INK_NORMAL, text=TEXT_NORMAL, panel=None, frame=False),
    "bright": dict(ink=INK_BRIGHT, text=TEXT_BRIGHT, panel="hover", frame=False),
    "framed": dict(ink=INK_BRIGHT, text=TEXT_BRIGHT, panel="selected", frame=True),
}

PANEL_DEFS = (
    '<linearGradient id="hover" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#3a8fb8" stop-opacity="0.30"/>'
    '<stop offset="1" stop-color="#1b5a7a" stop-opacity="0.12"/></linearGradient>'
    '<linearGradient id="selected" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#38c6f4" stop-opacity="0.34"/>'
    '<stop offset="1" stop-color="#0f6f96" stop-opacity="0.16"/></linearGradient>'
)


def banner_button(icon, caption, look):
    style = LOOKS[look]
    accent = ACCENT_BRIGHT if style["panel"] else ACCENT
    body = ""
    if style["panel"]:
        body += (f'<rect x="2.5" y="2.5" width="65" height="70" rx="9" '
                 f'fill="url(#{style["panel"]})"/>')
    if style["frame"]:
        body += ('<rect x="2.5" y="2.5" width="65" height="70" rx="9" fill="none" '
                 f'stroke="{ACCENT}" stroke-width="1.6"/>'
                 f'<rect x="24" y="68.5" width="22" height="2.6" rx="1.3" fill="{ACCENT}"/>')
    glyph = icon(style["ink"], accent)
    body += f'<g transform="translate(19 10)">{glyph}</g>'
    body += (f'<text x="35" y="62" text-anchor="middle" font-family="{CJK_FONT}" '
             f'font-size="13" fill="{style["text"]}">{caption}</text>')
    return svg(70, 75, body, PANEL_DEFS)


# ---- Window buttons, 50 x 40 ----

def window_button(kind, bright):
    if kind == "minimize":
        glyph = '<line x1="19" y1="25" x2="31" y2="25"/>'
        panel = '<rect x="0" y="0" width="50" height="40" fill="#ffffff" fill-opacity="0.12"/>'
    else:
        glyph = '<path d="M19.5 14.5 L30.5 25.5 M30.5 14.5 L19.5 25.5"/>'
        panel = '<rect x="0" y="0" width="50" height="40" fill="#d84a3c"/>'
    ink = INK_BRIGHT if bright else INK_NORMAL
    body = (panel if bright else "") + (
        f'<g fill="none" stroke="{ink}" stroke-width="2" stroke-linecap="round">{glyph}</g>')
    return svg(50, 40, body)


# ---- Lamps, 22 x 22 ----

def lamp(name, core, edge):
    defs = (f'<radialGradient id="body" cx="0.42" cy="0.38" r="0.62">'
            f'<stop offset="0" stop-color="{core}"/><stop offset="1" stop-color="{edge}"/>'
            f'</radialGradient>'
            '<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="bezel" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#5b6774"/><stop offset="1" stop-color="#1a2028"/>'
            '</linearGradient>')
    body = ('<circle cx="11" cy="11" r="10.5" fill="url(#bezel)"/>'
            '<circle cx="11" cy="11" r="8.6" fill="#0b0f14"/>'
            '<circle cx="11" cy="11" r="7.8" fill="url(#body)"/>'
            '<ellipse cx="11" cy="7.6" rx="5" ry="3.2" fill="url(#shine)"/>')
    write(f"lamp-{name}.svg", svg(22, 22, body, defs))


# ---- Banner, logo and icon ----

def rotor_mark(cx, cy, r, blade, hub):
    """The product's mark: a three-blade rotor inside its guard ring."""
    length = r * 0.78
    blade_path = (f"M0 0 C{length * 0.42:.2f} {-length * 0.12:.2f} {length * 0.50:.2f} "
                  f"{-length * 0.86:.2f} {length * 0.06:.2f} {-length:.2f} "
                  f"C{-length * 0.26:.2f} {-length * 1.04:.2f} {-length * 0.30:.2f} "
                  f"{-length * 0.42:.2f} 0 0 Z")
    blades = "".join(f'<path d="{blade_path}" transform="rotate({deg})"/>' for deg in (0, 120, 240))
    return (f'<circle cx="{cx}" cy="{cy}" r="{r * 0.96:.2f}" fill="none" stroke="{blade}" '
            f'stroke-opacity="0.45" stroke-width="{r * 0.08:.2f}"/>'
            f'<g transform="translate({cx} {cy})" fill="{blade}">{blades}</g>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.2:.2f}" fill="{hub}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.09:.2f}" fill="{blade}"/>')


def logo():
    body = (rotor_mark(17.5, 17.5, 15, ACCENT, "#ffffff") +
            f'<text x="38" y="26" font-family="{CJK_FONT}" font-size="22" font-weight="bold" '
            f'letter-spacing="0.5" fill="#ffffff">Orvel</text>')
    write("logo.svg", svg(125, 35, body))


def icon():
    defs = ('<linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#22313f"/><stop offset="1" stop-color="#0c131a"/>'
            '</linearGradient>')
    body = ('<rect x="2" y="2" width="60" height="60" rx="13" fill="url(#tile)"/>'
            f'<rect x="2.75" y="2.75" width="58.5" height="58.5" rx="12.5" fill="none" '
            f'stroke="{ACCENT}" stroke-opacity="0.55" stroke-width="1.5"/>' +
            rotor_mark(32, 32, 24, ACCENT, "#ffffff"))
    write("icon.svg", svg(64, 64, body, defs))


def hexagon(cx, cy, r):
    pts = " ".join("%.1f,%.1f" % polar(cx, cy, r, 30 + 60 * i) for i in range(6))
    return f'<polygon points="{pts}"/>'


def banner():
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#1b2835"/><stop offset="0.34" stop-color="#15202b"/>'
            '<stop offset="1" stop-color="#0b1118"/></linearGradient>'
            '<linearGradient id="edge" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{ACCENT}" stop-opacity="0"/>'
            f'<stop offset="0.5" stop-color="{ACCENT}" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></linearGradient>'
            '<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{ACCENT}" stop-opacity="0.16"/>'
            f'<stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="fade" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.35" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.75" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
            '<mask id="right"><rect x="0" y="0" width="850" height="120" fill="url(#fade)"/>'
            '</mask>')
    # A honeycomb across the right half, faded in and out by the mask.
    cells = []
    r = 11
    dx = r * math.sqrt(3)
    for row in range(8):
        y = row * r * 1.5
        offset = dx / 2 if row % 2 else 0
        x = 380 + offset
        while x < 880:
            cells.append(hexagon(x, y, r))
            x += dx
    honeycomb = (f'<g mask="url(#right)" fill="none" stroke="{ACCENT}" stroke-opacity="0.07" '
                 f'stroke-width="1">{"".join(cells)}</g>')
    # A faint quadcopter with range rings, the picture of what the assistant talks to.
    rings = "".join(f'<circle cx="625" cy="62" r="{rr}"/>' for rr in (22, 36, 50))
    ring_g = (f'<g fill="none" stroke="{ACCENT}" stroke-opacity="0.14" stroke-width="1" '
              f'stroke-dasharray="2 4">{rings}</g>')
    craft = (f'<g transform="translate(625 62) scale(1.35) translate(-16 -16)" opacity="0.22">'
             f'{icon_basics("#cfe9f7", "#cfe9f7")}</g>')
    top_strip = ('<rect x="0" y="0" width="850" height="38" fill="#ffffff" fill-opacity="0.025"/>'
                 '<line x1="0" y1="38.5" x2="850" y2="38.5" stroke="#ffffff" '
                 'stroke-opacity="0.06"/>')
    tagline = (f'<text x="140" y="24" font-family="{CJK_FONT}" font-size="12" fill="#7f93a7" '
               f'letter-spacing="1">多旋翼飞控配置助手</text>')
    body = ('<rect x="0" y="0" width="850" height="120" fill="url(#sky)"/>' + top_strip +
            honeycomb + '<ellipse cx="625" cy="62" rx="140" ry="70" fill="url(#halo)"/>' +
            ring_g + craft + tagline +
            '<rect x="0" y="118" width="850" height="2" fill="#05080b"/>'
            '<rect x="0" y="118" width="850" height="1.2" fill="url(#edge)"/>')
    write("banner.svg", svg(850, 120, body, defs))


# ---- Menu tabs, 85 x 36, and the advanced menu's tab strip, 850 x 36 ----
# A tab at rest is light text on the dark strip; the selected tab is dark text on white, so that
# it joins the white selection mark and the white page below it.

TAB_DEFS = ('<linearGradient id="strip" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#3b4652"/><stop offset="1" stop-color="#06090c"/>'
            '</linearGradient>')


def menu_tab(caption, selected):
    if selected:
        body = ('<rect x="0" y="0" width="85" height="36" fill="#ffffff"/>'
                f'<rect x="0" y="0" width="85" height="3" fill="{ACCENT}"/>')
        ink = "#16212c"
        weight = "bold"
    else:
        body = ('<rect x="0" y="0" width="85" height="36" fill="url(#strip)"/>'
                '<line x1="84.5" y1="7" x2="84.5" y2="29" stroke="#ffffff" stroke-opacity="0.16"/>'
                '<line x1="0.5" y1="7" x2="0.5" y2="29" stroke="#000000" stroke-opacity="0.5"/>')
        ink = TEXT_NORMAL
        weight = "normal"
    body += (f'<text x="42.5" y="23.5" text-anchor="middle" font-family="{CJK_FONT}" '
             f'font-size="14" font-weight="{weight}" fill="{ink}">{caption}</text>')
    return svg(85, 36, body, "" if selected else TAB_DEFS)


def tab_strip():
    body = ('<rect x="0" y="0" width="850" height="36" fill="url(#strip)"/>'
            '<line x1="0" y1="0.5" x2="850" y2="0.5" stroke="#ffffff" stroke-opacity="0.08"/>')
    return svg(850, 36, body, TAB_DEFS)


MENU_TABS = (("frame", "飞行器"), ("rc", "遥控器"), ("sensitivity", "感度"),
             ("accel", "加速度计"), ("compass", "罗盘校验"), ("voltage", "电压保护"),
             ("selftest", "飞控自检"), ("return", "返航高度"))


def menu_images():
    write("tab-strip.svg", tab_strip())
    for name, caption in MENU_TABS:
        write(f"tab-{name}.svg", menu_tab(caption, selected=False))
        write(f"tab-{name}-selected.svg", menu_tab(caption, selected=True))


# ---- Task pages: the frame pictures, 100 x 100, and the explanation panels, 220 x 365 ----
# A frame picture shows the airframe from above, nose up: its arms, each motor with its number
# and its turning direction (blue clockwise, red counter-clockwise). Unselected pictures have a
# grey border, selected ones a green border and a green caption strip.

FRAME_CW = "#1f6fd1"
FRAME_CCW = "#d8413a"
FRAME_GREY = "#9aa5b1"
FRAME_GREEN = "#27a844"
FRAME_INK = "#2b3641"

# Motors as (angle in degrees clockwise from the nose, number, clockwise, coaxial lower motor).
FRAME_LAYOUTS = {
    "x4": ("X4", [(45, 1, False, False), (-135, 2, False, False), (-45, 3, True, False),
                  (135, 4, True, False)]),
    "plus4": ("+4", [(90, 1, False, False), (-90, 2, False, False), (0, 3, True, False),
                     (180, 4, True, False)]),
    "x6": ("X6", [(90, 1, True, False), (-90, 2, False, False), (-30, 3, True, False),
                  (150, 4, False, False), (30, 5, False, False), (-150, 6, True, False)]),
    "plus6": ("+6", [(0, 1, True, False), (180, 2, False, False), (-120, 3, True, False),
                     (60, 4, False, False), (-60, 5, False, False), (120, 6, True, False)]),
    "y6new": ("New Y6", [(-60, 1, True, False), (-60, 2, False, True), (60, 3, False, True),
                         (60, 4, True, False), (180, 5, True, False), (180, 6, False, True)]),
    "y6plus": ("Y6 Plus", [(-60, 1, False, False), (60, 2, True, False), (60, 3, False, True),
                           (180, 4, True, False), (-60, 5, True, True), (180, 6, False, True)]),
}

# Each layout with the resource ids of its unselected and selected pictures (ImageTable.cpp).
FRAME_FILES = (("plus4", 199, 200), ("x4", 201, 202), ("plus6", 203, 204), ("x6", 205, 206),
               ("y6new", 213, 214), ("y6plus", 216, 217))


def frame_motor(x, y, r, number, clockwise, lower):
    colour = FRAME_CW if clockwise else FRAME_CCW
    # The turning arrow: a third of a circle over the rotor with a filled head at its end.
    ring = r + 2.8
    start, end = (150, 30) if clockwise else (30, 150)
    arc = arc_path(x, y, ring, min(start, end), max(start, end))
    tip_angle = end - 14 if clockwise else end + 14
    tx, ty = polar(x, y, ring, tip_angle)
    bx1, by1 = polar(x, y, ring - 3, end)
    bx2, by2 = polar(x, y, ring + 3, end)
    head = (f'<path d="M{tx:.2f} {ty:.2f} L{bx1:.2f} {by1:.2f} L{bx2:.2f} {by2:.2f} Z" '
            f'fill="{colour}"/>')
    dash = ' stroke-dasharray="2.2 1.6"' if lower else ""
    return (f'<path d="{arc}" fill="none" stroke="{colour}" stroke-width="1.6"/>{head}'
            f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r}" fill="#ffffff" stroke="{colour}" '
            f'stroke-width="1.6"{dash}/>'
            f'<text x="{x:.2f}" y="{y + 3.6:.2f}" text-anchor="middle" font-family="{CJK_FONT}" '
            f'font-size="10" font-weight="bold" fill="{colour}">{number}</text>')


def frame_picture(layout, selected):
    caption, motors = FRAME_LAYOUTS[layout]
    cx, cy = 50, 45
    six = len(motors) == 6
    coaxial = any(m[3] for m in motors)
    arm = 31 if six and not coaxial else 30
    rotor = 7 if six and not coaxial else 8.5
    body = '<rect x="0" y="0" width="100" height="100" fill="#ffffff"/>'
    # The nose, top left: an arrow pointing forward with the word for it.
    body += (f'<path d="M8 3 L12 9 L4 9 Z" fill="{FRAME_INK}"/>'
             f'<text x="14" y="10" font-family="{CJK_FONT}" font-size="8" fill="{FRAME_INK}">'
             '机头</text>')
    arms, rotors = "", ""
    for angle, number, clockwise, lower in motors:
        # Angles run clockwise from the nose; polar() counts counter-clockwise from the right.
        ex, ey = polar(cx, cy, arm, 90 - angle)
        arms += (f'<line x1="{cx}" y1="{cy}" x2="{ex:.2f}" y2="{ey:.2f}" stroke="{FRAME_INK}" '
                 f'stroke-width="3" stroke-linecap="round"/>')
        if coaxial:
            # The upper and the lower motor of an arm side by side across its end.
            side = 1 if lower else -1
            ox, oy = polar(0, 0, 8, 90 - angle + 90 * side)
            rotors += frame_motor(ex + ox, ey + oy, 7, number, clockwise, lower)
        else:
            rotors += frame_motor(ex, ey, rotor, number, clockwise, lower)
    body += arms + (f'<rect x="{cx - 7}" y="{cy - 7}" width="14" height="14" rx="3" '
                    f'fill="{FRAME_INK}"/>') + rotors
    border = FRAME_GREEN if selected else FRAME_GREY
    width = 3 if selected else 1.5
    inset = width / 2
    strip = FRAME_GREEN if selected else "#eef1f4"
    ink = "#ffffff" if selected else FRAME_INK
    body += (f'<rect x="0" y="84" width="100" height="16" fill="{strip}"/>'
             f'<text x="50" y="96" text-anchor="middle" font-family="{CJK_FONT}" font-size="11" '
             f'font-weight="bold" fill="{ink}">{caption}</text>'
             f'<rect x="{inset}" y="{inset}" width="{100 - width}" height="{100 - width}" '
             f'fill="none" stroke="{border}" stroke-width="{width}"/>')
    return svg(100, 100, body)


def wrap_cjk(text, per_line):
    """Breaks a Chinese text into lines of at most per_line characters (Latin counts half)."""
    lines, line, used = [], "", 0.0
    for ch in text:
        w = 0.5 if ord(ch) < 0x2E80 else 1.0
        # Closing punctuation never starts a line: it stays behind the line it closes.
        if used + w > per_line and ch in "，。；：、）”" and line:
            line += ch
            continue
        if used + w > per_line:
            lines.append(line)
            line, used = "", 0.0
        line += ch
        used += w
    if line:
        lines.append(line)
    return lines


def explanation_panel(title, paragraphs, picture=""):
    """A 220 x 365 panel: a title bar, then paragraphs of wrapped text, then a small picture."""
    body = ('<rect x="0" y="0" width="220" height="365" fill="#f4f7fa"/>'
            '<rect x="0.5" y="0.5" width="219" height="364" fill="none" stroke="#c5ced8"/>'
            '<rect x="0" y="0" width="220" height="34" fill="#22313f"/>'
            f'<rect x="0" y="34" width="220" height="2" fill="{ACCENT}"/>'
            f'<text x="14" y="23" font-family="{CJK_FONT}" font-size="15" font-weight="bold" '
            f'fill="#ffffff">{title}</text>')
    y = 58
    for paragraph in paragraphs:
        body += f'<circle cx="16" cy="{y - 4.5}" r="2.4" fill="{ACCENT}"/>'
        for line in wrap_cjk(paragraph, 13):
            body += (f'<text x="24" y="{y}" font-family="{CJK_FONT}" font-size="13" '
                     f'fill="#2b3641">{line}</text>')
            y += 18
        y += 8
    return svg(220, 365, body + picture)


def sensitivity_scale():
    # A scale from 1 to 10 with the default 5 marked.
    marks = ""
    for n in range(1, 11):
        x = 20 + (n - 1) * 20
        marks += (f'<line x1="{x}" y1="318" x2="{x}" y2="{312 if n == 5 else 315}" '
                  f'stroke="#2b3641" stroke-width="1.2"/>'
                  f'<text x="{x}" y="332" text-anchor="middle" font-family="{CJK_FONT}" '
                  f'font-size="10" fill="#2b3641">{n}</text>')
    return ('<line x1="20" y1="318" x2="200" y2="318" stroke="#2b3641" stroke-width="1.2"/>' +
            marks + '<path d="M100 306 L95 299 L105 299 Z" fill="#d8413a"/>'
            f'<text x="110" y="304" font-family="{CJK_FONT}" font-size="11" fill="#d8413a">'
            '默认</text>'
            f'<text x="20" y="350" font-family="{CJK_FONT}" font-size="11" fill="#5d6b79">'
            '柔和</text>'
            f'<text x="200" y="350" text-anchor="end" font-family="{CJK_FONT}" font-size="11" '
            'fill="#5d6b79">灵敏</text>')


def battery_levels():
    # A battery draining past the two alarm levels.
    return ('<rect x="70" y="300" width="80" height="40" rx="4" fill="none" stroke="#2b3641" '
            'stroke-width="2"/><rect x="150" y="312" width="6" height="16" rx="1.5" '
            'fill="#2b3641"/>'
            '<rect x="74" y="304" width="22" height="32" rx="2" fill="#ffa500"/>'
            '<line x1="106" y1="296" x2="106" y2="344" stroke="#ffa500" stroke-width="1.6" '
            'stroke-dasharray="3 2"/><line x1="90" y1="296" x2="90" y2="344" stroke="#ff0000" '
            'stroke-width="1.6" stroke-dasharray="3 2"/>'
            f'<text x="106" y="358" text-anchor="middle" font-family="{CJK_FONT}" font-size="10" '
            'fill="#c77d00">一级</text>'
            f'<text x="86" y="292" text-anchor="middle" font-family="{CJK_FONT}" font-size="10" '
            'fill="#ff0000">二级</text>')


def task_page_images():
    for layout, unselected, selected in FRAME_FILES:
        write(f"frame-{layout}.svg", frame_picture(layout, selected=False))
        write(f"frame-{layout}-selected.svg", frame_picture(layout, selected=True))
    write("panel-frame.svg", explanation_panel("选择机架", [
        "点击右侧的图片，选择飞行器的机架类型；选中的机架以绿色边框标出。",
        "按“写入”按钮，把选中的机架类型写入飞控。",
        "按图中的编号连接电机。箭头是电机的转向：蓝色顺时针，红色逆时针。",
        "Y6 的每个机臂上下各有一个电机，虚线圆是下层电机。",
        "更改机架后请卸下螺旋桨，逐个检查电机的转向。",
    ]))
    write("panel-sensitivity.svg", explanation_panel("感度设置", [
        "感度范围为 1 到 10，默认值为 5。",
        "合适的感度与机架尺寸、重量、动力和振动有关：机架越大，感度应越小。",
        "飞行器出现振荡时逐步降低感度；反应迟缓时逐步提高感度。",
        "每次只改动一点，在空旷场地试飞后再调整。",
    ], sensitivity_scale()))
    write("panel-voltage.svg", explanation_panel("电压保护", [
        "报警电压：电池电压低于一级报警电压时飞控开始报警；低于二级报警电压时执行所选动作：灯光闪烁或自动降落。",
        "电压校准：用万用表测量电池的实际电压，填入“测量电压”，按“写入”按钮应用。",
    ], battery_levels()))


def main():
    banner()
    logo()
    icon()
    for kind in ("minimize", "close"):
        write(f"{kind}.svg", window_button(kind, bright=False))
        write(f"{kind}-bright.svg", window_button(kind, bright=True))
    navigation = (("overview", icon_overview, "查看"), ("basics", icon_basics, "基础"),
                  ("advanced", icon_advanced, "高级"), ("tool", icon_tool, "工具"),
                  ("info", icon_info, "信息"))
    for name, drawing, caption in navigation:
        write(f"nav-{name}.svg", banner_button(drawing, caption, "normal"))
        if name != "info":
            write(f"nav-{name}-bright.svg", banner_button(drawing, caption, "bright"))
        write(f"nav-{name}-framed.svg", banner_button(drawing, caption, "framed"))
    write("download.svg", banner_button(icon_download, "写入", "normal"))
    write("download-bright.svg", banner_button(icon_download, "写入", "bright"))
    write("connect.svg", banner_button(
        lambda ink, accent: icon_link(ink, TOMATO, connected=False), "点击连接", "normal"))
    write("disconnect.svg", banner_button(
        lambda ink, accent: icon_link(CHARTREUSE, CHARTREUSE, connected=True), "点击断开",
        "normal"))
    lamp("red", "#ff7a6b", "#a3170c")
    lamp("green", "#b4ff7a", "#2e8f0e")
    lamp("blue", "#8ad6ff", "#1456b8")
    menu_images()
    task_page_images()
    calibration_art()
    rc_setup_images()


# ---- Calibration and self-test pages: position and compass pictures, explanation panels ----
# The pictures sit on white task pages. Their top left corner (150 x 22) carries the page's
# countdown label and the band from y 255 down, x 90 to 500, its result label, so nothing
# that matters is drawn there.

CAL_INK = "#2b3a4a"          # outlines and captions
CAL_MUTED = "#6b7c8d"        # secondary text
CAL_BOARD = "#3c4e60"        # the controller module's case
CAL_BOARD_SIDE = "#293846"
CAL_UP = "#e8641b"           # the face that must point up, and its arrow
CAL_FRONT = "#1c8fd1"        # the nose (front) of the module or the aircraft
CAL_GROUND = "#c9d3dc"
CAL_PANEL = "#f3f6f9"


def cal_text(x, y, text, size=14, fill=CAL_INK, anchor="start", weight="normal"):
    return (f'<text x="{x}" y="{y}" text-anchor="{anchor}" font-family="{CJK_FONT}" '
            f'font-size="{size}" font-weight="{weight}" fill="{fill}">{text}</text>')


def cal_module(cx, cy, angle, view):
    """The controller module, 150 x 44, centred on (cx, cy) and turned by angle degrees.

    view "side": seen from its left, nose to the right; view "rear": seen from behind. The top
    face is the orange stripe, the nose the blue arrow (side view) or the blue dot (rear view).
    """
    w, h = 150, 44
    body = (f'<rect x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" rx="6" fill="{CAL_BOARD}" '
            f'stroke="{CAL_BOARD_SIDE}" stroke-width="2"/>'
            f'<rect x="{-w / 2 + 4}" y="{-h / 2 - 1}" width="{w - 8}" height="9" rx="3" '
            f'fill="{CAL_UP}"/>')
    if view == "side":
        body += (f'<path d="M{w / 2 - 34} -2 L{w / 2 - 10} 6 L{w / 2 - 34} 14 Z" fill="{CAL_FRONT}"/>'
                 f'<rect x="{-w / 2 + 14}" y="0" width="22" height="10" rx="2" fill="#8aa0b4"/>')
    else:
        body += (f'<circle cx="0" cy="5" r="9" fill="none" stroke="{CAL_FRONT}" stroke-width="3"/>'
                 f'<circle cx="0" cy="5" r="3" fill="{CAL_FRONT}"/>'
                 + "".join(f'<rect x="{x}" y="8" width="10" height="6" rx="1" fill="#8aa0b4"/>'
                           for x in (-60, -46, 36, 50)))
    return f'<g transform="translate({cx} {cy}) rotate({angle})">{body}</g>'


def cal_up_arrow(x, y_top, y_bottom):
    return (f'<g stroke="{CAL_UP}" stroke-width="4" stroke-linecap="round" fill="none">'
            f'<line x1="{x}" y1="{y_bottom}" x2="{x}" y2="{y_top + 6}"/>'
            f'<path d="M{x - 9} {y_top + 14} L{x} {y_top} L{x + 9} {y_top + 14}"/></g>')


def cal_ground(x0, x1, y):
    hatch = "".join(f'<line x1="{x}" y1="{y + 2}" x2="{x - 10}" y2="{y + 12}"/>'
                    for x in range(x0 + 12, x1, 16))
    return (f'<line x1="{x0}" y1="{y}" x2="{x1}" y2="{y}" stroke="{CAL_INK}" stroke-width="2.5"/>'
            f'<g stroke="{CAL_GROUND}" stroke-width="1.5">{hatch}</g>')


def cal_legend(x, y):
    return (f'<rect x="{x}" y="{y - 10}" width="18" height="8" rx="2" fill="{CAL_UP}"/>'
            + cal_text(x + 24, y - 1, "飞控正面（朝上的一面）", 12, CAL_MUTED)
            + f'<path d="M{x} {y + 6} L{x + 18} {y + 12} L{x} {y + 18} Z" fill="{CAL_FRONT}"/>'
            + cal_text(x + 24, y + 17, "机头方向", 12, CAL_MUTED))


# (picture id, file, step caption, what points up, view, angle)
CAL_POSITIONS = (
    (207, "accel-level", "第1步：水平放置", "正面朝上", "side", 0),
    (208, "accel-left", "第2步：左侧朝下", "右侧朝上", "rear", -90),
    (209, "accel-right", "第3步：右侧朝下", "左侧朝上", "rear", 90),
    (211, "accel-nose-down", "第4步：机头朝下", "机尾朝上", "side", 90),
    (210, "accel-nose-up", "第5步：机头朝上", "机头朝上", "side", -90),
    (212, "accel-back", "第6步：背面朝下", "底面朝上", "side", 180),
)


def cal_position_picture(caption, upside, view, angle):
    w, h = 549, 289
    ground_y = 222
    # The module rests on the ground whichever face is down.
    half = 75 if angle in (90, -90) else 22
    cy = ground_y - half - 1
    # The face that points up: the top stripe while level, otherwise whatever now is on top.
    up_top = cy - half - 46
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" fill="#ffffff"/>'
            f'<rect x="20" y="28" width="300" height="222" rx="12" fill="{CAL_PANEL}"/>'
            + cal_ground(40, 300, ground_y)
            + cal_module(170, cy, angle, view)
            + cal_up_arrow(170, up_top, cy - half - 8)
            + cal_text(186, up_top + 14, upside, 13, CAL_UP, weight="bold")
            + cal_text(170, 246, "从侧面看" if view == "side" else "从机尾看", 12, CAL_MUTED,
                       "middle")
            + cal_text(345, 70, caption, 22, CAL_INK, weight="bold")
            + cal_text(345, 100, upside + "，放稳后保持静止", 14, CAL_MUTED)
            + cal_text(345, 124, "然后点击下方按钮进入下一步", 14, CAL_MUTED)
            + cal_legend(345, 170))
    return svg(w, h, body)


def cal_quad_top(cx, cy, scale, nose_colour=CAL_FRONT):
    """A quadcopter seen from above, nose up the picture."""
    arms = "".join(f'<line x1="0" y1="0" x2="{x}" y2="{y}"/>' for x, y in
                   ((-46, -46), (46, -46), (-46, 46), (46, 46)))
    rotors = "".join(f'<circle cx="{x}" cy="{y}" r="24"/>' for x, y in
                     ((-46, -46), (46, -46), (-46, 46), (46, 46)))
    return (f'<g transform="translate({cx} {cy}) scale({scale})">'
            f'<g stroke="{CAL_BOARD}" stroke-width="8" stroke-linecap="round">{arms}</g>'
            f'<g fill="#e4ebf1" stroke="{CAL_MUTED}" stroke-width="2.5">{rotors}</g>'
            f'<rect x="-20" y="-20" width="40" height="40" rx="7" fill="{CAL_BOARD}"/>'
            f'<path d="M-9 -8 L0 -17 L9 -8 Z" fill="{nose_colour}"/></g>')


def cal_quad_side(cx, cy, scale, angle):
    """A quadcopter seen from the side, nose to the right, turned by angle degrees."""
    return (f'<g transform="translate({cx} {cy}) rotate({angle}) scale({scale})">'
            f'<rect x="-70" y="-6" width="140" height="8" rx="3" fill="{CAL_BOARD}"/>'
            f'<rect x="-20" y="-16" width="40" height="22" rx="5" fill="{CAL_BOARD}"/>'
            + "".join(f'<rect x="{x - 5}" y="-18" width="10" height="14" fill="{CAL_BOARD_SIDE}"/>'
                      f'<ellipse cx="{x}" cy="-21" rx="34" ry="5" fill="#e4ebf1" '
                      f'stroke="{CAL_MUTED}" stroke-width="2"/>' for x in (-62, 62))
            + f'<rect x="-14" y="6" width="6" height="16" fill="{CAL_BOARD_SIDE}"/>'
            f'<rect x="8" y="6" width="6" height="16" fill="{CAL_BOARD_SIDE}"/>'
            f'<path d="M22 -12 L36 -5 L22 2 Z" fill="{CAL_FRONT}"/></g>')


def cal_turn_arrow(cx, cy, rx, ry):
    """A circular arrow around (cx, cy): the turn the user makes."""
    return (f'<g fill="none" stroke="{CAL_UP}" stroke-width="5" stroke-linecap="round">'
            f'<path d="M{cx - rx} {cy} A{rx} {ry} 0 1 0 {cx} {cy - ry}"/></g>'
            f'<path d="M{cx - 12} {cy - ry - 11} L{cx + 8} {cy - ry} L{cx - 12} {cy - ry + 11} Z" '
            f'fill="{CAL_UP}"/>')


def cal_compass_picture(kind):
    w, h = 550, 290
    body = f'<rect x="0" y="0" width="{w}" height="{h}" fill="#ffffff"/>'
    body += f'<rect x="20" y="28" width="300" height="222" rx="12" fill="{CAL_PANEL}"/>'
    if kind == "xy":
        body += (cal_turn_arrow(170, 140, 112, 92) + cal_quad_top(170, 140, 0.95)
                 + cal_text(345, 70, "第1步：水平旋转", 22, weight="bold")
                 + cal_text(345, 100, "保持飞行器水平，", 14, CAL_MUTED)
                 + cal_text(345, 124, "原地慢慢转圈，直到图片变化", 14, CAL_MUTED))
    elif kind == "z":
        body += (cal_turn_arrow(170, 140, 70, 26) + cal_quad_side(170, 150, 0.9, 90)
                 + cal_text(345, 70, "第2步：机头朝下旋转", 20, weight="bold")
                 + cal_text(345, 100, "把飞行器竖起来，机头朝下，", 14, CAL_MUTED)
                 + cal_text(345, 124, "原地慢慢转圈，直到校准结束", 14, CAL_MUTED))
    else:
        return cal_resting_picture("罗盘校准", "远离金属物体和强磁场，", "点击下方按钮开始校准")
    return svg(w, h, body)


def cal_resting_picture(title, line1, line2):
    """The aircraft standing on the ground, 550 x 290: a page's picture while nothing runs."""
    w, h = 550, 290
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" fill="#ffffff"/>'
            f'<rect x="20" y="28" width="300" height="222" rx="12" fill="{CAL_PANEL}"/>'
            + cal_ground(50, 290, 196) + cal_quad_side(170, 170, 1.35, 0)
            + cal_text(345, 70, title, 22, weight="bold")
            + cal_text(345, 100, line1, 14, CAL_MUTED)
            + cal_text(345, 124, line2, 14, CAL_MUTED))
    return svg(w, h, body)


def cal_panel(title, lines, picture):
    """An explanation panel, 220 x 365: a title bar, a small picture and numbered lines."""
    w, h = 220, 365
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="8" fill="{CAL_PANEL}" '
            f'stroke="#d5dde5"/>'
            f'<rect x="0" y="0" width="{w}" height="40" rx="8" fill="{CAL_BOARD}"/>'
            f'<rect x="0" y="30" width="{w}" height="10" fill="{CAL_BOARD}"/>'
            + cal_text(w / 2, 27, title, 17, "#ffffff", "middle", "bold")
            + picture)
    y = 196
    for line in lines:
        if line.startswith("!"):
            body += cal_text(14, y, line[1:], 13, CAL_UP, weight="bold")
        else:
            body += cal_text(14, y, line, 13, CAL_INK)
        y += 22
    return svg(w, h, body)


def calibration_art():
    for image_id, name, caption, upside, view, angle in CAL_POSITIONS:
        write(f"{name}.svg", cal_position_picture(caption, upside, view, angle))
    write("accel-aircraft.svg", cal_resting_picture(
        "加速度计校准", "把飞行器放在水平的桌面上，", "校准过程中不要移动它"))
    write("compass-xy.svg", cal_compass_picture("xy"))
    write("compass-z.svg", cal_compass_picture("z"))
    write("compass-rest.svg", cal_compass_picture("rest"))
    level = (cal_ground(30, 190, 150) + cal_quad_side(110, 128, 0.95, 0)
             + '<rect x="62" y="62" width="96" height="16" rx="8" fill="#ffffff" '
               f'stroke="{CAL_MUTED}" stroke-width="2"/>'
             + f'<circle cx="110" cy="70" r="5" fill="{CAL_UP}"/>'
             + f'<line x1="100" y1="62" x2="100" y2="78" stroke="{CAL_MUTED}"/>'
             + f'<line x1="120" y1="62" x2="120" y2="78" stroke="{CAL_MUTED}"/>')
    write("panel-accel.svg", cal_panel("水平校准", (
        "1. 把飞行器放在水平面上", "2. 点击“开始单面校准”", "3. 倒计时内保持静止",
        "4. 等待显示校准结果", "", "!校准时不要触碰飞行器"), level))
    compass = (cal_turn_arrow(110, 115, 70, 56) + cal_quad_top(110, 115, 0.6))
    write("panel-compass.svg", cal_panel("罗盘校准", (
        "1. 点击“开始两面罗盘校准”", "2. 水平旋转飞行器", "3. 图片变化后机头朝下旋转",
        "4. 等待显示校准结果", "", "!远离金属和强磁场"), compass))
    checks = "".join(
        f'<rect x="46" y="{y}" width="18" height="18" rx="3" fill="#ffffff" stroke="{CAL_MUTED}" '
        f'stroke-width="2"/><path d="M50 {y + 9} L54 {y + 14} L61 {y + 4}" fill="none" '
        f'stroke="{CAL_FRONT}" stroke-width="3" stroke-linecap="round"/>'
        f'<rect x="74" y="{y + 6}" width="{w}" height="6" rx="3" fill="#c9d3dc"/>'
        for y, w in ((58, 96), (86, 80), (114, 100), (142, 70)))
    write("panel-selftest.svg", cal_panel("飞控自检", (
        "飞行器无法起飞时，", "请点击下方按钮自检，", "按结果逐项处理。", "",
        "!强磁干扰会使罗盘", "!提示需要校准"), checks))


# ---- RC setup page: the explanation panel 167, 220 x 365 ----

RC_PANEL_INK = "#24313d"     # body text on the light panel
RC_PANEL_MUTED = "#5d6f80"   # the transmitter drawing's outlines
RC_PANEL_ACCENT = "#1f8fc4"  # darker than ACCENT, legible on white


def rc_transmitter(cx, top):
    """A transmitter seen from the front: two sticks, each with the travel it is swept through."""
    body = (f'<rect x="{cx - 78}" y="{top}" width="156" height="84" rx="16" fill="#2b3a48"/>'
            f'<rect x="{cx - 78}" y="{top}" width="156" height="84" rx="16" fill="none" '
            f'stroke="#0f171f" stroke-width="1.2"/>'
            f'<line x1="{cx + 58}" y1="{top}" x2="{cx + 66}" y2="{top - 14}" stroke="#2b3a48" '
            f'stroke-width="4" stroke-linecap="round"/>')
    gimbals = ""
    for gx, knob in ((cx - 38, (0, -9)), (cx + 38, (9, 0))):
        gy = top + 44
        gimbals += (f'<circle cx="{gx}" cy="{gy}" r="22" fill="#1a242e" stroke="#8fa3b6" '
                    f'stroke-width="1.5"/>'
                    f'<g stroke="#8fa3b6" stroke-width="1" stroke-dasharray="2 2">'
                    f'<line x1="{gx - 17}" y1="{gy}" x2="{gx + 17}" y2="{gy}"/>'
                    f'<line x1="{gx}" y1="{gy - 17}" x2="{gx}" y2="{gy + 17}"/></g>'
                    f'<line x1="{gx}" y1="{gy}" x2="{gx + knob[0]}" y2="{gy + knob[1]}" '
                    f'stroke="#d7e2ec" stroke-width="3" stroke-linecap="round"/>'
                    f'<circle cx="{gx + knob[0]}" cy="{gy + knob[1]}" r="5.5" fill="{ACCENT}"/>')
    # Arrows to both ends of each axis: throttle and yaw on the left stick, pitch and roll on
    # the right.
    arrows = ""
    for gx in (cx - 38, cx + 38):
        gy = top + 44
        for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
            x1, y1 = gx + 25 * dx, gy + 25 * dy
            x2, y2 = gx + 31 * dx, gy + 31 * dy
            tip_x, tip_y = gx + 37 * dx, gy + 37 * dy
            side_x, side_y = -dy * 4, dx * 4
            arrows += (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{ACCENT_BRIGHT}" '
                       f'stroke-width="2"/>'
                       f'<polygon points="{x2 + side_x},{y2 + side_y} {x2 - side_x},{y2 - side_y} '
                       f'{tip_x},{tip_y}" fill="{ACCENT_BRIGHT}"/>')
    return body + gimbals + arrows


def rc_explanation_panel():
    defs = ('<linearGradient id="card" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#f5f9fc"/><stop offset="1" stop-color="#e3ecf3"/>'
            '</linearGradient>')
    body = ('<rect x="0.5" y="0.5" width="219" height="364" rx="8" fill="url(#card)" '
            'stroke="#b4c4d3"/>')
    body += rc_transmitter(110, 18)
    body += (f'<text x="110" y="130" text-anchor="middle" font-family="{CJK_FONT}" '
             f'font-size="15" font-weight="bold" fill="{RC_PANEL_INK}">遥控器校准说明</text>'
             f'<line x1="20" y1="140.5" x2="200" y2="140.5" stroke="#b4c4d3"/>')
    # What the user needs to know, one paragraph per point, lines broken by hand (SVG does not
    # wrap): at 13 px, thirteen characters fit beside the bullet.
    paragraphs = (
        ("遥控器出厂时已与飞控对准，", "一般无需校准。"),
        ("使用中若出现偏差，请先用", "遥控器自身的设置功能调整，",
         "再点击“摇杆校准”。"),
        ("校准时把所有摇杆推到最大、", "最小位置，结束时拨回中间。"),
        ("各通道正常范围约为", None),
    )
    y = 166
    for lines in paragraphs:
        body += f'<circle cx="19" cy="{y - 4.5}" r="2.6" fill="{RC_PANEL_ACCENT}"/>'
        for line in lines:
            if line is None:
                body += (f'<text x="28" y="{y}" font-family="{CJK_FONT}" font-size="15" '
                         f'font-weight="bold" fill="{RC_PANEL_ACCENT}">1100 ~ 1900 µs</text>')
            else:
                body += (f'<text x="28" y="{y}" font-family="{CJK_FONT}" font-size="13" '
                         f'fill="{RC_PANEL_INK}">{line}</text>')
            y += 19
        y += 9
    write("rc-explanation.svg", svg(220, 365, body, defs))


def rc_setup_images():
    rc_explanation_panel()


if __name__ == "__main__":
    main()
