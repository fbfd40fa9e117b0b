// What the program's entry does for its platform around the toolkit's start: how it reads its
// arguments and says what they refuse, where code may be loaded from, and which window system is
// asked for (EntryPolicy_<platform>.cpp).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace entry {

/// The arguments after the program's name: on Linux `argv` as it is, byte for byte; on Windows
/// the system's wide command line, each argument in UTF-8, so that every character reaches
/// Tarvik whatever the ANSI code page.
std::vector<std::string> Arguments(int argc, char** argv);

/// The file an argument names, as Arguments gave it: its bytes on Linux, its UTF-8 on Windows.
std::filesystem::path ArgumentPath(const std::string& argument);

/// Says `said` and returns its status, with no main window: on Linux on standard output (the
/// help) or standard error (a refused option), without starting the toolkit, so that it needs
/// no display; on Windows, which gives Tarvik.exe no console, in a message box titled as the
/// program's other boxes, the toolkit started as for a start (BeforeToolkit, which it calls).
int Say(const tarvik::CommandLineExit& said, char** argv);

/// Before the toolkit starts, which reads its platform and its plugins' folders from the
/// environment.
void BeforeToolkit();
/// Once the toolkit has started: says once on standard error what the window system that it
/// got cannot do for Tarvik.
void AfterToolkit();

} // namespace entry
