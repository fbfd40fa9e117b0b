/* Posts a registered window message to the visible top-level window of a title, as Explorer
 * posts TaskbarButtonCreated when it has restarted. For the end-to-end test.
 * Usage: winpost.exe TITLE MESSAGE_NAME   (both ASCII; exits with 1 when there is no such
 * window) */
#include <windows.h>

struct Search {
    const char* title;
    HWND found;
};

static BOOL CALLBACK Look(HWND window, LPARAM context) {
    struct Search* search = (struct Search*)context;
    char title[256];
    if (IsWindowVisible(window) && GetWindowTextA(window, title, sizeof title) > 0 &&
        lstrcmpA(title, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    struct Search search = {argv[1], NULL};
    EnumWindows(Look, (LPARAM)&search);
    const UINT message = RegisterWindowMessageA(argv[2]);
    return search.found && message && PostMessageA(search.found, message, 0, 0) ? 0 : 1;
}
