// The layout-fit test's measures on Win32: the control window's own font (WM_GETFONT) selected
// into its device context, GetTextExtentPoint32 for one line and DrawText's DT_CALCRECT with the
// word breaks of a multi-line static; the window laid out at a scale as WM_DPICHANGED lays it
// out, without the fit to the test display's work area.

#include <algorithm>
#include <string>

#include "Dialog.h"
#include "TextFit.h"
#include "Win32Api.h"
#include "Win32Controls.h"
#include "Win32Window.h"
#include "WindowTesting.h"

namespace gui_test {

namespace {

HWND HandleOf(const ui::Control& control) {
    return dynamic_cast<const ui::win32::Win32Control&>(control).Handle();
}

}  // namespace

void LayOutAtScale(ui::Dialog& window, double scale) {
    window.Native().Rescale(scale);
    DispatchPending();
}

Room RoomOf(const ui::Control& control) {
    RECT client{};
    GetClientRect(HandleOf(control), &client);
    return {client.right - client.left, client.bottom - client.top};
}

TextExtent MeasureText(const ui::Control& control, const std::string& text, int wrapWidth) {
    const HWND hwnd = HandleOf(control);
    HDC dc = GetDC(hwnd);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    const std::wstring wide = ui::win32::ToWide(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The highest and the lowest pixel of the glyphs about the baseline (up positive).
    int inkAbove = 0;
    int inkBelow = 0;
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (const wchar_t c : wide) {
        GLYPHMETRICS glyph{};
        if (GetGlyphOutlineW(dc, c, GGO_METRICS, &glyph, 0, nullptr, &identity) == GDI_ERROR)
            continue;  // a glyph the font lacks: drawn from a linked font, at its cell's height
        inkAbove = std::max(inkAbove, static_cast<int>(glyph.gmptGlyphOrigin.y));
        inkBelow = std::max(inkBelow,
                            static_cast<int>(glyph.gmBlackBoxY) - static_cast<int>(glyph.gmptGlyphOrigin.y));
    }
    RECT wrapped{0, 0, wrapWidth, 0};
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &wrapped,
              DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_CALCRECT);
    if (previous != nullptr) SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
    const int ascent = metrics.tmAscent;
    return {extent.cx, metrics.tmHeight, ascent - inkAbove, ascent + inkBelow,
            wrapped.bottom - wrapped.top};
}

}  // namespace gui_test
