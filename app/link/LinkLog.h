#pragma once
// Where the link tells what it did, for a report from the field: ports found, opens and their
// outcome, frames each way, silences, hang-ups. One event a line. The program has one only when
// the user asks for it (--log FILE); without one, nothing is recorded anywhere.

#include <chrono>
#include <string_view>

class ILinkLog {
public:
    /// Any thread (the serial reader, the window thread). Records event, one line of UTF-8
    /// without its line break, as happening at when. Returns without waiting for a disk: the
    /// cost is a copy of the text.
    virtual void Record(std::chrono::steady_clock::time_point when, std::string_view event) = 0;

protected:
    ~ILinkLog() = default;
};
