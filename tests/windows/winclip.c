/* Prints the text on the clipboard in UTF-8. For the end-to-end test, which reads the text of a
 * message box from the copy that Ctrl+C makes of it (the toolkit draws the box's text itself,
 * so no window of Windows' holds it).
 * Usage: winclip.exe   (exits with 1 when the clipboard holds no text) */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void) {
    if (!OpenClipboard(NULL))
        return 1;
    int status = 1;
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const wchar_t* text = data ? GlobalLock(data) : NULL;
    if (text) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
        char* utf8 = bytes > 0 ? malloc(bytes) : NULL;
        if (utf8 && WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, bytes, NULL, NULL) == bytes) {
            fwrite(utf8, 1, bytes - 1, stdout);
            status = 0;
        }
        free(utf8);
        GlobalUnlock(data);
    }
    CloseClipboard();
    return status;
}
