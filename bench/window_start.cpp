// The real program against a bare Qt widget window, both under a private Xvfb of 1920 x 1080,
// started in turn (interleaved): the time from launch to the main window mapped, to a dealt
// FreeCell (the first run's "Open a game" dialog answered with Return, no deal animation),
// RSS and PSS once dealt, and the context switches (every thread's wake-ups) and CPU time
// while idle with the clock running.
// Medians over QUESSALY_BENCH_RUNS runs (default 9); the counters give the ratios of the goals.
//
// Both run as on a desktop: a private Xvfb stands for its display, a private dbus-daemon for
// its session bus (the counter session_bus says whether one could be started). Without a bus,
// libdbus forks the process at the first accessible text to look for dbus-launch, a cost that
// no desktop session pays.
//
// "Mapped" is the X server's MapNotify of the window; "dealt" is the first moment the window
// shows white card faces on a row through the tableau (read back from the server), so the
// program is measured as a player sees it, with nothing of its own changed.
#include "program_process.h"

#include <QTemporaryDir>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// A row through FreeCell's tableau, in window coordinates, and how many near-white pixels (the
// card faces) on it mean cards are shown.
constexpr int kTableauRowY = 250;
constexpr int kDealtWhitePixels = 240;
constexpr long kQuietSecondSwitches = 6;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

int envInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A private X server for the whole benchmark.
class XServer {
public:
    bool start()
    {
        for (int n = 100 + getpid() % 300; n < 1000; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            name_ = ":" + std::to_string(n);
            const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
            const char* argv[] = {"Xvfb", name_.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
            posix_spawn_file_actions_destroy(&actions);
            if (rc != 0)
                return false;
            for (int i = 0; i < 100; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if ((display_ = XOpenDisplay(name_.c_str())) != nullptr)
                    return true;
            }
            return false;
        }
        return false;
    }
    ~XServer()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Display* display() const { return display_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    pid_t pid_ = -1;
    Display* display_ = nullptr;
};

// A private session bus for the whole benchmark; none when dbus-daemon cannot be started.
class SessionBus {
public:
    bool start()
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return false;
        const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) {
            pid_ = -1;
            close(out[0]);
            return false;
        }
        // The daemon prints its address once it listens.
        std::string line;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        char c = 0;
        while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 100) > 0) {
                if (read(out[0], &c, 1) != 1)
                    break;
                line += c;
            }
        }
        close(out[0]);
        if (line.empty() || line.back() != '\n')
            return false;
        line.pop_back();
        address_ = line;
        return true;
    }
    ~SessionBus()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The environment entries that point a child at the bus.
    std::vector<std::string> environment() const
    {
        if (address_.empty())
            return {};
        return {"DBUS_SESSION_BUS_ADDRESS=" + address_};
    }

private:
    pid_t pid_ = -1;
    std::string address_;
};

struct Figures {
    double mappedMs = 0;
    double dealtMs = 0;
    double rssMiB = 0;
    double pssMiB = 0;
    double idleSwitchesPerSecond = 0;
    double idleCpuMsPer10s = 0;
};

std::optional<long> rollupKiB(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return std::nullopt;
}

