#pragma once
// The system's own message boxes of a window thread, answered as a user answers them: each box
// that opens is found, looked at (its text, whether its letters are drawn as glyphs: in Chinese,
// rather than as the font's missing-glyph square; a PNG of it when asked) and closed with a
// mouse click on its OK button, through the system's input queue.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Language.h"
#include "Win32Api.h"

/// What one box showed and how it went.
struct SeenMessageBox {
    std::string text;        ///< its text, UTF-8
    std::string drawing;     ///< empty when its letters are drawn as glyphs; else what is wrong
    bool closedByClick = false;
};

/// Whether the first line of text (up to a tab), drawn by the text control on the screen, shows
/// the letters of language as glyphs: each different one leaves ink (at least two different
/// ones on the line), and in Chinese no two different characters look alike (as the
/// missing-glyph square of a face without Chinese would). Empty when so; else what is wrong.
std::string GlyphsProblem(HWND textControl, texts::Language language);

class RealMessageBoxes {
public:
    /// Watches the boxes of the calling thread from now on, which are in the language of the run
    /// (texts::CurrentLanguage). shotPath, when given, names the PNG file of the box with that
    /// index and text (an empty name: none).
    explicit RealMessageBoxes(
        std::function<std::wstring(std::size_t index, const std::string& text)> shotPath = {});
    ~RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    /// The boxes answered so far, in order.
    std::vector<SeenMessageBox> Seen() const;
    /// Their texts.
    std::vector<std::string> Texts() const;
    /// Stops watching once the box being answered is closed; every box answered.
    std::vector<SeenMessageBox> Finish();

private:
    void Watch();
    SeenMessageBox Answer(HWND box);

    DWORD thread_;
    texts::Language language_;
    std::function<std::wstring(std::size_t, const std::string&)> shotPath_;
    mutable std::mutex mutex_;
    std::vector<SeenMessageBox> seen_;
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};
