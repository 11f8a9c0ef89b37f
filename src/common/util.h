#pragma once
// Small routines used everywhere: texts cut, padded, trimmed and replaced, zero-padded numbers,
// waits, the information box, temporary files, one section out of INI-style lines, links, and the
// substitution that hides stored text. Texts are CP1252 bytes; positions count from 1.
// fnGradientFill and fnColorCount need QtGui and live in common/gui/util_gui.h.

#include <cstdint>
#include <string>
#include <vector>

// Characters before p, the replacement, then the characters from p + n on. p beyond the end
// appends the replacement; p below 1 counts as 1 and a negative n as 0.
std::string fnReplaceText(const std::string& text, int p, int n, const std::string& replacement);
// The last n characters; empty for n <= 0; the whole text when n is not less than its length.
std::string fnRightText(const std::string& text, int n);
// The character n times; empty for n <= 0.
std::string fnRepeatChar(char c, int n);
std::string fnSpaces(int n);
// Cut to n characters or padded with spaces on the right to n.
std::string fnPadRight(const std::string& text, int n);
// Every occurrence of the first character of find replaced by replacement (case-sensitive).
// An empty find changes nothing.
std::string fnReplaceChar(const std::string& find, const std::string& replacement, const std::string& text);
// True when text begins with prefix (case-sensitive), as pile and action names are compared.
inline bool fnStartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
// Only character 32 is trimmed.
std::string fnTrimLeft(const std::string& text);
std::string fnTrimRight(const std::string& text);

// True when no file of that name is there afterwards (also when there was none to begin with);
// false when the file is still there.
bool fnDeleteFile(const std::string& fileName);
// A modal box with the information icon, caption "Information" and an OK button.
void fnInfoBox(const std::string& text);
void fnBeep(int beepType);

// base to the power exponent; 1 for an exponent of 0 or less. Wraps silently like 64-bit
// unsigned arithmetic when the result does not fit.
std::int64_t fnPower(std::int64_t base, int exponent);
int fnMax(int a, int b);
// True when every character is '0'; true for an empty text.
bool fnIsAllZeros(const std::string& text);
// True when the folder exists and can be entered. The current folder is never changed.
bool fnDirectoryExists(const std::string& folder);

// value right-aligned in width with leading zeros, the minus sign in front of the zeros;
// width asterisks when it does not fit: (5, 3) "005", (-5, 3) "-05", (12345, 3) "***".
std::string fnIntToZeroText(int value, int width);

// Handles pending events first, then keeps handling them until ms milliseconds have passed.
void fnWaitProcessing(int ms);
// Busy waits that handle no events; input given meanwhile waits in the queue.
void fnWait(int ms);
void fnPause(int ms);

// Creates an empty file with a unique name from the first three characters of prefix in folder
// (the system's temporary folder when empty). False when no file could be created.
bool fnGetTempFileName(const std::string& folder, const std::string& prefix, std::string& fileName);

// Clears dest, then for every source line that begins with header (case-sensitive) appends the
// lines after it up to, not including, the next line beginning with '[' or the end.
void fnIniSectionLines(std::vector<std::string>& dest, const std::vector<std::string>& source,
                       const std::string& header);

// The show command fnOpenLink passes: open without taking the focus.
constexpr int kShowNoActivate = 4;
// fnShellOpen's results keep the shell's convention: above 32 is success.
constexpr int kShellOpenOk = 42;
constexpr int kShellOpenFailed = 2;

// Opens an http, https or mailto address with the desktop's default handler. The address is
// parsed strictly and never reaches a command line: any other scheme, an address that does not
// parse, one without a host (http, https) or without a recipient (mailto), or any parameters,
// are refused. The folder and show command have no meaning for a link and are not used. No
// hourglass: handing a link to the desktop does not wait.
int fnShellOpen(const std::string& file, const std::string& parameters, const std::string& folder,
                int showCommand);
// kind (any case) "EMAIL": "mailto:" + address. "HTTP": "http://" in front unless the address
// begins with "http://" or "https://" (exactly, in lower case). Other kinds: the box "Error in
// parameters" and false. True when the address was handed over.
bool fnOpenLink(const std::string& kind, const std::string& address);

// Stored text. Printable characters other than space, '=' and '[' are substituted among
// themselves; space, '=', '[' and every other byte stay as they are. So an encoded text holds a
// line end, '=', '[' or a space only where the plain text had one, and a file built of encoded
// lines keeps its line and section structure. The game-list compiler writes with fnEncodeText.
std::string fnDecodeText(const std::string& text);
std::string fnEncodeText(const std::string& text);
// Adds (fnSubKey: subtracts) to each character the index of the next key character in the same
// alphabet, the key repeating; characters outside the alphabet stay, key characters outside it
// count as 0. fnSubKey(fnAddKey(t, k), k) == t.
std::string fnAddKey(const std::string& text, const std::string& key);
std::string fnSubKey(const std::string& text, const std::string& key);
// A check number 0 .. 2^31 - 2 from every character and its position.
int fnTextCheck(const std::string& text);
// Parts of a "YYYYMMDD" text: mode 1 "YYYY", 2 "MM", 3 "DD", 4 "YYMMDD"; other modes empty.
// A shorter text gives what it has at those positions.
std::string fnDateDigits(const std::string& text, int mode);
