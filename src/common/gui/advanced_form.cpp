#include "common/gui/advanced_form.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <future>
#include <system_error>

int gFontMode = 0;

namespace {

constexpr int kFontModeInstalled = 10;
constexpr int kFontModeFallback = 11;
const QString kDesignFont = QStringLiteral("Tahoma");
const QString kFallbackFont = QStringLiteral("MS Sans Serif");
const std::string kDesignFontName = "Tahoma";

// The answer of fnLookUpDesignFontAhead until the first form takes it.
std::future<bool> gDesignFontAhead;

bool isDesignFont(const QFont& font)
{
    return font.family().compare(kDesignFont, Qt::CaseInsensitive) == 0;
}

// The widget kinds whose design font follows the form's: labels, group boxes, buttons, panels,
// combo boxes and tab widgets. Editors and lists derive from QFrame too, through the scroll area,
// and keep theirs.
bool followsFontMode(const QWidget* w)
{
    if (qobject_cast<const QAbstractScrollArea*>(w) != nullptr)
        return false;
    return qobject_cast<const QFrame*>(w) != nullptr || qobject_cast<const QGroupBox*>(w) != nullptr ||
           qobject_cast<const QAbstractButton*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr || qobject_cast<const QTabWidget*>(w) != nullptr;
}

void useFallbackFamily(QWidget* w)
{
    QFont font = w->font();
    font.setFamily(kFallbackFont);
    w->setFont(font);
}

} // namespace

bool fnFontInstalled(const std::string& fontName)
{
    const QString name = QString::fromStdString(fontName);
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void fnLookUpDesignFontAhead()
{
    if (gDesignFontAhead.valid())
        return;
    try {
        gDesignFontAhead = std::async(std::launch::async, [] { return fnFontInstalled(kDesignFontName); });
    } catch (const std::system_error&) {
        // no thread to be had: the first form asks itself
    }
}

std::future<void> fnResolveFormFontsAhead(const QString& menuFamily)
{
    try {
        return std::async(std::launch::async, [families = QStringList{kDesignFont, kFallbackFont, menuFamily}] {
            // Fonts of this thread's own: a font's engines are kept per thread.
            for (const QString& family : families)
                QFontMetrics(QFont(family)).horizontalAdvance(QStringLiteral("Starting up"));
        });
    } catch (const std::system_error&) {
        return {};
    }
}

static void decideFontMode()
{
    if (gFontMode == kFontModeInstalled || gFontMode == kFontModeFallback)
        return;
    const bool installed = gDesignFontAhead.valid() ? gDesignFontAhead.get() : fnFontInstalled(kDesignFontName);
    gFontMode = installed ? kFontModeInstalled : kFontModeFallback;
}

C_TAdvancedForm::C_TAdvancedForm(QWidget* owner) : QDialog(owner), owner_(owner)
{
    // While the answer is still coming, the form builds its widgets first and m_ApplyFontMode
    // takes it.
    if (!gDesignFontAhead.valid())
        decideFontMode();
}

void C_TAdvancedForm::m_ApplyFontMode()
{
    decideFontMode();
    if (gFontMode != kFontModeFallback)
        return;
    // Children are collected before the form's own font changes, as that change reaches every
    // child that inherits it.
    const QList<QWidget*> children = findChildren<QWidget*>();
    QList<QWidget*> toChange;
    for (QWidget* w : children) {
        if (followsFontMode(w) && isDesignFont(w->font()))
            toChange.append(w);
    }
    QFont formFont = font();
    formFont.setFamily(kFallbackFont);
    // Widgets of other kinds keep the face they showed before.
    QList<std::pair<QWidget*, QFont>> kept;
    for (QWidget* w : children) {
        if (!toChange.contains(w))
            kept.append({w, w->font()});
    }
    setFont(formFont);
    for (QWidget* w : toChange)
        useFallbackFamily(w);
    for (const auto& [w, f] : kept)
        w->setFont(f);
}
