#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// A string literal with its NUL bytes, without the terminating one.
template <std::size_t N> std::string bytesOf(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

class IniFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = QFile::encodeName(dir_.path()).toStdString();
        ASSERT_TRUE(createDirectory(root_ + "/Data"));
        file_ = root_ + "/Data/Cfg.dat";
    }

    // Writes the file's bytes directly, bypassing IniFile.
    void put(const std::string& bytes) { ASSERT_TRUE(writeFileAtomic(file_, bytes)); }
    std::string bytes() const
    {
        std::string b;
        EXPECT_TRUE(readFile(file_, b));
        return b;
    }
    IniFile ini() const { return IniFile(root_ + "\\DATA\\cfg.DAT"); }

    struct WriteCase {
        const char* before;
        const char* after;
    };
    // Writes the key into each file in turn and compares the whole file with what is expected.
    void expectWrites(std::initializer_list<WriteCase> cases, const std::string& section,
                      const std::string& key, const std::string& value)
    {
        for (const WriteCase& c : cases) {
            put(c.before);
            ASSERT_TRUE(ini().writeString(section, key, value)) << c.before;
            EXPECT_EQ(bytes(), c.after) << c.before;
        }
    }
    QStringList filesInData() const
    {
        return QDir(dir_.path() + "/Data").entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir_;
    std::string root_;
    std::string file_;
};

// The reading rules hold for reads from the file and for reads from a snapshot's index alike.
class IniReads : public IniFileTest, public testing::WithParamInterface<bool> {
protected:
    IniFile reader() const { return GetParam() ? ini().snapshot() : ini(); }
};
INSTANTIATE_TEST_SUITE_P(FileAndSnapshot, IniReads, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Snapshot" : "File"; });

TEST_P(IniReads, SectionsAndKeysMatchWithoutCase)
{
    put("[Preference]\r\nGame_name=Klondike\r\n");
    EXPECT_EQ(reader().readString("PREFERENCE", "game_NAME", "none"), "Klondike");
    EXPECT_EQ(reader().readString("preference", "Game_Name", "none"), "Klondike");
    EXPECT_TRUE(reader().keyExists("Preference", "GAME_NAME"));
    EXPECT_FALSE(reader().keyExists("Settings", "Game_name"));
    EXPECT_EQ(reader().readString("Preference", "Game", "none"), "none");
}

TEST_P(IniReads, FirstSectionAndFirstKeyWin)
{
    put("[A]\nk=1\nK=2\n[B]\nx=b\n[a]\nk=3\nj=4\n");
    EXPECT_EQ(reader().readString("A", "k", ""), "1");
    EXPECT_EQ(reader().readString("a", "j", "default"), "default"); // only the first [A] is read
    EXPECT_EQ(reader().readString("B", "x", ""), "b");
    EXPECT_EQ(reader().readSectionKeys("A"), std::vector<std::string>{"k"});
}

TEST_P(IniReads, NamesAndValuesAreTrimmedOfSpacesAndTabs)
{
    put("  [ Preference ]  \r\n\t Show_Time \t=\t Y  \t\r\nUser = a  b \r\nEmpty=\r\nQuoted=\" x \"\r\n");
    EXPECT_EQ(reader().readString("Preference", "Show_Time", ""), "Y");
    EXPECT_EQ(reader().readString(" Preference ", " User ", ""), "a  b");
    EXPECT_EQ(reader().readString("Preference", "Empty", "default"), "");
    EXPECT_TRUE(reader().keyExists("Preference", "Empty"));
    EXPECT_EQ(reader().readString("Preference", "Quoted", ""), " x ");
}

TEST_P(IniReads, LinesThatAreNoKeysAreNotRead)
{
    put("orphan=1\n[S]\nlonely\n;Comment=1\n=nameless\n  ; indented=2\nk=v=w\n");
    EXPECT_FALSE(reader().keyExists("S", "lonely"));
    EXPECT_FALSE(reader().keyExists("S", ";Comment"));
    EXPECT_FALSE(reader().keyExists("S", "Comment"));
    EXPECT_FALSE(reader().keyExists("S", ""));
    EXPECT_FALSE(reader().keyExists("S", "orphan"));
    EXPECT_EQ(reader().readString("S", "k", ""), "v=w");
    EXPECT_EQ(reader().readSectionKeys("S"), std::vector<std::string>{"k"});
}

TEST_P(IniReads, SectionKeysComeInFileOrderOnce)
{
    put("[Users]\r\nUser002=Bo\r\nUSER001=Al\r\nuser002=again\r\n\r\nUser003=\r\n[Other]\r\nx=1\r\n");
    EXPECT_EQ(reader().readSectionKeys("users"), (std::vector<std::string>{"User002", "USER001", "User003"}));
    EXPECT_TRUE(reader().readSectionKeys("Missing").empty());
}

TEST_P(IniReads, IntegersAreSignedDecimalOrTheDefault)
{
    struct Case {
        const char* value;
        int expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"  12 \t", 12},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483633", -2147483633},
        {"2147483648", -99},
        {"-2147483649", -99},
        {"99999999999999999999999", -99},
        {"12abc", -99},
        {"abc", -99},
        {"", -99},
        {"-", -99},
        {"+", -99},
        {"1 2", -99},
        {"- 5", -99},
        {"0x10", -99},
        {"$10", -99},
        {"1.5", -99},
        {"--1", -99},
    };
    for (const Case& c : cases) {
        put(std::string("[S]\r\nn=") + c.value + "\r\n");
        EXPECT_EQ(reader().readInteger("S", "n", -99), c.expected) << '"' << c.value << '"';
    }
    EXPECT_EQ(reader().readInteger("S", "missing", 11), 11);
}

