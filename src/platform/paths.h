#pragma once
// Paths as the program's files write them ("DATA\Cfg.dat", names in any case) resolved against
// what exists on a case-sensitive file system. Paths are the file system's bytes, passed on
// unchanged.

#include <string>

namespace platform {

// Turns '\' into '/', then matches each part of the path without regard to case against the
// entries that exist (an exact match first). Parts that do not exist yet are kept as written, so
// the result also names files and folders about to be created. A relative path stays relative;
// repeated separators collapse to one, and a trailing separator is kept.
std::string resolvePath(const std::string& path);

// Joins a folder and a relative path with one '/', then resolves the result.
std::string joinPath(const std::string& folder, const std::string& relative);

// The folder of the running executable, without a trailing separator.
std::string executableFolder();

bool fileExists(const std::string& path);      // resolved; a regular file
bool directoryExists(const std::string& path); // resolved; a folder that can be entered
bool createDirectory(const std::string& path); // resolved; one level; true when it exists afterwards
bool removeFile(const std::string& path);      // resolved; true when nothing is there afterwards

// Whole-file reads and writes of bytes (regular files only). writeFileAtomic writes a temporary
// file beside the target and renames it over the target, so a reader sees the old or the new
// file, never half; the target keeps its permissions, and on failure it is left as it was.
bool readFile(const std::string& path, std::string& bytes);
bool writeFileAtomic(const std::string& path, const std::string& bytes);
// Creates the file with these bytes only when no file of that name exists (in any case). For
// files whose presence is all that counts: no temporary file and no wait for the disk.
bool writeNewFile(const std::string& path, const std::string& bytes);

// Creates an empty file with a unique name "<first three characters of prefix><hex>.tmp" in
// folder (the system's temporary folder when empty); separators in the prefix become '_'.
// Returns its full name, or empty on failure.
std::string createTempFile(const std::string& folder, const std::string& prefix);

} // namespace platform
