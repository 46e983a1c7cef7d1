"""The accelerometer, compass and self-test pages: position and compass pictures, panels."""

from art_common import CJK_FONT, caption, caption_lines, fitting_size, svg, write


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
            + cal_text(x + 24, y - 1, caption("legend.top"), 12, CAL_MUTED)
            + f'<path d="M{x} {y + 6} L{x + 18} {y + 12} L{x} {y + 18} Z" fill="{CAL_FRONT}"/>'
            + cal_text(x + 24, y + 17, caption("legend.nose"), 12, CAL_MUTED))


# (picture id, file, step, view, angle); the step's captions are accel.step<step> and what
# points up accel.up<step>.
CAL_POSITIONS = (
    (207, "accel-level", 1, "side", 0),
    (208, "accel-left", 2, "rear", -90),
    (209, "accel-right", 3, "rear", 90),
    (211, "accel-nose-down", 4, "side", 90),
    (210, "accel-nose-up", 5, "side", -90),
    (212, "accel-back", 6, "side", 180),
)

# The pictures' titles stand right of the drawing, from x 345 to the picture's edge.
CAL_TITLE_WIDTH = 200


def cal_position_picture(title, title_size, upside, view, angle):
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
            + cal_text(170, 246, caption("accel.side-view" if view == "side" else
                                         "accel.rear-view"), 12, CAL_MUTED, "middle")
            + cal_text(345, 70, title, title_size, CAL_INK, weight="bold")
            + cal_text(345, 100, caption("accel.hold").replace("{}", upside), 14, CAL_MUTED)
            + cal_text(345, 124, caption("accel.next"), 14, CAL_MUTED)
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
                 + cal_title_and_lines("compass.xy", 22))
    elif kind == "z":
        body += (cal_turn_arrow(170, 140, 70, 26) + cal_quad_side(170, 150, 0.9, 90)
                 + cal_title_and_lines("compass.z", 20))
    else:
        return cal_resting_picture("compass.rest")
    return svg(w, h, body)


def cal_title_and_lines(key, size=22):
    """A picture's bold title (key.title) and its lines (key.text), right of the drawing."""
    title = caption(f"{key}.title")
    body = cal_text(345, 70, title, fitting_size([title], size, CAL_TITLE_WIDTH, bold=True),
                    weight="bold")
    for i, line in enumerate(caption_lines(f"{key}.text")):
        body += cal_text(345, 100 + 24 * i, line, 14, CAL_MUTED)
    return body


def cal_resting_picture(key):
    """The aircraft standing on the ground, 550 x 290: a page's picture while nothing runs."""
    w, h = 550, 290
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" fill="#ffffff"/>'
            f'<rect x="20" y="28" width="300" height="222" rx="12" fill="{CAL_PANEL}"/>'
            + cal_ground(50, 290, 196) + cal_quad_side(170, 170, 1.35, 0)
            + cal_title_and_lines(key))
    return svg(w, h, body)


def cal_panel(key, picture):
    """An explanation panel, 220 x 365: a title bar (key.title), a small picture, numbered
    lines (key.steps) and after a blank line a warning in bold (key.warning)."""
    title = caption(f"{key}.title")
    lines = caption_lines(f"{key}.steps") + [""] + [
        "!" + line for line in caption_lines(f"{key}.warning")]
    w, h = 220, 365
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="8" fill="{CAL_PANEL}" '
            f'stroke="#d5dde5"/>'
            f'<rect x="0" y="0" width="{w}" height="40" rx="8" fill="{CAL_BOARD}"/>'
            f'<rect x="0" y="30" width="{w}" height="10" fill="{CAL_BOARD}"/>'
            + cal_text(w / 2, 27, title, 17, "#ffffff", "middle", "bold")
            + picture)
    y = 196
    for line in lines:
        # A line that starts with spaces goes on from the line above, indented.
        x = 14 + 4 * (len(line.lstrip("!")) - len(line.lstrip("!").lstrip(" ")))
        if line.startswith("!"):
            body += cal_text(x, y, line[1:].lstrip(" "), 13, CAL_UP, weight="bold")
        else:
            body += cal_text(x, y, line.lstrip(" "), 13, CAL_INK)
        y += 22
    return svg(w, h, body)


def calibration_art():
    # One title size for all six steps, the largest at which each of them fits.
    titles = [caption(f"accel.step{step}") for _, _, step, _, _ in CAL_POSITIONS]
    title_size = fitting_size(titles, 22, CAL_TITLE_WIDTH, bold=True)
    for (image_id, name, step, view, angle), title in zip(CAL_POSITIONS, titles):
        write(f"{name}.svg", cal_position_picture(title, title_size, caption(f"accel.up{step}"),
                                                  view, angle))
    write("accel-aircraft.svg", cal_resting_picture("accel.rest"))
    write("compass-xy.svg", cal_compass_picture("xy"))
    write("compass-z.svg", cal_compass_picture("z"))
    write("compass-rest.svg", cal_compass_picture("rest"))
    level = (cal_ground(30, 190, 150) + cal_quad_side(110, 128, 0.95, 0)
             + '<rect x="62" y="62" width="96" height="16" rx="8" fill="#ffffff" '
               f'stroke="{CAL_MUTED}" stroke-width="2"/>'
             + f'<circle cx="110" cy="70" r="5" fill="{CAL_UP}"/>'
             + f'<line x1="100" y1="62" x2="100" y2="78" stroke="{CAL_MUTED}"/>'
             + f'<line x1="120" y1="62" x2="120" y2="78" stroke="{CAL_MUTED}"/>')
    write("panel-accel.svg", cal_panel("panel.accel", level))
    compass = (cal_turn_arrow(110, 115, 70, 56) + cal_quad_top(110, 115, 0.6))
    write("panel-compass.svg", cal_panel("panel.compass", compass))
    checks = "".join(
        f'<rect x="46" y="{y}" width="18" height="18" rx="3" fill="#ffffff" stroke="{CAL_MUTED}" '
        f'stroke-width="2"/><path d="M50 {y + 9} L54 {y + 14} L61 {y + 4}" fill="none" '
        f'stroke="{CAL_FRONT}" stroke-width="3" stroke-linecap="round"/>'
        f'<rect x="74" y="{y + 6}" width="{w}" height="6" rx="3" fill="#c9d3dc"/>'
        for y, w in ((58, 96), (86, 80), (114, 100), (142, 70)))
    write("panel-selftest.svg", cal_panel("panel.selftest", checks))