TEST_P(IniReads, MissingFileGivesDefaults)
{
    EXPECT_EQ(reader().readString("Preference", "Card", "001"), "001");
    EXPECT_EQ(reader().readInteger("Preference", "Card", 3), 3);
    EXPECT_FALSE(reader().keyExists("Preference", "Card"));
    EXPECT_TRUE(reader().readSectionKeys("Preference").empty());
}

TEST_P(IniReads, ABrokenHeaderOrAByteOrderMarkReadsAsTheFileSaysIt)
{
    put("\xEF\xBB\xBF[Preference\r\nCard=4\r\n[Preference]\r\nCard=1\r\nUserDefault=Ann\r\n");
    EXPECT_EQ(reader().readString("Preference", "Card", ""), "4");
    EXPECT_FALSE(reader().keyExists("Preference", "UserDefault"));
}

TEST_F(IniFileTest, FirstWriteCreatesTheFileInAnExistingFolder)
{
    IniFile missing(root_ + "/DATA/Cfg.dat"); // "Data" exists under another case
    ASSERT_TRUE(missing.writeString("Preference", "Game", "0001"));
    EXPECT_EQ(bytes(), "[Preference]\r\nGame=0001\r\n");
    EXPECT_EQ(IniFile(root_ + "/data/CFG.DAT").readInteger("PREFERENCE", "game", 0), 1);
}

TEST_F(IniFileTest, ReplacingAValueKeepsEveryOtherLine)
{
    put("; top comment\r\n[S]\r\nA = 1\r\nlonely line\r\nB=2\r\n\r\n[T]\r\nA=3\r\n");
    ASSERT_TRUE(ini().writeString("s", "a", "9"));
    EXPECT_EQ(bytes(), "; top comment\r\n[S]\r\nA=9\r\nlonely line\r\nB=2\r\n\r\n[T]\r\nA=3\r\n");
}

TEST_F(IniFileTest, ReplacingKeepsTheKeySpellingOfTheFileAndWritesCrlf)
{
    put("[Preference]\nGame_name=Old\rOther=x");
    ASSERT_TRUE(ini().writeString("Preference", "Game_Name", "New"));
    EXPECT_EQ(bytes(), "[Preference]\r\nGame_name=New\r\nOther=x\r\n");
}

TEST_F(IniFileTest, ANewKeyGoesAfterTheLastFilledLineOfItsSection)
{
    expectWrites(
        {
            {"[S]\r\nA=1\r\n\r\n[T]\r\nC=3\r\n", "[S]\r\nA=1\r\nB=2\r\n\r\n[T]\r\nC=3\r\n"},
            {"[S]\r\nA=1\r\nnote\r\n  \r\n\r\n", "[S]\r\nA=1\r\nnote\r\nB=2\r\n  \r\n\r\n"},
            {"[S]", "[S]\r\nB=2\r\n"},
            {"[S]\r\n\r\n[T]\r\n", "[S]\r\nB=2\r\n\r\n[T]\r\n"},
            {"[T]\r\n[s]\r\n[S]\r\nx=1\r\n", "[T]\r\n[s]\r\nB=2\r\n[S]\r\nx=1\r\n"}, // the first [S]
        },
        "S", "B", "2");
}

