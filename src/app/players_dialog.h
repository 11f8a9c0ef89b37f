#pragma once
// The players dialog: the list of up to 20 player names kept in the configuration file's [Users]
// section, with adding, renaming and deleting (a player's statistics follow the name), and the
// choice of the current player, which ends the running game and opens the game chooser. The
// small name-entry dialog asks for one name. Both are created and freed on each use.

#include "common/gui/advanced_form.h"

#include <string>
#include <vector>

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// ---- String table ----

// The texts of the players dialogs in the string table, by number less the language base.
constexpr int kTextPlayers = 1801;
constexpr int kTextSelectAPlayer = 1802;
constexpr int kTextAddAPlayer = 1803;
constexpr int kTextEditAPlayer = 1804;
constexpr int kTextPlayersName = 1805;
constexpr int kTextSelectAPlayerDot = 1807;

// The string table text of a full number (base + offset); only the English texts (base 20000)
// exist, every other number gives an empty text.
std::string fnPlayersText(int number);
// The text of the offset with the language base of the settings (field Language).
std::string fnPlayersCaption(int offset);

// ---- Player names ----

// A player name fits the current player's settings field and the name columns of the statistics.
constexpr int kPlayerNameWidth = 30;

// The name as it is stored: blanks at both ends dropped, since the configuration file drops them.
std::string fnCleanPlayerName(const std::string& typed);
// Empty when the (clean, non-empty) name can be stored in the configuration and statistics files;
// otherwise the message that refuses it. Refused: more than 30 characters; '=', '[' or ']' (they
// would break or confuse the key and section lines of the statistics files); control characters
// such as line breaks; a name in matching quotes (the configuration file would drop them).
std::string fnPlayerNameFault(const std::string& name);

// ---- The name entry ----

class TfrmPlayers2 : public C_TAdvancedForm {
    Q_OBJECT
public:
    explicit TfrmPlayers2(QWidget* owner);

    // The edit box's text, CP1252; whether it holds only characters CP1252 can hold.
    std::string playerName() const;
    bool nameFitsCharacterSet() const;
    void setPlayerName(const std::string& name);

    QGroupBox* GroupBox1;
    QLineEdit* edtOperatore;
    QPushButton* btnOK;
    QPushButton* btnAnnulla;

    void btnOKClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent* event) override;
    // FormClose: hidden, repainted, and the main window brought up to date.
    void done(int result) override;
};

// ---- The players dialog ----

class TfrmPlayers : public C_TAdvancedForm {
    Q_OBJECT
public:
    explicit TfrmPlayers(QWidget* owner);

    // The list's names in list order, the selected one (empty with none), the player current
    // at opening (following its renames), and whether the list was changed.
    const std::vector<std::string>& players() const { return names_; }
    std::string selectedPlayer() const;
    const std::string& playerAtOpening() const { return playerAtOpening_; }
    bool listChanged() const { return listChanged_; }

    QLabel* Label1;
    QLabel* Image1;
    QListWidget* lboOperatori;
    QPushButton* btnNuovo;
    QPushButton* btnModifica;
    QPushButton* btnCancella;
    QPushButton* btnOK;
    QPushButton* btnAnnulla;

    void btnNuovoClick();
    void btnModificaClick();
    void btnCancellaClick();
    // Select: the chosen player becomes current; another player than the one at opening ends the
    // running game (after the quit question) and opens the game chooser.
    void btnOKClick();
    void btnAnnullaClick();
    void lboOperatoriClick();
    void lboOperatoriDblClick();

    // Adds a name (add) or renames the selected one through the name entry.
    void m_EditPlayer(bool add);
    void m_DeletePlayer();
    void m_UpdateButtons();
    // True, after saying so, when a list item equals the name (both without trailing blanks).
    bool m_PlayerNameExists(const std::string& name);
    // Saves the list (when it changed) and makes the player current.
    void m_SavePlayers(const std::string& player);

protected:
    void showEvent(QShowEvent* event) override;
    // FormClose: any close but Select keeps the list and the player at opening.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void lboOperatoriKeyDown(int key);
    int selectedRow() const;
    // The list from names_, sorted, with the name selected (none when it is not there).
    void refillList(const std::string& select);

    std::vector<std::string> names_;
    std::string playerAtOpening_;
    bool saveOnClose_ = true;
    bool listChanged_ = false;
    // Set while a save or a Select runs: its waits handle input, which must not start another.
    bool busy_ = false;
};

// The Players command: the dialog created with owner (the main window), shown modally, freed.
void fnShowPlayers(QWidget* owner);
