#pragma once
// The mark an Orvel puts on the serial port its link holds, for the other Orvels of the same user
// on this PC: a second Orvel whose attempt finds the port busy learns from it that an Orvel, not
// a ground station, holds the controller, and asks that Orvel's window to come to the front.
// The mark is a system object that lives only as long as this process holds it (an abstract
// unix socket on Linux, a named file mapping on Windows): nothing is written to the disk, and
// nothing is left behind after the program ends, crashes or is killed. One source file a system.

#include <memory>
#include <string>

namespace ui {
class Dialog;
}

class PortClaim {
public:
    /// window: the top-level window that other Orvels ask to come to the front. It outlives the
    /// claim.
    explicit PortClaim(ui::Dialog& window);
    ~PortClaim();
    PortClaim(const PortClaim&) = delete;
    PortClaim& operator=(const PortClaim&) = delete;

    /// Marks device (the path or name the port was opened by) as held by this Orvel, releasing
    /// an earlier mark. A mark another process has made already is left to it. Window thread.
    void Claim(const std::string& device);
    /// Removes the mark, if there is one. Window thread.
    void Release();

    /// Whether another Orvel of this user marks device as its own; if one does, its window is
    /// asked to come to the front. Any thread; does not wait for the other window.
    static bool ShowHolder(const std::string& device);

    /// The platform's mark and what it needs, in its source file.
    struct State;

private:
    std::shared_ptr<State> state_;  // shared with the platform's pending calls, which outlive nothing
};

/// The part of a mark's system name that stands for device: its letters and digits as they are,
/// every other byte as '_' and two hex digits (so no '/', '\\' or ".." reaches a name, and two
/// devices never share one); a long device's name is "#" and a 64-bit FNV-1a hash of it
/// instead. At most 100 characters. Any thread.
std::string PortClaimName(const std::string& device);