TEST_F(IniFileTest, ANewSectionIsAppendedAfterAnEmptyLine)
{
    expectWrites(
        {
            {"[S]\r\nA=1\r\n", "[S]\r\nA=1\r\n\r\n[T]\r\nC=3\r\n"},
            {"[S]\r\nA=1", "[S]\r\nA=1\r\n\r\n[T]\r\nC=3\r\n"},
            {"[S]\r\nA=1\r\n\r\n", "[S]\r\nA=1\r\n\r\n[T]\r\nC=3\r\n"},
            {"", "[T]\r\nC=3\r\n"},
        },
        "T", "C", "3");
}

TEST_F(IniFileTest, IntegersRoundTrip)
{
    for (int value : {0, 1, -1, 32768, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(ini().writeInteger("Preference", "Background_Col", value));
        EXPECT_EQ(ini().readInteger("Preference", "Background_Col", 7), value);
    }
    EXPECT_EQ(bytes(), "[Preference]\r\nBackground_Col=-2147483648\r\n");
}

TEST_F(IniFileTest, ASnapshotKeepsWhatItReadUntilItWrites)
{
    put("[S]\r\nk=old\r\n");
    IniFile snapshot = ini().snapshot();
    put("[S]\r\nk=changed\r\nj=2\r\n");
    EXPECT_EQ(snapshot.readString("S", "k", ""), "old");
    EXPECT_FALSE(snapshot.keyExists("S", "j"));
    ASSERT_TRUE(snapshot.writeString("S", "m", "3"));
    EXPECT_EQ(snapshot.readString("S", "k", ""), "changed");
    EXPECT_EQ(snapshot.readString("S", "m", ""), "3");
}

TEST_F(IniFileTest, DeleteKeyRemovesEveryCopyInItsSectionOnly)
{
    put("[S]\r\nA=1\r\nB=2\r\na=3\r\n[T]\r\nA=4\r\n[S]\r\nA=5\r\n");
    ASSERT_TRUE(ini().deleteKey("s", "A"));
    EXPECT_EQ(bytes(), "[S]\r\nB=2\r\n[T]\r\nA=4\r\n[S]\r\nA=5\r\n");
    EXPECT_FALSE(ini().keyExists("S", "A"));

    put("[S]\nB=2\n"); // nothing to delete: the file is not rewritten
    EXPECT_TRUE(ini().deleteKey("S", "A"));
    EXPECT_TRUE(ini().deleteKey("Missing", "A"));
    EXPECT_EQ(bytes(), "[S]\nB=2\n");
    EXPECT_TRUE(IniFile(root_ + "/Data/none.dat").deleteKey("S", "A"));
}

TEST_F(IniFileTest, NamesAndValuesThatWouldBreakTheFileAreRefused)
{
    put("[S]\nA=1\n");
    EXPECT_FALSE(ini().writeString("S", "A", "two\r\n[Injected]"));
    EXPECT_FALSE(ini().writeString("S", "A", "x\ry"));
    EXPECT_FALSE(ini().writeString("S", "K=V", "1"));
    EXPECT_FALSE(ini().writeString("S", " ", "1"));
    EXPECT_FALSE(ini().writeString("S", "[T]", "1"));
    EXPECT_FALSE(ini().writeString("S", ";k", "1"));
    EXPECT_FALSE(ini().writeString("", "k", "1"));
    EXPECT_FALSE(ini().writeString("S]x", "k", "1"));
    EXPECT_FALSE(ini().writeString("S\nT", "k", "1"));
    EXPECT_EQ(bytes(), "[S]\nA=1\n");
}

// Keys of several sections in one write leave the file as the same writes one by one would,
// and a key that would break the file stops all of them.
TEST_F(IniFileTest, SeveralSectionsInOneWriteEqualTheWritesOneByOne)
{
    const std::vector<IniFile::KeyWrite> writes = {
        {"Preference", "UserDefault", "Player 1"}, {"Users", "User001", "Player 1"},
        {"Users", "User002", "Player 2"},          {"Parameters", "Run_Exe", "1"},
        {"preference", "userdefault", "Player 2"}};
    for (const char* before : {"", "[Parameters]\r\nRun_Exe=7\r\n\r\n[Preference]\r\nCard=001\r\n"}) {
        put(before);
        for (const IniFile::KeyWrite& w : writes)
            ASSERT_TRUE(ini().writeString(w.section, w.key, w.value));
        const std::string oneByOne = bytes();
        put(before);
        ASSERT_TRUE(ini().writeKeys(writes));
        EXPECT_EQ(bytes(), oneByOne) << before;
    }
    put("[S]\nA=1\n");
    EXPECT_FALSE(ini().writeKeys({{"S", "A", "2"}, {"T", "K=V", "1"}}));
    EXPECT_EQ(bytes(), "[S]\nA=1\n");
}

// Files that are not well-formed: reading must not fail, and a write keeps every line.
TEST_F(IniFileTest, OddFilesSurviveReadsAndWrites)
{
    const std::string longValue(100000, 'x');
    const std::string odd[] = {
        "",
        bytesOf("\0\x01\xFF[S]\0=\0\r\n\0\0\r\n[S\0]\r\nk\0=v\0"),
        "[S]\r\nk=" + longValue + "\r\n" + std::string(100000, 'y'),
        "[S]\rA=1\rB=2\r",
        "[S]\r\nnoequals\r\n=novalue\r\n",
        "[S]\nA=1\n[S]\nA=2",
        "[\n[]\n]=\n[[x]]\n=\n",
        "\xEF\xBB\xBF[S]\r\nA=1\r\n",
    };
    for (const std::string& original : odd) {
        const std::string label = testing::PrintToString(original.substr(0, 40));
        put(original);
        (void)ini().readString("S", "A", "");
        (void)ini().readInteger("S", "k", 0);
        (void)ini().readSectionKeys("S");
        ASSERT_TRUE(ini().writeString("New", "key", "value")) << label;

        std::vector<std::string> expected = splitLines(original);
        if (!expected.empty() && !expected.back().empty())
            expected.emplace_back();
        expected.push_back("[New]");
        expected.push_back("key=value");
        EXPECT_EQ(bytes(), joinLinesCrlf(expected)) << label;
        EXPECT_EQ(ini().readString("new", "KEY", ""), "value") << label;
    }
}

TEST_F(IniFileTest, OddFilesReadAsFarAsTheyAreWellFormed)
{
    const std::string longValue(100000, 'x');
    put("[S]\r\nk=" + longValue + "\r\n" + std::string(100000, 'y'));
    EXPECT_EQ(ini().readString("S", "k", ""), longValue);

    put("[S]\rA=1\rB=2\r");
    EXPECT_EQ(ini().readInteger("S", "B", 0), 2);
    ASSERT_TRUE(ini().writeString("S", "A", "3"));
    EXPECT_EQ(bytes(), "[S]\r\nA=3\r\nB=2\r\n");

    put(bytesOf("[S]\r\nk=a\0b\r\n"));
    EXPECT_EQ(ini().readString("S", "k", ""), bytesOf("a\0b"));

    put("\xEF\xBB\xBF[S]\r\nA=1\r\n");
    EXPECT_EQ(ini().readString("S", "A", ""), "1");

    put("[Open\r\nA=1\r\n");
    EXPECT_EQ(ini().readString("Open", "A", ""), "1"); // a header without ']' still starts a section
}

TEST_F(IniFileTest, WritesLeaveNoTemporaryFiles)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(ini().writeInteger("S", "n" + std::to_string(i), i));
    EXPECT_EQ(filesInData(), QStringList{"cfg.DAT"}); // a new file takes the name as written
}