// Context switches of every thread (each one a wake-up or a preemption) and CPU time in ticks.
std::pair<long, long> switchesAndTicks(pid_t pid)
{
    long switches = 0;
    const std::string base = "/proc/" + std::to_string(pid);
    for (const QString& task : QDir(QString::fromStdString(base + "/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream in(base + "/task/" + task.toStdString() + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.find("ctxt_switches:") != std::string::npos)
                switches += std::stol(line.substr(line.find(':') + 1));
    }
    std::ifstream stat(base + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string f;
    long ticks = 0;
    for (int i = 3; fields >> f; ++i)
        if (i == 14 || i == 15)
            ticks += std::stol(f);
    return {switches, ticks};
}

class Launch {
public:
    Launch(Display* d, const std::string& display, const std::vector<std::string>& bus, const std::string& exe)
        : d_(d)
    {
        std::vector<std::string> set{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"};
        set.insert(set.end(), bus.begin(), bus.end());
        BenchEnvironment env(std::move(set));
        const char* argv[] = {exe.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        t0_ = Clock::now();
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, const_cast<char**>(argv), env.envp()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Launch()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    std::string measure(Figures& out, int idleSeconds)
    {
        if (pid_ <= 0)
            return "cannot start";
        const Window main = waitForMap([this](Window w) { return ownWindow(w) && width(w) >= kScreenWidth / 2; });
        if (main == 0)
            return "no main window";
        out.mappedMs = msSince(t0_);
        const Window chooser = waitForMap([this](Window w) { return ownWindow(w) && title(w) == "Open a game"; });
        if (chooser == 0)
            return "no \"Open a game\" dialog";
        pressReturn(chooser);
        if (!waitForUnmap(chooser))
            return "the dialog stayed open";
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
        while (whitePixels(main) < kDealtWhitePixels) {
            if (Clock::now() > deadline)
                return "no cards on the table";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        out.dealtMs = msSince(t0_);
        // Autoplay may still glide cards to the foundations: idle means a quiet second.
        for (int i = 0; i < 10; ++i) {
            const long before = switchesAndTicks(pid_).first;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (switchesAndTicks(pid_).first - before <= kQuietSecondSwitches)
                break;
        }
        out.rssMiB = static_cast<double>(rollupKiB(pid_, "Rss").value_or(0)) / 1024.0;
        out.pssMiB = static_cast<double>(rollupKiB(pid_, "Pss").value_or(0)) / 1024.0;
        const auto before = switchesAndTicks(pid_);
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        const auto after = switchesAndTicks(pid_);
        out.idleSwitchesPerSecond = static_cast<double>(after.first - before.first) / idleSeconds;
        out.idleCpuMsPer10s = static_cast<double>(after.second - before.second) * 1000.0 /
                              static_cast<double>(sysconf(_SC_CLK_TCK)) * 10 / idleSeconds;
        return {};
    }

private:
    bool ownWindow(Window w)
    {
        const Atom pidAtom = XInternAtom(d_, "_NET_WM_PID", False);
        Atom type;
        int format;
        unsigned long count, rest;
        unsigned char* data = nullptr;
        bool own = false;
        if (XGetWindowProperty(d_, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &rest, &data) ==
                Success &&
            data != nullptr && count == 1)
            own = *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid_);
        if (data != nullptr)
            XFree(data);
        return own;
    }
    int width(Window w)
    {
        XWindowAttributes a;
        return XGetWindowAttributes(d_, w, &a) ? a.width : 0;
    }
    std::string title(Window w)
    {
        char* name = nullptr;
        std::string s;
        if (XFetchName(d_, w, &name) && name != nullptr)
            s = name;
        if (name != nullptr)
            XFree(name);
        return s;
    }
    bool nextEvent(XEvent& ev, Clock::time_point deadline)
    {
        while (XPending(d_) == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p{ConnectionNumber(d_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::min<long long>(left, 100)));
        }
        XNextEvent(d_, &ev);
        return true;
    }
    template <class Match> Window waitForMap(Match match)
    {
        XEvent ev;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        while (nextEvent(ev, deadline))
            if (ev.type == MapNotify && match(ev.xmap.window))
                return ev.xmap.window;
        return 0;
    }
    bool waitForUnmap(Window w)
    {
        XEvent ev;
        for (int attempt = 0; attempt < 10; ++attempt) {
            const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
            while (nextEvent(ev, deadline))
                if ((ev.type == UnmapNotify && ev.xunmap.window == w) ||
                    (ev.type == DestroyNotify && ev.xdestroywindow.window == w))
                    return true;
            pressReturn(w); // the key came before the dialog took input
        }
        return false;
    }
    void pressReturn(Window w)
    {
        XEvent ev{};
        ev.xkey.display = d_;
        ev.xkey.window = w;
        ev.xkey.root = DefaultRootWindow(d_);
        ev.xkey.time = CurrentTime;
        ev.xkey.same_screen = True;
        ev.xkey.keycode = XKeysymToKeycode(d_, XK_Return);
        for (int type : {KeyPress, KeyRelease}) {
            ev.type = type;
            XSendEvent(d_, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &ev);
        }
        XFlush(d_);
    }
    int whitePixels(Window w)
    {
        const int wide = width(w);
        if (wide <= 0)
            return 0;
        XImage* row = XGetImage(d_, w, 0, kTableauRowY, static_cast<unsigned>(wide), 1, AllPlanes, ZPixmap);
        if (row == nullptr)
            return 0;
        int white = 0;
        for (int x = 0; x < wide; ++x) {
            const unsigned long p = XGetPixel(row, x, 0);
            if ((p >> 16 & 0xFF) >= 0xE0 && (p >> 8 & 0xFF) >= 0xE0 && (p & 0xFF) >= 0xE0)
                ++white;
        }
        XDestroyImage(row);
        return white;
    }

    Display* d_;
    pid_t pid_ = -1;
    Clock::time_point t0_;
};

void BM_WindowStart(benchmark::State& state)
{
    const int runs = std::max(1, envInt("QUESSALY_BENCH_RUNS", 9));
    const int idleSeconds = std::max(1, envInt("QUESSALY_BENCH_IDLE_SECONDS", 3));
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("program"));
    if (!fnBenchCopyFolder(QStringLiteral(QUESSALY_PROGRAM_DIR), folder)) {
        state.SkipWithError("cannot copy the program folder");
        return;
    }
    XServer x;
    if (!x.start()) {
        state.SkipWithError("cannot start Xvfb");
        return;
    }
    XSelectInput(x.display(), DefaultRootWindow(x.display()), SubstructureNotifyMask);
    SessionBus bus;
    const bool busStarted = bus.start();
    const std::string program = (folder + QStringLiteral("/quessaly")).toStdString();
    const std::string bare = QUESSALY_BARE_WINDOW;
    std::vector<Figures> programRuns, bareRuns;
    for (auto _ : state) {
        for (int i = 0; i < 2 * runs; ++i) {
            const bool programTurn = (i % 2 == 0) == (i / 2 % 2 == 0);
            if (programTurn) {
                // Every run a first run, with the deal animation switched off.
                QDir(folder + QStringLiteral("/Data")).removeRecursively();
                QDir().mkpath(folder + QStringLiteral("/Data"));
                QFile cfg(folder + QStringLiteral("/Data/Cfg.dat"));
                if (!cfg.open(QIODevice::WriteOnly) || cfg.write("[Preference]\r\nDeal_Animation=N\r\n") < 0) {
                    state.SkipWithError("cannot write Data/Cfg.dat");
                    return;
                }
            }
            Figures f;
            std::string error;
            {
                Launch launch(x.display(), x.name(), bus.environment(), programTurn ? program : bare);
                error = launch.measure(f, idleSeconds);
            }
            XSync(x.display(), True); // what the closed windows left in the queue
            if (!error.empty()) {
                state.SkipWithError((std::string(programTurn ? "program: " : "bare window: ") + error).c_str());
                return;
            }
            (programTurn ? programRuns : bareRuns).push_back(f);
        }
        const auto med = [](const std::vector<Figures>& v, double Figures::*field) {
            std::vector<double> values;
            for (const Figures& f : v)
                values.push_back(f.*field);
            return median(values);
        };
        state.SetIterationTime(med(programRuns, &Figures::dealtMs) / 1000.0);
        const double mapped = med(programRuns, &Figures::mappedMs), bareMapped = med(bareRuns, &Figures::mappedMs);
        const double dealt = med(programRuns, &Figures::dealtMs), bareDealt = med(bareRuns, &Figures::dealtMs);
        const double rss = med(programRuns, &Figures::rssMiB), bareRss = med(bareRuns, &Figures::rssMiB);
        state.counters["mapped_ms"] = mapped;
        state.counters["bare_mapped_ms"] = bareMapped;
        state.counters["mapped_x_bare"] = mapped / bareMapped;
        state.counters["dealt_ms"] = dealt;
        state.counters["bare_dealt_ms"] = bareDealt;
        state.counters["dealt_x_bare"] = dealt / bareDealt;
        state.counters["rss_MiB"] = rss;
        state.counters["bare_rss_MiB"] = bareRss;
        state.counters["rss_over_bare_MiB"] = rss - bareRss;
        state.counters["pss_MiB"] = med(programRuns, &Figures::pssMiB);
        state.counters["bare_pss_MiB"] = med(bareRuns, &Figures::pssMiB);
        state.counters["idle_switches_per_s"] = med(programRuns, &Figures::idleSwitchesPerSecond);
        state.counters["bare_idle_switches_per_s"] = med(bareRuns, &Figures::idleSwitchesPerSecond);
        state.counters["idle_cpu_ms_per_10s"] = med(programRuns, &Figures::idleCpuMsPer10s);
        state.counters["runs"] = runs;
        state.counters["session_bus"] = busStarted ? 1 : 0;
    }
}
BENCHMARK(BM_WindowStart)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return fnBenchMainWithCoreApp(argc, argv);
}
