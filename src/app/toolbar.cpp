// The toolbars and the time and score panels: the two bars with their buttons, separators and
// glyphs, their size and style switches, the panels' placement in the toolbar row and the pop-up
// menus that switch them.

#include "app/toolbar.h"

#include "app/main_menu.h"
#include "app/main_window.h"
#include "common/run_flags.h"
#include "common/settings.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// One button of a bar: its name (that of its action), left edge, width and glyph; the Undo, Redo
// and Autoplay glyphs have a "_DIS" form for the disabled button.
struct ButtonPlace {
    // Each name must belong to an action of the menu, because the button's constructor uses the
    // action that menu.item returns without a check.
    const char* name;
    int x;
    int width;
    const char* glyph;
    // When true, fnToolBarGlyphs lists a second glyph name and glyphFor chooses it while the
    // button is disabled.
    bool disabledGlyph;
};

// Buttons of a group abut or nearly so, and the gaps between groups hold the separators:
// tbFastSearch ends at 92 + 17 = 109, the first separator stands at 112 and tbRestart starts at
// 117. A changed edge or width therefore needs its neighbours and kLargeSeparators checked too.
constexpr ButtonPlace kLargeButtons[] = {
    {"tbNew", 4, 44, "TB_NEW", false},
    {"tbOpen", 48, 44, "TB_OPEN", false},
    {"tbFastSearch", 92, 17, "TB_FASTSEARCH", false},
    {"tbRestart", 117, 44, "TB_RESTART", false},
    {"tbUndo", 169, 44, "TB_UNDO", true},
    {"tbRedo", 213, 44, "TB_REDO", true},
    {"tbAutoPlay", 258, 44, "TB_AUTOPLAY", true},
    {"tbStat", 309, 44, "TB_STAT", false},
    {"tbRules", 353, 44, "TB_RULES", false},
    {"tbExit", 406, 44, "TB_EXIT", false},
};

// The names differ from those of the large bar, so one name finds one button across both tables.
// m_ArrangeToolBar relies on tbNew1 being here.
constexpr ButtonPlace kSmallButtons[] = {
    {"tbNew1", 4, 23, "TB_NEW1", false},
    {"tbOpen1", 27, 23, "TB_OPEN1", false},
    {"tbFastSearch1", 50, 11, "TB_FASTSEARCH1", false},
    {"tbRestart1", 69, 23, "TB_RESTART1", false},
    {"tbSave1", 92, 23, "TB_SAVE1", false},
    {"tbUndo1", 123, 23, "TB_UNDO1", true},
    {"tbRedo1", 146, 23, "TB_REDO1", true},
    {"tbAutoPlay1", 177, 23, "TB_AUTOPLAY1", true},
    {"tbStat1", 208, 23, "TB_STAT1", false},
    {"tbRules1", 231, 23, "TB_RULES1", false},
    {"tbExit1", 262, 23, "TB_EXIT1", false},
};

// The separators' left edges, _1 first.
constexpr int kLargeSeparators[] = {112, 164, 304, 400};
// The order is not left to right: 203 stands last because the first kFlatOnlySeparators entries
// are the ones switched with the flat style. Sorting the list would make a different separator
// permanent and change the numbered object names.
constexpr int kSmallSeparators[] = {64, 118, 172, 257, 203};
// The separators that only flat buttons show (the small bar's fifth stays).
constexpr int kFlatOnlySeparators = 4;

constexpr int kLargeButtonHeight = 42;
constexpr int kLargeGlyphMargin = 2;
constexpr int kSeparatorWidth = 2;
constexpr int kLargeSeparatorHeight = 40;
constexpr int kSmallSeparatorHeight = 23;

constexpr int kLargeBarFlat = 46;
constexpr int kLargeBarRaised = 45;
// On the small bar a pixel stays free above and below the buttons: 1 + 22 + 1 = 24 when flat, 1 +
// 23 + 1 = 25 when raised.
constexpr int kSmallBarFlat = 24;
constexpr int kSmallBarRaised = 25;
constexpr int kSmallButtonFlat = 22;
constexpr int kSmallButtonRaised = 23;
constexpr int kButtonTopSmallBar = 1;
constexpr int kButtonTopLargeBar = 2;

constexpr int kWhiteLineHeight = 2; // Panel1