TEST_F(IniFileTest, WriteFailsWithoutTheFolderAndCreatesNone)
{
    IniFile orphan(root_ + "/Missing/Cfg.dat");
    EXPECT_FALSE(orphan.writeString("S", "A", "1"));
    EXPECT_FALSE(directoryExists(root_ + "/Missing"));
    EXPECT_EQ(orphan.readString("S", "A", "default"), "default");
}

TEST_F(IniFileTest, WriteFailsWhenAFolderStandsInPlaceOfTheFile)
{
    ASSERT_TRUE(createDirectory(file_));
    EXPECT_FALSE(ini().writeString("S", "A", "1"));
    EXPECT_TRUE(directoryExists(file_));
}

TEST_F(IniFileTest, WriteInAReadOnlyFolderFailsAndKeepsTheFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root is not held back by permissions";
    put("[S]\nA=1\n");
    const std::string folder = root_ + "/Data";
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const bool written = ini().writeString("S", "A", "2");
    ::chmod(folder.c_str(), 0755);
    EXPECT_FALSE(written);
    EXPECT_EQ(bytes(), "[S]\nA=1\n");
    EXPECT_EQ(filesInData(), QStringList{"Cfg.dat"});
}

TEST_F(IniFileTest, AnUnreadableFileIsNotOverwritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root is not held back by permissions";
    put("[S]\nA=1\n");
    ASSERT_EQ(::chmod(file_.c_str(), 0200), 0);
    const bool written = ini().writeString("S", "B", "2");
    ::chmod(file_.c_str(), 0644);
    EXPECT_FALSE(written);
    EXPECT_EQ(bytes(), "[S]\nA=1\n");
}

} // namespace
