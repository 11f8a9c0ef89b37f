#include "common/players.h"

#include "common/settings.h"
#include "common/util.h"
#include "platform/text.h"

#include <algorithm>

std::string fnPlayerKey(int number)
{
    return "User" + fnIntToZeroText(number, 3);
}

bool fnPlayerNameLess(const std::string& a, const std::string& b)
{
    const std::string ua = platform::toUpperAscii(a);
    const std::string ub = platform::toUpperAscii(b);
    return ua != ub ? ua < ub : a < b;
}

void fnReadPlayers(std::vector<std::string>& list)
{
    list.clear();
    const platform::IniFile ini = fnOpenConfig();
    for (int i = 1; i <= kMaxPlayers; ++i) {
        std::string name = ini.readString(kSectionUsers, fnPlayerKey(i), "");
        if (!name.empty())
            list.push_back(std::move(name));
    }
    std::sort(list.begin(), list.end(), fnPlayerNameLess);
}
