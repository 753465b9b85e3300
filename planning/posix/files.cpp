// Files on POSIX systems: UTF-8 paths are the system's own.

#include "planning/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace orvenly::planning {

namespace {

// Temporary files are named ".orvenly-PID-N.tmp": short whatever the file's own name, and
// recognisable by a later save in the same folder.
constexpr const char* kTemporaryPrefix = ".orvenly-";
constexpr const char* kTemporarySuffix = ".tmp";

std::string Reason(int code = errno)
{
    return std::strerror(code);
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int Get() const { return fd; }
    // The close's own result, which for a written file can be the first word of a failure.
    int Close()
    {
        const int result = fd >= 0 ? ::close(fd) : 0;
        fd = -1;
        return result;
    }

private:
    int fd;
};

std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file";
}

std::string NotRegular(mode_t mode)
{
    return "not a regular file (" + KindOf(mode) + ")";
}

std::string TooLarge()
{
    return "larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB, the most a file read here may hold";
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameIn(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names once its symbolic links are followed, whether or not that file exists
// yet: a link to a file still to be made is written through to where it points.
std::optional<std::string> FollowLinks(std::string path, std::string& reason)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT)
                return path;
            reason = Reason();
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode))
            return path;
        std::vector<char> target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            reason = Reason();
            return std::nullopt;
        }
        const std::string link(target.data(), static_cast<std::size_t>(length));
        path = !link.empty() && link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    reason = Reason(ELOOP);
    return std::nullopt;
}

// Why the user may not write what the status describes, named as `what`, if they may not. The
// superuser may write anything, but a file or folder no one may write is one its owner meant to
// keep as it is: it is refused to everyone.
std::optional<std::string> WhyNotWritable(const std::string& path, const struct stat& status,
                                          const std::string& what)
{
    const bool readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (::access(path.c_str(), W_OK) != 0) {
        if (errno != EACCES && errno != EPERM)
            return what + ": " + Reason();
        return what + (readOnly ? " is read-only" : " may not be written by you (" + Reason(EACCES) + ")");
    }
    if (::geteuid() == 0 && readOnly)
        return what + " is read-only";
    return std::nullopt;
}

bool ProcessIsGone(const std::string& digits)
{
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long long pid = std::strtoll(digits.c_str(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid() || pid != static_cast<pid_t>(pid))
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The process id in a temporary name of ours, ".orvenly-PID-N.tmp", or in one an earlier
// version left beside the file, "NAME.tmp-PID-N"; empty for any other name.
std::string WriterOf(const std::string& entry, const std::string& fileName)
{
    const auto pidBefore = [](const std::string& rest) {
        const std::size_t dash = rest.find('-');
        if (dash == std::string::npos || dash + 1 == rest.size() ||
            rest.find_first_not_of("0123456789", dash + 1) != std::string::npos)
            return std::string();
        return rest.substr(0, dash);
    };
    const std::string prefix = kTemporaryPrefix;
    const std::string suffix = kTemporarySuffix;
    if (entry.size() > prefix.size() + suffix.size() && entry.compare(0, prefix.size(), prefix) == 0 &&
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
        return pidBefore(entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size()));
    const std::string old = fileName + ".tmp-";
    if (entry.size() > old.size() && entry.compare(0, old.size(), old) == 0)
        return pidBefore(entry.substr(old.size()));
    return {};
}

// Clears what saves killed before their end left in the folder: temporary files whose writer is
// gone and that no one holds locked.
void ClearLeftTemporaries(const std::string& folder, const std::string& fileName)
{
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return;
    const int folderFd = ::dirfd(directory);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (!ProcessIsGone(WriterOf(name, fileName)))
            continue;
        Descriptor fd(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (fd.Get() < 0 || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        // A writer on another machine sharing the folder has a process id of its own: it holds
        // the lock while it writes.
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folderFd, name.c_str(), 0);
    }
    ::closedir(directory);
}

} // namespace

ReadResult ReadWholeFile(const std::string& utf8Path)
{
    ReadResult result;
    // Not blocking, so that a FIFO is seen for what it is rather than waited on.
    Descriptor fd(::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0) {
        result.error = Reason();
        return result;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        result.error = Reason();
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.error = NotRegular(status.st_mode);
        return result;
    }
    if (static_cast<std::uint64_t>(status.st_size) > kMaxReadBytes) {
        result.error = TooLarge();
        return result;
    }
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        result.error = Reason();
        return result;
    }
    std::string contents;
    contents.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.error = Reason();
            return result;
        }
        if (got == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (contents.size() + static_cast<std::size_t>(got) > kMaxReadBytes) {
            result.error = TooLarge();
            return result;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    result.contents = std::move(contents);
    return result;
}

std::optional<std::string> WriteFileAtomically(const std::string& utf8Path,
                                               const std::string& contents)
{
    std::string reason;
    const std::optional<std::string> target = FollowLinks(utf8Path, reason);
    if (!target)
        return reason;
    const std::string folder = FolderOf(*target);

    struct stat existing {};
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return Reason();
    if (exists && !S_ISREG(existing.st_mode))
        return NotRegular(existing.st_mode);
    if (exists) {
        if (const std::optional<std::string> why = WhyNotWritable(
                *target, existing, *target == utf8Path ? "the file" : "the file \"" + *target + "\" it links to"))
            return why;
    }
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0)
        return Reason();
    if (const std::optional<std::string> why = WhyNotWritable(folder, folderStatus, "its folder \"" + folder + "\""))
        return why;

    ClearLeftTemporaries(folder, NameIn(*target));

    static std::atomic<unsigned> counter{0};
    const std::string temporary = folder + "/" + kTemporaryPrefix + std::to_string(::getpid()) + "-" +
                                  std::to_string(counter++) + kTemporarySuffix;
    // A new file gets the usual permissions less the umask, as the system gives them.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.Get() < 0)
        return Reason();
    // Held until the file is in place, so that no later save takes it for one left behind.
    ::flock(fd.Get(), LOCK_EX | LOCK_NB);
    const auto fail = [&](int code) -> std::optional<std::string> {
        fd.Close();
        ::unlink(temporary.c_str());
        return Reason(code);
    };
    if (exists) {
        // The file being replaced keeps its owner and group where the system allows it (a user
        // may give a file a group of theirs, not another owner), and its mode.
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
            ::fchown(fd.Get(), existing.st_uid, existing.st_gid) != 0) {
            if (errno != EPERM)
                return fail(errno);
            if (::fchown(fd.Get(), static_cast<uid_t>(-1), existing.st_gid) != 0) {
                // Not a group of theirs either: the new file has the user's own.
            }
        }
        if (::fchmod(fd.Get(), existing.st_mode & 07777) != 0 && errno != EPERM)
            return fail(errno);
    }
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t put = ::write(fd.Get(), contents.data() + written, contents.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return fail(errno);
        written += static_cast<std::size_t>(put);
    }
    // On disk before it takes the old file's place, so that a crash leaves one or the other.
    if (::fsync(fd.Get()) != 0)
        return fail(errno);
    if (::rename(temporary.c_str(), target->c_str()) != 0)
        return fail(errno);
    fd.Close();
    // The new name on disk too; a folder that cannot be synced still holds it.
    Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() >= 0)
        ::fsync(folderFd.Get());
    return std::nullopt;
}

} // namespace orvenly::planning
