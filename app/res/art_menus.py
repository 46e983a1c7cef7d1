"""The menus' tab images and the advanced menu's tab strip."""

from art_common import ACCENT, CJK_FONT, TEXT_NORMAL, caption, svg, write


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


MENU_TABS = ("frame", "rc", "sensitivity", "accel", "compass", "voltage", "selftest", "return")


def menu_images():
    write("tab-strip.svg", tab_strip())
    for name in MENU_TABS:
        words = caption(f"tab.{name}")
        write(f"tab-{name}.svg", menu_tab(words, selected=False))
        write(f"tab-{name}-selected.svg", menu_tab(words, selected=True))
