#pragma once
// A result computed on a thread of its own while the caller goes on, and taken once by the step
// that needs it. The work is started for a key (the file it reads, the names it decodes); a step
// that asks for another key, or finds nothing started, does the work itself, so the result is
// the same whether or not it was computed ahead.

#include <future>
#include <optional>
#include <system_error>
#include <utility>

namespace platform {

template <class Key, class Result>
class WorkAhead {
public:
    WorkAhead() = default;
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;
    ~WorkAhead() { drop(); }

    // The work must touch nothing that the caller uses meanwhile. Without a thread to be had,
    // nothing is started.
    template <class Work>
    void start(Key key, Work work)
    {
        drop();
        try {
            result_ = std::async(std::launch::async, std::move(work));
            key_ = std::move(key);
        } catch (const std::system_error&) {
            result_ = {};
        }
    }

    bool pending() const { return result_.valid(); }
    bool pendingFor(const Key& key) const { return result_.valid() && key_ == key; }
    const Key& key() const { return key_; }

    // The result of the work started for this key, once it is done; nothing when no work was
    // started for it. Work started for another key is let go.
    std::optional<Result> take(const Key& key)
    {
        if (!result_.valid())
            return std::nullopt;
        std::future<Result> result = std::move(result_);
        if (!(key_ == key)) {
            result.wait();
            return std::nullopt;
        }
        return result.get();
    }

    // Waits for work not taken and lets its result go.
    void drop()
    {
        if (result_.valid()) {
            result_.wait();
            result_ = {};
        }
    }

private:
    Key key_{};
    std::future<Result> result_;
};

} // namespace platform
