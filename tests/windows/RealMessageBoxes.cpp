// The system's message boxes answered by a watching thread with the mouse, and the check of
// their glyphs on the screen.

#include "RealMessageBoxes.h"

#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>

#include "ScreenPng.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const wchar_t* kBoxClass = L"#32770";
constexpr int kOkButton = 1;  // the system's IDOK, a name the window platform's header takes back

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The first window an enumeration (EnumThreadWindows, EnumChildWindows) passes that accept
// takes, or null.
template <typename Enumerate>
HWND FirstWindow(Enumerate enumerate, bool (*accept)(HWND)) {
    struct Search {
        bool (*accept)(HWND);
        HWND found;
    } search{accept, nullptr};
    enumerate(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (!s->accept(window)) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A shown box of the thread, or null.
HWND ShownBox(DWORD thread) {
    return FirstWindow(
        [&](WNDENUMPROC each, LPARAM data) { EnumThreadWindows(thread, each, data); },
        [](HWND window) { return IsWindowVisible(window) && ClassOf(window) == kBoxClass; });
}

// The box's text: its static control that holds text (the other one is its icon).
HWND TextControl(HWND box) {
    return FirstWindow([&](WNDENUMPROC each, LPARAM data) { EnumChildWindows(box, each, data); },
                       [](HWND child) {
                           return ClassOf(child) == L"Static" &&
                                  (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
                                  GetWindowTextLengthW(child) > 0;
                       });
}

// The screen's pixels under a window's client area, 0x00RRGGBB, row by row.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Capture CaptureClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    Capture c;
    c.width = client.right;
    c.height = client.bottom;
    if (c.width <= 0 || c.height <= 0) return {};
    c.pixels.resize(static_cast<std::size_t>(c.width) * c.height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = c.width;
    info.bmiHeader.biHeight = -c.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, c.width, c.height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < c.pixels.size(); ++i) c.pixels[i] = source[i] & 0xffffff;
    SelectObject(memory, previous);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return c;
}

std::uint32_t MostCommon(const Capture& c) {
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t p : c.pixels) ++counts[p];
    std::uint32_t best = 0;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) most = n, best = colour;
    return best;
}

bool Inked(std::uint32_t pixel, std::uint32_t background) {
    int distance = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        distance += std::abs(static_cast<int>((pixel >> shift) & 0xff) -
                             static_cast<int>((background >> shift) & 0xff));
    return distance > 96;
}

bool IsChinese(wchar_t c) { return c >= 0x4e00 && c <= 0x9fff; }
bool IsLatinLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// The ink of one character's cell: its advance across, the line's height down.
struct Cell {
    wchar_t character;
    int width;
    int height;
    std::vector<bool> ink;
    bool At(int x, int y) const {
        return x < width && y < height && ink[static_cast<std::size_t>(y) * width + x];
    }
    int Count() const {
        int n = 0;
        for (bool b : ink) n += b;
        return n;
    }
};

void Click(POINT at) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input[3] = {};
    for (INPUT& i : input) i.type = INPUT_MOUSE;
    input[0].mi.dx = MulDiv(at.x, 65535, width - 1);
    input[0].mi.dy = MulDiv(at.y, 65535, height - 1);
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input[0], sizeof(INPUT));
    Sleep(50);
    SendInput(1, &input[1], sizeof(INPUT));
    Sleep(50);
    SendInput(1, &input[2], sizeof(INPUT));
}

bool WaitFor(const std::function<bool()>& condition, int ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (Clock::now() >= deadline) return false;
        Sleep(10);
    }
    return true;
}

}  // namespace

