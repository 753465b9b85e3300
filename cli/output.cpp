#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace orvenly::cli {

namespace {

// The first failure's reason; later writes are not tried.
int firstError = 0;

} // namespace

void Write(std::string_view text)
{
    if (firstError != 0 || text.empty())
        return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        firstError = errno != 0 ? errno : EIO;
}

bool FinishOutput()
{
    if (firstError == 0) {
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            firstError = errno != 0 ? errno : EIO;
    }
    if (firstError == 0)
        return true;
    std::fprintf(stderr, "orvenly-cli: cannot write the output: %s\n", std::strerror(firstError));
    return false;
}

} // namespace orvenly::cli
