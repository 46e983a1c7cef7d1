// The threads of the test's process on Windows (ProcessStats.h).

#include <windows.h>
#include <tlhelp32.h>

#include <set>
#include <string>

namespace testing_support {

std::set<int> ThreadIds() {
    std::set<int> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    const DWORD self = GetCurrentProcessId();
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == self) ids.insert(static_cast<int>(entry.th32ThreadID));
    CloseHandle(snapshot);
    return ids;
}

std::string ThreadName(int) { return {}; }

bool ThreadExists(int tid) {
    const HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, static_cast<DWORD>(tid));
    if (thread == nullptr) return false;
    const bool running = WaitForSingleObject(thread, 0) == WAIT_TIMEOUT;
    CloseHandle(thread);
    return running;
}

}  // namespace testing_support
