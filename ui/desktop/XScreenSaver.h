// The X server's own screen saver and display power management, held off for this program.
#pragma once

/// Suspends (`true`) or resumes (`false`) the X server's screen saver and its display power
/// management through the program's own connection; the server resumes them by itself when the
/// program leaves. False where the toolkit's platform is not X11, or the server has no
/// MIT-SCREEN-SAVER extension of version 1.1 or later, which is asked once, and then nothing is
/// sent.
bool SuspendXScreenSaver(bool suspend);
