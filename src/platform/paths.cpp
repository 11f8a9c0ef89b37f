/*
 * Maps paths written with either separator and in any case to the entries that exist, and does
 * whole-file input and output on them. Functions that take a path run it through resolvePath
 * before the system call, and nothing found is remembered, so each call looks at the disk again.
 * usable guards the calls that take C strings. writeFileAtomic and createTempFile share
 * openUniqueFile, whose names come from one generator kept between calls. Failures are reported
 * through return values.
 */
#include "platform/paths.h"

#include "platform/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// An empty base adds no '/', which would turn a relative path into an absolute one, and a base of
// "/" does not get a second.
std::string appendPart(const std::string& base, const std::string& part)
{
    if (base.empty())
        return part;
    if (base.back() == '/')
        return base + part;
    return base + '/' + part;
}

// A NUL byte would end the name early at the system call, so a path holding one names nothing.
bool usable(const std::string& path)
{
    return path.find('\0') == std::string::npos;
}

// Uses lstat, so a symbolic link counts as an entry even when its target is gone.
bool entryExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals part without regard to case. When several do, the
// byte-wise smallest is taken so that the answer does not depend on the directory order.
std::optional<std::string> findNoCase(const std::string& folder, const std::string& part)
{
    // A folder that cannot be opened counts as having no match; resolvePath then keeps the part as
    // written.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // For "data" with both "Data" and "DATA" present, "DATA" is taken, since 'A' sorts before
        // 'a'.
        if (equalsNoCase(name, part) && (!found || name < *found))
            found = name;
    }
    ::closedir(dir);
    return found;
}

std::vector<std::string> splitParts(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        // Empty parts are skipped, which is how repeated separators collapse: "/a//b/" gives a and
        // b.
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// "x" gives ".", "/x" gives "/" and "/a/b" gives "/a", so the result can always be joined with a
// name again.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Empty for a path that ends in '/', which writeFileAtomic refuses.
std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes the lowest four bits first and puts each digit in front, so 31 gives "1F". The loop tests
// at its end so that 0 gives "0" and not an empty string.
std::string hexNumber(std::uint32_t value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), kDigits[value & 0xFu]);
        value >>= 4;
    } while (value != 0);
    return hex;
}

// Names of temporary files come from a generator of their own so that they never disturb the
// sequence of the program's seeded random generator.
std::uint32_t uniqueNumber()
{
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<std::uint32_t>(generator());
}

// Creates and opens a new file "<stem><hex>.tmp" in folder; -1 when that fails for another
// reason than a name already taken.
int openUniqueFile(const std::string& folder, const std::string& stem, std::string& name)
{
    constexpr int kAttempts = 1000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string candidate = appendPart(folder, stem + hexNumber(uniqueNumber()) + ".tmp");
        // O_EXCL makes the test for a free name and the creation one step, so two processes cannot
        // end up with the same file.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            name = std::move(candidate);
            return fd;
        }
        // Only a taken name is worth another try; a missing folder or a lack of rights would fail
        // the same way each time.
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// write may take fewer bytes than asked, so the loop goes on from done; a call interrupted by a
// signal is repeated.
bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string resolvePath(const std::string& path)
{
    std::string slashed = path;
    for (char& c : slashed) {
        if (c == '\\')
            c = '/';
    }
    // A path with a NUL byte comes back with only its separators changed, so callers still have to
    // test usable.
    if (slashed.empty() || !usable(slashed))
        return slashed;

    const bool absolute = slashed.front() == '/';
    const std::vector<std::string> parts = splitParts(slashed);
    std::string result = absolute ? "/" : "";
    // Once a part is missing nothing below it can exist, so the rest is kept without looking.
    bool looking = true;
    // With a folder "data" on disk that holds no such file, "DATA\Cfg.dat" becomes "data/Cfg.dat":
    // the first part takes the name on disk and the second stays as written.
    for (const std::string& part : parts) {
        std::string name = part;
        // The exact name is tried first, which spares reading the folder and prefers it over
        // entries that differ only in case.
        if (looking && !entryExists(appendPart(result, part))) {
            // An empty result means a relative path still at its start, so "." is searched, but it
            // does not become part of the result.
            if (std::optional<std::string> match = findNoCase(result.empty() ? "." : result, part))
                name = *match;
            else
                looking = false;
        }
        result = appendPart(result, name);
    }
    // A path of separators alone has no parts and its result already ends in '/'.
    if (!parts.empty() && slashed.back() == '/')
        result += '/';
    return result;
}

