/* A DLL that, loaded into Tarvik.exe (by inject.exe), makes the program's own SetTimer calls fail
 * from the third on: the first arms the timer at Start, the second re-arms it at the first tick,
 * and the second tick's re-arm is refused, as a system short of timers would refuse it. Only the
 * calls that Tarvik.exe makes through its own import table are touched, not the toolkit's.
 * Writes "patched" to the file FAILTIMER_MARK names once its hook is in place. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

static UINT_PTR(WINAPI* real_set_timer)(HWND, UINT_PTR, UINT, TIMERPROC);
static volatile LONG calls;

static UINT_PTR WINAPI failing_set_timer(HWND window, UINT_PTR id, UINT ms, TIMERPROC proc) {
    if (InterlockedIncrement(&calls) >= 3) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return 0;
    }
    return real_set_timer(window, id, ms, proc);
}

/* Points the executable's import of user32!SetTimer at failing_set_timer; 1 when it did. */
static int patch(void) {
    BYTE* exe = (BYTE*)GetModuleHandleW(NULL);
    const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(exe + ((IMAGE_DOS_HEADER*)exe)->e_lfanew);
    const IMAGE_DATA_DIRECTORY* imports = &nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    FARPROC target = GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetTimer");
    int patched = 0;
    for (IMAGE_IMPORT_DESCRIPTOR* d = (IMAGE_IMPORT_DESCRIPTOR*)(exe + imports->VirtualAddress);
         d->Name; ++d) {
        for (IMAGE_THUNK_DATA* t = (IMAGE_THUNK_DATA*)(exe + d->FirstThunk); t->u1.Function; ++t) {
            if ((FARPROC)t->u1.Function != target)
                continue;
            DWORD old;
            VirtualProtect(&t->u1.Function, sizeof t->u1.Function, PAGE_READWRITE, &old);
            real_set_timer = (UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC))target;
            t->u1.Function = (ULONG_PTR)failing_set_timer;
            VirtualProtect(&t->u1.Function, sizeof t->u1.Function, old, &old);
            patched = 1;
        }
    }
    return patched;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH && patch()) {
        const char* mark = getenv("FAILTIMER_MARK");
        FILE* out = mark ? fopen(mark, "w") : NULL;
        if (out) {
            fputs("patched\n", out);
            fclose(out);
        }
    }
    return TRUE;
}
