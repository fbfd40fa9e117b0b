/* The machine's own floor for tick accuracy: sleeps to each of N whole seconds after its start
 * (an absolute deadline on the monotonic clock, so nothing builds up) and prints the worst and
 * the mean lateness of the wake-ups in milliseconds: "worst mean". Usage: wakeups N */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double Ms(const struct timespec* t) {
    return (double)t->tv_sec * 1e3 + (double)t->tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    const int n = argc > 1 ? atoi(argv[1]) : 10;
    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    double worst = 0, sum = 0;
    for (int i = 1; i <= n; ++i) {
        struct timespec deadline = start;
        deadline.tv_sec += i;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, NULL) != 0) {
        }
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double late = Ms(&now) - Ms(&deadline);
        sum += late;
        if (late > worst)
            worst = late;
    }
    printf("%.2f %.3f\n", worst, n > 0 ? sum / n : 0.0);
    return 0;
}