std::string joinPath(const std::string& folder, const std::string& relative)
{
    // Joining an empty folder with '/' would make the relative path absolute.
    if (folder.empty())
        return resolvePath(relative);
    return resolvePath(folder + '/' + relative);
}

std::string executableFolder()
{
    // applicationDirPath needs the application object; before there is one, the link under /proc
    // is read instead.
    if (QCoreApplication::instance())
        return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    std::string buffer(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink does not report that it cut a name short, so a full buffer is treated as a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
        return ".";
    buffer.resize(static_cast<std::size_t>(n));
    return folderOf(buffer);
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return usable(path) && ::stat(resolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(const std::string& path)
{
    const std::string resolved = resolvePath(path);
    struct stat st {};
    // For a folder, X_OK asks whether it may be entered.
    return usable(path) && ::stat(resolved.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(resolved.c_str(), X_OK) == 0;
}

bool createDirectory(const std::string& path)
{
    const std::string resolved = resolvePath(path);
    if (!usable(path))
        return false;
    // Creating first and looking only after a failure means that a folder made by another process
    // in between still counts as success.
    if (::mkdir(resolved.c_str(), 0777) == 0)
        return true;
    struct stat st {};
    // errno is tested before stat runs, as stat could overwrite it. A file of that name gives
    // false.
    return errno == EEXIST && ::stat(resolved.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool removeFile(const std::string& path)
{
    const std::string resolved = resolvePath(path);
    if (!usable(path))
        return true;
    if (::unlink(resolved.c_str()) == 0 || errno == ENOENT)
        return true;
    // Covers failures such as a parent that is not a folder, where there was no such entry to
    // begin with.
    return !entryExists(resolved);
}

// bytes is assigned only after the last read succeeded; on failure it keeps what it held, which
// IniFile::snapshot relies on.
bool readFile(const std::string& path, std::string& bytes)
{
    if (!usable(path))
        return false;
    const int fd = ::open(resolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Only regular files: a FIFO or device could block or never end.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string content;
    // The size is only a hint for the buffer. Reading goes on until read returns 0, so a file that
    // grows meanwhile is not cut at the old size.
    content.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        content.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    bytes = std::move(content);
    return true;
}

bool writeFileAtomic(const std::string& path, const std::string& bytes)
{
    const std::string target = resolvePath(path);
    const std::string name = nameOf(target);
    if (!usable(target) || name.empty() || name == "." || name == "..")
        return false;
    std::string temp;
    // The temporary file goes into the target's own folder because rename cannot cross file
    // systems. "settings.ini" gives a name such as "set1F.tmp".
    const int fd = openUniqueFile(folderOf(target), name.substr(0, 3), temp);
    if (fd < 0)
        return false;
    // The new file keeps the permissions of the one it replaces.
    struct stat st {};
    bool ok = writeAll(fd, bytes);
    // stat fails when there is no target yet; the new file then keeps the mode it was created
    // with.
    if (ok && ::stat(target.c_str(), &st) == 0)
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    // The data is flushed before the rename, so that after a crash the target's name does not
    // stand for contents that never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed; its own error counts as
    // a failed write.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

bool writeNewFile(const std::string& path, const std::string& bytes)
{
    // Finds an existing file in any case, and O_EXCL then fails on the name found; without this
    // step a second file differing only in case would appear.
    const std::string target = resolvePath(path);
    if (!usable(target))
        return false;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    // Reached only when this call created the file, so a file that was there before is never
    // removed.
    if (!ok)
        ::unlink(target.c_str());
    return ok;
}

std::string createTempFile(const std::string& folder, const std::string& prefix)
{
    std::string dir =
        folder.empty() ? QFile::encodeName(QDir::tempPath()).toStdString() : resolvePath(folder);
    if (dir.empty() || !usable(dir))
        return {};
    // The prefix names a file, never a path.
    std::string stem = prefix.substr(0, 3);
    // Runs on the shortened prefix: "a/bc" is cut to "a/b" and becomes "a_b".
    for (char& c : stem) {
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    }
    std::string name;
    // The descriptor is closed below but the file stays, which keeps its name taken; removing it
    // is left to the caller.
    const int fd = openUniqueFile(dir, stem, name);
    if (fd < 0)
        return {};
    ::close(fd);
    return name;
}

} // namespace platform
