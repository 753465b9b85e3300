// Starts a program, waits for its top-level window to be mapped, checks where and how large its
// frame is, works the window as a user at the keyboard would, then closes it through the window
// system as a user's close box would (WM_DELETE_WINDOW) and waits for the process to end.
//
//   window_driver [--title T] [--size WxH] [--timing] [STEP...] -- program [args...]
//
// The steps run in the order given once the window is visible, each through the X server alone:
//   --keys "K K..."    presses each key in turn: an X key name ("Tab", "n", "F4") with any of
//                      ctrl+, alt+ and shift+ before it, as xdotool names them
//   --type TEXT        types the text a character at a time (characters of the keyboard map)
//   --wait-title T     waits until the window's title reads T
//   --clipboard FILE   waits until the program has put text on the clipboard since the start
//                      or the last --clipboard, and writes that text to FILE
//   --pause MS         waits so many milliseconds
// The keys go to the window through the XTEST extension, as a real keyboard's would, once the
// program answers the window manager's ping (_NET_WM_PING) promptly: it has settled.
//
// Exit 0 when the window appeared (at the size and centred, if --size was given), every step
// succeeded and the program then exited with status 0 within a few seconds. With --timing it
// prints "visible_ms=<ms> rss_kb=<kB>" for benchmarks.

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kAppearTimeout = std::chrono::seconds(20);
constexpr auto kExitTimeout = std::chrono::seconds(5);
// For a title to change or the clipboard to be filled after a key.
constexpr auto kStepTimeout = std::chrono::seconds(10);
// Between two key events: a program reads them in order, but a toolkit may drop a release that
// comes at once after its press.
constexpr auto kKeyGap = std::chrono::milliseconds(20);

struct Step {
    enum Kind { Keys, Type, WaitTitle, Clipboard, Pause } kind;
    std::string text;
};

struct Options {
    std::string title = "Orvenly";
    int width = 0;
    int height = 0;
    bool timing = false;
    std::vector<Step> steps;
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
        else if (!std::strcmp(argv[i], "--keys") && i + 1 < argc)
            options.steps.push_back({Step::Keys, argv[++i]});
        else if (!std::strcmp(argv[i], "--type") && i + 1 < argc)
            options.steps.push_back({Step::Type, argv[++i]});
        else if (!std::strcmp(argv[i], "--wait-title") && i + 1 < argc)
            options.steps.push_back({Step::WaitTitle, argv[++i]});
        else if (!std::strcmp(argv[i], "--clipboard") && i + 1 < argc)
            options.steps.push_back({Step::Clipboard, argv[++i]});
        else if (!std::strcmp(argv[i], "--pause") && i + 1 < argc)
            options.steps.push_back({Step::Pause, argv[++i]});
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

// A property of a window as bytes; empty where it has none of that type.
std::string Property(Display* display, Window window, Atom property, Atom type)
{
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, type, &actual, &format,
                           &items, &after, &data) == Success &&
        data && actual == type && format == 8)
        value.assign(reinterpret_cast<const char*>(data), items);
    if (data)
        XFree(data);
    return value;
}

// The title as UTF-8 (_NET_WM_NAME), or the plain WM_NAME where a window has no other: a title
// outside Latin-1 ("Untitled – Orvenly Planner") is in WM_NAME only as compound text.
std::optional<std::string> Title(Display* display, Window window)
{
    const std::string utf8 = Property(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                      XInternAtom(display, "UTF8_STRING", False));
    if (!utf8.empty())
        return utf8;
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return std::nullopt;
    std::string title = name;
    XFree(name);
    return title;
}

bool HasTitle(Display* display, Window window, const std::string& title)
{
    return Title(display, window) == title;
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

void Pause(Display* display)
{
    XSync(display, False);
    std::this_thread::sleep_for(kKeyGap);
}

// Presses and releases a key code through XTEST, with the modifier keys held around it.
void Press(Display* display, const std::vector<KeyCode>& modifiers, KeyCode key)
{
    for (KeyCode modifier : modifiers) {
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
        Pause(display);
    }
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    Pause(display);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    Pause(display);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        XTestFakeKeyEvent(display, *modifier, False, CurrentTime);
        Pause(display);
    }
}

