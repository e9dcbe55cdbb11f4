// Start-up as the user sees it: from exec to the program's window mapped on the X display, and to the
// first paint (a chosen pixel of the window taking its expected colour).
//
// usage: startup_probe <window title> <x> <y> <rrggbb> <program> [args...]
// prints: mapped_ms painted_ms

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using Clock = std::chrono::steady_clock;

static double since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: startup_probe <title> <x> <y> <rrggbb> <program> [args...]\n");
        return 2;
    }
    const std::string title = argv[1];
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const unsigned long want = std::strtoul(argv[4], nullptr, 16);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto t0 = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[5], argv + 5);
        _exit(127);
    }

    Window window = 0;
    double mapped = -1, painted = -1;
    while (since(t0) < 10000 && painted < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || window) continue;
            char* name = nullptr;
            if (XFetchName(display, event.xmap.window, &name) && name && title == name) {
                window = event.xmap.window;
                mapped = since(t0);
            }
            if (name) XFree(name);
        }
        if (window) {
            // Only a pixel of the window's own contents counts.
            XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
            if (image) {
                if ((XGetPixel(image, 0, 0) & 0xffffff) == want) painted = since(t0);
                XDestroyImage(image);
            }
        }
        usleep(200);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("%.1f %.1f\n", mapped, painted);
    return painted < 0 ? 1 : 0;
}
