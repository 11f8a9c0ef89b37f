#pragma once
// Drives the modal dialogs a widget test opens, and keeps a dialog that nobody closes from hanging
// the test: while the watchdog lives, each modal widget that becomes active is handed once to the
// driver; one still open after the time limit fails the test and is closed.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace test_support {

class ModalWatchdog {
public:
    using Driver = std::function<void(QWidget& modal)>;

    // With no driver a modal widget is only watched: the limit closes it and fails the test.
    explicit ModalWatchdog(Driver driver = {}, int limitMs = 10000);
    ~ModalWatchdog();
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

    // How many modal widgets were handed to the driver (or seen, without one).
    int seen() const { return static_cast<int>(seen_.size()); }
    bool timedOut() const { return timedOut_; }

private:
    void poll();

    Driver driver_;
    int limitMs_;
    QTimer timer_;
    std::vector<QPointer<QWidget>> seen_;
    QPointer<QWidget> current_;
    int currentAgeMs_ = 0;
    bool timedOut_ = false;
};

} // namespace test_support
