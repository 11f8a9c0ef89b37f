/*
 * Reads and edits INI text one line at a time. parseLine decides what a line is, and the searches,
 * the index and the edits all go through it, so they agree on what counts as a header or a key. A
 * plain object loads the file for each read, while one made by snapshot answers from a shared
 * Index until a write or delete call drops it. Writes check names and values first, then load the
 * lines, change the ones concerned and pass the joined text to writeFileAtomic.
 */
#include "platform/ini_file.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <climits>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace platform {
namespace {

// Other covers everything that holds no data: blank lines, ';' comments, lines without '=' and
// lines with nothing before the '='.
enum class Kind { Other, Section, Key };

// Views into the line parsed, which must outlive them.
struct ParsedLine {
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only moves the ends of the view, so no text is copied; a line of blanks alone ends as an empty
// view.
std::string_view trimView(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string trimBlanks(const std::string& s)
{
    return std::string(trimView(s));
}

bool isBlankLine(const std::string& line)
{
    return trimView(line).empty();
}

// Folds A to Z only and ignores the locale. Other bytes stay as they are, so accented letters in
// UTF-8 match only in the same case.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameNoCase(std::string_view a, std::string_view b)
{
    // Equal sizes are also what keeps b[i] in range in the loop below.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// A value in matching quotes loses them, as the profile functions do.
std::string_view unquote(std::string_view value)
{
    // The size test keeps a lone quote from counting as both ends. One pair is removed at most,
    // and quotes that differ, as in "a', stay.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Files of many lines are searched line by line for every read: nothing here allocates.
ParsedLine parseLine(std::string_view raw, bool firstLine)
{
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // Without this a first line "[a]" behind a UTF-8 byte order mark would not begin with '[', and
    // its section would be lost.
    if (firstLine && raw.substr(0, kBom.size()) == kBom)
        raw.remove_prefix(kBom.size());
    const std::string_view line = trimView(raw);
    ParsedLine parsed;
    if (line.empty() || line.front() == ';')
        return parsed;
    if (line.front() == '[') {
        // A header without its ']' still starts a section, so the keys after it cannot be
        // taken for keys of the section before.
        const std::size_t close = line.find(']');
        parsed.kind = Kind::Section;
        // The count is close - 1 because the name starts at 1: in "[ab]" close is 3, so two
        // characters are taken. Text after the ']' is ignored.
        parsed.name =
            trimView(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return parsed;
    }
    // The first '=' splits the line, so a value may hold more of them: "a=b=c" gives the key a and
    // the value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return parsed;
    parsed.name = trimView(line.substr(0, equals));
    if (parsed.name.empty())
        return parsed;
    parsed.kind = Kind::Key;
    // Trimming comes before unquoting, so blanks inside the quotes survive: k = " x " keeps one
    // blank on each side of x.
    parsed.value = unquote(trimView(line.substr(equals + 1)));
    return parsed;
}

// The lines of the first section of that name: [begin, end), begin just after its header.
struct SectionRange {
    // Equal to end when the header is the last line or another header follows at once.
    std::size_t begin;
    std::size_t end;
};

// A template so that both the views of a read and the strings of a write can be searched. For the
// lines "[a]", "x=1", "[b]" the section a gives {1, 2}. The name asked for is trimmed because
// parsed names are.
template <typename Lines>
std::optional<SectionRange> findSection(const Lines& lines, const std::string& section)
{
    const std::string_view wanted = trimView(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine header = parseLine(lines[i], i == 0);
        if (header.kind != Kind::Section || !sameNoCase(header.name, wanted))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && parseLine(lines[end], false).kind != Kind::Section)
            ++end;
        return SectionRange{i + 1, end};
    }
    return std::nullopt;
}

// The first line of the range that holds key.
template <typename Lines>
std::optional<std::size_t> findKey(const Lines& lines, SectionRange range, const std::string& key,
                                   ParsedLine* parsedOut = nullptr)
{
    const std::string_view wanted = trimView(key);
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const ParsedLine parsed = parseLine(lines[i], false);
        if (parsed.kind == Kind::Key && sameNoCase(parsed.name, wanted)) {
            if (parsedOut)
                *parsedOut = parsed;
            return i;
        }
    }
    return std::nullopt;
}

// Reads the whole file for one value. An unreadable file, a missing section and a missing key all
// give nullopt, which the callers turn into their default.
std::optional<std::string> lookUp(const std::string& path, const std::string& section, const std::string& key)
{
    std::string bytes;
    if (!readFile(path, bytes))
        return std::nullopt;
    const std::vector<std::string_view> lines = splitLineViews(bytes);
    const std::optional<SectionRange> range = findSection(lines, section);
    if (!range)
        return std::nullopt;
    ParsedLine parsed;
    if (!findKey(lines, *range, key, &parsed))
        return std::nullopt;
    // The value is a view into bytes, which ends with this call, so it has to be copied out.
    return std::string(parsed.value);
}

// Accepts blanks around one optional sign and decimal digits, nothing else: " -12 " gives -12,
// while "", "+" and "12x" give nullopt.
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
    // One more than INT_MAX, the magnitude of INT_MIN, so that the lowest int can be parsed too.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (s[i] - '0');
        // Tested after each digit, so magnitude is at most kLimit before the next multiplication
        // and long long cannot overflow, however long the text is.
        if (magnitude > kLimit)
            return std::nullopt;
    }
    // With a 32-bit int, "-2147483648" is in range but "2147483648" is one too many.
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
    // A ']' inside the name would end it early: "a]b" would read back as the section a.
    return !s.empty() && !hasLineBreak(s) && s.find(']') == std::string::npos;
}

bool validKey(const std::string& key)
{
    const std::string k = trimBlanks(key);
    // A key "a=b" with the value c would read back as a with the value "b=c". A leading '[' would
    // make the line a header and a leading ';' a comment. The test for empty comes first because
    // front() needs a character.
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

// Names compared without regard to case, for the index.
struct NoCaseHash {
    // Hashes the lower-case form, since the map requires names that NoCaseEqual calls equal to
    // have the same hash. The cast to unsigned char gives the same value whether char is signed or
    // not.
    std::size_t operator()(std::string_view s) const
    {
        std::size_t h = 14695981039346656037ull;
        for (char c : s)
            h = (h ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
        return h;
    }
};
struct NoCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const { return sameNoCase(a, b); }
};

// The file's bytes with the first section of each name and the first line of each of its keys,
// as views into the bytes.
struct IniFile::Index {
    struct Section {
        // Kept beside the map because an unordered_map has no order of its own, and
        // readSectionKeys promises file order.
        std::vector<std::string_view> keys; // as spelt, in file order
        std::unordered_map<std::string_view, std::string_view, NoCaseHash, NoCaseEqual> values;
    };
    // Owns the text that all the views below point into; it must not be changed or moved once they
    // are made.
    std::string bytes;
    std::unordered_map<std::string_view, Section, NoCaseHash, NoCaseEqual> sections;

    const Section* find(const std::string& section) const
    {
        const auto it = sections.find(trimView(section));
        return it == sections.end() ? nullptr : &it->second;
    }
    std::optional<std::string> lookUp(const std::string& section, const std::string& key) const
    {
        const Section* s = find(section);
        if (!s)
            return std::nullopt;
        const auto it = s->values.find(trimView(key));
        return it == s->values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

// Fills the index in one pass, then hands it over as const. Copies of the returned object share
// that index, and it lives until the last of them lets go of it. Calling this on a snapshot reads
// the file anew, as only path_ is taken over.
IniFile IniFile::snapshot() const
{
    // On the heap from the start, so that passing the pointer on leaves bytes, and the views into
    // it, where they are.
    auto index = std::make_shared<Index>();
    // readFile sets bytes only on success, so after a failure the index is empty and every read
    // gives its default.
    readFile(resolvePath(path_), index->bytes); // a missing file is an empty one
    const std::vector<std::string_view> lines = splitLineViews(index->bytes);
    // Null before the first header and inside a repeated section, so keys there are dropped. The
    // pointer stays valid as sections are added, because unordered_map does not move its elements
    // when it grows.
    Index::Section* current = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parseLine(lines[i], i == 0);
        if (parsed.kind == Kind::Section) {
            // A later section of a name already seen is hidden, as the searches hide it.
            const auto [it, first] = index->sections.try_emplace(parsed.name);
            current = first ? &it->second : nullptr;
        } else if (parsed.kind == Kind::Key && current != nullptr) {
            // Only a key that was really inserted is listed, so for "A=1" then "a=2" the value is
            // 1 and the list holds A once.
            if (current->values.try_emplace(parsed.name, parsed.value).second)
                current->keys.push_back(parsed.name);
        }
    }
    IniFile copy(path_);
    copy.index_ = std::move(index);
    return copy;
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const
{
    // The default stands in for a missing key only; a line "k=" gives the empty string.
    return (index_ ? index_->lookUp(section, key) : lookUp(resolvePath(path_), section, key))
        .value_or(defaultValue);
}

int IniFile::readInteger(const std::string& section, const std::string& key, int defaultValue) const
{
    const std::optional<std::string> value =
        index_ ? index_->lookUp(section, key) : lookUp(resolvePath(path_), section, key);
    if (!value)
        return defaultValue;
    // Quotes are already gone here, so k="5" reads as 5, while an empty value or one out of range
    // gives the default.
    return parseDecimal(*value).value_or(defaultValue);
}

bool IniFile::keyExists(const std::string& section, const std::string& key) const
{
    // A key with an empty value exists, which readString alone cannot tell from an empty default.
    return (index_ ? index_->lookUp(section, key) : lookUp(resolvePath(path_), section, key)).has_value();
}

std::vector<std::string> IniFile::readSectionKeys(const std::string& section) const
{
    if (index_) {
        const Index::Section* s = index_->find(section);
        return s ? std::vector<std::string>(s->keys.begin(), s->keys.end()) : std::vector<std::string>();
    }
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
        // Names are compared with those already taken, so the first spelling stays: A=1, b=2, a=3
        // gives A and b.
        for (const std::string& k : keys)
            seen = seen || sameNoCase(k, parsed.name);
        if (!seen)
            keys.emplace_back(parsed.name);
    }
    return keys;
}

namespace {

// The key's line in the lines of a file: replaced where the section holds it, else added.
void setKeyLine(std::vector<std::string>& lines, const std::string& section, const std::string& key,
                const std::string& value)
{
    if (const std::optional<SectionRange> range = findSection(lines, section)) {
        // existing.name points into the line about to be replaced. The new text is built in full
        // before it is assigned, so the name is still intact when it is read.
        ParsedLine existing;
        if (const std::optional<std::size_t> at = findKey(lines, *range, key, &existing)) {
            // The key keeps the spelling the file gives it.
            lines[*at] = std::string(existing.name) + '=' + value;
        } else {
            // A new key goes after the last line that is not blank, so blank lines before the next
            // header stay there. With "[a]", "x=1", "", "[b]" the range is {1, 3} and insertAt
            // becomes 2, just below x=1. An empty section takes the key right after its header.
            std::size_t insertAt = range->begin;
            for (std::size_t i = range->begin; i < range->end; ++i) {
                if (!isBlankLine(lines[i]))
                    insertAt = i + 1;
            }
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                         trimBlanks(key) + '=' + value);
        }
    } else {
        // Sets a new section off with one blank line, unless the file is empty or already ends
        // with one.
        if (!lines.empty() && !isBlankLine(lines.back()))
            lines.emplace_back();
        lines.push_back('[' + trimBlanks(section) + ']');
        lines.push_back(trimBlanks(key) + '=' + value);
    }
}

} // namespace

bool IniFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    return writeStrings(section, {{key, value}});
}

bool IniFile::writeStrings(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& keyValues)
{
    // Checked here as well because an empty keyValues leaves writeKeys no entry whose section it
    // could check. The index is dropped as it would be there.
    if (!validSection(section)) {
        index_.reset();
        return false;
    }
    std::vector<KeyWrite> writes;
    for (const auto& [key, value] : keyValues)
        writes.push_back({section, key, value});
    return writeKeys(writes);
}

bool IniFile::writeKeys(const std::vector<KeyWrite>& writes)
{
    // Comes before the checks, so even a refused write sends later reads back to the file.
    index_.reset();
    // Every entry is checked before the file is touched; this is what makes the call all or
    // nothing.
    for (const KeyWrite& w : writes) {
        if (!validSection(w.section) || !validKey(w.key) || hasLineBreak(w.value))
            return false;
    }
    const std::string file = resolvePath(path_);
    std::vector<std::string> lines;
    if (!loadForWrite(file, lines))
        return false;
    // Each entry works on the lines the earlier ones left, so a section added by the first is
    // found by the second, and of two values for one key the last remains.
    for (const KeyWrite& w : writes)
        setKeyLine(lines, w.section, w.key, w.value);
    return writeFileAtomic(file, joinLinesCrlf(lines));
}

bool IniFile::writeInteger(const std::string& section, const std::string& key, int value)
{
    return writeString(section, key, std::to_string(value));
}

bool IniFile::deleteKey(const std::string& section, const std::string& key)
{
    index_.reset();
    const std::string file = resolvePath(path_);
    std::vector<std::string> lines;
    if (!loadForWrite(file, lines))
        return false;
    const std::optional<SectionRange> range = findSection(lines, section);
    // Returns without writing, so the file keeps its line ends, and a missing file, loaded as no
    // lines, is not created.
    if (!range)
        return true;
    // Every copy of the key in the section goes, so that a later duplicate does not surface.
    std::vector<std::string> kept(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(range->begin));
    // kept already holds everything up to and including the header. The name is not validated: one
    // that no line could carry simply matches nothing.
    bool removed = false;
    const std::string wanted = trimBlanks(key);
    for (std::size_t i = range->begin; i < range->end; ++i) {
        const ParsedLine parsed = parseLine(lines[i], false);
        if (parsed.kind == Kind::Key && sameNoCase(parsed.name, wanted))
            removed = true;
        else
            kept.push_back(lines[i]);
    }
    if (!removed)
        return true;
    // Everything from the next header on is copied unseen, so the key stays in other sections,
    // even in a repeated one of the same name.
    kept.insert(kept.end(), lines.begin() + static_cast<std::ptrdiff_t>(range->end), lines.end());
    return writeFileAtomic(file, joinLinesCrlf(kept));
}

} // namespace platform
