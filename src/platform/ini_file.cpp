#include "platform/ini_file.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <climits>
#include <optional>

namespace platform {
namespace {

enum class Kind { Other, Section, Key };

struct ParsedLine {
    Kind kind = Kind::Other;
    std::string name;
    std::string value;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string trimBlanks(const std::string& s)
{
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

bool isBlankLine(const std::string& line)
{
    return trimBlanks(line).empty();
}

// A value in matching quotes loses them, as the profile functions do.
std::string unquote(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

ParsedLine parseLine(const std::string& raw, bool firstLine)
{
    static const std::string kBom = "\xEF\xBB\xBF";
    const bool bom = firstLine && raw.compare(0, kBom.size(), kBom) == 0;
    const std::string line = trimBlanks(bom ? raw.substr(kBom.size()) : raw);
    ParsedLine parsed;
    if (line.empty() || line.front() == ';')
        return parsed;
    if (line.front() == '[') {
        // A header without its ']' still starts a section, so the keys after it cannot be
        // taken for keys of the section before.
        const std::size_t close = line.find(']');
        parsed.kind = Kind::Section;
        parsed.name = trimBlanks(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return parsed;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return parsed;
    parsed.name = trimBlanks(line.substr(0, equals));
    if (parsed.name.empty())
        return parsed;
    parsed.kind = Kind::Key;
    parsed.value = unquote(trimBlanks(line.substr(equals + 1)));
    return parsed;
}

// The lines of the first section of that name: [begin, end), begin just after its header.
struct SectionRange {
    std::size_t begin;
    std::size_t end;
};

std::optional<SectionRange> findSection(const std::vector<std::string>& lines, const std::string& section)
{
    const std::string wanted = trimBlanks(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine header = parseLine(lines[i], i == 0);
        if (header.kind != Kind::Section || !equalsNoCase(header.name, wanted))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && parseLine(lines[end], false).kind != Kind::Section)
            ++end;
        return SectionRange{i + 1, end};
    }
    return std::nullopt;
}

// The first line of the range that holds key.
std::optional<std::size_t> findKey(const std::vector<std::string>& lines, SectionRange range,
                                   const std::string& key, ParsedLine* parsedOut = nullptr)
{
    const std::string wanted = trimBlanks(key);
    for (std::size_t i = range.begin; i < range.end; ++i) {
        ParsedLine parsed = parseLine(lines[i], false);
        if (parsed.kind == Kind::Key && equalsNoCase(parsed.name, wanted)) {
            if (parsedOut)
                *parsedOut = std::move(parsed);
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> lookUp(const std::string& path, const std::string& section, const std::string& key)
{
    std::vector<std::string> lines;
    if (!readLines(path, lines))
        return std::nullopt;
    const std::optional<SectionRange> range = findSection(lines, section);
    if (!range)
        return std::nullopt;
    ParsedLine parsed;
    if (!findKey(lines, *range, key, &parsed))
        return std::nullopt;
    return parsed.value;
}

std::optional<int> parseDecimal(const std::string& text)
{
    const std::string s = trimBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size())
        return std::nullopt;
    long long magnitude = 0;
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > kLimit)
            return std::nullopt;
    }
    if (!negative && magnitude == kLimit)
        return std::nullopt;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

bool hasLineBreak(const std::string& s)
{
    return s.find_first_of("\r\n") != std::string::npos;
}

// Names that would write a line that reads back as something else are refused.
bool validSection(const std::string& section)
{
    const std::string s = trimBlanks(section);
    return !s.empty() && !hasLineBreak(s) && s.find(']') == std::string::npos;
}

bool validKey(const std::string& key)
{
    const std::string k = trimBlanks(key);
    return !k.empty() && !hasLineBreak(k) && k.find('=') == std::string::npos && k.front() != '[' &&
           k.front() != ';';
}

// The lines as they are now; a missing file is an empty one. False when a file is there that
// cannot be read: writing over it would lose what it holds.
bool loadForWrite(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    if (readLines(path, lines))
        return true;
    return !fileExists(path);
}

} // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const
{
    return lookUp(resolvePath(path_), section, key).value_or(defaultValue);
}

int IniFile::readInteger(const std::string& section, const std::string& key, int defaultValue) const
{
    const std::optional<std::string> value = lookUp(resolvePath(path_), section, key);
    if (!value)
        return defaultValue;
    return parseDecimal(*value).value_or(defaultValue);
}

bool IniFile::keyExists(const std::string& section, const std::string& key) const
{
    return lookUp(resolvePath(path_), section, key).has_value();
}

std::vector<std::string> IniFile::readSectionKeys(const std::string& section) const
{
    std::vector<std::string> keys;
    std::vector<std::string> lines;
    if (!readLines(resolvePath(path_), lines))
        return keys;
    const std::optional<SectionRange> range = findSection(lines, section);
    if (!range)
        return keys;
    for (std::size_t i = range->begin; i < range->end; ++i) {
        const ParsedLine parsed = parseLine(lines[i], false);
        if (parsed.kind != Kind::Key)
            continue;
        bool seen = false;
        for (const std::string& k : keys)
            seen = seen || equalsNoCase(k, parsed.name);
        if (!seen)
            keys.push_back(parsed.name);
    }
    return keys;
}

bool IniFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    if (!validSection(section) || !validKey(key) || hasLineBreak(value))
        return false;
    const std::string file = resolvePath(path_);
    std::vector<std::string> lines;
    if (!loadForWrite(file, lines))
        return false;

    if (const std::optional<SectionRange> range = findSection(lines, section)) {
        ParsedLine existing;
        if (const std::optional<std::size_t> at = findKey(lines, *range, key, &existing)) {
            // The key keeps the spelling the file gives it.
            lines[*at] = existing.name + '=' + value;
        } else {
            std::size_t insertAt = range->begin;
            for (std::size_t i = range->begin; i < range->end; ++i) {
                if (!isBlankLine(lines[i]))
                    insertAt = i + 1;
            }
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                         trimBlanks(key) + '=' + value);
        }
    } else {
        if (!lines.empty() && !isBlankLine(lines.back()))
            lines.emplace_back();
        lines.push_back('[' + trimBlanks(section) + ']');
        lines.push_back(trimBlanks(key) + '=' + value);
    }
    return writeFileAtomic(file, joinLinesCrlf(lines));
}

bool IniFile::writeInteger(const std::string& section, const std::string& key, int value)
{
    return writeString(section, key, std::to_string(value));
}

bool IniFile::deleteKey(const std::string& section, const std::string& key)
{
    const std::string file = resolvePath(path_);
    std::vector<std::string> lines;
    if (!loadForWrite(file, lines))
        return false;
    const std::optional<SectionRange> range = findSection(lines, section);
    if (!range)
        return true;
    // Every copy of the key in the section goes, so that a later duplicate does not surface.
    std::vector<std::string> kept(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(range->begin));
    bool removed = false;
    const std::string wanted = trimBlanks(key);
    for (std::size_t i = range->begin; i < range->end; ++i) {
        const ParsedLine parsed = parseLine(lines[i], false);
        if (parsed.kind == Kind::Key && equalsNoCase(parsed.name, wanted))
            removed = true;
        else
            kept.push_back(lines[i]);
    }
    if (!removed)
        return true;
    kept.insert(kept.end(), lines.begin() + static_cast<std::ptrdiff_t>(range->end), lines.end());
    return writeFileAtomic(file, joinLinesCrlf(kept));
}

} // namespace platform
