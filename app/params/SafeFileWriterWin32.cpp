// The Windows side of CSafeFileWriter: a new file beside the target, written, flushed to the
// disk and put in the target's place in one step: ReplaceFileW over an existing file (which keeps
// its attributes and access rights), MoveFileExW (write-through) for a new one. Names are UTF-8
// in our code and UTF-16 at the system.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "SafeFileWriter.h"
#include "WideText.h"

namespace {

// The system's message for error, in the user's language, without its closing period and
// line break.
std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
    if (text != nullptr) ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.' ||
                                message.back() == L'\u3002')) {
        message.pop_back();
    }
    if (message.empty()) return "system error " + std::to_string(error);
    return wide_text::ToUtf8(message);
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    return path.substr(0, slash + 1);
}

}  // namespace

bool CSafeFileWriter::Prepare(const std::string& path, std::string& error) {
    m_target.clear();
    const std::wstring wide = wide_text::FromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            error = "it is a folder, not a file";
            return false;
        }
        // A device name (NUL, COM1, CON) has no file behind it to replace.
        const HANDLE file = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const DWORD type = ::GetFileType(file);
            ::CloseHandle(file);
            if (type != FILE_TYPE_DISK) {
                error = "it is a device, not a file";
                return false;
            }
        }
    } else {
        const DWORD failure = ::GetLastError();
        if (failure != ERROR_FILE_NOT_FOUND) {
            error = SystemMessage(failure);
            return false;
        }
        const DWORD folder = ::GetFileAttributesW(FolderOf(wide).c_str());
        if (folder == INVALID_FILE_ATTRIBUTES || (folder & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            error = SystemMessage(ERROR_PATH_NOT_FOUND);
            return false;
        }
    }
    m_target = path;
    return true;
}

bool CSafeFileWriter::Commit(const std::string& text, std::string& error) {
    if (m_target.empty()) {
        error = "no file was prepared";
        return false;
    }
    // A name beside the target that nobody else has: CREATE_NEW refuses one that exists.
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    std::uint32_t seed = static_cast<std::uint32_t>(counter.QuadPart) ^ ::GetCurrentProcessId();
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        seed = seed * 1664525u + 1013904223u;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%06X", seed >> 8);
        temporary = wide_text::FromUtf8(m_target + suffix);
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS &&
            ::GetLastError() != ERROR_ALREADY_EXISTS) {
            error = SystemMessage(::GetLastError());
            return false;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = SystemMessage(ERROR_FILE_EXISTS);
        return false;
    }
    const auto fail = [&](DWORD code) {
        error = SystemMessage(code);
        if (file != INVALID_HANDLE_VALUE) (void)::CloseHandle(file);
        (void)::DeleteFileW(temporary.c_str());  // best effort: it may be gone already
        return false;
    };
    std::size_t done = 0;
    while (done < text.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 20));
        DWORD wrote = 0;
        if (!::WriteFile(file, text.data() + done, chunk, &wrote, nullptr)) return fail(::GetLastError());
        done += wrote;
    }
    if (!::FlushFileBuffers(file)) return fail(::GetLastError());
    const BOOL closed = ::CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    if (!closed) return fail(::GetLastError());
    // An existing file is replaced with ReplaceFileW, which keeps its attributes and access
    // rights; a new one is moved into place.
    const std::wstring target = wide_text::FromUtf8(m_target);
    const bool replaced =
        ::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES
            ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
            : ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced) return fail(::GetLastError());
    return true;
}
