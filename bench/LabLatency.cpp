// Keystroke-to-repaint latency of the junction lab, per view, on an X server
// (make bench-latency runs it under Xvfb).
//
// For each view the program starts diodelab with DIODELAB_LAB_VIEW set to
// that view, opens the lab from the classic window's ラボ menu with the
// keyboard (Alt+L, J) as a user would, and waits until the lab's window is up
// and still. The lab then has the keyboard in its bias field; the program
// types "-0.5" there, and then, KEYS times, alternately "1" and Backspace
// (−0.51 V, −0.5 V): each key is a new bias, so every plot is computed and
// drawn again. A key is sent with XTest; its latency runs from the key press
// to the last damage (XDamage) on the lab's window that the key caused: the
// last damage before the window has been still for QUIET_MS. Prints the
// median and the 90th percentile per view.
//
// It stops with a message and status 1, never with numbers, when the
// program, the lab or a repaint after a key does not come, or when no
// key's repaint reached the plots.
//
//   lab_latency DIODELAB [VIEW...]      views: band profiles cv iv carriers grid
//   environment: KEYS (default 40), QUIET_MS (default 150), LAB_LATENCY_DEBUG=1
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

const char *const AllViews[] = {"band", "profiles", "cv", "iv", "carriers", "grid"};

// A repaint at least this large (pixels) reached a plot, not only the field.
constexpr long PlotArea = 150L * 150L;

struct TFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int EnvironmentNumber(const char *name, int fallback) {
    const char *text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// Windows come and go while they are looked at (menus, Qt's own); a request
// about one that is gone fails, and its answer is simply not used.
int IgnoreXError(Display *, XErrorEvent *) {
    return 0;
}

double Milliseconds(TClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

class TDisplay {
  public:
    TDisplay() : display_(XOpenDisplay(nullptr)) {
        if (!display_) throw TFailure("cannot open the display (DISPLAY is not set or not reachable)");
        XSetErrorHandler(IgnoreXError);
        int event, error, major, minor;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
            throw TFailure("the X server has no XTest extension");
        if (!XDamageQueryExtension(display_, &damageEvent_, &error))
            throw TFailure("the X server has no DAMAGE extension");
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        // A blanked screen hides the windows, and what is hidden is not
        // drawn, so it reports no damage: the saver stays off while timing.
        XGetScreenSaver(display_, &saver_.Timeout, &saver_.Interval, &saver_.Blanking, &saver_.Exposures);
        XSetScreenSaver(display_, 0, 0, DontPreferBlanking, AllowExposures);
        XForceScreenSaver(display_, ScreenSaverReset);
        XSync(display_, False);
    }
    ~TDisplay() {
        XSetScreenSaver(display_, saver_.Timeout, saver_.Interval, saver_.Blanking, saver_.Exposures);
        XCloseDisplay(display_);
    }
    TDisplay(const TDisplay &) = delete;
    TDisplay &operator=(const TDisplay &) = delete;

    Display *Get() const { return display_; }
    int DamageEvent() const { return damageEvent_; }

    // The viewable top-level windows of process `pid`, at least `minWidth` wide.
    std::vector<Window> Windows(pid_t pid, int minWidth) const {
        Window root = DefaultRootWindow(display_), parent, *children = nullptr;
        unsigned count = 0;
        std::vector<Window> found;
        if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return found;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, children[i], &attributes) ||
                attributes.map_state != IsViewable || attributes.width < minWidth)
                continue;
            if (WindowPid(children[i]) == pid) found.push_back(children[i]);
        }
        if (children) XFree(children);
        return found;
    }

    void Key(KeySym symbol, bool withAlt = false) {
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        const KeyCode alt = XKeysymToKeycode(display_, XK_Alt_L);
        if (!code || (withAlt && !alt))
            throw TFailure("the X server's keymap lacks a key this program sends");
        if (withAlt) XTestFakeKeyEvent(display_, alt, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (withAlt) XTestFakeKeyEvent(display_, alt, False, CurrentTime);
        XFlush(display_);
    }

  private:
    std::optional<pid_t> WindowPid(Window window) const {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char *data = nullptr;
        std::optional<pid_t> pid;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data && items == 1 && format == 32)
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long *>(data));
        if (data) XFree(data);
        return pid;
    }

    Display *display_;
    struct {
        int Timeout = 0, Interval = 0, Blanking = 0, Exposures = 0;
    } saver_;
    int damageEvent_ = 0;
    Atom pidAtom_;
};

