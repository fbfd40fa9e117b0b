/* Watches a window from the X server's side: each change of its contents (the DAMAGE extension),
 * with the time it was seen and the scheduler's accounts of the processes given, so that the
 * benchmark can time the program's repaints without the program's help.
 * Prints "ready", then one line for each damaged rectangle:
 *   REALTIME_NS X Y WIDTH HEIGHT [RUN_NS WAIT_NS]...
 * where RUN_NS and WAIT_NS are, for each PID in turn, its main thread's time on a processor and
 * time waiting for one so far (/proc/PID/schedstat). Runs until it is stopped.
 * Usage: xdamage WINDOW_ID [PID...] */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void PrintSchedule(const char* pid) {
    char path[64];
    unsigned long long run = 0, wait = 0;
    snprintf(path, sizeof path, "/proc/%s/schedstat", pid);
    FILE* f = fopen(path, "r");
    if (f) {
        if (fscanf(f, "%llu %llu", &run, &wait) != 2)
            run = wait = 0;
        fclose(f);
    }
    printf(" %llu %llu", run, wait);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: xdamage WINDOW_ID [PID...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    int event, error;
    if (!d || !XDamageQueryExtension(d, &event, &error)) {
        fprintf(stderr, "xdamage: no X display with the DAMAGE extension\n");
        return 1;
    }
    const Window w = (Window)strtoul(argv[1], NULL, 0);
    XDamageCreate(d, w, XDamageReportRawRectangles);
    XSync(d, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != event + XDamageNotify)
            continue;
        const long long seen = Now();
        const XDamageNotifyEvent* n = (const XDamageNotifyEvent*)&e;
        printf("%lld %d %d %d %d", seen, n->area.x, n->area.y, n->area.width, n->area.height);
        for (int i = 2; i < argc; ++i)
            PrintSchedule(argv[i]);
        printf("\n");
        fflush(stdout);
    }
}
