#include "common/settings.h"

#include "common/util.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QString>

TSettingsRecord gSettings;

namespace {

std::string gProgramFolder;
bool gConfigWriteFailureReported = false;

constexpr bool rowsInOrder()
{
    for (int i = 0; i < kStartupKeyCount; ++i) {
        if (kStartupKeys[static_cast<std::size_t>(i)].row != i + 1)
            return false;
    }
    return true;
}
static_assert(rowsInOrder(), "start-up rows must be numbered 1.. in order");

bool isProgramFolderField(int position, int width)
{
    return position == kProgramFolder.pos && width == kProgramFolder.width;
}

// The text holding a position and the 0-based offset in it; nullptr where no field can be.
std::string* textAt(int position, std::size_t& offset)
{
    if (position < 1 || position >= kSettingsPositionLimit || position % kSettingsTextLength == 0)
        return nullptr;
    // Text 3 covers 501..999, twice the length of the others.
    const int text = position < kSettingsTextLength ? 0 : position < 2 * kSettingsTextLength ? 1 : 2;
    offset = static_cast<std::size_t>(position - text * kSettingsTextLength - 1);
    return &gSettings.texts[static_cast<std::size_t>(text)];
}

} // namespace

void fnSetSetting(int position, int width, const std::string& value)
{
    if (isProgramFolderField(position, width)) {
        fnSetProgramFolder(value);
        return;
    }
    std::size_t offset = 0;
    std::string* text = textAt(position, offset);
    if (!text || width <= 0)
        return;
    const std::string field = fnPadRight(fnTrimLeft(value), width);
    // A field beyond the end of its text lands at its own position, blanks in between.
    if (text->size() < offset + field.size())
        text->resize(offset + field.size(), ' ');
    text->replace(offset, field.size(), field);
}

std::string fnGetSetting(int position, int width)
{
    if (isProgramFolderField(position, width))
        return gProgramFolder;
    std::size_t offset = 0;
    const std::string* text = textAt(position, offset);
    if (!text || width <= 0 || offset >= text->size())
        return {};
    return fnTrimRight(text->substr(offset, static_cast<std::size_t>(width)));
}

void fnInitSettings(bool create)
{
    if (!create)
        return;
    for (std::string& text : gSettings.texts)
        text = fnSpaces(kSettingsTextLength);
    fnSetProgramFolder(platform::executableFolder());
    fnSetSetting(kConfigFileName, kDefaultConfigFileName);
}

void fnCreateSettings()
{
    fnInitSettings(true);
}

void fnFreeSettings()
{
    fnInitSettings(false);
}

void fnSetProgramFolder(const std::string& folder)
{
    gProgramFolder = folder;
    if (!gProgramFolder.empty() && gProgramFolder.back() != '/')
        gProgramFolder += '/';
}

std::string fnProgramFolder()
{
    return gProgramFolder;
}

std::string fnConfigFilePath()
{
    std::string folder = gProgramFolder;
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return platform::joinPath(folder, fnGetSetting(kConfigFileName));
}

StartupValue fnReadStartupKey(const platform::IniFile& ini, const StartupKey& row, int colorCount)
{
    if (row.type == StartupType::Int) {
        int def = row.intDefault;
        if (row.defaultKind == StartupDefault::ByColorCount && colorCount <= kFewColors)
            def = row.intDefaultFewColors;
        const int number = ini.readInteger(row.section, row.key, def);
        const std::string text =
            row.zeroPad > 0 ? fnIntToZeroText(number, row.zeroPad) : std::to_string(number);
        return {text, number};
    }
    std::string def = row.textDefault;
    if (row.defaultKind == StartupDefault::SameAsRow && row.defaultRow >= 1 &&
        row.defaultRow <= kStartupKeyCount)
        def = fnGetSetting(kStartupKeys[static_cast<std::size_t>(row.defaultRow - 1)].field);
    std::string text = ini.readString(row.section, row.key, def);
    if (row.target == StartupTarget::YesIfNotEmpty)
        text = text.empty() ? "N" : "Y";
    return {text, text == "Y" ? 1 : 0};
}

platform::IniFile fnOpenConfig()
{
    return platform::IniFile(fnConfigFilePath());
}

namespace {

bool reportIfFailed(bool ok, const platform::IniFile& ini)
{
    if (!ok && !gConfigWriteFailureReported) {
        gConfigWriteFailureReported = true;
        // The path is the file system's (UTF-8); boxes take CP1252.
        fnInfoBox("The settings could not be saved to " +
                  platform::toCp1252(QString::fromStdString(ini.path())) + ".");
    }
    return ok;
}

} // namespace

bool fnConfigWriteString(const std::string& section, const std::string& key, const std::string& value)
{
    platform::IniFile ini = fnOpenConfig();
    return reportIfFailed(ini.writeString(section, key, value), ini);
}

bool fnConfigWriteInteger(const std::string& section, const std::string& key, int value)
{
    platform::IniFile ini = fnOpenConfig();
    return reportIfFailed(ini.writeInteger(section, key, value), ini);
}

bool fnConfigWriteStrings(const std::string& section,
                          const std::vector<std::pair<std::string, std::string>>& keyValues)
{
    platform::IniFile ini = fnOpenConfig();
    return reportIfFailed(ini.writeStrings(section, keyValues), ini);
}

bool fnConfigWriteKeys(const std::vector<platform::IniFile::KeyWrite>& writes)
{
    if (writes.empty())
        return true;
    platform::IniFile ini = fnOpenConfig();
    return reportIfFailed(ini.writeKeys(writes), ini);
}

bool fnConfigDeleteKey(const std::string& section, const std::string& key)
{
    platform::IniFile ini = fnOpenConfig();
    return reportIfFailed(ini.deleteKey(section, key), ini);
}

void fnResetConfigWriteReport()
{
    gConfigWriteFailureReported = false;
}
