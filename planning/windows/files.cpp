// Files on Windows: UTF-8 paths become the system's UTF-16 ones, so that a profile folder named
// "José" works as it does on Linux.

#include "planning/files.h"

// mingw's C++ library defines it already once any of its headers is in.
#ifndef NOMINMAX
#define NOMINMAX
#endif
// GetFinalPathNameByHandleW is from Vista on.
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <string>
#include <vector>

namespace orvenly::planning {

namespace {

// Temporary files are named ".orvenly-PID-N.tmp": short whatever the file's own name, and
// recognisable by a later save in the same folder.
constexpr const wchar_t* kTemporaryPrefix = L".orvenly-";
constexpr const wchar_t* kTemporarySuffix = L".tmp";

std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

std::string Reason(DWORD code = ::GetLastError())
{
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                         FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason;
    if (text) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
        reason.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, reason.data(), size, nullptr, nullptr);
        ::LocalFree(text);
    }
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "error " + std::to_string(code) : reason;
}

class Handle
{
public:
    explicit Handle(HANDLE handle) : handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    HANDLE Get() const { return handle; }
    bool Valid() const { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
    void Close()
    {
        if (Valid())
            ::CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle;
};

std::string TooLarge()
{
    return "larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB, the most a file read here may hold";
}

// The path whole, from the current folder where it is relative: the temporary file and the
// replacing are then in one folder the system names the same way (ReplaceFileW with relative
// names fails under Wine with "Directory name invalid").
std::wstring FullPath(const std::wstring& path)
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (length == 0)
            return path;
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

std::wstring FolderOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    return path.substr(0, slash);
}

// The file an existing path names once its links are followed: a save writes through a
// symbolic link to its target instead of putting a file in the link's place. The path as it is
// where nothing is there yet, or where the system cannot say.
std::wstring FinalPath(const std::wstring& path)
{
    const Handle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid())
        return path;
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file.Get(), buffer.data(),
                                                         static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return path;
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

bool ProcessIsGone(const std::wstring& digits)
{
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of(L"0123456789") != std::wstring::npos)
        return false;
    const unsigned long long pid = std::wcstoull(digits.c_str(), nullptr, 10);
    if (pid == 0 || pid > 0xFFFFFFFFull || pid == ::GetCurrentProcessId())
        return false;
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process) {
        // A process that has ended but whose handle someone still holds is gone too.
        const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
        ::CloseHandle(process);
        return ended;
    }
    return ::GetLastError() == ERROR_INVALID_PARAMETER;
}

// Clears what saves killed before their end left in the folder: temporary files whose writer is
// gone. One being written cannot be deleted anyway: its writer holds it open unshared.
void ClearLeftTemporaries(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW((folder + L"\\" + kTemporaryPrefix + L"*" + kTemporarySuffix).c_str(),
                                           &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    const std::size_t prefix = std::wcslen(kTemporaryPrefix);
    const std::size_t suffix = std::wcslen(kTemporarySuffix);
    do {
        const std::wstring name = found.cFileName;
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
            name.size() <= prefix + suffix)
            continue;
        const std::wstring middle = name.substr(prefix, name.size() - prefix - suffix);
        const std::size_t dash = middle.find(L'-');
        if (dash == std::wstring::npos || dash + 1 == middle.size() ||
            middle.find_first_not_of(L"0123456789", dash + 1) != std::wstring::npos)
            continue;
        if (ProcessIsGone(middle.substr(0, dash)))
            ::DeleteFileW((folder + L"\\" + name).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

} // namespace

ReadResult ReadWholeFile(const std::string& utf8Path)
{
    ReadResult result;
    const Handle file(::CreateFileW(Wide(utf8Path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        result.error = Reason();
        return result;
    }
    // A pipe or a device is refused before anything is read from it: either could be waited
    // on forever or never end.
    const DWORD type = ::GetFileType(file.Get());
    if (type != FILE_TYPE_DISK) {
        result.error = std::string("not a regular file (") +
                       (type == FILE_TYPE_PIPE ? "a pipe" : type == FILE_TYPE_CHAR ? "a character device" : "not a file") +
                       ")";
        return result;
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (!::GetFileInformationByHandle(file.Get(), &information)) {
        result.error = Reason();
        return result;
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.error = "not a regular file (a folder)";
        return result;
    }
    const unsigned long long size =
        (static_cast<unsigned long long>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    if (size > kMaxReadBytes) {
        result.error = TooLarge();
        return result;
    }
    std::string contents;
    contents.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
            result.error = Reason();
            return result;
        }
        if (got == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (contents.size() + got > kMaxReadBytes) {
            result.error = TooLarge();
            return result;
        }
        contents.append(buffer, got);
    }
    result.contents = std::move(contents);
    return result;
}

std::optional<std::string> WriteFileAtomically(const std::string& utf8Path,
                                               const std::string& contents)
{
    const std::wstring named = FullPath(Wide(utf8Path));
    const DWORD link = ::GetFileAttributesW(named.c_str());
    const bool linked = link != INVALID_FILE_ATTRIBUTES && (link & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    const std::wstring target = linked ? FinalPath(named) : named;
    const std::wstring folder = FolderOf(target);

    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::string("not a regular file (a folder)");
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return !linked ? std::string("the file is read-only")
                               : "the file \"" + Utf8(target) + "\" it links to is read-only";

    ClearLeftTemporaries(folder);

    static std::atomic<unsigned> counter{0};
    const std::wstring temporary = folder + L"\\" + kTemporaryPrefix +
                                   std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                   std::to_wstring(counter++) + kTemporarySuffix;
    Handle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_ACCESS_DENIED)
            return "its folder \"" + Utf8(folder) + "\" may not be written";
        return Reason(code);
    }
    const auto fail = [&](DWORD code) -> std::optional<std::string> {
        file.Close();
        ::DeleteFileW(temporary.c_str());
        return Reason(code);
    };
    std::size_t written = 0;
    while (written < contents.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size() - written, 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(file.Get(), contents.data() + written, chunk, &put, nullptr))
            return fail(::GetLastError());
        written += put;
    }
    if (!::FlushFileBuffers(file.Get()))
        return fail(::GetLastError());
    file.Close();
    // A file that exists keeps its attributes and permissions: ReplaceFileW carries them over.
    const BOOL moved = exists ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                              : ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!moved) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return Reason(code);
    }
    return std::nullopt;
}

} // namespace orvenly::planning
