/* Finds where each sound starts in a live recording: reads 16-bit mono samples at 44100 Hz from
 * standard input as they come, and prints the real-time clock, in nanoseconds, of each first
 * sample above a threshold after at least 150 ms of silence. A sample's time is that of its read,
 * less the samples that came after it in the same read; the recorder's own latency is not taken
 * off, so a cue counts as heard a little later than it was. Runs to the end of its input.
 * Usage: parec --raw --format=s16le --rate=44100 --channels=1 ... | onsets */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum { kRate = 44100, kThreshold = 300, kSilence = kRate * 150 / 1000 };

int main(void) {
    short samples[256];
    long quiet = kSilence; /* the recording starts as if after silence */
    ssize_t got;
    while ((got = read(STDIN_FILENO, samples, sizeof samples)) > 0) {
        struct timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        const long long now = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
        const long n = (long)(got / 2);
        for (long i = 0; i < n; ++i) {
            if (abs(samples[i]) < kThreshold) {
                ++quiet;
                continue;
            }
            if (quiet >= kSilence) {
                printf("%lld\n", now - (long long)(n - i) * 1000000000LL / kRate);
                fflush(stdout);
            }
            quiet = 0;
        }
    }
    return 0;
}