// diodelab, started for one view and ended with it.
class TProgram {
  public:
    TProgram(const std::string &path, const std::string &view, const std::string &configHome) {
        pid_ = fork();
        if (pid_ < 0) throw TFailure("cannot start " + path);
        if (pid_ == 0) {
            setenv("DIODELAB_LAB_VIEW", view.c_str(), 1);
            setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
            setenv("LC_ALL", "C.UTF-8", 1); // a point as the decimal separator
            execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
            std::perror(path.c_str());
            _exit(127);
        }
    }
    ~TProgram() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    TProgram(const TProgram &) = delete;
    TProgram &operator=(const TProgram &) = delete;

    pid_t Pid() const { return pid_; }
    bool Running() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }

  private:
    pid_t pid_;
};

// The damage reported on one window.
class TDamageWatch {
  public:
    TDamageWatch(TDisplay &display, Window window)
        : display_(display), damage_(XDamageCreate(display.Get(), window, XDamageReportRawRectangles)) {
        XSync(display.Get(), False);
    }
    ~TDamageWatch() {
        XDamageDestroy(display_.Get(), damage_);
        XSync(display_.Get(), False);
    }
    TDamageWatch(const TDamageWatch &) = delete;
    TDamageWatch &operator=(const TDamageWatch &) = delete;

    struct TBurst {
        std::optional<TClock::time_point> Last; // the last damage seen
        long Area = 0;                          // of every rectangle, overlaps counted twice
    };

    // Reads damage until none has come for `quiet` or `limit` has passed;
    // `awaitFirst`: the quiet counts only from the first damage on.
    TBurst Collect(std::chrono::milliseconds quiet, std::chrono::milliseconds limit,
                   bool awaitFirst = false) {
        TBurst burst;
        const TClock::time_point start = TClock::now();
        TClock::time_point lastActivity = start;
        Display *display = display_.Get();
        const bool debug = std::getenv("LAB_LATENCY_DEBUG") != nullptr;
        for (;;) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type != display_.DamageEvent() + XDamageNotify) continue;
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                const TClock::time_point now = TClock::now();
                burst.Last = lastActivity = now;
                burst.Area += long(damage.area.width) * damage.area.height;
                if (debug)
                    std::fprintf(stderr, "  %7.2f ms  %dx%d+%d+%d\n", Milliseconds(now - start),
                                 damage.area.width, damage.area.height, damage.area.x, damage.area.y);
            }
            const TClock::time_point now = TClock::now();
            const bool waiting = awaitFirst && !burst.Last;
            if ((!waiting && now - lastActivity >= quiet) || now - start >= limit) return burst;
            const auto wait =
                waiting ? limit - (now - start)
                        : std::min<TClock::duration>(quiet - (now - lastActivity), limit - (now - start));
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(ConnectionNumber(display), &readable);
            timeval timeout{0, static_cast<suseconds_t>(
                                   std::chrono::duration_cast<std::chrono::microseconds>(wait).count() + 1)};
            select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
        }
    }

  private:
    TDisplay &display_;
    Damage damage_;
};

