// The mark on Windows: a named file mapping in the session's namespace (Local\), named for the
// port, that holds the process id and the window of the Orvel that holds the port. The system
// removes it with the last handle, so with the process however it ends. A second Orvel reads it,
// lets that process take the foreground (which Windows grants only with the consent of the
// foreground program, the second Orvel just started by the user) and brings its window forward.

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "Dialog.h"
#include "PortClaim.h"
#include "Win32Api.h"
#include "Win32Window.h"

namespace {

struct Mark {
    std::uint64_t processId;
    std::uint64_t window;  // the HWND
};

// "Local\Orvel-port-NAME"; Windows' port names are the same in any case (COM7, com7).
std::wstring MarkName(const std::string& device) {
    std::string upper = device;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ui::win32::ToWide("Local\\Orvel-port-" + PortClaimName(upper));
}

}  // namespace

struct PortClaim::State {
    ui::Dialog& window;
    HANDLE mapping = nullptr;
};

PortClaim::PortClaim(ui::Dialog& window) : state_(std::make_shared<State>(State{window})) {}

PortClaim::~PortClaim() { Release(); }

void PortClaim::Claim(const std::string& device) {
    Release();
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(Mark), MarkName(device).c_str());
    if (mapping == nullptr) return;
    // Another process marks the port already: the mark stays its own.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mapping);
        return;
    }
    if (auto* mark = static_cast<Mark*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(Mark)))) {
        mark->processId = GetCurrentProcessId();
        mark->window = reinterpret_cast<std::uintptr_t>(state_->window.Native().TopLevel());
        UnmapViewOfFile(mark);
    }
    state_->mapping = mapping;
}

void PortClaim::Release() {
    if (state_->mapping != nullptr) CloseHandle(state_->mapping);
    state_->mapping = nullptr;
}

bool PortClaim::ShowHolder(const std::string& device) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, MarkName(device).c_str());
    if (mapping == nullptr) return false;
    Mark mark{};
    if (const auto* view =
            static_cast<const Mark*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(Mark)))) {
        mark = *view;
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    // The window must still be that process's: a handle is reused once its window is gone.
    const auto window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(mark.window));
    DWORD owner = 0;
    if (mark.processId == 0 || !IsWindow(window) || GetWindowThreadProcessId(window, &owner) == 0 ||
        owner != mark.processId)
        return false;
    AllowSetForegroundWindow(owner);
    if (IsIconic(window)) ShowWindowAsync(window, SW_RESTORE);
    SetForegroundWindow(window);
    return true;
}
