// The Windows side of CSafeFileWriter: a new file beside the target, written, flushed to the
// disk and moved over the target with MoveFileExW (replace, write-through), which is one step on
// NTFS. Names are UTF-8 in our code and UTF-16 at the system.

#include <windows.h>

#include <cstdint>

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

HANDLE AsHandle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

CSafeFileWriter::~CSafeFileWriter() { Discard(); }

bool CSafeFileWriter::Open(const std::string& path, std::string& error) {
    Discard();
    m_path = path;
    // A name beside the target that nobody else has: CREATE_NEW refuses one that exists.
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    std::uint32_t seed = static_cast<std::uint32_t>(counter.QuadPart) ^ ::GetCurrentProcessId();
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 1664525u + 1013904223u;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%06X", seed >> 8);
        const std::string candidate = path + suffix;
        const HANDLE file = ::CreateFileW(wide_text::FromUtf8(candidate).c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_fd = reinterpret_cast<std::intptr_t>(file);
            m_tempPath = candidate;
            return true;
        }
        const DWORD failure = ::GetLastError();
        if (failure != ERROR_FILE_EXISTS && failure != ERROR_ALREADY_EXISTS) {
            error = SystemMessage(failure);
            return false;
        }
    }
    error = SystemMessage(ERROR_FILE_EXISTS);
    return false;
}

bool CSafeFileWriter::Commit(const std::string& text, std::string& error) {
    if (m_fd == -1) {
        error = "no file is open";
        return false;
    }
    const auto fail = [&](DWORD code) {
        error = SystemMessage(code);
        Discard();
        return false;
    };
    const HANDLE file = AsHandle(m_fd);
    std::size_t done = 0;
    while (done < text.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 20));
        DWORD wrote = 0;
        if (!::WriteFile(file, text.data() + done, chunk, &wrote, nullptr)) return fail(::GetLastError());
        done += wrote;
    }
    if (!::FlushFileBuffers(file)) return fail(::GetLastError());
    m_fd = -1;
    if (!::CloseHandle(file)) {
        const DWORD code = ::GetLastError();
        error = SystemMessage(code);
        Discard();
        return false;
    }
    if (!::MoveFileExW(wide_text::FromUtf8(m_tempPath).c_str(), wide_text::FromUtf8(m_path).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return fail(::GetLastError());
    }
    m_tempPath.clear();
    return true;
}

void CSafeFileWriter::Discard() {
    if (m_fd != -1) {
        (void)::CloseHandle(AsHandle(m_fd));
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        (void)::DeleteFileW(wide_text::FromUtf8(m_tempPath).c_str());  // it may be gone already
        m_tempPath.clear();
    }
}
