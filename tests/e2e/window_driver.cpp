// Starts a program, waits for its top-level window to be mapped, checks where and how large its
// frame is, then closes it through the window system as a user's close box would
// (WM_DELETE_WINDOW) and waits for the process to end.
//
//   window_driver [--title T] [--size WxH] [--timing] -- program [args...]
//
// Exit 0 when the window appeared (at the size and centred, if --size was given) and the
// program then exited with status 0 within a few seconds. With --timing it prints
// "visible_ms=<ms> rss_kb=<kB>" for benchmarks.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kAppearTimeout = std::chrono::seconds(20);
constexpr auto kExitTimeout = std::chrono::seconds(5);

struct Options {
    std::string title = "Orvenly";
    int width = 0;
    int height = 0;
    bool timing = false;
    std::vector<char*> command;
};

std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--title") && i + 1 < argc)
            options.title = argv[++i];
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc &&
                 std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) == 2)
            continue;
        else if (!std::strcmp(argv[i], "--timing"))
            options.timing = true;
        else
            return std::nullopt;
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty())
        return std::nullopt;
    options.command.push_back(nullptr);
    return options;
}

// The title as UTF-8 (_NET_WM_NAME), or the plain WM_NAME where a window has no other: a title
// outside Latin-1 ("Untitled – Orvenly Planner") is in WM_NAME only as compound text.
bool HasTitle(Display* display, Window window, const std::string& title)
{
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, window, utf8Name, 0, 1024, False, utf8String, &type, &format,
                           &items, &left, &value) == Success && value) {
        const bool match = type == utf8String &&
                           title == std::string(reinterpret_cast<char*>(value), items);
        XFree(value);
        return match;
    }
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool match = title == name;
    XFree(name);
    return match;
}

// A viewable window with the title, anywhere below the root (a window manager reparents it).
Window FindWindow(Display* display, Window parent, const std::string& title)
{
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (HasTitle(display, children[i], title) &&
            XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
        else
            found = FindWindow(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

// left, right, top, bottom of the frame a window manager drew around the window; 0 without one.
std::vector<long> FrameExtents(Display* display, Window window)
{
    std::vector<long> extents(4, 0);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
    if (property != None &&
        XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 4) {
        const long* values = reinterpret_cast<const long*>(data);
        extents.assign(values, values + 4);
    }
    if (data)
        XFree(data);
    return extents;
}

long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

void SendDeleteWindow(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

std::optional<int> WaitForExit(pid_t pid, Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

// Windows come and go while the tree is walked; a vanished one is simply not the one sought.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: window_driver [--title T] [--size WxH] [--timing] -- program [args]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_driver: cannot open the X display\n");
        return 2;
    }

    XSetErrorHandler(IgnoreXError);

    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(options->command[0], options->command.data());
        std::perror("execv");
        _exit(127);
    }

    Window window = 0;
    while (!(window = FindWindow(display, DefaultRootWindow(display), options->title))) {
        if (Clock::now() - started > kAppearTimeout || WaitForExit(pid, {})) {
            std::fprintf(stderr, "window_driver: no window \"%s\" appeared\n", options->title.c_str());
            kill(pid, SIGKILL);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto visibleMs =
        std::chrono::duration<double, std::milli>(Clock::now() - started).count();

    int failures = 0;
    if (options->width > 0) {
        // Let a window manager settle the frame before measuring it.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        Window child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        const std::vector<long> frame = FrameExtents(display, window);
        const long outerWidth = attributes.width + frame[0] + frame[1];
        const long outerHeight = attributes.height + frame[2] + frame[3];
        const long outerX = x - frame[0];
        const long outerY = y - frame[2];
        const int screenWidth = DisplayWidth(display, DefaultScreen(display));
        const int screenHeight = DisplayHeight(display, DefaultScreen(display));
        std::printf("outer %ldx%ld at %ld,%ld on %dx%d\n", outerWidth, outerHeight, outerX, outerY,
                    screenWidth, screenHeight);
        if (outerWidth != options->width || outerHeight != options->height) {
            std::fprintf(stderr, "window_driver: outer size %ldx%ld, expected %dx%d\n", outerWidth,
                         outerHeight, options->width, options->height);
            ++failures;
        }
        if (std::labs(outerX - (screenWidth - options->width) / 2) > 1 ||
            std::labs(outerY - (screenHeight - options->height) / 2) > 1) {
            std::fprintf(stderr, "window_driver: not centred\n");
            ++failures;
        }
    }
    if (options->timing)
        std::printf("visible_ms=%.1f rss_kb=%ld\n", visibleMs, ResidentKilobytes(pid));

    SendDeleteWindow(display, window);
    const std::optional<int> status = WaitForExit(pid, kExitTimeout);
    XCloseDisplay(display);
    if (!status) {
        std::fprintf(stderr, "window_driver: the program did not exit after the close request\n");
        kill(pid, SIGKILL);
        return 1;
    }
    if (*status != 0) {
        std::fprintf(stderr, "window_driver: the program exited with status %d\n", *status);
        return 1;
    }
    return failures ? 1 : 0;
}
