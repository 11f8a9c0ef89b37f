#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

std::string encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

class PathsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = encoded(dir_.path());
        for (const char* folder : {"Data", "data", "Mixed", "Mixed/Sub", "Only"})
            ASSERT_TRUE(QDir(dir_.path()).mkpath(folder));
        for (const char* file : {"Data/Cfg.dat", "data/other", "Mixed/Sub/File.TXT", "Only/readme"})
            ASSERT_TRUE(writeFileAtomic(root_ + "/" + file, "x"));
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const QString& name :
             QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            names.push_back(encoded(name));
        return names;
    }

    QTemporaryDir dir_;
    std::string root_;
};

struct ResolveCase {
    const char* written;
    const char* resolved;
};

// Both "Data" and "data" exist: an exact match wins, and a name that matches both only without
// regard to case gets the same answer every time.
const ResolveCase kResolveCases[] = {
    {"Data\\Cfg.dat", "Data/Cfg.dat"},
    {"data\\other", "data/other"},
    {"DATA\\CFG.DAT", "Data/Cfg.dat"},
    {"DaTa\\Cfg.dat", "Data/Cfg.dat"},
    {"only\\README", "Only/readme"},
    {"mixed\\sub\\file.txt", "Mixed/Sub/File.TXT"},
    {"MIXED/SUB/NewFile.dat", "Mixed/Sub/NewFile.dat"},
    {"mixed\\NewFolder\\New.dat", "Mixed/NewFolder/New.dat"},
    {"Missing\\Deeper\\x.DAT", "Missing/Deeper/x.DAT"},
    {"mixed\\\\sub//file.txt", "Mixed/Sub/File.TXT"},
    {"mixed\\sub\\", "Mixed/Sub/"},
    {"ONLY\\readme\\below", "Only/readme/below"},
};

TEST_F(PathsTest, ResolvesAbsolutePathsPartByPart)
{
    for (const ResolveCase& c : kResolveCases)
        EXPECT_EQ(resolvePath(root_ + "\\" + c.written), root_ + "/" + c.resolved) << c.written;
}

TEST_F(PathsTest, RelativePathsStayRelative)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    for (const ResolveCase& c : kResolveCases)
        EXPECT_EQ(resolvePath(c.written), c.resolved) << c.written;
    EXPECT_EQ(resolvePath(".\\MIXED"), "./Mixed");
    QDir::setCurrent(previous);
}

TEST(ResolvePath, DegenerateInputs)
{
    EXPECT_EQ(resolvePath(""), "");
    EXPECT_EQ(resolvePath("/"), "/");
    EXPECT_EQ(resolvePath("\\\\"), "/");
    EXPECT_EQ(resolvePath("//no-such-folder-here//x"), "/no-such-folder-here/x");
}

TEST_F(PathsTest, JoinPutsOneSeparatorBetween)
{
    EXPECT_EQ(joinPath(root_, "DATA\\cfg.dat"), root_ + "/Data/Cfg.dat");
    EXPECT_EQ(joinPath(root_ + "/", "\\mixed"), root_ + "/Mixed");
    EXPECT_EQ(joinPath("", "relative\\x"), "relative/x");
}

TEST_F(PathsTest, ExistenceChecksResolveAndTellFilesFromFolders)
{
    EXPECT_TRUE(fileExists(root_ + "/DATA/CFG.DAT"));
    EXPECT_FALSE(fileExists(root_ + "/DATA"));
    EXPECT_FALSE(fileExists(root_ + "/Data/none.dat"));
    EXPECT_TRUE(directoryExists(root_ + "\\mixed\\SUB"));
    EXPECT_FALSE(directoryExists(root_ + "/Only/readme"));
    EXPECT_FALSE(directoryExists(root_ + "/Nothing"));
}

TEST_F(PathsTest, CreateDirectoryMakesOneLevelAndAcceptsAnExistingFolder)
{
    EXPECT_TRUE(createDirectory(root_ + "/Made"));
    EXPECT_TRUE(directoryExists(root_ + "/Made"));
    EXPECT_TRUE(createDirectory(root_ + "/MADE"));
    EXPECT_TRUE(createDirectory(root_ + "/ONLY"));
    EXPECT_FALSE(createDirectory(root_ + "/Only/readme")); // a file is in the way
    EXPECT_FALSE(createDirectory(root_ + "/Absent/Child"));
    EXPECT_FALSE(directoryExists(root_ + "/Absent"));
}

TEST_F(PathsTest, RemoveFileSucceedsWhenNothingIsLeft)
{
    EXPECT_TRUE(removeFile(root_ + "\\only\\README"));
    EXPECT_FALSE(fileExists(root_ + "/Only/readme"));
    EXPECT_TRUE(removeFile(root_ + "/Only/readme")); // already gone
    EXPECT_TRUE(removeFile(root_ + "/Nowhere/at/all"));
    EXPECT_FALSE(removeFile(root_ + "/Mixed")); // a folder stays
    EXPECT_TRUE(directoryExists(root_ + "/Mixed"));
}

TEST_F(PathsTest, ReadAndWriteWholeFilesOfBytes)
{
    const std::string bytes("A\0B\r\n\xFF\x80", 7);
    ASSERT_TRUE(writeFileAtomic(root_ + "/DATA/blob.bin", bytes));
    std::string back;
    EXPECT_FALSE(readFile(root_ + "/data/blob.bin", back)); // "data" exists too: the exact one
    ASSERT_TRUE(readFile(root_ + "/Data/BLOB.BIN", back));
    EXPECT_EQ(back, bytes);

    ASSERT_TRUE(writeFileAtomic(root_ + "/Data/blob.bin", ""));
    ASSERT_TRUE(readFile(root_ + "/Data/blob.bin", back));
    EXPECT_EQ(back, "");
}

