#pragma once
// Fontconfig's configuration: reading it (its XML files and caches) is most of what the first
// text of the program costs.

namespace platform {

// Starts loading it on a thread of its own; called before the application object exists, it
// sets the locale from the environment as that object would. Qt's font database then finds the
// configuration loaded; when the thread has not finished, fontconfig loads it alongside, so
// nothing waits for the thread and nothing changes but the time.
void preloadFontConfiguration();

} // namespace platform
