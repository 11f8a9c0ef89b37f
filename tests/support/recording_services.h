#pragma once
// A stand-in for the desktop services that records every box, beep and link, answers boxes from
// a queue (OK when it is empty) and turns a fatal exit into a FatalExit exception.

#include "platform/services.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_support {

struct RecordedBox {
    std::string caption;
    std::string text;
    platform::BoxIcon icon;
    platform::BoxButtons buttons;
};

class RecordingServices final : public platform::Services {
public:
    std::vector<RecordedBox> boxes;
    std::vector<int> beeps;
    std::vector<QUrl> urls;
    std::deque<int> answers;
    bool urlResult = true;

    int messageBox(const std::string& caption, const std::string& text, platform::BoxIcon icon,
                   platform::BoxButtons buttons) override
    {
        boxes.push_back({caption, text, icon, buttons});
        if (answers.empty())
            return platform::kAnswerOk;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep(int type) override { beeps.push_back(type); }
    bool openUrl(const QUrl& url) override
    {
        urls.push_back(url);
        return urlResult;
    }
    [[noreturn]] void fatalExit(int status) override { throw platform::FatalExit{status}; }

    void clear()
    {
        boxes.clear();
        beeps.clear();
        urls.clear();
        answers.clear();
        urlResult = true;
    }
};

// The services every test runs with; tests read and reset them through recorder().
RecordingServices& recorder();

class ServicesEnvironment final : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// Clears the recorder before and after each test that derives from it.
class WithServices : public testing::Test {
protected:
    void SetUp() override { recorder().clear(); }
    void TearDown() override { recorder().clear(); }
    RecordingServices& services() { return recorder(); }
};

} // namespace test_support
