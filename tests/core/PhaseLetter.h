// The phases as the tests' tables spell them, one letter each.
#pragma once

#include "Countdown.h"

// A phase as the tables of the tests spell it: F full, R running, P paused, E ended, V counting
// the time over.
inline char PhaseLetter(tarvik::Phase phase) {
    switch (phase) {
    case tarvik::Phase::Full:
        return 'F';
    case tarvik::Phase::Running:
        return 'R';
    case tarvik::Phase::Paused:
        return 'P';
    case tarvik::Phase::Ended:
        return 'E';
    case tarvik::Phase::Over:
        return 'V';
    }
    return '?';
}