constexpr int kTimePanelWidth = 80;
constexpr int kScorePanelWidth = 70;
constexpr int kPanelHeightLarge = 24;
constexpr int kPanelHeightSmall = 20;
constexpr int kLabelTopLarge = 4;
constexpr int kLabelTopSmall = 3;
constexpr int kCaptionLabelLeft = 4;
// This is the left edge of a single "0", not of the label: addStatusPanel turns it into the right
// edge of the value.
constexpr int kTimeLabelLeft = 70;
constexpr int kScoreLabelLeft = 60;
// Tahoma 8 point, the window's font, in pixels.
constexpr int kEightPointPixels = 11;

constexpr int kPanelRightMargin = 15;
constexpr int kPanelGap = 5;
constexpr int kExitButtonClearance = 3;
// The placement counts the window's outer width, which on the desktop the program was made for
// is the client width and a frame of 4 pixels on either side.
constexpr int kWindowFrameWidth = 8;

// The stored form of a switch; the readers here compare with "Y" exactly, so any other text counts
// as off.
const char* yesNo(bool on)
{
    return on ? "Y" : "N";
}

// Searches both tables by exact, case-sensitive name and gives nullptr for a name in neither.
const ButtonPlace* placeOf(const char* name)
{
    for (const ButtonPlace& p : kLargeButtons)
        if (std::strcmp(p.name, name) == 0)
            return &p;
    for (const ButtonPlace& p : kSmallButtons)
        if (std::strcmp(p.name, name) == 0)
            return &p;
    return nullptr;
}

// Tells m_SetToolBarFlat and m_ArrangeToolBar which buttons to leave out when they change style,
// hints or height.
bool isFastSearch(const QObject* button)
{
    const QString name = button->objectName();
    return name == QLatin1String("tbFastSearch") || name == QLatin1String("tbFastSearch1");
}

} // namespace

std::vector<std::string> fnToolBarGlyphs()
{
    std::vector<std::string> glyphs;
    // The lambda is generic because the two tables are arrays of different lengths. With three
    // disabled forms on each bar the result has 10 + 3 + 11 + 3 = 27 names.
    const auto add = [&glyphs](const auto& bar) {
        for (const ButtonPlace& place : bar) {
            glyphs.emplace_back(place.glyph);
            if (place.disabledGlyph)
                glyphs.push_back(std::string(place.glyph) + "_DIS");
        }
    };
    add(kLargeButtons);
    add(kSmallButtons);
    return glyphs;
}

namespace {

// The glyph a button shows in its present state.
std::string glyphFor(const TSpeedButton& button)
{
    const ButtonPlace* place = placeOf(button.objectName().toLatin1().constData());
    if (place == nullptr)
        return std::string();
    // The enabled state is read at the moment of the call, so the picture must be set again after
    // a button is enabled or disabled. A disabled tbUndo gives TB_UNDO_DIS, while a disabled tbNew
    // still gives TB_NEW.
    return std::string(place->glyph) + (place->disabledGlyph && !button.isEnabled() ? "_DIS" : "");
}

// The form becomes the parent and so deletes the line. The colour shows only because the
// background is filled from the palette's Window role.
QFrame* addLine(QWidget* form, const char* name, const QColor& colour)
{
    auto* line = new QFrame(form);
    line->setObjectName(QLatin1String(name));
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    // Mouse events that the line does not handle stop here instead of going on to the form.
    line->setAttribute(Qt::WA_NoMousePropagation);
    return line;
}

// A panel with a bold caption on the left and a right-aligned value.
QFrame* addStatusPanel(QWidget* form, const char* name, int width, const char* captionName,
                       const char* caption, const char* valueName, int valueLeft, QLabel*& captionLabel,
                       QLabel*& valueLabel)
{
    auto* panel = new QFrame(form);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    panel->setAttribute(Qt::WA_NoMousePropagation);
    // Panels start at the height for the large bar; m_SetToolBarLarge changes it later and keeps
    // the width.
    panel->resize(width, kPanelHeightLarge);
    captionLabel = new QLabel(QLatin1String(caption), panel);
    captionLabel->setObjectName(QLatin1String(captionName));
    // The bold font has to be set before adjustSize, or the label would be measured for the
    // narrower normal text and could cut off the caption.
    QFont bold = captionLabel->font();
    bold.setBold(true);
    captionLabel->setFont(bold);
    captionLabel->adjustSize();
    captionLabel->move(kCaptionLabelLeft, kLabelTopLarge);
    valueLabel = new QLabel(panel);
    valueLabel->setObjectName(QLatin1String(valueName));
    valueLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The value grows to the left from the right edge that its design caption "0" had at its
    // design place; it may run under the caption's space.
    const int right = valueLeft + valueLabel->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // The label spans from the caption's left edge to the computed right edge. If "0" is 6 pixels
    // wide, the time value ends at 70 + 6 = 76 and the label is 76 - 4 = 72 wide.
    valueLabel->setGeometry(kCaptionLabelLeft, kLabelTopLarge, right - kCaptionLabelLeft,
                            valueLabel->fontMetrics().height());
    return panel;
}

QAction* addPopupItem(QMenu* menu, const char* name, const char* caption, bool checkable)
{
    QAction* action = menu->addAction(QLatin1String(caption));
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    return action;
}

// The signal gives a position inside the widget, while popup needs screen coordinates, hence the
// mapping. The menu is the connection's context, so the connection ends with it.
void popUpOnRightClick(QWidget* widget, QMenu* menu)
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                     [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}

// Hides a panel before it moves, so that it never shows over the buttons on its way.
void movePanel(QWidget* panel, int left, int top)
{
    // A panel already in place keeps its visibility. One that moves is left hidden, so the caller
    // must show it again, as the last loop of fnArrangeStatusPanels does.
    if (panel->x() == left && panel->y() == top)
        return;
    panel->hide();
    panel->move(left, top);
}

} // namespace

