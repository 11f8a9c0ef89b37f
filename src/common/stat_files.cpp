#include "common/stat_files.h"

#include "common/settings.h"
#include "common/text_files.h"
#include "common/util.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <vector>

namespace {

constexpr int kCountDigits = 6;
constexpr int kMaxCount = 999999;
constexpr int kGameDigits = 4;
constexpr int kCheckDigits = 10;
constexpr std::size_t kCheckedPart = 20; // characters 1-20 are covered by the check

// Characters from column (counted from 1), at most width of them, as far as the line goes.
std::string columns(const std::string& line, int column, int width)
{
    const auto start = static_cast<std::size_t>(column - 1);
    return start < line.size() ? line.substr(start, static_cast<std::size_t>(width)) : std::string();
}

bool allDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string checkDigits(const std::string& checkedPart, const std::string& key)
{
    return fnIntToZeroText(fnTextCheck(checkedPart + key), kCheckDigits);
}

// A name of "Stat_e*.dat", without regard to case as the program's file names are compared.
// Matched by hand: a name filter builds a regular expression, and its engine, for one look.
bool anySeriesFile(const std::string& folder)
{
    const QLatin1StringView prefix("Stat_e"), suffix(".dat");
    QDirIterator it(QFile::decodeName(QByteArray::fromStdString(folder)), QDir::Files);
    while (it.hasNext()) {
        const QString name = it.nextFileInfo().fileName();
        if (name.size() >= prefix.size() + suffix.size() && name.startsWith(prefix, Qt::CaseInsensitive) &&
            name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Old score lines padded and marked, under a new version header.
std::string upgradedScoreLines(const std::string& bytes)
{
    std::string out =
        std::string("[") + kStatVersionSection + "]\r\n" + kStatVersionKey + "=" + kStatVersion + "\r\n\r\n";
    const std::string versionLine = std::string(kStatVersionKey) + "=";
    for (std::string line : platform::splitLines(bytes)) {
        if (line == std::string("[") + kStatVersionSection + "]" || fnStartsWith(line, versionLine.c_str()))
            continue;
        if (fnStartsWith(line, "0")) {
            // Padded only: a longer line keeps all it holds.
            if (line.size() < static_cast<std::size_t>(kOldScoreLineWidth))
                line.resize(static_cast<std::size_t>(kOldScoreLineWidth), ' ');
            line += kOldScoreLineMark;
        }
        out += line + "\r\n";
    }
    return out;
}

} // namespace

std::string fnStatPath(const std::string& folder, const char* name)
{
    return platform::joinPath(folder, name);
}

bool fnCreateStatFile(const std::string& folder)
{
    const std::string file = fnStatPath(folder, kStatFileName);
    if (platform::fileExists(file))
        return false;
    return platform::writeFileAtomic(file, std::string("[") + kStatVersionSection + "]\r\n" +
                                               kStatVersionKey + "=" + kStatVersion + "\r\n");
}

bool fnRenameStatKeys(const std::string& file, const std::string& oldName, const std::string& newName)
{
    if (!fnTextFileKeyIsValid(newName))
        return false;
    // An old name that is no valid key cannot be the key of any line.
    const bool oldIsKey = fnTextFileKeyIsValid(oldName);
    const std::string oldKey = oldName + "=";
    bool inVersion = false;
    return fnTextFileChangeLines(file, [&](std::string& text) {
        if (fnStartsWith(text, "[")) {
            // A player called "Version" must not rename the file's version line.
            inVersion = platform::toLowerAscii(text) == "[version]";
            return false;
        }
        if (!oldIsKey || inVersion || !fnStartsWith(text, oldKey.c_str()))
            return false;
        text.replace(0, oldName.size(), newName);
        return true;
    });
}

bool fnRenameStatSections(const std::string& file, const std::string& oldName, const std::string& newName)
{
    if (newName.empty() || !fnTextFileTextIsValid(newName))
        return false;
    const std::string oldHeader = "[" + oldName + "]";
    return fnTextFileChangeLines(file, [&](std::string& text) {
        if (text != oldHeader)
            return false;
        text = "[" + newName + "]";
        return true;
    });
}

void fnUpgradeScoreFile()
{
    const std::string file = fnStatPath(fnProgramFolder(), kScoreFileName);
    if (!platform::fileExists(file))
        return;
    std::vector<std::string> version;
    fnTextFileReadKeys(file, kStatVersionSection, {kStatVersionKey}, {"0000"}, version);
    if (version.front() < kStatVersion) {
        std::string bytes;
        // A score file that cannot be read is left as it is rather than replaced by a header.
        if (platform::readFile(file, bytes))
            fnReplaceFileContent(file, upgradedScoreLines(bytes));
    }
    const platform::IniFile ini = fnOpenConfig();
    for (const char* key : {"Cards_Animate", "ConfirmQuit"}) {
        if (ini.readString(kSectionPreference, key, "") == "S")
            fnConfigWriteString(kSectionPreference, key, "Y");
    }
    // Start-up has already copied Cards_Animate into the record; this run animates too.
    if (fnGetSetting(kCards_Animate) == "S")
        fnSetSetting(kCards_Animate, "Y");
}

bool fnSeriesFileExists(bool numbered)
{
    const std::string folder = fnStatPath(fnProgramFolder(), kSeriesFolderName);
    const bool any = anySeriesFile(folder);
    if (!numbered)
        return any;
    if (!any) {
        fnDeleteFile(folder + kSeriesFileName);
        return false;
    }
    for (int n = 0; n <= 99; ++n) {
        if (platform::fileExists(folder + "Stat_e" + fnIntToZeroText(n, 2) + ".dat"))
            return true;
    }
    return false;
}

std::string fnSingleGameKey(bool won, int game)
{
    return std::string(won ? "GW-" : "GL-") + fnIntToZeroText(game, kGameDigits);
}

bool fnSingleGameOfKey(const std::string& key, int& game)
{
    int number = 0;
    if (key.size() != 3 + kGameDigits || !fnStatNumber(key.substr(3), number) ||
        (key != fnSingleGameKey(true, number) && key != fnSingleGameKey(false, number)))
        return false;
    game = number;
    return true;
}

std::string fnScrambleKey(const char* settingKey, const char* defaultValue)
{
    const std::string key = fnOpenConfig().readString(kSectionParameters, settingKey, "");
    return key.empty() ? std::string(defaultValue) : key;
}

namespace {
std::string valuesKey()
{
    return fnScrambleKey(kKeySingleGameValues, kDefaultSingleGameValuesKey);
}
} // namespace

std::string fnMakeSingleGameValue(int count, int game, const std::string& key)
{
    const int clamped = count < 0 ? 0 : (count > kMaxCount ? kMaxCount : count);
    const std::string date = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
    const std::string part = fnPadRight(date, 8) + "00" + fnIntToZeroText(clamped, kCountDigits) +
                             fnIntToZeroText(game, kGameDigits);
    return fnAddKey(part + checkDigits(part, key), valuesKey());
}

bool fnParseSingleGameValue(const std::string& stored, int game, const std::string& key, int& count,
                            std::string& plain)
{
    count = 0;
    plain = fnSubKey(stored, valuesKey());
    if (plain.size() != static_cast<std::size_t>(kSingleGameValueWidth) || !allDigits(plain))
        return false;
    if (plain.substr(kCheckedPart) != checkDigits(plain.substr(0, kCheckedPart), key) ||
        columns(plain, 17, kGameDigits) != fnIntToZeroText(game, kGameDigits))
        return false;
    count = std::stoi(columns(plain, 11, kCountDigits));
    return true;
}

bool fnStatNumber(const std::string& text, int& value)
{
    std::string t = fnTrimRight(fnTrimLeft(text));
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.erase(0, 1);
    }
    // Nine digits always fit an int.
    if (!allDigits(t) || t.size() > 9)
        return false;
    value = negative ? -std::stoi(t) : std::stoi(t);
    return true;
}

std::optional<int> fnLogLineGame(const std::string& line)
{
    int game = 0;
    if (!fnStatNumber(columns(line, kLogGameColumn, kLogGameWidth), game))
        return std::nullopt;
    return game;
}

std::string fnLogLinePlayer(const std::string& line)
{
    return fnTrimRight(columns(line, kLogNameColumn, kStatNameWidth));
}
