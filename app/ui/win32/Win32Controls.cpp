// The Win32 implementation's controls.

#include "Win32Controls.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "Dialog.h"
#include "Platform.h"
#include "Win32Color.h"
#include "Win32Font.h"
#include "Win32Window.h"

namespace ui::win32 {

namespace {

constexpr COLORREF kDisabledTextRef = ToColorRef(kDisabledText);
constexpr COLORREF kFrameLineRef = ToColorRef(kFrameLine);

// colour mixed over background with alpha (0..255), as a translucent pen draws it.
COLORREF Mix(COLORREF colour, COLORREF background, int alpha) {
    auto channel = [alpha](int c, int b) {
        return static_cast<BYTE>((c * alpha + b * (255 - alpha)) / 255);
    };
    return RGB(channel(GetRValue(colour), GetRValue(background)),
               channel(GetGValue(colour), GetGValue(background)),
               channel(GetBValue(colour), GetBValue(background)));
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Outline(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// Draws what lies beneath area (in window's client coordinates) into dc, whose origin is the
// area's top left corner: the window's background, or its parent's beneath it, and the drawn
// controls of window in order up to (not including) upTo.
void DrawWindowBeneath(const NativeWindow& window, HDC dc, const RECT& area,
                       const Win32Control* upTo) {
    if (window.Background()) {
        const RECT all{0, 0, area.right - area.left, area.bottom - area.top};
        Fill(dc, all, *window.Background());
    } else if (window.Parent() != nullptr) {
        // A window without a background of its own shows its parent's surface.
        RECT inParent = area;
        MapWindowPoints(window.Handle(), window.Parent()->Handle(),
                        reinterpret_cast<POINT*>(&inParent), 2);
        DrawWindowBeneath(*window.Parent(), dc, inParent, nullptr);
    } else {
        const RECT all{0, 0, area.right - area.left, area.bottom - area.top};
        Fill(dc, all, GetSysColor(COLOR_3DFACE));
    }
    for (const Win32Control* control : window.Controls()) {
        if (control == upTo) break;
        if (control->Handle() == nullptr ||
            (GetWindowLongW(control->Handle(), GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        RECT place;
        GetWindowRect(control->Handle(), &place);
        MapWindowPoints(HWND_DESKTOP, window.Handle(), reinterpret_cast<POINT*>(&place), 2);
        RECT overlap;
        if (!IntersectRect(&overlap, &place, &area)) continue;
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, overlap.left - area.left, overlap.top - area.top,
                          overlap.right - area.left, overlap.bottom - area.top);
        SetViewportOrgEx(dc, place.left - area.left, place.top - area.top, nullptr);
        control->DrawAsBeneath(dc);
        RestoreDC(dc, saved);
    }
}

// Text of a static in the given alignment: left and top, or centred both ways, wrapping.
void DrawStaticText(HDC dc, const std::wstring& text, RECT box, TextAlign alignment) {
    UINT format = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
    if (alignment == TextAlign::Centre) {
        RECT measured = box;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                  format | DT_CENTER | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        const int offset = ((box.bottom - box.top) - height) / 2;
        box.top += offset;
        format |= DT_CENTER;
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
}

}  // namespace

// ---- Every control ----

Win32Control::Win32Control(NativeWindow& window, const ControlRow& row, const wchar_t* className,
                           DWORD style)
    : window_(window),
      className_(className),
      style_(style | WS_CHILD | WS_CLIPSIBLINGS),
      id_(row.id) {
    window.Adopt(this);
}

Win32Control::~Win32Control() {
    window_.Unregister(this);
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

const Control& Win32Control::State() const { return dynamic_cast<const Control&>(*this); }

FontSpec Win32Control::Font() const { return State().GetFont(); }

HWND Win32Control::MadeHandle() const {
    if (hwnd_ == nullptr) window_.MakeControls();
    return hwnd_;
}

void Win32Control::Make() {
    if (hwnd_ != nullptr) return;
    const Control& state = State();
    const RECT r = window_.ToDevice(state.GetWindowRect());
    DWORD style = style_;
    if (state.IsWindowVisible()) style |= WS_VISIBLE;
    if (!state.IsWindowEnabled()) style |= WS_DISABLED;
    hwnd_ = CreateWindowExW(0, className_, ToWide(TextAtMaking()).c_str(), style, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, window_.Handle(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                            GetModuleHandleW(nullptr), nullptr);
    // Later controls lie above earlier ones. The window is not on screen yet (its controls are
    // made before it is shown): the move uncovers nothing of it to erase.
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_DEFERERASE);
    window_.Register(hwnd_, this);
    Subclass();
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
    Made();
}

HFONT Win32Control::FontHandle() const { return FontFor(Font(), window_.Scale()); }

void Win32Control::FollowEnabled() {
    if (hwnd_ == nullptr) return;
    ::EnableWindow(hwnd_, State().IsWindowEnabled() ? TRUE : FALSE);
    Invalidate(true);
}

void Win32Control::FollowShown() {
    if (hwnd_ != nullptr) ::ShowWindow(hwnd_, State().IsWindowVisible() ? SW_SHOWNA : SW_HIDE);
}

void Win32Control::FollowPlace() {
    if (hwnd_ == nullptr) return;
    const RECT r = window_.ToDevice(State().GetWindowRect());
    ::MoveWindow(hwnd_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void Win32Control::FollowFont() {
    if (hwnd_ != nullptr)
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
}

void Win32Control::Rescale(double oldScale) {
    if (hwnd_ == nullptr) return;  // made at the window's scale of then
    PlaceAgain(hwnd_, oldScale, window_.Scale());
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

SIZE Win32Control::ClientSize() const {
    RECT r;
    GetClientRect(hwnd_, &r);
    return {r.right - r.left, r.bottom - r.top};
}

void Win32Control::Invalidate(bool erase) const {
    if (OnScreen()) InvalidateRect(hwnd_, nullptr, erase ? TRUE : FALSE);
}

bool Win32Control::OnScreen() const {
    if (hwnd_ == nullptr || (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) == 0) return false;
    for (const NativeWindow* window = &window_; window != nullptr; window = window->Parent())
        if ((GetWindowLongW(window->Handle(), GWL_STYLE) & WS_VISIBLE) == 0) return false;
    return true;
}

void Win32Control::DrawBeneath(HDC dc) const {
    RECT place;
    GetWindowRect(hwnd_, &place);
    MapWindowPoints(HWND_DESKTOP, window_.Handle(), reinterpret_cast<POINT*>(&place), 2);
    DrawWindowBeneath(window_, dc, place, this);
}

COLORREF Win32Control::ColourBeneath() const {
    RECT place;
    GetWindowRect(hwnd_, &place);
    const POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    std::optional<COLORREF> colour;
    for (const Win32Control* control : window_.Controls()) {
        if (control == this) break;
        if (control->Handle() == nullptr ||
            (GetWindowLongW(control->Handle(), GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        RECT other;
        GetWindowRect(control->Handle(), &other);
        if (PtInRect(&other, centre) && control->SolidColour()) colour = control->SolidColour();
    }
    if (colour) return *colour;
    return window_.Background().value_or(GetSysColor(COLOR_3DFACE));
}

namespace {

// Every control by its window: the window thread's.
thread_local std::unordered_map<HWND, Win32Control*> controlsByWindow;

// Whether hwnd has a frame, an edge or a scroll bar: anything outside its client area.
bool HasNonClientArea(HWND hwnd) {
    constexpr LONG kFramed = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL;
    constexpr LONG kEdged =
        WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
    return (GetWindowLongW(hwnd, GWL_STYLE) & kFramed) != 0 ||
           (GetWindowLongW(hwnd, GWL_EXSTYLE) & kEdged) != 0;
}

}  // namespace

void Win32Control::Subclass() {
    controlsByWindow[hwnd_] = this;
    classProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Control::ControlProc)));
}

void Win32Control::TrackHover() { tracksHover_ = true; }

LRESULT CALLBACK Win32Control::ControlProc(HWND hwnd, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    const auto found = controlsByWindow.find(hwnd);
    if (found == controlsByWindow.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    Win32Control* control = found->second;
    const WNDPROC classProc = control->classProc_;
    switch (message) {
        case WM_NCPAINT:
            // A control without a frame has nothing outside its client area to draw: the
            // system's handler would only take a device context for it.
            if (!HasNonClientArea(hwnd)) return 0;
            break;
        case WM_MOUSEMOVE:
            if (control->tracksHover_ && !control->hovered_) {
                control->hovered_ = true;
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
                TrackMouseEvent(&track);
                control->Invalidate();
            }
            break;
        case WM_MOUSELEAVE:
            if (control->tracksHover_) {
                control->hovered_ = false;
                control->Invalidate();
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (control->tracksHover_) control->Invalidate();
            break;
        case WM_NCDESTROY:
            // The window's last message: the class's procedure is given it back first.
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc));
            controlsByWindow.erase(found);
            break;
        default:
            break;
    }
    return CallWindowProcW(classProc, hwnd, message, wParam, lParam);
}

// ---- Push button ----

Win32PushButton::Win32PushButton(Dialog* owner, NativeWindow& window, const ControlRow& row)
    : Win32Control(window, row, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP), PushButton(owner, row.id) {}

void Win32PushButton::SetWindowText(const std::string& text) {
    // The system's button redraws itself on every new text, the same one included.
    if (GetWindowText() == text) return;
    Control::SetWindowText(text);
    if (Handle() != nullptr) SetWindowTextW(Handle(), ToWide(text).c_str());
}

void Win32PushButton::OnCommand(int code) {
    if (code == BN_CLICKED) NotifyClicked();
}

// ---- Trackbar ----

Win32Trackbar::Win32Trackbar(Dialog* owner, NativeWindow& window, const ControlRow& row)
    : Win32Control(window, row, TRACKBAR_CLASSW, TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS),
      Trackbar(owner, row.id) {}

Win32Trackbar::~Win32Trackbar() {
    if (brush_ != nullptr) DeleteObject(brush_);
}

void Win32Trackbar::Made() {
    NativeRange();
    if (GetPos() != 0) NativePosition();
}

void Win32Trackbar::NativeRange() {
    if (Handle() == nullptr) return;
    SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, GetRangeMin());
    SendMessageW(Handle(), TBM_SETRANGEMAX, TRUE, GetRangeMax());
    SendMessageW(Handle(), TBM_SETTICFREQ, std::max(1, (GetRangeMax() - GetRangeMin()) / 10), 0);
    // The control kept its position inside the new range as this one did.
    if (SendMessageW(Handle(), TBM_GETPOS, 0, 0) != GetPos()) NativePosition();
}

void Win32Trackbar::NativePosition() {
    // The trackbar invalidates the thumb's old and new places, which the loop paints with
    // everything else the notification changed.
    if (Handle() != nullptr) SendMessageW(Handle(), TBM_SETPOS, TRUE, GetPos());
}

void Win32Trackbar::OnScroll() {
    MovedByUser(static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0)));
}

HBRUSH Win32Trackbar::OnColor(HDC) {
    // The trackbar's surface is what lies beneath it (a panel's white, the window's grey), as a
    // slider drawn over it would show.
    const COLORREF colour = ColourBeneath();
    if (brush_ == nullptr || brushColour_ != colour) {
        if (brush_ != nullptr) DeleteObject(brush_);
        brush_ = CreateSolidBrush(colour);
        brushColour_ = colour;
    }
    return brush_;
}

// ---- Edit ----

Win32Edit::Win32Edit(Dialog* owner, NativeWindow& window, const ControlRow& row)
    : Win32Control(window, row, L"EDIT",
                   WS_BORDER | ES_AUTOHSCROLL |
                       ((row.flags & ReadOnly) != 0 ? ES_READONLY : WS_TABSTOP)),
      Edit(owner, row.id),
      readOnly_((row.flags & ReadOnly) != 0) {
    if (readOnly_) white_ = CreateSolidBrush(ToColorRef(kWhite));
}

Win32Edit::~Win32Edit() {
    if (white_ != nullptr) DeleteObject(white_);
}

void Win32Edit::SetWindowText(const std::string& text) {
    // The same text again (a stream's value that did not change) is not set: setting it would
    // redraw the field and notify its window for nothing.
    if (GetWindowText() == text) return;
    Control::SetWindowText(text);
    if (Handle() != nullptr) SetWindowTextW(Handle(), ToWide(text).c_str());
}

void Win32Edit::OnCommand(int code) {
    // The user's typing, and the text as the field holds it after it was set.
    if (code == EN_CHANGE) Control::SetWindowText(WindowText(Handle()));
}

HBRUSH Win32Edit::OnColor(HDC dc) {
    if (!readOnly_) return nullptr;
    // Readable as the live value it is: dark text on white, not the greyed read-only look.
    ::SetTextColor(dc, ToColorRef(kBlack));
    ::SetBkColor(dc, ToColorRef(kWhite));
    return white_;
}

// ---- Frame ----

Win32Frame::Win32Frame(Dialog* owner, NativeWindow& window, const ControlRow& row)
    : Win32Control(window, row, L"STATIC", SS_OWNERDRAW), Frame(owner, row.id) {}

void Win32Frame::SetWindowText(const std::string& text) {
    if (GetWindowText() == text) return;
    Control::SetWindowText(text);
    Invalidate();
}

void Win32Frame::Draw(HDC dc, const DRAWITEMSTRUCT&) {
    DrawBeneath(dc);
    const SIZE size = ClientSize();
    HGDIOBJ previousFont = SelectObject(dc, FontHandle());
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const std::wstring title = ToWide(GetWindowText());
    // The line runs through the middle of the caption's height, as group boxes do.
    const int top = title.empty() ? 0 : metrics.tmHeight / 2;
    const int right = size.cx - 1;
    const int bottom = size.cy - 1;
    if (title.empty()) {
        Outline(dc, RECT{0, 0, size.cx, size.cy}, kFrameLineRef);
    } else {
        const int indent = Window().ToDevice(8);
        const int gap = Window().ToDevice(3);
        SIZE extent;
        GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &extent);
        const int gapRight = std::min<int>(right, indent + extent.cx + 2 * gap);
        Line(dc, 0, top, indent, top, kFrameLineRef);
        Line(dc, gapRight, top, right, top, kFrameLineRef);
        Line(dc, right, top, right, bottom, kFrameLineRef);
        Line(dc, right, bottom, 0, bottom, kFrameLineRef);
        Line(dc, 0, bottom, 0, top, kFrameLineRef);
        SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, IsWindowEnabled() ? GetSysColor(COLOR_WINDOWTEXT) : kDisabledTextRef);
        RECT box{indent + gap, 0, indent + gap + extent.cx + gap, metrics.tmHeight};
        DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &box,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, previousFont);
}

// ---- Picture ----

Win32Picture::Win32Picture(Dialog* owner, NativeWindow& window, const ControlRow& row)
    : Win32Control(window, row, L"STATIC",
                   SS_OWNERDRAW | ((row.flags & Notify) != 0 ? SS_NOTIFY : 0)),
      Picture(owner, row.id),
      centred_((row.flags & CentreImage) != 0) {}

void Win32Picture::OnCommand(int code) {
    if (code == STN_CLICKED) NotifyClicked();
}

void Win32Picture::DrawBitmap(HDC dc) const {
    // Decoded when first drawn: the pages that are never opened cost nothing.
    const Bitmap* bitmap = LoadBitmap(GetBitmapId(), Window().Scale());
    if (bitmap == nullptr) return;
    const SIZE drawn = DrawnSize(GetBitmapId(), Window().Scale());
    int x = 0;
    int y = 0;
    if (centred_) {
        const SIZE size = ClientSize();
        x = (size.cx - drawn.cx) / 2;
        y = (size.cy - drawn.cy) / 2;
    }
    win32::DrawBitmap(dc, *bitmap, x, y, drawn.cx, drawn.cy);
}

void Win32Picture::Draw(HDC dc, const DRAWITEMSTRUCT&) {
    DrawBeneath(dc);
    DrawBitmap(dc);
}

void Win32Picture::DrawAsBeneath(HDC dc) const { DrawBitmap(dc); }

// ---- Spin buttons ----

Win32SpinButtons::Win32SpinButtons(Dialog* owner, NativeWindow& window, const ControlRow& row)
    : Win32Control(window, row, UPDOWN_CLASSW, UDS_WRAP), SpinButtons(owner, row.id) {}

void Win32SpinButtons::Made() {
    // The range runs downwards, so the up arrow asks for -1 and the down arrow for +1; the
    // position never moves (see OnNotify), so every press reports.
    SendMessageW(Handle(), UDM_SETRANGE32, 100, 0);
    SendMessageW(Handle(), UDM_SETPOS32, 0, 50);
}

LRESULT Win32SpinButtons::OnNotify(const NMHDR& header) {
    if (header.code != UDN_DELTAPOS) return 0;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    if (change.iDelta != 0) NotifyDelta(change.iDelta < 0 ? -1 : +1);
    return TRUE;  // the position stays
}

// ---- Colour static ----

Win32ColorStatic::Win32ColorStatic(Dialog* owner, NativeWindow& window, const ControlRow& row)
    : Win32Control(window, row, L"STATIC",
                   SS_OWNERDRAW | ((row.flags & Notify) != 0 ? SS_NOTIFY : 0)),
      CColorStaticST(owner, row.id),
      notify_((row.flags & Notify) != 0) {}

void Win32ColorStatic::OnCommand(int code) {
    if (code == STN_CLICKED) NotifyClicked();
}

void Win32ColorStatic::DrawStatic(HDC dc, bool enabled) const {
    const SIZE size = ClientSize();
    const RECT all{0, 0, size.cx, size.cy};
    if (const auto background = GetBkColor()) Fill(dc, all, ToColorRef(*background));
    HGDIOBJ previousFont = SelectObject(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, enabled ? ToColorRef(GetTextColor()) : kDisabledTextRef);
    // Plain text: DT_NOPREFIX keeps an ampersand an ampersand, and nothing is markup.
    DrawStaticText(dc, ToWide(GetWindowText()), all, GetAlignment());
    SelectObject(dc, previousFont);
}

void Win32ColorStatic::Draw(HDC dc, const DRAWITEMSTRUCT&) {
    if (!GetBkColor()) DrawBeneath(dc);
    DrawStatic(dc, IsWindowEnabled());
}

void Win32ColorStatic::DrawAsBeneath(HDC dc) const { DrawStatic(dc, IsWindowEnabled()); }

std::optional<COLORREF> Win32ColorStatic::SolidColour() const {
    const auto background = GetBkColor();
    if (!background) return std::nullopt;
    return ToColorRef(*background);
}

// ---- Colour button ----

Win32ColorButton::Win32ColorButton(Dialog* owner, NativeWindow& window, const ControlRow& row)
    : Win32Control(window, row, L"BUTTON", BS_OWNERDRAW), CButtonST(owner, row.id) {
    TrackHover();
}

bool Win32ColorButton::IsActive() const {
    return IsWindowEnabled() && (Hovered() || (Handle() != nullptr && GetFocus() == Handle()));
}

void Win32ColorButton::SetWindowText(const std::string& text) {
    if (GetWindowText() == text) return;
    Control::SetWindowText(text);
    if (Handle() != nullptr) SetWindowTextW(Handle(), ToWide(text).c_str());
    Invalidate();
}

void Win32ColorButton::OnCommand(int code) {
    if (code == BN_CLICKED) NotifyClicked();
}

void Win32ColorButton::Draw(HDC dc, const DRAWITEMSTRUCT& item) {
    const bool active = IsActive();
    const bool down = (item.itemState & ODS_SELECTED) != 0;
    const SIZE size = ClientSize();
    const RECT all{0, 0, size.cx, size.cy};
    const COLORREF background = ToColorRef(active ? ActiveBackground() : RestBackground());
    const COLORREF black = ToColorRef(kBlack);
    Fill(dc, all, background);
    Outline(dc, all, Mix(black, background, 90));
    if (down) Outline(dc, RECT{1, 1, size.cx - 1, size.cy - 1}, Mix(black, background, 60));
    COLORREF text = ToColorRef(active ? ActiveText() : RestText());
    if (!IsWindowEnabled()) text = Mix(text, background, 110);
    HGDIOBJ previousFont = SelectObject(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, text);
    const int shift = down ? 1 : 0;
    RECT box{shift, shift, size.cx + shift, size.cy + shift};
    const std::wstring caption = ToWide(GetWindowText());
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previousFont);
}

// ---- Bitmap button ----

Win32BitmapButton::Win32BitmapButton(Dialog* owner, NativeWindow& window, const ControlRow& row)
    : Win32Control(window, row, L"BUTTON", BS_OWNERDRAW), CBmpButtonEx(owner, row.id) {
    TrackHover();
}

bool Win32BitmapButton::LoadFaces(const ImageIds& ids, Color transparent) {
    // The faces are decoded when first drawn; whether each id names an image is known now.
    transparent_ = ToColorRef(transparent);
    bool all = true;
    for (const unsigned id : ids) all = all && (id == 0 || DrawnSize(id, 1.0).cx > 0);
    Invalidate();
    return all;
}

void Win32BitmapButton::OnCommand(int code) {
    if (code == BN_CLICKED) NotifyClicked();
}

void Win32BitmapButton::Draw(HDC dc, const DRAWITEMSTRUCT& item) {
    DrawBeneath(dc);
    const bool down = (item.itemState & ODS_SELECTED) != 0;
    auto face = [this](int place) {
        return LoadBitmap(LoadedBitmapId(place), Window().Scale(), transparent_);
    };
    int place = 0;
    if (IsWindowEnabled()) {
        if (down && face(2) != nullptr)
            place = 2;
        else if (Hovered() && face(1) != nullptr)
            place = 1;
    }
    const Bitmap* shown = face(place);
    if (shown == nullptr) return;
    // A disabled button keeps its face as loaded; a single-image button still moves a pixel
    // while held, so a press is felt.
    const int shift = (down && face(2) == nullptr) ? 1 : 0;
    const SIZE drawn = DrawnSize(LoadedBitmapId(place), Window().Scale());
    win32::DrawBitmap(dc, *shown, shift, shift, drawn.cx, drawn.cy);
}

}  // namespace ui::win32

// ---- Made from a table row ----

namespace ui {

void platform::MakeControls(NativeWindow& window) { window.MakeControls(); }

namespace {

std::unique_ptr<Control> MakeOfKind(Dialog& owner, NativeWindow& window, const ControlRow& row) {
    using namespace win32;
    switch (row.kind) {
        case Kind::ColorStatic:
            return std::make_unique<Win32ColorStatic>(&owner, window, row);
        case Kind::Picture:
            return std::make_unique<Win32Picture>(&owner, window, row);
        case Kind::BmpButton:
            return std::make_unique<Win32BitmapButton>(&owner, window, row);
        case Kind::ColorButton:
            return std::make_unique<Win32ColorButton>(&owner, window, row);
        case Kind::PushButton:
            return std::make_unique<Win32PushButton>(&owner, window, row);
        case Kind::Trackbar:
            return std::make_unique<Win32Trackbar>(&owner, window, row);
        case Kind::Edit:
            return std::make_unique<Win32Edit>(&owner, window, row);
        case Kind::SpinButtons:
            return std::make_unique<Win32SpinButtons>(&owner, window, row);
        case Kind::Frame:
            return std::make_unique<Win32Frame>(&owner, window, row);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Control> platform::MakeControl(Dialog& owner, NativeWindow& window,
                                               const ControlRow& row) {
    std::unique_ptr<Control> control = MakeOfKind(owner, window, row);
    // A window whose controls are made already makes a new one at once.
    if (control != nullptr && window.ControlsMade())
        dynamic_cast<win32::Win32Control&>(*control).Make();
    return control;
}

}  // namespace ui
