// Files on POSIX systems: UTF-8 paths are the system's own.

#include "planning/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace orvenly::planning {

namespace {

std::string Reason()
{
    return std::strerror(errno);
}

} // namespace

ReadResult ReadWholeFile(const std::string& utf8Path)
{
    ReadResult result;
    const int fd = ::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = Reason();
        return result;
    }
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        result.error = std::strerror(EISDIR);
        return result;
    }
    std::string contents;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.error = Reason();
            ::close(fd);
            return result;
        }
        if (got == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    result.contents = std::move(contents);
    return result;
}

std::optional<std::string> WriteFileAtomically(const std::string& utf8Path,
                                               const std::string& contents)
{
    // A name of its own beside the file, so that the rename stays on one file system.
    static std::atomic<unsigned> counter{0};
    const std::string temporary = utf8Path + ".tmp-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(counter++);
    // A file that exists keeps its permissions; a new one gets the usual ones, less the umask.
    mode_t mode = 0666;
    struct stat existing {};
    if (::stat(utf8Path.c_str(), &existing) == 0)
        mode = existing.st_mode & 07777;

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return Reason();
    const auto fail = [&](std::string reason) -> std::optional<std::string> {
        ::close(fd);
        ::unlink(temporary.c_str());
        return reason;
    };
    if (::fchmod(fd, mode) != 0 && errno != EPERM)
        return fail(Reason());
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t put = ::write(fd, contents.data() + written, contents.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return fail(Reason());
        written += static_cast<std::size_t>(put);
    }
    // On disk before it takes the old file's place, so that a crash leaves one or the other.
    if (::fsync(fd) != 0)
        return fail(Reason());
    if (::close(fd) != 0) {
        const std::string reason = Reason();
        ::unlink(temporary.c_str());
        return reason;
    }
    if (::rename(temporary.c_str(), utf8Path.c_str()) != 0) {
        const std::string reason = Reason();
        ::unlink(temporary.c_str());
        return reason;
    }
    return std::nullopt;
}

} // namespace orvenly::planning
