// The benchmark's trace of the count-down, written only when TARVIK_TRACE names a file.
#pragma once

namespace bench {

/// Appends "<monotonic nanoseconds> <event>" to the file that TARVIK_TRACE names; does nothing
/// without it. The benchmark reads the tick times from there.
void Trace(const char* event);

} // namespace bench