// Waits up to `limit` for a viewable window of `program` (at least `minWidth`
// wide) that is not among `known`.
Window WaitForWindow(TDisplay &display, const TProgram &program, int minWidth,
                     const std::vector<Window> &known, std::chrono::seconds limit, const char *what) {
    const TClock::time_point end = TClock::now() + limit;
    while (TClock::now() < end) {
        if (!program.Running()) throw TFailure(std::string("diodelab ended before ") + what + " appeared");
        for (const Window window : display.Windows(program.Pid(), minWidth))
            if (std::find(known.begin(), known.end(), window) == known.end()) return window;
        usleep(50000);
    }
    throw TFailure(std::string(what) + " did not appear within " + std::to_string(limit.count()) + " s");
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const double position = fraction * double(values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (position - double(below)) * (values[above] - values[below]);
}

struct TViewResult {
    std::vector<double> Latencies; // ms
    int PlotRepaints = 0;          // keys whose repaint reached a plot
};

TViewResult MeasureView(TDisplay &display, const std::string &path, const std::string &view,
                        const std::string &configHome, int keys, std::chrono::milliseconds quiet) {
    TProgram program(path, view, configHome);
    const Window classic =
        WaitForWindow(display, program, 200, {}, std::chrono::seconds(30), "the classic window");
    // The pointer rests in the screen's far corner, away from every window
    // (no hover over a plot while keys are timed).
    XTestFakeMotionEvent(display.Get(), -1, DisplayWidth(display.Get(), DefaultScreen(display.Get())) - 1,
                         DisplayHeight(display.Get(), DefaultScreen(display.Get())) - 1, CurrentTime);
    usleep(300000);
    XSetInputFocus(display.Get(), classic, RevertToParent, CurrentTime);
    XSync(display.Get(), False);
    usleep(300000);
    const std::vector<Window> before = display.Windows(program.Pid(), 1);
    display.Key(XK_l, true); // ラボ(&L)
    usleep(500000);
    display.Key(XK_j); // 接合ラボ(&J)…
    const Window lab =
        WaitForWindow(display, program, 700, before, std::chrono::seconds(60), "the lab's window");

    TDamageWatch watch(display, lab);
    // The lab draws its first plots and settles.
    watch.Collect(std::chrono::milliseconds(400), std::chrono::seconds(20), true);
    const auto limit = std::chrono::seconds(30);
    // "0" becomes "-0.5"; these keys are not timed.
    for (const KeySym key : {XK_Home, XK_minus, XK_End, XK_period, XK_5}) {
        display.Key(key);
        watch.Collect(quiet, limit, true);
    }
    TViewResult result;
    for (int i = 0; i < keys; ++i) {
        watch.Collect(quiet, limit); // still before the key
        const TClock::time_point pressed = TClock::now();
        display.Key(i % 2 == 0 ? XK_1 : XK_BackSpace);
        const TDamageWatch::TBurst burst = watch.Collect(quiet, limit, true);
        if (!burst.Last && !program.Running())
            throw TFailure("diodelab ended after key " + std::to_string(i + 1) + " in the " + view + " view");
        if (!burst.Last)
            throw TFailure("the lab's window did not repaint within 30 s after key " + std::to_string(i + 1) +
                           " in the " + view + " view: the bias field does not have the keyboard");
        result.Latencies.push_back(Milliseconds(*burst.Last - pressed));
        if (burst.Area >= PlotArea) ++result.PlotRepaints;
    }
    if (!program.Running()) throw TFailure("diodelab ended during the " + view + " view");
    return result;
}

std::string LoadAverage() {
    double load[3];
    if (getloadavg(load, 3) != 3) return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lab_latency DIODELAB [band|profiles|cv|iv|carriers|grid ...]\n");
        return 64;
    }
    const std::string path = argv[1];
    std::vector<std::string> views(argv + 2, argv + argc);
    if (views.empty()) views.assign(std::begin(AllViews), std::end(AllViews));
    for (const std::string &view : views)
        if (std::find(std::begin(AllViews), std::end(AllViews), view) == std::end(AllViews)) {
            std::fprintf(stderr, "lab_latency: unknown view '%s'\n", view.c_str());
            return 64;
        }
    const int keys = std::max(2, EnvironmentNumber("KEYS", 40));
    const std::chrono::milliseconds quiet(std::max(20, EnvironmentNumber("QUIET_MS", 150)));
    char configHome[] = "/tmp/lab-latency-XXXXXX";
    if (!mkdtemp(configHome)) {
        std::perror("lab_latency: mkdtemp");
        return 1;
    }
    int status = 0;
    try {
        if (access(path.c_str(), X_OK) != 0)
            throw TFailure(path + " is not a program (build diodelab first)");
        TDisplay display;
        std::printf("keystroke to repaint, %d keys per view, load average before: %s\n", keys,
                    LoadAverage().c_str());
        std::printf("%-9s %9s %9s %9s  %s\n", "view", "median", "p90", "max", "keys that redrew a plot");
        for (const std::string &view : views) {
            const TViewResult result = MeasureView(display, path, view, configHome, keys, quiet);
            if (result.PlotRepaints == 0)
                throw TFailure("no key redrew a plot in the " + view + " view: the keys reach no input");
            std::printf("%-9s %6.1f ms %6.1f ms %6.1f ms  %d of %d\n", view.c_str(),
                        Percentile(result.Latencies, 0.5), Percentile(result.Latencies, 0.9),
                        Percentile(result.Latencies, 1.0), result.PlotRepaints, keys);
            std::fflush(stdout);
        }
        std::printf("load average after: %s\n", LoadAverage().c_str());
    } catch (const TFailure &failure) {
        std::fprintf(stderr, "lab_latency: %s\n", failure.what());
        status = 1;
    }
    std::error_code error;
    std::filesystem::remove_all(configHome, error);
    return status;
}
