/* Preloaded into a program to give it a full disk: once TARVIK_NOSPACE_AFTER bytes have gone
 * through fwrite to files other than the standard streams, every further fwrite stores half of
 * what it is given and fails with ENOSPC, as a write to a full disk does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static long long written;

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static size_t (*real)(const void*, size_t, size_t, FILE*);
    if (!real) {
        void* found = dlsym(RTLD_NEXT, "fwrite");
        memcpy(&real, &found, sizeof real); /* POSIX: a symbol's address is a function's */
    }
    const char* limit = getenv("TARVIK_NOSPACE_AFTER");
    if (!limit || stream == stdout || stream == stderr || size == 0)
        return real(data, size, count, stream);
    const long long bytes = (long long)(size * count);
    if (written + bytes <= atoll(limit)) {
        written += bytes;
        return real(data, size, count, stream);
    }
    const size_t stored = real(data, size, count / 2, stream);
    errno = ENOSPC;
    return stored;
}