// "ctrl+shift+s": the modifiers and the key, or nothing where a name is unknown.
bool PressCombination(Display* display, const std::string& combination)
{
    std::vector<KeyCode> modifiers;
    std::string rest = combination;
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        const std::string name = rest.substr(0, plus);
        const char* keysym = name == "ctrl" ? "Control_L" : name == "alt" ? "Alt_L"
                             : name == "shift" ? "Shift_L" : name == "super" ? "Super_L" : nullptr;
        const KeyCode code = keysym ? XKeysymToKeycode(display, XStringToKeysym(keysym)) : 0;
        if (!code) {
            std::fprintf(stderr, "window_driver: no modifier \"%s\" in \"%s\"\n", name.c_str(),
                         combination.c_str());
            return false;
        }
        modifiers.push_back(code);
        rest = rest.substr(plus + 1);
    }
    const KeySym keysym = XStringToKeysym(rest.c_str());
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (!code) {
        std::fprintf(stderr, "window_driver: no key \"%s\" on this keyboard\n", rest.c_str());
        return false;
    }
    Press(display, modifiers, code);
    return true;
}

bool PressKeys(Display* display, const std::string& keys)
{
    std::istringstream words(keys);
    for (std::string combination; words >> combination;) {
        if (!PressCombination(display, combination))
            return false;
    }
    return true;
}

// Each character as the key that gives it, with Shift where it is on the key's second level.
bool TypeText(Display* display, const std::string& text)
{
    const KeyCode shift = XKeysymToKeycode(display, XStringToKeysym("Shift_L"));
    for (const char c : text) {
        // Printable ASCII characters are their own key symbols.
        const KeySym keysym = static_cast<unsigned char>(c);
        const KeyCode code = c >= 0x20 && c < 0x7f ? XKeysymToKeycode(display, keysym) : 0;
        if (!code) {
            std::fprintf(stderr, "window_driver: cannot type '%c'\n", c);
            return false;
        }
        const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != keysym;
        Press(display, shifted ? std::vector<KeyCode>{shift} : std::vector<KeyCode>{}, code);
    }
    return true;
}

bool WaitForTitle(Display* display, Window window, const std::string& title)
{
    const auto deadline = Clock::now() + kStepTimeout;
    std::optional<std::string> seen;
    while ((seen = Title(display, window)) != title) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "window_driver: the title reads \"%s\", not \"%s\"\n",
                         seen.value_or("").c_str(), title.c_str());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The driver holds the clipboard itself until the program takes it: what the program puts there
