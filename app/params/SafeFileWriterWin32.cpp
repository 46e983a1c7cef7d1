// The Windows side of CSafeFileWriter: a new file beside the target, written, flushed to the
// disk and put in the target's place in one step: ReplaceFileW over an existing file (which keeps
// its attributes and access rights), MoveFileExW (write-through) for a new one. Names are UTF-8
// in our code and UTF-16 at the system.
//
// What Windows guarantees, and what it does not:
// - The target's name never stands for half a file: the text is complete and flushed
//   (FlushFileBuffers) before the new file takes the name, in one call.
// - Windows has no unnamed files that can be given a name later: the new file is named
//   "NAME.orvel-XXXXXX" from its creation, so a process ended while it writes or flushes (End
//   task, a closed console after its 5 s, a power cut) leaves that file beside the target. The
//   writer holds it open without sharing, so that no other program can use it meanwhile; the
//   next save to the same file removes such a leftover once nothing has written to it for 10 s
//   (a file still open cannot be removed at all).
// - ReplaceFileW is not documented as atomic: on NTFS it swaps the names in the folder, but a
//   power cut in the middle of the call on a FAT or exFAT USB stick may leave the old file
//   under a temporary name of Windows' own choosing, next to the new one.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "SafeFileWriter.h"
#include "WideText.h"

namespace {

constexpr wchar_t kTemporaryMark[] = L".orvel-";
constexpr std::size_t kRandomLength = 6;
// A leftover temporary file is removed once nothing has written to it for this long: the
// moment between a writer's closing its file and the file's taking the target's name is far
// shorter.
constexpr std::uint64_t kLeftoverAge100ns = 10ull * 10'000'000ull;
// ERROR_DISK_QUOTA_EXCEEDED, which MinGW-w64's headers do not define.
constexpr DWORD kDiskQuotaExceeded = 1295;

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

SaveProblem ProblemOf(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return SaveProblem::PermissionDenied;
    case ERROR_WRITE_PROTECT: return SaveProblem::ReadOnly;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return SaveProblem::NameTooLong;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return SaveProblem::InvalidName;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return SaveProblem::NoSpace;
    case kDiskQuotaExceeded: return SaveProblem::Quota;
    case ERROR_FILE_TOO_LARGE: return SaveProblem::TooLarge;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_NOT_READY:
    case ERROR_GEN_FAILURE: return SaveProblem::InputOutput;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH: return SaveProblem::NoFolder;
    case ERROR_DIRECTORY: return SaveProblem::PathNotAFolder;
    case ERROR_CANT_RESOLVE_FILENAME: return SaveProblem::LinkLoop;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return SaveProblem::InUse;
    default: return SaveProblem::Other;
    }
}

SaveFailure Failure(DWORD error) {
    const SaveProblem problem = ProblemOf(error);
    return DescribeSaveProblem(problem, problem == SaveProblem::Other ? SystemMessage(error) : "");
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    return path.substr(0, slash + 1);
}

// Removes the temporary files of target that killed saves left: each that nothing has written
// to for kLeftoverAge100ns and that no program holds open (a writer's is opened without
// sharing, so removing it fails).
void RemoveLeftovers(const std::wstring& target) {
    const std::wstring prefix = target + kTemporaryMark;
    const std::wstring folder = FolderOf(target);
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW((prefix + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME nowFile{};
    ::GetSystemTimeAsFileTime(&nowFile);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    const std::wstring prefixName = prefix.substr(folder == L"." ? 0 : folder.size());
    do {
        const std::wstring name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
            name.size() != prefixName.size() + kRandomLength ||
            _wcsnicmp(name.c_str(), prefixName.c_str(), prefixName.size()) != 0 ||
            !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefixName.size()), name.end(),
                         [](wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F'); }))
            continue;
        if (ticks(nowFile) - ticks(entry.ftLastWriteTime) < kLeftoverAge100ns) continue;
        (void)::DeleteFileW(((folder == L"." ? L"" : folder) + name).c_str());  // fails if held
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

// path made absolute, so that the calls that put the new file in place see the same folder
// whatever the current one is (and so that Wine's ReplaceFileW, which fails on a path of its
// Unix form such as /tmp/f, is given Z:\tmp\f); path itself if the system cannot.
std::wstring FullPath(const std::wstring& path) {
    std::vector<wchar_t> full(MAX_PATH);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return path;
        if (length < full.size()) return std::wstring(full.data(), length);
        full.resize(length + 1);
    }
    return path;
}

}  // namespace

bool CSafeFileWriter::Prepare(const std::string& path, SaveFailure& failure) {
    m_target.clear();
    const std::wstring wide = wide_text::FromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            failure = DescribeSaveProblem(SaveProblem::Folder);
            return false;
        }
        // A device name (NUL, COM1, CON) has no file behind it to replace.
        const HANDLE file = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const DWORD type = ::GetFileType(file);
            ::CloseHandle(file);
            if (type != FILE_TYPE_DISK) {
                failure = DescribeSaveProblem(SaveProblem::Device);
                return false;
            }
        }
    } else {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            failure = Failure(error);
            return false;
        }
        const DWORD folder = ::GetFileAttributesW(FolderOf(wide).c_str());
        if (folder == INVALID_FILE_ATTRIBUTES || (folder & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            failure = Failure(folder == INVALID_FILE_ATTRIBUTES ? ERROR_PATH_NOT_FOUND : ERROR_DIRECTORY);
            return false;
        }
    }
    m_target = wide_text::ToUtf8(FullPath(wide));
    return true;
}

bool CSafeFileWriter::Commit(const std::string& text, SaveFailure& failure) {
    m_wroteUnnamed = false;
    if (m_target.empty()) {
        failure = DescribeSaveProblem(SaveProblem::Other, "no file was prepared");
        return false;
    }
    RemoveLeftovers(wide_text::FromUtf8(m_target));
    // A name beside the target that nobody else has: CREATE_NEW refuses one that exists.
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    std::uint32_t seed = static_cast<std::uint32_t>(counter.QuadPart) ^ ::GetCurrentProcessId();
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        seed = seed * 1664525u + 1013904223u;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".orvel-%06X", seed >> 8);
        temporary = wide_text::FromUtf8(m_target + suffix);
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS &&
            ::GetLastError() != ERROR_ALREADY_EXISTS) {
            failure = Failure(::GetLastError());
            return false;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        failure = Failure(ERROR_FILE_EXISTS);
        return false;
    }
    const auto fail = [&](DWORD code) {
        failure = Failure(code);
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
