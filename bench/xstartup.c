/* Starts a program and times its window: milliseconds from the exec to the window named TITLE
 * being mapped and viewable, and to its contents being drawn (its pixels no longer all one
 * colour). Prints "MAPPED_MS DRAWN_MS", leaves the program running and prints its process id
 * on a second line, and on a third the sound libraries that it had mapped when it was seen
 * drawn (from /proc/PID/maps), or "none". Polls the X server every half millisecond.
 * Usage: xstartup TITLE PROGRAM [ARGUMENTS...] */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Windows come and go while the tree is walked; a request about one that has just gone fails,
 * and the walk goes on without it instead of ending the program. */
static int IgnoreError(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

/* A viewable window named `title` at or below `w`, or 0. */
static Window Find(Display* d, Window w, const char* title) {
    char* name = NULL;
    XWindowAttributes a;
    if (XFetchName(d, w, &name) && name) {
        const int match = strcmp(name, title) == 0;
        XFree(name);
        if (match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
            return w;
    }
    Window root, parent, *children = NULL, found = 0;
    unsigned int n = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i)
            found = Find(d, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

static int Drawn(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a))
        return 0;
    XImage* image =
        XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    int varied = 0;
    for (int y = 0; y < a.height && !varied; y += 2)
        for (int x = 0; x < a.width && !varied; x += 2)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

/* Prints the distinct files mapped by `pid` whose names hold one of the sound stack's marks. */
static void PrintSoundLibraries(pid_t pid) {
    static const char* const marks[] = {"Multimedia", "pulse", "tarvik-sound", "asound",
                                        "gstreamer",  "libav", "pipewire"};
    char path[64], line[4096], seen[64][256];
    int found = 0;
    snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
    FILE* maps = fopen(path, "r");
    while (maps && fgets(line, sizeof line, maps)) {
        const char* file = strchr(line, '/');
        if (!file)
            continue;
        line[strcspn(line, "\n")] = 0;
        const char* base = strrchr(file, '/') + 1;
        int sound = 0, again = 0;
        for (size_t m = 0; m < sizeof marks / sizeof marks[0]; ++m)
            sound |= strstr(base, marks[m]) != NULL;
        for (int i = 0; i < found && !again; ++i)
            again = strcmp(seen[i], base) == 0;
        if (sound && !again && found < 64) {
            snprintf(seen[found], sizeof seen[found], "%s", base);
            printf("%s%s", found++ ? " " : "", base);
        }
    }
    if (maps)
        fclose(maps);
    printf("%s\n", found ? "" : "none");
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: xstartup TITLE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xstartup: no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        /* The program must not hold our output open: whoever reads it waits for its end. */
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    Window w = 0;
    double mapped = -1, drawn = -1;
    while (Now() - start < 20000) {
        if (!w && (w = Find(d, DefaultRootWindow(d), argv[1])))
            mapped = Now() - start;
        if (w && Drawn(d, w)) {
            drawn = Now() - start;
            break;
        }
        const struct timespec pause = {0, 500000};
        nanosleep(&pause, NULL);
    }
    printf("%.1f %.1f\n%d\n", mapped, drawn, (int)child);
    PrintSoundLibraries(child);
    XCloseDisplay(d);
    return drawn < 0;
}
