"""The main window's images: the banner buttons' icons and looks, the window buttons, the lamps,
the banner, the logo and the icon."""

import math

from art_common import (ACCENT, ACCENT_BRIGHT, CHARTREUSE, CJK_FONT, INK_BRIGHT, INK_NORMAL,
                        TEXT_BRIGHT, TEXT_NORMAL, TOMATO, arc_path, caption, polar, svg, write)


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
               f'letter-spacing="1">{caption("banner.tagline")}</text>')
    body = ('<rect x="0" y="0" width="850" height="120" fill="url(#sky)"/>' + top_strip +
            honeycomb + '<ellipse cx="625" cy="62" rx="140" ry="70" fill="url(#halo)"/>' +
            ring_g + craft + tagline +
            '<rect x="0" y="118" width="850" height="2" fill="#05080b"/>'
            '<rect x="0" y="118" width="850" height="1.2" fill="url(#edge)"/>')
    write("banner.svg", svg(850, 120, body, defs))


def shell_images():
    banner()
    logo()
    icon()
    for kind in ("minimize", "close"):
        write(f"{kind}.svg", window_button(kind, bright=False))
        write(f"{kind}-bright.svg", window_button(kind, bright=True))
    navigation = (("overview", icon_overview), ("basics", icon_basics),
                  ("advanced", icon_advanced), ("tool", icon_tool), ("info", icon_info))
    for name, drawing in navigation:
        words = caption(f"nav.{name}")
        write(f"nav-{name}.svg", banner_button(drawing, words, "normal"))
        if name != "info":
            write(f"nav-{name}-bright.svg", banner_button(drawing, words, "bright"))
        write(f"nav-{name}-framed.svg", banner_button(drawing, words, "framed"))
    write("download.svg", banner_button(icon_download, caption("button.download"), "normal"))
    write("download-bright.svg", banner_button(icon_download, caption("button.download"),
                                               "bright"))
    write("connect.svg", banner_button(
        lambda ink, accent: icon_link(ink, TOMATO, connected=False), caption("button.connect"),
        "normal"))
    write("disconnect.svg", banner_button(
        lambda ink, accent: icon_link(CHARTREUSE, CHARTREUSE, connected=True),
        caption("button.disconnect"), "normal"))
    lamp("red", "#ff7a6b", "#a3170c")
    lamp("green", "#b4ff7a", "#2e8f0e")
    lamp("blue", "#8ad6ff", "#1456b8")
