#include "common/util.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text.h"

#include <QString>
#include <QUrl>
#include <array>

std::string fnReplaceText(const std::string& text, int p, int n, const std::string& replacement)
{
    const std::size_t start = p < 1 ? 0 : static_cast<std::size_t>(p - 1);
    if (start >= text.size())
        return text + replacement;
    const std::size_t count = n < 0 ? 0 : static_cast<std::size_t>(n);
    std::string result = text.substr(0, start) + replacement;
    if (count < text.size() - start)
        result += text.substr(start + count);
    return result;
}

std::string fnRightText(const std::string& text, int n)
{
    if (n <= 0)
        return {};
    const auto count = static_cast<std::size_t>(n);
    if (count >= text.size())
        return text;
    return text.substr(text.size() - count);
}

std::string fnRepeatChar(char c, int n)
{
    return n <= 0 ? std::string() : std::string(static_cast<std::size_t>(n), c);
}

std::string fnSpaces(int n)
{
    return fnRepeatChar(' ', n);
}

std::string fnPadRight(const std::string& text, int n)
{
    if (n <= 0)
        return {};
    std::string result = text.substr(0, static_cast<std::size_t>(n));
    result.resize(static_cast<std::size_t>(n), ' ');
    return result;
}

std::string fnReplaceChar(const std::string& find, const std::string& replacement, const std::string& text)
{
    if (find.empty())
        return text;
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == find[0])
            result += replacement;
        else
            result += c;
    }
    return result;
}

std::string fnTrimLeft(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string fnTrimRight(const std::string& text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

bool fnDeleteFile(const std::string& fileName)
{
    return platform::removeFile(fileName);
}

void fnInfoBox(const std::string& text)
{
    platform::services().messageBox("Information", text, platform::BoxIcon::Information,
                                    platform::BoxButtons::Ok);
}

void fnBeep(int beepType)
{
    platform::services().beep(beepType);
}

std::int64_t fnPower(std::int64_t base, int exponent)
{
    std::uint64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= static_cast<std::uint64_t>(base);
    return static_cast<std::int64_t>(result);
}

int fnMax(int a, int b)
{
    return b > a ? b : a;
}

bool fnIsAllZeros(const std::string& text)
{
    return text.find_first_not_of('0') == std::string::npos;
}

bool fnDirectoryExists(const std::string& folder)
{
    return platform::directoryExists(folder);
}

std::string fnIntToZeroText(int value, int width)
{
    const bool negative = value < 0;
    // Through 64 bits so that the smallest int has a magnitude too.
    const std::int64_t magnitude = negative ? -static_cast<std::int64_t>(value) : value;
    const std::string digits = std::to_string(magnitude);
    const std::size_t signWidth = negative ? 1 : 0;
    if (width < 0 || digits.size() + signWidth > static_cast<std::size_t>(width))
        return fnRepeatChar('*', width);
    const std::size_t zeros = static_cast<std::size_t>(width) - digits.size() - signWidth;
    return (negative ? "-" : "") + std::string(zeros, '0') + digits;
}

void fnWaitProcessing(int ms)
{
    platform::processingWait(ms < 0 ? 0 : ms);
}

void fnWait(int ms)
{
    platform::busyWait(ms < 0 ? 0 : ms);
}

void fnPause(int ms)
{
    fnWait(ms);
}

bool fnGetTempFileName(const std::string& folder, const std::string& prefix, std::string& fileName)
{
    fileName = platform::createTempFile(folder, prefix);
    return !fileName.empty();
}

void fnIniSectionLines(std::vector<std::string>& dest, const std::vector<std::string>& source,
                       const std::string& header)
{
    dest.clear();
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i].compare(0, header.size(), header) != 0)
            continue;
        for (std::size_t j = i + 1; j < source.size() && (source[j].empty() || source[j][0] != '['); ++j)
            dest.push_back(source[j]);
    }
}

namespace {

bool isAcceptableLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

} // namespace

int fnShellOpen(const std::string& file, const std::string& parameters, const std::string& /*folder*/,
                int /*showCommand*/)
{
    // A link has no command line: parameters would only be a way to smuggle one in.
    if (!parameters.empty())
        return kShellOpenFailed;
    const QUrl url(platform::fromCp1252(file), QUrl::StrictMode);
    if (!isAcceptableLink(url))
        return kShellOpenFailed;
    return platform::services().openUrl(url) ? kShellOpenOk : kShellOpenFailed;
}