// ---- The speed button ----

TSpeedButton::TSpeedButton(QWidget* bar, QAction* action, int glyphMargin)
    : QToolButton(bar), glyphMargin_(glyphMargin)
{
    // The button takes over the action's name, by which TToolBars::button, placeOf and
    // isFastSearch recognise it.
    setObjectName(action->objectName());
    // From here on the button follows the action's icon, enabled state, check mark and tool tip,
    // so callers change the action and not the button.
    setDefaultAction(action);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A click must not take the keyboard focus away from the widget that has it.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
}

bool TSpeedButton::event(QEvent* e)
{
    // Only the event that would display the hint is swallowed; the tool tip text stays, so
    // switching hints on again needs nothing but the flag.
    if (e->type() == QEvent::ToolTip && !showHint_) {
        e->ignore();
        return true;
    }
    return QToolButton::event(e);
}

// The style draws the button's face; the glyph is drawn as the bitmap is, its disabled form
// included, and moves by a pixel while the button is down.
void TSpeedButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Icon and text are emptied so that the style draws just the face and border; otherwise it
    // would draw the glyph a second time under the one painted below.
    option.icon = QIcon();
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const QIcon glyph = icon();
    if (glyph.isNull())
        return;
    const QPixmap pixmap = glyph.pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // The size is taken in layout pixels, as width() and height() are. On a screen with scale 2 a
    // pixmap of 46 real pixels counts as 23 and is still centred.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    int x = (width() - size.width()) / 2;
    // A margin of zero or more fixes the glyph's top; a negative one centres it. A glyph 18 high
    // in a button 22 high then starts at 2.
    int y = glyphMargin_ >= 0 ? glyphMargin_ : (height() - size.height()) / 2;
    if (isDown() || isChecked()) {
        ++x;
        ++y;
    }
    painter.drawPixmap(x, y, pixmap);
}

// ---- The components ----

bool fnShownInForm(const QWidget* widget)
{
    // isVisible would be false for every child until the window itself is shown. Asking relative
    // to the window gives the right answer during start-up too, and is false if a parent in
    // between is hidden.
    return widget != nullptr && widget->isVisibleTo(widget->window());
}

