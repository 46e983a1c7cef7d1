#pragma once
// Where a page's requests go. The main window implements it and hands it to each page (through
// its menu) when the page is made; a page made without one sends nothing.

#include <cstdint>

class IRequestSink {
public:
    /// Runs the main window's handler of request id (WindowMessages.def) with its parameters and
    /// returns once it has run; false when the window does not route id. Window thread only.
    virtual bool Send(unsigned id, std::uintptr_t wParam, std::intptr_t lParam) = 0;

protected:
    ~IRequestSink() = default;
};
