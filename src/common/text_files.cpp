#include "common/text_files.h"

#include "common/util.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kCrlf = "\r\n";

// Where a line's text starts and ends in the file's bytes, and where the next line starts.
struct LineSpan {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

std::vector<LineSpan> lineSpans(const std::string& bytes)
{
    std::vector<LineSpan> spans;
    std::size_t start = 0;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        const std::size_t next = i + ((c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1);
        spans.push_back({start, i, next});
        i = next;
        start = i;
    }
    if (start < n)
        spans.push_back({start, n, n});
    return spans;
}

std::string textOf(const std::string& bytes, const LineSpan& s)
{
    return bytes.substr(s.begin, s.end - s.begin);
}

bool isHeader(const std::string& line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The lines after the first header "[section]" up to the next line beginning with '['.
struct SectionSpan {
    std::size_t header; // index of the header line
    std::size_t first;  // first line of the section
    std::size_t last;   // one past its last line
};

std::optional<SectionSpan> findSection(const std::string& bytes, const std::vector<LineSpan>& spans,
                                       const std::string& section)
{
    const std::string header = "[" + section + "]";
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (textOf(bytes, spans[i]) != header)
            continue;
        std::size_t j = i + 1;
        while (j < spans.size() && !(spans[j].end > spans[j].begin && bytes[spans[j].begin] == '['))
            ++j;
        return SectionSpan{i, i + 1, j};
    }
    return std::nullopt;
}

// The key of a key line: the text before its first '='; nullopt without one.
std::optional<std::string> keyOf(const std::string& line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return line.substr(0, eq);
}

// The application's error box for a file the direct routines cannot open.
void cannotOpen(const std::string& file)
{
    platform::services().messageBox("Error", "Cannot open file " + file, platform::BoxIcon::Error,
                                    platform::BoxButtons::Ok);
}

bool pairsAreValid(const std::string& section, const std::vector<std::string>& keys,
                   const std::vector<std::string>& values)
{
    if (!fnTextFileTextIsValid(section))
        return false;
    for (const std::string& k : keys) {
        if (!fnTextFileKeyIsValid(k))
            return false;
    }
    for (const std::string& v : values) {
        if (!fnTextFileTextIsValid(v))
            return false;
    }
    return true;
}

// The start of every direct change: names and values that keep the line format, and the file's
// bytes (the error box when it cannot be read).
bool readForChange(const std::string& file, const std::string& section, const std::vector<std::string>& keys,
                   const std::vector<std::string>& values, std::string& bytes)
{
    if (!pairsAreValid(section, keys, values))
        return false;
    if (platform::readFile(file, bytes))
        return true;
    cannotOpen(file);
    return false;
}

std::string valueAt(const std::vector<std::string>& values, std::size_t i)
{
    return i < values.size() ? values[i] : std::string();
}

std::vector<std::string> keyLines(const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < keys.size(); ++i)
        lines.push_back(keys[i] + "=" + valueAt(values, i));
    return lines;
}

// The section's lines replaced by the given lines and one empty line.
std::string withSectionLines(const std::string& bytes, const std::vector<LineSpan>& spans,
                             const SectionSpan& s, const std::vector<std::string>& lines)
{
    const LineSpan& header = spans[s.header];
    std::string out = bytes.substr(0, header.next);
    // A header on the last line without a line end gets one, so that the lines follow it.
    if (header.next == header.end)
        out += kCrlf;
    for (const std::string& line : lines)
        out += line + kCrlf;
    out += kCrlf;
    const std::size_t rest = s.last < spans.size() ? spans[s.last].begin : bytes.size();
    out += bytes.substr(rest);
    return out;
}