// The menu must already hold the button actions. The pop-up menus are made before the bars and
// panels because popUpOnRightClick needs them, and the widgets and menus belong to the form or to
// one of its children.
TToolBars::TToolBars(TfrmMain& form, TMainMenu& menu)
{
    Panel1 = new QFrame(&form);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Panel1->setLineWidth(1);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Light, Qt::white);
    Panel1->setPalette(white);
    Panel1->setAutoFillBackground(true);
    Panel1->setAttribute(Qt::WA_NoMousePropagation);

    popTB = new QMenu(&form);
    popTB->setObjectName(QStringLiteral("popTB"));
    Largeicons1 = addPopupItem(popTB, "Largeicons1", "Large icons", true);
    Largeicons1->setChecked(true);
    Smallicons1 = addPopupItem(popTB, "Smallicons1", "Small icons", true);
    popTB->addSeparator();
    Buttonflat1 = addPopupItem(popTB, "Buttonflat1", "Flat button", true);
    Buttonflat1->setChecked(true);
    Buttonnoflat1 = addPopupItem(popTB, "Buttonnoflat1", "No flat button", true);
    popTB->addSeparator();
    mnuShowTime = addPopupItem(popTB, "mnuShowTime", "Show time", false);
    // "Show time" and "Show score" start disabled because both panels start shown; showPanel keeps
    // each item opposite to its panel.
    mnuShowTime->setEnabled(false);
    mnuShowScore = addPopupItem(popTB, "mnuShowScore", "Show score", false);
    mnuShowScore->setEnabled(false);
    popTime = new QMenu(&form);
    popTime->setObjectName(QStringLiteral("popTime"));
    mnuHideTime = addPopupItem(popTime, "mnuHideTime", "&Hide", false);
    popScore = new QMenu(&form);
    popScore->setObjectName(QStringLiteral("popScore"));
    mnuHideScore = addPopupItem(popScore, "mnuHideScore", "Hide", false);

    // One generic lambda builds either bar. It fills the lists in table order, on which the index
    // loop over the separators in m_ArrangeToolBar depends.
    const auto addBar = [&](const char* name, const char* separatorPrefix, int height, const auto& places,
                            std::vector<TSpeedButton*>& buttons, int buttonHeight, int glyphMargin,
                            const auto& separators, std::vector<QFrame*>& separatorList,
                            int separatorHeight) {
        auto* bar = new QFrame(&form);
        bar->setObjectName(QLatin1String(name));
        bar->setAutoFillBackground(true);
        bar->setAttribute(Qt::WA_NoMousePropagation);
        bar->resize(form.width(), height);
        popUpOnRightClick(bar, popTB);
        for (const ButtonPlace& p : places) {
            auto* button = new TSpeedButton(bar, menu.item(p.name), glyphMargin);
            // Every button starts at the large bar's top offset; m_ArrangeToolBar sets the final
            // one. The small Fast Search button keeps this first height, as later height changes
            // skip it.
            button->setGeometry(p.x, kButtonTopLargeBar, p.width, buttonHeight);
            button->setIconSize(QSize(p.width, buttonHeight));
            buttons.push_back(button);
        }
        int number = 0;
        for (const int x : separators) {
            auto* separator = new QFrame(bar);
            separator->setObjectName(QLatin1String(separatorPrefix) + QString::number(++number));
            separator->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            separator->setLineWidth(1);
            // The separator is centred with whole-number division: (46 - 40) / 2 = 3 on the large
            // bar and (24 - 23) / 2 = 0 on the small one.
            separator->setGeometry(x, (height - separatorHeight) / 2, kSeparatorWidth, separatorHeight);
            separatorList.push_back(separator);
        }
        return bar;
    };
    pnlTB = addBar("pnlTB", "sep_tb_large_", kLargeBarFlat, kLargeButtons, largeButtons_, kLargeButtonHeight,
                   kLargeGlyphMargin, kLargeSeparators, largeSeparators_, kLargeSeparatorHeight);
    pnlTB1 = addBar("pnlTB1", "sep_tb_small_", kSmallBarFlat, kSmallButtons, smallButtons_, kSmallButtonFlat,
                    -1, kSmallSeparators, smallSeparators_, kSmallSeparatorHeight);
    pnlTB1->setMouseTracking(true);
    // Hiding the small bar here makes exactly one bar count as shown before m_SetToolBarLarge is
    // first called.
    pnlTB1->hide();

    pnlTempo = addStatusPanel(&form, "pnlTempo", kTimePanelWidth, "lblTempo2", "Time:", "lblTempo",
                              kTimeLabelLeft, lblTempo2, lblTempo);
    popUpOnRightClick(pnlTempo, popTime);
    pnlScore = addStatusPanel(&form, "pnlScore", kScorePanelWidth, "lblScore2", "Score:", "lblScore",
                              kScoreLabelLeft, lblScore2, lblScore);
    lblScore->setText(QStringLiteral("0"));
    popUpOnRightClick(pnlScore, popScore);
    pnlLineaGrigia = addLine(&form, "pnlLineaGrigia", QColor(128, 128, 128));
    pnlLineaNera = addLine(&form, "pnlLineaNera", Qt::black);

    QObject::connect(Largeicons1, &QAction::triggered, &form, &TfrmMain::Largeicons1Click);
    QObject::connect(Smallicons1, &QAction::triggered, &form, &TfrmMain::Smallicons1Click);
    QObject::connect(Buttonflat1, &QAction::triggered, &form, &TfrmMain::Buttonflat1Click);
    QObject::connect(Buttonnoflat1, &QAction::triggered, &form, &TfrmMain::Buttonnoflat1Click);
    QObject::connect(mnuShowTime, &QAction::triggered, &form, &TfrmMain::mnuShowTimeClick);
    QObject::connect(mnuHideTime, &QAction::triggered, &form, &TfrmMain::mnuHideTimeClick);
    QObject::connect(mnuShowScore, &QAction::triggered, &form, &TfrmMain::mnuShowScoreClick);
    QObject::connect(mnuHideScore, &QAction::triggered, &form, &TfrmMain::mnuHideScoreClick);
}

