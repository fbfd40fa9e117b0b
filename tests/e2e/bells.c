/* Watches the X server's bell: prints one line, "bell", for each ring of it by any client, until
 * it is stopped. The system's beep of a program on X11 is this bell. */
#include <X11/XKBlib.h>
#include <stdio.h>

int main(void) {
    Display* d = XOpenDisplay(NULL);
    int opcode, event, error, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!d || !XkbQueryExtension(d, &opcode, &event, &error, &major, &minor)) {
        fprintf(stderr, "bells: no X display with the keyboard extension\n");
        return 1;
    }
    XkbSelectEvents(d, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == event && ((XkbAnyEvent*)&e)->xkb_type == XkbBellNotify) {
            printf("bell\n");
            fflush(stdout);
        }
    }
}