std::string appendedSection(const std::string& bytes, const std::string& section,
                            const std::vector<std::string>& keys, const std::vector<std::string>& values)
{
    std::string out = bytes + kCrlf + "[" + section + "]" + kCrlf;
    for (const std::string& line : keyLines(keys, values))
        out += line + kCrlf;
    return out;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Writes bytes to the (existing, empty) temporary file whole and to the disk, with the mode of
// the file it is about to replace.
bool writeTemp(const std::string& temp, const std::string& target, const std::string& bytes)
{
    QFile f(QFile::decodeName(QByteArray::fromStdString(temp)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
              f.flush();
    struct stat st {};
    if (ok && ::stat(target.c_str(), &st) == 0)
        ok = ::fchmod(f.handle(), st.st_mode & 07777) == 0;
    ok = ok && ::fsync(f.handle()) == 0;
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

} // namespace

bool fnTextFileKeyIsValid(const std::string& key)
{
    return !key.empty() && key.front() != '[' && key.find_first_of("=\r\n") == std::string::npos;
}

bool fnTextFileTextIsValid(const std::string& text)
{
    return text.find_first_of("\r\n") == std::string::npos;
}

std::vector<TextFileLine> fnSplitTextFileLines(const std::string& bytes)
{
    std::vector<TextFileLine> lines;
    for (const LineSpan& s : lineSpans(bytes))
        lines.push_back({textOf(bytes, s), bytes.substr(s.end, s.next - s.end)});
    return lines;
}

std::string fnJoinTextFileLines(const std::vector<TextFileLine>& lines)
{
    std::string out;
    for (const TextFileLine& l : lines)
        out += l.text + l.end;
    return out;
}

bool fnReplaceFileContent(const std::string& file, const std::string& bytes)
{
    const std::string target = platform::resolvePath(file);
    std::string temp;
    if (!fnGetTempFileName(folderOf(target), "rpl", temp)) {
        fnInfoBox("Error creating temp file.");
        return false;
    }
    if (!writeTemp(temp, target, bytes)) {
        // The old file is still whole: keep it rather than put a part of the new one in its place.
        ::unlink(temp.c_str());
        fnInfoBox("Write error on file");
        return false;
    }
    // Renamed over the old file in one step, so there is never a moment without either.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        fnInfoBox("Error in renaming the file: " + temp + "\r" + "to:" + " " + file);
        return false;
    }
    return true;
}

bool fnTextFileFindSection(const std::string& file, const std::string& header, std::int64_t& offset)
{
    offset = 0;
    if (header.empty())
        return false;
    QFile f(QFile::decodeName(QByteArray::fromStdString(platform::resolvePath(file))));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A header as long as a block could never fit in one; the block grows so it always can.
    const auto headerSize = static_cast<std::int64_t>(header.size());
    const std::int64_t blockSize = std::max(kTextFileBlockSize, 2 * headerSize);
    std::int64_t position = 0;
    for (;;) {
        if (!f.seek(position))
            return false;
        const QByteArray block = f.read(blockSize);
        const qsizetype found = block.indexOf(QByteArray::fromStdString(header));
        if (found >= 0) {
            offset = position + found;
            return true;
        }
        if (block.size() < blockSize)
            return false;
        // Back by the header's length, so one that spans the two blocks is found in the next.
        position += blockSize - headerSize;
    }
}

bool fnTextFileReadKeys(const std::string& file, const std::string& section,
                        const std::vector<std::string>& keys, const std::vector<std::string>& defaults,
                        std::vector<std::string>& values)
{
    values.clear();
    for (std::size_t i = 0; i < keys.size(); ++i)
        values.push_back(valueAt(defaults, i));
    std::string bytes;
    if (!platform::readFile(file, bytes))
        return false;
    const std::vector<LineSpan> spans = lineSpans(bytes);
    const std::optional<SectionSpan> s = findSection(bytes, spans, section);
    if (!s)
        return false;
    std::vector<bool> found(keys.size(), false);
    std::size_t missing = keys.size();
    for (std::size_t i = s->first; i < s->last && missing > 0; ++i) {
        const std::string line = textOf(bytes, spans[i]);
        const std::optional<std::string> key = keyOf(line);
        if (!key)
            continue;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (found[k] || keys[k] != *key)
                continue;
            values[k] = line.substr(key->size() + 1);
            found[k] = true;
            --missing;
            break;
        }
    }
    return missing == 0;
}

void fnTextFileSectionNames(const std::string& file, std::vector<std::string>& names)
{
    names.clear();
    std::string bytes;
    if (!platform::readFile(file, bytes))
        return;
    for (const LineSpan& s : lineSpans(bytes)) {
        const std::string line = textOf(bytes, s);
        if (isHeader(line))
            names.push_back(line.substr(1, line.size() - 2));
    }
}

void fnTextFileSectionLines(const std::string& file, const std::string& section,
                            std::vector<std::string>& lines)
{
    lines.clear();
    std::string bytes;
    if (!platform::readFile(file, bytes))
        return;
    const std::vector<LineSpan> spans = lineSpans(bytes);
    const std::optional<SectionSpan> s = findSection(bytes, spans, section);
    if (!s)
        return;
    for (std::size_t i = s->first; i < s->last; ++i) {
        if (spans[i].end > spans[i].begin)
            lines.push_back(textOf(bytes, spans[i]));
    }
}

bool fnTextFileWriteKey(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value)
{
    std::string bytes;
    if (!readForChange(file, section, {key}, {value}, bytes))
        return false;
    const std::vector<LineSpan> spans = lineSpans(bytes);
    // The header is looked for as a whole line: the same text inside a key line (a player named
    // "x[12]") is no section.
    const std::optional<SectionSpan> s = findSection(bytes, spans, section);
    if (!s)
        return fnReplaceFileContent(file, appendedSection(bytes, section, {key}, {value}));

    std::vector<std::string> lines;
    for (std::size_t i = s->first; i < s->last; ++i) {
        const std::string line = textOf(bytes, spans[i]);
        const std::optional<std::string> k = keyOf(line);
        if (k && *k == key) {
            // The value in place; a value of another length moves the rest of the file along
            // rather than overwrite it.
            const std::size_t valueStart = spans[i].begin + key.size() + 1;
            return fnReplaceFileContent(file,
                                        bytes.substr(0, valueStart) + value + bytes.substr(spans[i].end));
        }
        if (line.empty())
            continue;
        // A line without '=' is kept as it is.
        lines.push_back(k ? *k + "=" + fnTrimLeft(line.substr(k->size() + 1)) : line);
    }
    lines.push_back(key + "=" + value);
    return fnReplaceFileContent(file, withSectionLines(bytes, spans, *s, lines));
}

bool fnTextFileRewriteSection(const std::string& file, const std::string& section,
                              const std::vector<std::string>& keys, const std::vector<std::string>& values)
{
    std::string bytes;
    if (!readForChange(file, section, keys, values, bytes))
        return false;
    const std::vector<LineSpan> spans = lineSpans(bytes);
    const std::optional<SectionSpan> s = findSection(bytes, spans, section);
    if (!s)
        return false;
    return fnReplaceFileContent(file, withSectionLines(bytes, spans, *s, keyLines(keys, values)));
}

bool fnTextFileAppendSection(const std::string& file, const std::string& section,
                             const std::vector<std::string>& keys, const std::vector<std::string>& values)
{
    std::string bytes;
    if (!readForChange(file, section, keys, values, bytes))
        return false;
    return fnReplaceFileContent(file, appendedSection(bytes, section, keys, values));
}

bool fnTextFileReplaceAtColumn(const std::string& file, int column, const std::string& oldText,
                               const std::string& newText)
{
    if (!fnTextFileTextIsValid(newText))
        return false;
    const bool anything = column >= 1 && !oldText.empty();
    const auto start = static_cast<std::size_t>(anything ? column - 1 : 0);
    return fnTextFileChangeLines(file, [&](std::string& text) {
        // A line too short to hold the old text there is left alone.
        if (!anything || text.size() < start + oldText.size() || text.compare(start, oldText.size(), oldText) != 0)
            return false;
        text.replace(start, oldText.size(), newText);
        return true;
    });
}

bool fnTextFileChangeLines(const std::string& file, const std::function<bool(std::string& text)>& change)
{
    std::string bytes;
    if (!platform::readFile(file, bytes))
        return false;
    std::vector<TextFileLine> lines = fnSplitTextFileLines(bytes);
    bool changed = false;
    for (TextFileLine& line : lines)
        changed = change(line.text) || changed;
    return !changed || fnReplaceFileContent(file, fnJoinTextFileLines(lines));
}

bool fnCreateEmptyFile(const std::string& file)
{
    const std::string path = platform::resolvePath(file);
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