// Looks through the large bar first, then the small one. The match is exact, and callers that use
// the result unchecked must pass a name from the tables.
TSpeedButton* TToolBars::button(const char* name) const
{
    const QString wanted = QLatin1String(name);
    for (const auto* buttons : {&largeButtons_, &smallButtons_})
        for (TSpeedButton* b : *buttons)
            if (b->objectName() == wanted)
                return b;
    return nullptr;
}

QFrame* TToolBars::shownBar() const
{
    // This never gives nullptr once the bars exist: if the large bar is hidden the answer is the
    // small one, even if that is hidden as well.
    return fnShownInForm(pnlTB) ? pnlTB : pnlTB1;
}

TSpeedButton* TToolBars::shownExitButton() const
{
    return button(shownBar() == pnlTB ? "tbExit" : "tbExit1");
}

// ---- Size and style ----

void TfrmMain::m_SetToolBarLarge(bool large, bool persist)
{
    TToolBars& t = *toolBars_;
    // Visibility is switched first because m_ArrangeToolBar and fnArrangeStatusPanels below ask
    // which bar is shown and would otherwise lay out the row for the old one.
    t.pnlTB->setVisible(large);
    t.pnlTB1->setVisible(!large);
    // The two items are in no action group, and a click on a checked item unchecks it. Setting
    // both marks here keeps exactly one checked, even when the current size is chosen again.
    t.Smallicons1->setChecked(!large);
    t.Largeicons1->setChecked(large);
    const int panelHeight = large ? kPanelHeightLarge : kPanelHeightSmall;
    for (QFrame* panel : {t.pnlTempo, t.pnlScore})
        panel->resize(panel->width(), panelHeight);
    int labelTop = large ? kLabelTopLarge : kLabelTopSmall;
    const QFont font = t.lblTempo->font();
    // A font set in points reports a pixel size of -1 and one set in pixels a point size of -1, so
    // both are tested. Only a font of another size gets a computed label position.
    if (font.pixelSize() != kEightPointPixels && font.pointSize() != 8) {
        const int textHeight = std::max(1, t.lblTempo->fontMetrics().height());
        // For a panel 24 high and text 16 high this is 24 / 16 / 2 = 0.75, rounded to 1, plus 1,
        // so the labels start at 2. The lower bound of 1 on the text height prevents a division by
        // zero.
        labelTop = static_cast<int>(std::nearbyint(static_cast<double>(panelHeight) / textHeight / 2)) + 1;
    }
    for (QLabel* label : {t.lblTempo, t.lblTempo2, t.lblScore, t.lblScore2})
        label->move(label->x(), labelTop);
    m_ArrangeToolBar();
    // Only the shown bar holds glyphs.
    for (TSpeedButton* b : large ? t.smallButtons() : t.largeButtons())
        TMainMenu::setPicture(b->defaultAction(), "");
    // glyphFor looks at each button's enabled state now, so buttons that changed while their bar
    // was hidden get the right picture.
    for (TSpeedButton* b : large ? t.largeButtons() : t.smallButtons())
        TMainMenu::setPicture(b->defaultAction(), glyphFor(*b));
    fnArrangeStatusPanels();
    repaint();
    FormResize();
    if (persist)
        fnConfigWriteString(kSectionPreference, kKeyToolBarLarge, yesNo(large));
}

