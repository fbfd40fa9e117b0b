// What the program's entry does for its platform around the toolkit's start: where code may be
// loaded from, and which window system is asked for (EntryPolicy_<platform>.cpp).
#pragma once

namespace entry {

/// Before the toolkit starts, which reads its platform and its plugins' folders from the
/// environment.
void BeforeToolkit();
/// Once the toolkit has started: says once on standard error what the window system that it
/// got cannot do for Tarvik.
void AfterToolkit();

} // namespace entry
