/* Stands in for netsh.exe, which Wine does not have for the firewall: appends the command line
 * it is given, as one UTF-8 line, to a file beside itself of its name and ".log"
 * (C:\windows\system32\netsh.log), and exits with 0. For the package test. */
#include <windows.h>

int main(void) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    if (length < 4 || length >= MAX_PATH)
        return 2;
    lstrcpyW(path + length - 3, L"log");
    const HANDLE log = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, NULL);
    if (log == INVALID_HANDLE_VALUE)
        return 2;
    char line[4096];
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, GetCommandLineW(), -1, line, sizeof line - 2, NULL, NULL);
    if (size <= 0)
        return 2;
    line[size - 1] = '\r';
    line[size] = '\n';
    DWORD written = 0;
    const BOOL ok = WriteFile(log, line, (DWORD)size + 1, &written, NULL);
    CloseHandle(log);
    return ok ? 0 : 2;
}