// Every call also takes over the current Show_ToolTips setting, so the function refreshes the
// hints even if the style stays the same.
void TfrmMain::m_SetToolBarFlat(bool flat, bool persist)
{
    TToolBars& t = *toolBars_;
    const bool hints = fnGetSetting(kShow_ToolTips) == "Y";
    // The Fast Search buttons stay flat and keep their hints.
    const auto styled = [&t](auto apply) {
        for (const auto* buttons : {&t.largeButtons(), &t.smallButtons()})
            for (TSpeedButton* b : *buttons)
                if (!isFastSearch(b))
                    apply(*b);
    };
    // The style must be set before m_ArrangeToolBar runs, since that reads it back from a button
    // to choose heights and separators.
    styled([flat](TSpeedButton& b) { b.setFlat(flat); });
    t.Buttonnoflat1->setChecked(!flat);
    t.Buttonflat1->setChecked(flat);
    m_ArrangeToolBar();
    styled([hints](TSpeedButton& b) { b.setShowHint(hints); });
    fnArrangeStatusPanels();
    if (persist)
        fnConfigWriteString(kSectionPreference, kKeyToolBarFlat, yesNo(flat));
}

void TfrmMain::m_ArrangeToolBar()
{
    TToolBars& t = *toolBars_;
    // One button can speak for both bars because m_SetToolBarFlat gives the same style to all but
    // the Fast Search buttons.
    const bool flat = t.button("tbNew1")->flat();
    t.pnlTB1->resize(t.pnlTB1->width(), flat ? kSmallBarFlat : kSmallBarRaised);
    t.pnlTB->resize(t.pnlTB->width(), flat ? kLargeBarFlat : kLargeBarRaised);
    // Both lists need at least four entries. Index 4 of the small bar is not touched and so stays
    // visible in either style.
    for (int i = 0; i < kFlatOnlySeparators; ++i) {
        t.smallSeparators()[static_cast<std::size_t>(i)]->setVisible(flat);
        t.largeSeparators()[static_cast<std::size_t>(i)]->setVisible(flat);
    }
    const int smallHeight = flat ? kSmallButtonFlat : kSmallButtonRaised;
    for (TSpeedButton* b : t.smallButtons())
        if (!isFastSearch(b))
            b->resize(b->width(), smallHeight);
    // The smaller top offset applies only when the small bar is the one shown; the buttons of both
    // bars are moved, the hidden ones too.
    const bool smallBarOnly = fnShownInForm(t.pnlTB1) && !fnShownInForm(t.pnlTB);
    const int top = smallBarOnly ? kButtonTopSmallBar : kButtonTopLargeBar;
    for (const auto* buttons : {&t.largeButtons(), &t.smallButtons()})
        for (TSpeedButton* b : *buttons)
            b->move(b->x(), top);
    // The bars' heights may have changed, but their place and width are set here.
    placeTopPanels();
}

// The line and the bars lie at the top of the client area, under the menu bar, as wide as the
// window.
void TfrmMain::placeTopPanels()
{
    // Does nothing while the toolbars have not been created.
    if (!toolBars_)
        return;
    TToolBars& t = *toolBars_;
    // QRect::bottom is the last row inside the rectangle, so 1 is added: a menu bar at 0 with
    // height 21 has bottom 20, and the line starts at 21. With the menu bar hidden the row starts
    // at 0.
    const int top = fnShownInForm(menuBar()) ? menuBar()->geometry().bottom() + 1 : 0;
    t.Panel1->setGeometry(0, top, width(), kWhiteLineHeight);
    // Both bars get the same place, which works because one of them is hidden. Each keeps the
    // height that m_ArrangeToolBar gave it.
    for (QFrame* bar : {t.pnlTB, t.pnlTB1})
        bar->setGeometry(0, top + kWhiteLineHeight, width(), bar->height());
}

void TfrmMain::pnlTB1MouseMove()
{
    setCursor(QCursor());
}

void TfrmMain::Largeicons1Click()
{
    m_SetToolBarLarge(true, true);
}
void TfrmMain::Smallicons1Click()
{
    m_SetToolBarLarge(false, true);
}
void TfrmMain::Buttonflat1Click()
{
    m_SetToolBarFlat(true, true);
}
void TfrmMain::Buttonnoflat1Click()
{
    m_SetToolBarFlat(false, true);
}
void TfrmMain::mnuShowTimeClick()
{
    fnShowTime(true, true);
}
void TfrmMain::mnuHideTimeClick()
{
    fnShowTime(false, true);
}
void TfrmMain::mnuShowScoreClick()
{
    fnShowScore(true, true);
}
void TfrmMain::mnuHideScoreClick()
{
    fnShowScore(false, true);
}