TEST_F(PathsTest, NewFileIsWrittenOnlyWhereNoFileOfThatNameIs)
{
    ASSERT_TRUE(writeNewFile(root_ + "/Only/marker.dat", "one\r\n"));
    std::string back;
    ASSERT_TRUE(readFile(root_ + "/Only/marker.dat", back));
    EXPECT_EQ(back, "one\r\n");

    EXPECT_FALSE(writeNewFile(root_ + "/ONLY/MARKER.DAT", "two")); // the same file in another case
    EXPECT_FALSE(writeNewFile(root_ + "/Mixed/sub", "two"));       // a folder
    EXPECT_FALSE(writeNewFile(root_ + "/NoFolder/marker.dat", "two"));
    ASSERT_TRUE(readFile(root_ + "/Only/marker.dat", back));
    EXPECT_EQ(back, "one\r\n");
    EXPECT_FALSE(directoryExists(root_ + "/NoFolder"));
}

TEST_F(PathsTest, ReadFailsOnMissingFilesAndFoldersAndKeepsTheBuffer)
{
    std::string bytes = "untouched";
    EXPECT_FALSE(readFile(root_ + "/Data/none.dat", bytes));
    EXPECT_FALSE(readFile(root_ + "/Mixed", bytes));
    EXPECT_EQ(bytes, "untouched");
}

TEST_F(PathsTest, AtomicWriteLeavesNoTemporaryFileAndKeepsPermissions)
{
    const std::string target = root_ + "/Only/readme";
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomic(target, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(QDir(dir_.path() + "/Only").entryList(QDir::Files | QDir::Hidden), QStringList{"readme"});
}

TEST_F(PathsTest, FailedAtomicWriteLeavesEverythingAsItWas)
{
    const std::vector<std::string> before = entries();
    EXPECT_FALSE(writeFileAtomic(root_ + "/NoFolder/file.dat", "x"));
    EXPECT_FALSE(writeFileAtomic(root_ + "/Mixed", "x")); // a folder cannot be replaced
    EXPECT_FALSE(writeFileAtomic(root_ + "/", "x"));
    EXPECT_EQ(entries(), before);
    EXPECT_TRUE(directoryExists(root_ + "/Mixed/Sub"));
}

TEST_F(PathsTest, FailedAtomicWriteInAReadOnlyFolderKeepsTheFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root is not held back by permissions";
    const std::string folder = root_ + "/Only";
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(writeFileAtomic(folder + "/readme", "changed"));
    ::chmod(folder.c_str(), 0755);
    std::string bytes;
    ASSERT_TRUE(readFile(folder + "/readme", bytes));
    EXPECT_EQ(bytes, "x");
}

TEST_F(PathsTest, APathWithANulByteNamesNothing)
{
    // The part before the NUL names a real file; the system call would see only that part.
    const std::string path = root_ + "/Only/readme" + '\0' + "x";
    std::string bytes = "untouched";
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(readFile(path, bytes));
    EXPECT_FALSE(writeFileAtomic(path, "overwritten"));
    EXPECT_TRUE(removeFile(path));
    EXPECT_FALSE(directoryExists(root_ + "/Mixed" + '\0'));
    EXPECT_FALSE(createDirectory(root_ + "/Made" + '\0' + "x"));
    EXPECT_EQ(createTempFile(root_ + "/Mixed" + '\0' + "x", "rpl"), "");
    ASSERT_TRUE(readFile(root_ + "/Only/readme", bytes));
    EXPECT_EQ(bytes, "x");
    EXPECT_FALSE(directoryExists(root_ + "/Made"));
}

TEST_F(PathsTest, TempFilesAreNewEmptyAndNamedFromThePrefix)
{
    const std::string folder = root_ + "/Mixed";
    const std::regex pattern(std::regex_replace(folder, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                             "/rpl[0-9A-F]+\\.tmp");
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        const std::string name = createTempFile(folder, "rplace");
        ASSERT_TRUE(std::regex_match(name, pattern)) << name;
        std::string bytes = "?";
        ASSERT_TRUE(readFile(name, bytes));
        EXPECT_EQ(bytes, "");
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 200u);
}

TEST_F(PathsTest, TempFilePrefixIsShortenedAndCannotLeaveTheFolder)
{
    const std::string shortName = createTempFile(root_ + "/mixed", "a");
    EXPECT_TRUE(std::regex_match(shortName, std::regex(".*/Mixed/a[0-9A-F]+\\.tmp"))) << shortName;
    const std::string escaped = createTempFile(root_ + "/Mixed/Sub", "../x");
    EXPECT_TRUE(std::regex_match(escaped, std::regex(".*/Mixed/Sub/\\.\\._[0-9A-F]+\\.tmp"))) << escaped;
    EXPECT_TRUE(fileExists(escaped));
}

TEST_F(PathsTest, TempFileFallsBackToTheSystemFolderAndFailsWithoutAFolder)
{
    const std::string name = createTempFile("", "tst");
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.rfind(encoded(QDir::tempPath()) + "/tst", 0), 0u) << name;
    EXPECT_TRUE(removeFile(name));
    EXPECT_EQ(createTempFile(root_ + "/NoFolder", "rpl"), "");
}

TEST(ExecutableFolder, IsTheApplicationFolderWithoutTrailingSeparator)
{
    const std::string folder = executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(folder, encoded(QCoreApplication::applicationDirPath()));
    EXPECT_TRUE(directoryExists(folder));
}

} // namespace