bool fnOpenLink(const std::string& kind, const std::string& address)
{
    const std::string upperKind = platform::toUpperAscii(kind);
    std::string target;
    if (upperKind == "EMAIL") {
        target = "mailto:" + address;
    } else if (upperKind == "HTTP") {
        const bool hasScheme =
            address.compare(0, 7, "http://") == 0 || address.compare(0, 8, "https://") == 0;
        target = hasScheme ? address : "http://" + address;
    } else {
        fnInfoBox("Error in parameters");
        return false;
    }
    return fnShellOpen(target, "", "", kShowNoActivate) > 32;
}

namespace {

// The substitution alphabet: printable characters except space, '=' and '['. Space stays so that
// trimmed readers keep encoded values whole; '=' and '[' stay so that nothing encoded can pass
// for a key separator or a section header.
constexpr bool inAlphabet(unsigned char c)
{
    return c > 32 && c < 127 && c != '=' && c != '[';
}

struct Alphabet {
    std::array<unsigned char, 256> letters{}; // index -> character
    std::array<int, 256> index{};             // character -> index, -1 outside
    int size = 0;
};

constexpr Alphabet makeAlphabet()
{
    Alphabet a;
    for (int c = 0; c < 256; ++c) {
        a.index[static_cast<std::size_t>(c)] = -1;
        if (inAlphabet(static_cast<unsigned char>(c))) {
            a.letters[static_cast<std::size_t>(a.size)] = static_cast<unsigned char>(c);
            a.index[static_cast<std::size_t>(c)] = a.size++;
        }
    }
    return a;
}

constexpr Alphabet kAlphabet = makeAlphabet();
constexpr int kAlphabetSize = 92;
static_assert(kAlphabet.size == kAlphabetSize);

// index -> (37 * index + 29) mod 92; 37 is prime to 92, so this is a permutation.
constexpr int kEncodeFactor = 37;
constexpr int kEncodeOffset = 29;

struct Substitution {
    std::array<unsigned char, 256> encode{};
    std::array<unsigned char, 256> decode{};
};

constexpr Substitution makeSubstitution()
{
    Substitution s;
    for (int c = 0; c < 256; ++c) {
        s.encode[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
        s.decode[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    }
    for (int i = 0; i < kAlphabetSize; ++i) {
        const int j = (kEncodeFactor * i + kEncodeOffset) % kAlphabetSize;
        const unsigned char plain = kAlphabet.letters[static_cast<std::size_t>(i)];
        const unsigned char coded = kAlphabet.letters[static_cast<std::size_t>(j)];
        s.encode[plain] = coded;
        s.decode[coded] = plain;
    }
    return s;
}

constexpr Substitution kSubstitution = makeSubstitution();

std::string substitute(const std::string& text, const std::array<unsigned char, 256>& table)
{
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return result;
}

// sign +1 adds the key, -1 takes it away.
std::string combineWithKey(const std::string& text, const std::string& key, int sign)
{
    if (key.empty())
        return text;
    std::string result = text;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const int t = kAlphabet.index[static_cast<unsigned char>(result[i])];
        if (t < 0)
            continue;
        const int k = kAlphabet.index[static_cast<unsigned char>(key[i % key.size()])];
        const int shifted = ((t + sign * (k < 0 ? 0 : k)) % kAlphabetSize + kAlphabetSize) % kAlphabetSize;
        result[i] = static_cast<char>(kAlphabet.letters[static_cast<std::size_t>(shifted)]);
    }
    return result;
}

} // namespace

std::string fnDecodeText(const std::string& text)
{
    return substitute(text, kSubstitution.decode);
}

std::string fnEncodeText(const std::string& text)
{
    return substitute(text, kSubstitution.encode);
}

std::string fnAddKey(const std::string& text, const std::string& key)
{
    return combineWithKey(text, key, 1);
}

std::string fnSubKey(const std::string& text, const std::string& key)
{
    return combineWithKey(text, key, -1);
}

int fnTextCheck(const std::string& text)
{
    constexpr std::uint64_t kModulus = 2147483647; // 2^31 - 1, prime
    std::uint64_t check = 7919;
    std::uint64_t position = 0;
    for (char c : text) {
        ++position;
        const std::uint64_t byte = static_cast<unsigned char>(c);
        // Linear modulo a prime: any one changed character changes the result.
        check = (check * 1000003 + (byte + 1) * position) % kModulus;
    }
    return static_cast<int>(check);
}

std::string fnDateDigits(const std::string& text, int mode)
{
    const auto part = [&text](std::size_t start, std::size_t count) {
        return start < text.size() ? text.substr(start, count) : std::string();
    };
    switch (mode) {
    case 1:
        return part(0, 4);
    case 2:
        return part(4, 2);
    case 3:
        return part(6, 2);
    case 4:
        return part(2, 6);
    default:
        return {};
    }
}