// ---- The panels ----

namespace {

void showPanel(QFrame* panel, QAction* showItem, const SettingField& field, const char* key, bool on,
               bool persist)
{
    panel->setVisible(on);
    showItem->setEnabled(!on);
    if (persist) {
        // The setting is written before the arranging below, which reads it to decide where the
        // score panel goes and whether a panel may be shown.
        fnSetSetting(field, yesNo(on));
        fnConfigWriteString(kSectionPreference, key, yesNo(on));
    }
    fnArrangeStatusPanels();
}

} // namespace

void fnShowTime(bool on, bool persist)
{
    // Without a main window nothing happens, and the setting and preference are not written
    // either.
    if (frmMain == nullptr)
        return;
    TToolBars& t = frmMain->toolBars();
    showPanel(t.pnlTempo, t.mnuShowTime, kShow_Time, kKeyShowTime, on, persist);
}

void fnShowScore(bool on, bool persist)
{
    if (frmMain == nullptr)
        return;
    TToolBars& t = frmMain->toolBars();
    showPanel(t.pnlScore, t.mnuShowScore, kShow_Score, kKeyShowScore, on, persist);
}

void fnArrangeStatusPanels()
{
    if (frmMain == nullptr)
        return;
    TToolBars& t = frmMain->toolBars();
    // Worked through for a client width of 800: w is 808, the time panel starts at 808 - 80 - 15 =
    // 713 and the score panel at 713 - 70 - 5 = 638. With the time switched off the score panel
    // starts at 808 - 70 - 15 = 723.
    int w = frmMain->width() + kWindowFrameWidth;
    // A window still to be maximised will have the screen's width.
    if (fnGetRunFlag(rfStartupPending) && frmMain->isMaximized()) {
        const QScreen* screen =
            frmMain->screen() != nullptr ? frmMain->screen() : QApplication::primaryScreen();
        if (screen != nullptr)
            w = screen->geometry().width() + kWindowFrameWidth;
    }
    // The time panel is placed first because the score panel's left edge is counted from it.
    movePanel(t.pnlTempo, w - t.pnlTempo->width() - kPanelRightMargin, t.pnlTempo->y());
    const int scoreLeft = fnGetSetting(kShow_Time) == "Y" ? t.pnlTempo->x() - t.pnlScore->width() - kPanelGap
                                                          : w - t.pnlScore->width() - kPanelRightMargin;
    movePanel(t.pnlScore, scoreLeft, t.pnlScore->y());
    const QFrame* bar = t.shownBar();
    // Halves round to even.
    const int timeTop =
        static_cast<int>(std::nearbyint(static_cast<double>(bar->height() - t.pnlTempo->height()) / 2)) +
        bar->y();
    // The flat large bar gives (46 - 24) / 2 = 11 below the bar's top; the raised one gives 10.5,
    // which becomes 10. Both small bar styles give 2, from 4 / 2 and from 5 / 2 = 2.5.
    movePanel(t.pnlTempo, t.pnlTempo->x(), timeTop);
    const QWidget* exitButton = t.shownExitButton();
    // The button's position is relative to its bar and the panels' to the form. The two can be
    // compared because the bars start at x = 0.
    const int exitRight = exitButton->x() + exitButton->width();
    movePanel(t.pnlScore, t.pnlScore->x(), timeTop);
    // Being y plus height, this is the first row below the bar, so the grey line touches it and
    // the black one follows directly.
    const int lineTop = bar->y() + bar->height();
    t.pnlLineaGrigia->setGeometry(0, lineTop, w, 1);
    t.pnlLineaNera->setGeometry(0, lineTop + 1, w, 1);
    // A panel over the buttons stays hidden until the window is wide enough.
    for (const auto& [panel, field] :
         {std::pair{t.pnlScore, kShow_Score}, std::pair{t.pnlTempo, kShow_Time}}) {
        // With the large bar the Exit button ends at 406 + 44 = 450, so a panel at 453 is hidden
        // and one at 454 may show; with the small bar it ends at 285 and the limit is 288. Each
        // panel is judged alone, so the score panel can vanish while the time panel stays. A panel
        // whose setting is not "Y" is left as it is.
        if (panel->x() <= exitRight + kExitButtonClearance)
            panel->hide();
        else if (fnGetSetting(field) == "Y")
            panel->show();
    }
}
