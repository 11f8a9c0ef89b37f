#include "support/modal_watchdog.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

namespace test_support {

namespace {
constexpr int kPollMs = 20;
}

ModalWatchdog::ModalWatchdog(Driver driver, int limitMs) : driver_(std::move(driver)), limitMs_(limitMs)
{
    timer_.setInterval(kPollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

ModalWatchdog::~ModalWatchdog()
{
    timer_.stop();
}

void ModalWatchdog::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        current_ = nullptr;
        return;
    }
    if (modal != current_) {
        current_ = modal;
        currentAgeMs_ = 0;
        bool known = false;
        for (const auto& w : seen_)
            known = known || w == modal;
        if (!known) {
            seen_.emplace_back(modal);
            if (driver_)
                driver_(*modal);
            return;
        }
    }
    currentAgeMs_ += kPollMs;
    if (currentAgeMs_ < limitMs_)
        return;
    timedOut_ = true;
    ADD_FAILURE() << "a modal window stayed open: " << modal->windowTitle().toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    current_ = nullptr;
}

} // namespace test_support
