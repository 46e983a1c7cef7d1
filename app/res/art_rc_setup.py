"""The RC setup page's explanation panel."""

from art_common import ACCENT, ACCENT_BRIGHT, CJK_FONT, caption, caption_lines, svg, write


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
             f'font-size="15" font-weight="bold" fill="{RC_PANEL_INK}">{caption("rc.title")}</text>'
             f'<line x1="20" y1="140.5" x2="200" y2="140.5" stroke="#b4c4d3"/>')
    # What the user needs to know, one paragraph per point, lines broken by hand (SVG does not
    # wrap): at 13 px, thirteen Chinese characters fit beside the bullet. The last paragraph
    # ends with the channels' range (None).
    paragraphs = (caption_lines("rc.1"), caption_lines("rc.2"), caption_lines("rc.3"),
                  caption_lines("rc.range") + [None])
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
