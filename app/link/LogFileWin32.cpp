// The Windows side of the link's log file. A device name (NUL, COM1, CON) and a pipe are
// refused by the kind of file the system reports, a folder by its attributes.

#include <windows.h>

#include <vector>

#include "LogFile.h"
#include "WideText.h"

namespace log_file {
namespace {

std::string SystemProblem(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
    if (text != nullptr) ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    return (message.empty() ? std::string("system error") : wide_text::ToUtf8(message)) +
           " (error " + std::to_string(code) + ")";
}

std::wstring FullPath(const std::wstring& path) {
    std::vector<wchar_t> full(MAX_PATH);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD length =
            ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return path;
        if (length < full.size()) return std::wstring(full.data(), length);
        full.resize(length + 1);
    }
    return path;
}

// A handle of kind disposition on name, checked to be a file on a disk; kNone with why.
Handle OpenDiskFile(const std::wstring& name, DWORD disposition, std::string& why) {
    // Others may read the log while it is written (a user opening it in Notepad); sharing
    // deletion lets the full file be renamed while it is still open.
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = SystemProblem(::GetLastError());
        return kNone;
    }
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        why = "it is a device or a pipe, not a file";
        return kNone;
    }
    return reinterpret_cast<Handle>(file);
}

}  // namespace

bool Open(const std::string& path, Handle& file, std::string& target, std::string& why) {
    file = kNone;
    const std::wstring wide = wide_text::FromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        why = "it is a folder, not a file";
        return false;
    }
    // Looked at without access first: a device (NUL, COM1) is not opened for writing at all.
    const HANDLE probe = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        const DWORD type = ::GetFileType(probe);
        ::CloseHandle(probe);
        if (type != FILE_TYPE_DISK) {
            why = "it is a device or a pipe, not a file";
            return false;
        }
    }
    file = OpenDiskFile(wide, CREATE_ALWAYS, why);
    if (file == kNone) return false;
    target = wide_text::ToUtf8(FullPath(wide));
    return true;
}

bool Write(Handle file, const char* data, std::size_t length, std::string& why) {
    std::size_t done = 0;
    while (done < length) {
        const DWORD chunk = static_cast<DWORD>(length - done > (1u << 20) ? (1u << 20) : length - done);
        DWORD wrote = 0;
        if (!::WriteFile(reinterpret_cast<HANDLE>(file), data + done, chunk, &wrote, nullptr)) {
            why = SystemProblem(::GetLastError());
            return false;
        }
        done += wrote;
    }
    return true;
}

void Close(Handle file) {
    if (file != kNone) ::CloseHandle(reinterpret_cast<HANDLE>(file));
}

bool Roll(const std::string& target, Handle& file, std::string& why) {
    const std::wstring wide = wide_text::FromUtf8(target);
    const std::wstring older = wide + L".1";
    // The open file may be renamed: it was opened sharing deletion.
    if (!::MoveFileExW(wide.c_str(), older.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        why = "renaming it to " + target + ".1 failed: " + SystemProblem(::GetLastError());
        return false;
    }
    Close(file);
    file = kNone;
    file = OpenDiskFile(wide, CREATE_NEW, why);
    return file != kNone;
}

}  // namespace log_file