std::string GlyphsProblem(HWND textControl, texts::Language language) {
    const bool chinese = language == texts::Language::Chinese;
    bool (*const isLetter)(wchar_t) = chinese ? IsChinese : IsLatinLetter;
    // The first line up to its first tab, which the control expands to its own stops.
    std::wstring line = TextOf(textControl);
    line = line.substr(0, line.find_first_of(L"\n\t"));
    const Capture screen = CaptureClient(textControl);
    if (screen.pixels.empty()) return "the text control has no area on the screen";
    const std::uint32_t background = MostCommon(screen);

    // Where each character of the line is, in the control's own font, as it draws it from the
    // top left corner.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(textControl, WM_GETFONT, 0, 0));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    std::vector<INT> ends(line.size() + 1);
    INT fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, line.c_str(), static_cast<int>(line.size()), screen.width, &fit,
                          ends.data(), &size);
    SelectObject(dc, previous);
    DeleteDC(dc);

    std::map<wchar_t, Cell> cells;  // the first cell of each different letter
    for (int i = 0; i < fit; ++i) {
        if (!isLetter(line[i]) || cells.count(line[i]) != 0) continue;
        const int x0 = i > 0 ? ends[i - 1] : 0;
        Cell cell{line[i], ends[i] - x0, std::min<int>(size.cy, screen.height), {}};
        cell.ink.resize(static_cast<std::size_t>(cell.width) * cell.height);
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width && x0 + x < screen.width; ++x)
                cell.ink[static_cast<std::size_t>(y) * cell.width + x] =
                    Inked(screen.At(x0 + x, y), background);
        cells.emplace(line[i], std::move(cell));
    }
    if (cells.size() < 2)
        return chinese ? "fewer than two different Chinese characters on the first line: nothing "
                         "to tell"
                       : "fewer than two different letters on the first line: nothing to tell";
    // A letter's cell is narrower than a Chinese character's: i or l has only a few pixels.
    const int leastInk = chinese ? 4 : 2;
    for (const auto& [c, cell] : cells)
        if (cell.Count() < leastInk)
            return ui::win32::FromUtf16(std::wstring(1, c)) + " leaves no ink";
    // Every face has Latin letters, and some draw two of them alike (I and l): the likeness of
    // two is a missing glyph only for Chinese.
    if (!chinese) return {};
    for (auto a = cells.begin(); a != cells.end(); ++a) {
        for (auto b = std::next(a); b != cells.end(); ++b) {
            int differing = 0, inked = 0;
            const int width = std::max(a->second.width, b->second.width);
            const int height = std::max(a->second.height, b->second.height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool p = a->second.At(x, y), q = b->second.At(x, y);
                    differing += p != q;
                    inked += p || q;
                }
            }
            // Two different characters share under a sixth of their ink only when one glyph,
            // the missing-glyph square, stands for both.
            if (differing * 100 < inked * 15)
                return ui::win32::FromUtf16(std::wstring(1, a->first)) + " and " +
                       ui::win32::FromUtf16(std::wstring(1, b->first)) + " are drawn alike (" +
                       std::to_string(differing * 100 / std::max(inked, 1)) +
                       "% of their ink differs): the face's missing-glyph square";
        }
    }
    return {};
}

RealMessageBoxes::RealMessageBoxes(
    std::function<std::wstring(std::size_t, const std::string&)> shotPath)
    : thread_(GetCurrentThreadId()),
      language_(texts::CurrentLanguage()),
      shotPath_(std::move(shotPath)) {
    watcher_ = std::thread([this] { Watch(); });
}

RealMessageBoxes::~RealMessageBoxes() { Finish(); }

std::vector<SeenMessageBox> RealMessageBoxes::Finish() {
    stop_ = true;
    if (watcher_.joinable()) watcher_.join();
    return Seen();
}

std::vector<SeenMessageBox> RealMessageBoxes::Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

std::vector<std::string> RealMessageBoxes::Texts() const {
    std::vector<std::string> texts;
    for (const SeenMessageBox& box : Seen()) texts.push_back(box.text);
    return texts;
}

void RealMessageBoxes::Watch() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);  // for the PNG encoder
    while (!stop_) {
        HWND box = ShownBox(thread_);
        if (box == nullptr) {
            Sleep(10);
            continue;
        }
        Answer(box);
        WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
    }
    CoUninitialize();
}

SeenMessageBox RealMessageBoxes::Answer(HWND box) {
    SeenMessageBox seen;
    HWND text = nullptr;
    // Drawn: its text control there, and ink in it.
    WaitFor([&] { return (text = TextControl(box)) != nullptr; }, 3000);
    if (text != nullptr) {
        WaitFor(
            [&] {
                const Capture c = CaptureClient(text);
                if (c.pixels.empty()) return false;
                const std::uint32_t background = MostCommon(c);
                for (std::uint32_t p : c.pixels)
                    if (Inked(p, background)) return true;
                return false;
            },
            3000);
        Sleep(150);  // the rest of the box painted
        seen.text = ui::win32::FromUtf16(TextOf(text));
        seen.drawing = GlyphsProblem(text, language_);
    } else {
        seen.drawing = "the box has no text control";
    }
    std::size_t index = 0;
    {
        std::lock_guard lock(mutex_);
        index = seen_.size();
        seen_.push_back(seen);
    }
    if (shotPath_) {
        const std::wstring path = shotPath_(index, seen.text);
        if (!path.empty()) SaveScreenPng(box, path);
    }
    // OK clicked as a user clicks it; a click that only activated the box is followed by another.
    bool closed = false;
    for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
        HWND ok = GetDlgItem(box, kOkButton);
        RECT r{};
        if (ok == nullptr || !GetWindowRect(ok, &r)) break;
        Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        closed = WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 3000);
    }
    // Closed all the same, so that the program goes on; the box is reported as not clicked.
    if (!closed) PostMessageW(box, WM_COMMAND, kOkButton, 0);
    std::lock_guard lock(mutex_);
    seen_[index].closedByClick = closed;
    seen.closedByClick = closed;
    return seen;
}
