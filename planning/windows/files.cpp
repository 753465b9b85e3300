// Files on Windows: UTF-8 paths become the system's UTF-16 ones, so that a profile folder named
// "José" works as it does on Linux.

#include "planning/files.h"

// mingw's C++ library defines it already once any of its headers is in.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace orvenly::planning {

namespace {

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

} // namespace

ReadResult ReadWholeFile(const std::string& utf8Path)
{
    ReadResult result;
    const HANDLE file = ::CreateFileW(Wide(utf8Path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        result.error = Reason();
        return result;
    }
    std::string contents;
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            result.error = Reason();
            ::CloseHandle(file);
            return result;
        }
        if (got == 0)
            break;
        contents.append(buffer, got);
    }
    ::CloseHandle(file);
    result.contents = std::move(contents);
    return result;
}

std::optional<std::string> WriteFileAtomically(const std::string& utf8Path,
                                               const std::string& contents)
{
    static std::atomic<unsigned> counter{0};
    const std::wstring target = Wide(utf8Path);
    const std::wstring temporary = target + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) +
                                   L"-" + std::to_wstring(counter++);
    const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Reason();
    const auto fail = [&](DWORD code) -> std::optional<std::string> {
        ::CloseHandle(file);
        ::DeleteFileW(temporary.c_str());
        return Reason(code);
    };
    std::size_t written = 0;
    while (written < contents.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size() - written, 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(file, contents.data() + written, chunk, &put, nullptr))
            return fail(::GetLastError());
        written += put;
    }
    if (!::FlushFileBuffers(file))
        return fail(::GetLastError());
    ::CloseHandle(file);
    if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return Reason(code);
    }
    return std::nullopt;
}

} // namespace orvenly::planning
