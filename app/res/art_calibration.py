"""The accelerometer, compass and self-test pages: position and compass pictures, panels."""

from art_common import CJK_FONT, svg, write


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
