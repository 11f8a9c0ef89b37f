#pragma once
// INI files with the Windows profile rules: sections and keys matched without regard to case,
// the first occurrence wins, values trimmed. The file is read for each call and never kept open;
// a write keeps every other line as it was and replaces the file atomically. Lines are read with
// any line end and written with CRLF.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class IniFile {
public:
    explicit IniFile(std::string path); // resolved at each use, like every program path
    const std::string& path() const { return path_; }

    // A copy that reads the file once, now, and answers every later read from an index of what
    // it read, by the same rules; for a run of many reads (the start-up reads seventy keys). A
    // write through the copy goes to the file and makes later reads go to the file again.
    IniFile snapshot() const;

    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // A missing key or a value that is not a decimal integer gives the default.
    int readInteger(const std::string& section, const std::string& key, int defaultValue) const;
    bool keyExists(const std::string& section, const std::string& key) const;
    // The keys of a section in file order (first occurrences only).
    std::vector<std::string> readSectionKeys(const std::string& section) const;

    // Creates the file, and the section, as needed; never a folder. False when the file could not
    // be written, or when a name or value would break the line format (a line break, a key with
    // '='); the file is then as it was.
    bool writeString(const std::string& section, const std::string& key, const std::string& value);
    bool writeInteger(const std::string& section, const std::string& key, int value);
    // Several keys of one section in one write: all of them or, when one would break the line
    // format, none.
    bool writeStrings(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& keyValues);
    // Keys of any sections in one write, applied in order as single writes would apply them:
    // all of them or, when one would break the line format, none.
    struct KeyWrite {
        std::string section;
        std::string key;
        std::string value;
    };
    bool writeKeys(const std::vector<KeyWrite>& writes);
    // Removes every line of the key in its section; true also when there was none.
    bool deleteKey(const std::string& section, const std::string& key);

private:
    struct Index;
    std::string path_;
    std::shared_ptr<const Index> index_;
};

} // namespace platform
