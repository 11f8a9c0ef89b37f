#pragma once
// Text files made of sections and keys, read and written directly (the statistics files), unlike
// the configuration file's IniFile. A line "[name]" heads a section that runs to the next line
// beginning with '['; other lines are "key=value", the key being the text before the first '='.
// Names are compared exactly. Lines are read with any line end and written with CRLF, and every
// change replaces the whole file through a temporary file in its folder renamed over it, so a
// failed write never costs the old content. File names may be written Windows-style; each routine
// resolves its own. Texts are CP1252 bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Offset in bytes, from 0, of the first occurrence of header anywhere in the file, searched in
// blocks of kTextFileBlockSize so that a header spanning two blocks is found too. False when the
// file is missing or holds no such text.
constexpr std::int64_t kTextFileBlockSize = 8192;
bool fnTextFileFindSection(const std::string& file, const std::string& header, std::int64_t& offset);

// values := defaults (one per key, empty where defaults run short); then, within the first
// section of that name, the first line of each key gives its value. True only when every key
// was found. A missing file leaves the defaults and gives false.
bool fnTextFileReadKeys(const std::string& file, const std::string& section,
                        const std::vector<std::string>& keys, const std::vector<std::string>& defaults,
                        std::vector<std::string>& values);

// The names of every header line, in file order; empty when the file is missing.
void fnTextFileSectionNames(const std::string& file, std::vector<std::string>& names);

// The non-empty lines of the first section of that name.
void fnTextFileSectionLines(const std::string& file, const std::string& section,
                            std::vector<std::string>& lines);

// Sets one key. A missing section is appended with the one key line; an existing key line gets
// the new value after its first '=' and nothing else changes; a new key is added at the end of
// its section (whose lines are then written anew, values without leading spaces). False, with
// the file unchanged, when it cannot be read or written or when a name or value would break
// the line format (see fnTextFileKeyIsValid).
bool fnTextFileWriteKey(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value);

// Replaces the lines of the first section of that name by key lines in list order and one empty
// line; the rest of the file stays byte for byte. False when the section is not there.
bool fnTextFileRewriteSection(const std::string& file, const std::string& section,
                              const std::vector<std::string>& keys, const std::vector<std::string>& values);

// Appends a line end, "[section]" and a line end, then one key line per pair, each with its
// line end.
bool fnTextFileAppendSection(const std::string& file, const std::string& section,
                             const std::vector<std::string>& keys, const std::vector<std::string>& values);

// Each line whose characters from column (counted from 1) on begin with oldText gets newText in
// their place; the rest of the line and every other line stay as they were. True when the file
// was rewritten or nothing matched; false when it cannot be read or written, or when newText
// holds a line break. The caller shows the hourglass when it wants one.
bool fnTextFileReplaceAtColumn(const std::string& file, int column, const std::string& oldText,
                               const std::string& newText);

// Creates an empty file when none exists (true); false when it existed or could not be made.
bool fnCreateEmptyFile(const std::string& file);

// ---- Shared by the statistics routines ----

// A key can stand in a key line: not empty, no '=', no line break, not beginning with '['.
bool fnTextFileKeyIsValid(const std::string& key);
// A section name or value holds no line break.
bool fnTextFileTextIsValid(const std::string& text);

// A line's text and the line end that followed it ("" for a last line without one).
struct TextFileLine {
    std::string text;
    std::string end;
};
std::vector<TextFileLine> fnSplitTextFileLines(const std::string& bytes);
std::string fnJoinTextFileLines(const std::vector<TextFileLine>& lines);

// The safe replacement: bytes go to a new temporary file ("rpl" prefix) in the file's folder,
// which is then renamed over the file. On failure the box says which step failed, the temporary
// file is removed and the file is as it was.
bool fnReplaceFileContent(const std::string& file, const std::string& bytes);

// Offers each line's text (without its line break) to change, in order; when change altered
// any, the file is replaced with the new lines. False when the file cannot be read or replaced;
// true also when nothing changed.
bool fnTextFileChangeLines(const std::string& file, const std::function<bool(std::string& text)>& change);
