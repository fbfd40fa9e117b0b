/* Lists the visible top-level windows as Windows keeps them, one per line: the style and the
 * extended style in hexadecimal, then the title in UTF-8. For the end-to-end test, which reads
 * the borders and boxes that Windows gives Tarvik's windows.
 * Usage: winstyle.exe */
#include <stdio.h>
#include <windows.h>

static BOOL CALLBACK Print(HWND window, LPARAM unused) {
    (void)unused;
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t title[256];
    char text[1024];
    const int length = GetWindowTextW(window, title, 256);
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, title, length, text, sizeof text - 1, NULL, NULL);
    text[bytes > 0 ? bytes : 0] = '\0';
    printf("%08lx %08lx %s\n", (unsigned long)GetWindowLongW(window, GWL_STYLE),
           (unsigned long)GetWindowLongW(window, GWL_EXSTYLE), text);
    return TRUE;
}

int main(void) {
    return EnumWindows(Print, 0) ? 0 : 1;
}
