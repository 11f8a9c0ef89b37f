#pragma once
// The main window. For now it is the plain window that start-up needs: it runs the start-up
// loader on creation, keeps its placement, and on close ends the run in order. The table,
// toolbars, menus and dialogs are added to it as they are built.

#include <QMainWindow>

#include "common/gui/startup.h"

class QLabel;

class TfrmMain final : public QMainWindow, public StartupHost {
    Q_OBJECT
public:
    TfrmMain();
    ~TfrmMain() override;

    // StartupHost
    void expandMenuCaptions() override;
    void setToolBarLarge(bool large, bool persist) override;
    void setToolBarFlat(bool flat, bool persist) override;
    void showTime(bool show, bool persist) override;
    void showScore(bool show, bool persist) override;
    int colorCount() override;
    void showAdvice(const std::string& key, int page, const std::string& text) override;
    void checkCardSetResource() override;
    void applyCardSize() override;
    void setTableCursor(int number) override;
    bool autoPlayChecked() const override;
    void setAutoPlayChecked(bool checked) override;
    void autoPlayClick() override;
    void syncAutoplayCommand(int gameNumber) override;
    void initMenusAfterLoad() override;
    void hideStatusBar() override;
    void clearPeekedCard() override;
    void setHelpFile(const std::string& helpFile) override;
    void installActivationHandler() override;

    void fnLoadMainWindowState();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();
    void m_AppActivate();

    QLabel* lblTempo_ = nullptr;
    bool autoPlayChecked_ = false;
    bool activationHandlerInstalled_ = false;
    bool closed_ = false;
};

extern TfrmMain* frmMain;
