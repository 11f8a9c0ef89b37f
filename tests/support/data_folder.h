#pragma once
// A program folder of the test's own with an empty Data folder, the settings record made for it,
// and byte-exact helpers for the files in it.

#include "common/settings.h"
#include "platform/paths.h"
#include "support/recording_services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace test_support {

class DataFolder : public WithServices {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        WithServices::SetUp();
        ASSERT_TRUE(dir.isValid());
        fnCreateSettings();
        fnSetProgramFolder(folder());
        fnResetConfigWriteReport();
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Data")));
    }
    void TearDown() override
    {
        fnCreateSettings();
        fnResetConfigWriteReport();
        WithServices::TearDown();
    }

    std::string folder() const { return QFile::encodeName(dir.path()).toStdString() + "/"; }
    // A name relative to the program folder, as it lies on disk.
    std::string path(const std::string& name) const { return folder() + name; }

    void put(const std::string& name, const std::string& bytes) const
    {
        QFile f(QFile::decodeName(QByteArray::fromStdString(path(name))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }
    // The file's bytes; kMissing when there is none.
    static constexpr const char* kMissing = "<missing>";
    std::string get(const std::string& name) const
    {
        std::string bytes;
        return platform::readFile(path(name), bytes) ? bytes : std::string(kMissing);
    }
    bool exists(const std::string& name) const { return QFile::exists(QString::fromStdString(path(name))); }
    // Temporary files of the safe replacement left in Data.
    QStringList leftovers() const
    {
        return QDir(dir.filePath(QStringLiteral("Data"))).entryList({QStringLiteral("rpl*")}, QDir::Files);
    }
};

} // namespace test_support
