"""The frame pictures and the explanation panels of the frame, sensitivity and voltage pages."""

from art_common import ACCENT, CJK_FONT, arc_path, caption, polar, svg, write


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
    frame_name, motors = FRAME_LAYOUTS[layout]
    cx, cy = 50, 45
    six = len(motors) == 6
    coaxial = any(m[3] for m in motors)
    arm = 31 if six and not coaxial else 30
    rotor = 7 if six and not coaxial else 8.5
    body = '<rect x="0" y="0" width="100" height="100" fill="#ffffff"/>'
    # The nose, top left: an arrow pointing forward with the word for it.
    body += (f'<path d="M8 3 L12 9 L4 9 Z" fill="{FRAME_INK}"/>'
             f'<text x="14" y="10" font-family="{CJK_FONT}" font-size="8" fill="{FRAME_INK}">'
             f'{caption("frame.nose")}</text>')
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
             f'font-weight="bold" fill="{ink}">{frame_name}</text>'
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


def paragraphs(prefix):
    """A panel's paragraphs: the captions prefix.1, prefix.2, ... as far as they go."""
    found = []
    while True:
        try:
            found.append(caption(f"{prefix}.{len(found) + 1}"))
        except KeyError:
            return found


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
        lines = paragraph.split("\n") if "\n" in paragraph else wrap_cjk(paragraph, 13)
        for line in lines:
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
            f'{caption("scale.default")}</text>'
            f'<text x="20" y="350" font-family="{CJK_FONT}" font-size="11" fill="#5d6b79">'
            f'{caption("scale.soft")}</text>'
            f'<text x="200" y="350" text-anchor="end" font-family="{CJK_FONT}" font-size="11" '
            f'fill="#5d6b79">{caption("scale.sharp")}</text>')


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
            f'fill="#c77d00">{caption("battery.level1")}</text>'
            f'<text x="86" y="292" text-anchor="middle" font-family="{CJK_FONT}" font-size="10" '
            f'fill="#ff0000">{caption("battery.level2")}</text>')


def task_page_images():
    for layout, unselected, selected in FRAME_FILES:
        write(f"frame-{layout}.svg", frame_picture(layout, selected=False))
        write(f"frame-{layout}-selected.svg", frame_picture(layout, selected=True))
    write("panel-frame.svg", explanation_panel(caption("panel.frame.title"),
                                               paragraphs("panel.frame")))
    write("panel-sensitivity.svg", explanation_panel(caption("panel.sensitivity.title"),
                                                     paragraphs("panel.sensitivity"),
                                                     sensitivity_scale()))
    write("panel-voltage.svg", explanation_panel(caption("panel.voltage.title"),
                                                 paragraphs("panel.voltage"), battery_levels()))