// is then told apart from whatever was there before.
class Clipboard
{
public:
    explicit Clipboard(Display* display)
        : display(display), selection(XInternAtom(display, "CLIPBOARD", False)),
          utf8(XInternAtom(display, "UTF8_STRING", False)),
          property(XInternAtom(display, "ORVENLY_DRIVER_CLIPBOARD", False)),
          window(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0))
    {
        Take();
    }

    void Take()
    {
        XSetSelectionOwner(display, selection, window, CurrentTime);
        XSync(display, False);
    }

    // The text the program put on the clipboard, once it has.
    std::optional<std::string> Read()
    {
        const auto deadline = Clock::now() + kStepTimeout;
        while (Clock::now() < deadline) {
            const Window owner = XGetSelectionOwner(display, selection);
            if (owner != None && owner != window) {
                if (std::optional<std::string> text = Convert(deadline)) {
                    Take();
                    return text;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::fprintf(stderr, "window_driver: nothing came on the clipboard\n");
        return std::nullopt;
    }

private:
    std::optional<std::string> Convert(Clock::time_point deadline)
    {
        XDeleteProperty(display, window, property);
        XConvertSelection(display, selection, utf8, property, window, CurrentTime);
        XFlush(display);
        XEvent event;
        while (!XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
            if (Clock::now() > deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (event.xselection.property == None)
            return std::nullopt;
        const std::string text = Property(display, window, property, utf8);
        XDeleteProperty(display, window, property);
        return text;
    }

    Display* display;
    Atom selection;
    Atom utf8;
    Atom property;
    Window window;
};

// Asks the program whether it is responding, as a window manager does (_NET_WM_PING), and waits
// for its answer: a program answers from the loop that handles its input, so by then every event
// sent before has been handled. False where it does not take part or does not answer in time.
bool Ping(Display* display, Window window)
{
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    Atom* offered = nullptr;
    int count = 0;
    bool takesPart = false;
    if (XGetWMProtocols(display, window, &offered, &count)) {
        for (int i = 0; i < count; ++i)
            takesPart = takesPart || offered[i] == ping;
        XFree(offered);
    }
    if (!takesPart)
        return false;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    const auto deadline = Clock::now() + kStepTimeout;
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.window == root &&
                static_cast<Atom>(event.xclient.data.l[0]) == ping &&
                static_cast<Window>(event.xclient.data.l[2]) == window) {
                XSelectInput(display, root, NoEventMask);
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XSelectInput(display, root, NoEventMask);
    return false;
}

// A program that has just shown its window may still have work queued for its first idle turns
// (a toolkit gives the first control the focus there, for one), and keys typed meanwhile can land
// where that work then moves the focus away from. It is taken as settled once it answers a ping
// promptly a few times in a row; under an emulator that can take a good part of a second.
bool WaitUntilSettled(Display* display, Window window)
{
    constexpr auto kPrompt = std::chrono::milliseconds(50);
    constexpr int kPromptAnswers = 3;
    const auto deadline = Clock::now() + kStepTimeout;
    for (int prompt = 0; prompt < kPromptAnswers && Clock::now() < deadline;) {
        const auto asked = Clock::now();
        if (!Ping(display, window))
            return false;
        prompt = Clock::now() - asked < kPrompt ? prompt + 1 : 0;
        std::this_thread::sleep_for(kKeyGap);
    }
    return Clock::now() < deadline;
}

bool RunSteps(Display* display, Window window, const std::vector<Step>& steps,
              std::optional<Clipboard>& clipboard)
{
    // The keyboard's focus on the window, as a click into it would put it, with or without a
    // window manager.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    Pause(display);
    if (!WaitUntilSettled(display, window))
        std::fprintf(stderr, "window_driver: the program does not answer promptly; typing anyway\n");
    for (const Step& step : steps) {
        bool done = false;
        switch (step.kind) {
        case Step::Keys: done = PressKeys(display, step.text); break;
        case Step::Type: done = TypeText(display, step.text); break;
        case Step::WaitTitle: done = WaitForTitle(display, window, step.text); break;
        case Step::Pause:
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(step.text.c_str())));
            done = true;
            break;
        case Step::Clipboard: {
            const std::optional<std::string> text = clipboard->Read();
            std::ofstream out(step.text, std::ios::binary);
            done = text && (out << *text) && out.flush();
            break;
        }
        }
        if (!done)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: window_driver [--title T] [--size WxH] [--timing] [--keys K] "
                             "[--type TEXT] [--wait-title T] [--clipboard FILE] -- program [args]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_driver: cannot open the X display\n");
        return 2;
    }

    XSetErrorHandler(IgnoreXError);
    if (!options->steps.empty()) {
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
            std::fprintf(stderr, "window_driver: the X server has no XTEST extension to type with\n");
            return 2;
        }
    }
    // Taken before the program starts, so that only what it puts on the clipboard counts.
    std::optional<Clipboard> clipboard;
    for (const Step& step : options->steps) {
        if (step.kind == Step::Clipboard && !clipboard)
            clipboard.emplace(display);
    }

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
    if (!options->steps.empty() && !RunSteps(display, window, options->steps, clipboard))
        ++failures;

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
