// The Smart Palette's panel: construction, the permanent buttons, painting,
// moving and resizing, the wheel, the hover prompts and the choice of mode
// for each element type.
#include "view/shortcutpalette.h"

#include "view/palettebutton.h"
#include "view/tutorialpopup.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Side of the square in the bottom right corner that starts a resize. The badge has the same size,
// and its 17px border radius is half of this, which makes it a circle, so change the two together.
const int GripSize = 34;
// Distance a list moves per wheel event; only the sign of the event's delta counts, not its size.
const int WheelStep = 34;

// Builds a full button style sheet by filling one template three times. While a button is held
// down under the pointer, both the hover and the pressed rule match with equal weight and the
// later one wins, so the pressed rule has to stay last.
QString buttonStyle(const char *normalBg, const char *normalBorder, const char *hoverBg,
                    const char *hoverBorder, const char *pressedBg, const char *pressedBorder)
{
    const QString rule = QStringLiteral("%1 {background-color: %2;border: 1px solid %3;"
                                        "border-radius: 6px;padding: 0px 6px;}");
    return rule.arg(QStringLiteral("QPushButton"), QLatin1String(normalBg),
                    QLatin1String(normalBorder))
        + rule.arg(QStringLiteral("QPushButton:hover"), QLatin1String(hoverBg),
                   QLatin1String(hoverBorder))
        + rule.arg(QStringLiteral("QPushButton:pressed"), QLatin1String(pressedBg),
                   QLatin1String(pressedBorder));
}

const QString &permanentStyle()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QString style =
        buttonStyle("rgb(248, 248, 248)", "rgb(210, 210, 210)", "rgb(255, 255, 255)",
                    "rgb(180, 180, 180)", "rgb(235, 235, 235)", "rgb(165, 165, 165)");
    return style;
}

// Same fills as the permanent style but lighter borders, for example 220 instead of 210 at rest.
const QString &dynamicStyle()
{
    static const QString style =
        buttonStyle("rgb(248, 248, 248)", "rgb(220, 220, 220)", "rgb(255, 255, 255)",
                    "rgb(190, 190, 190)", "rgb(235, 235, 235)", "rgb(170, 170, 170)");
    return style;
}

// Same borders as the permanent style but darker fills, for example 238 instead of 248 at rest.
const QString &secondaryStyle()
{
    static const QString style =
        buttonStyle("rgb(238, 238, 238)", "rgb(210, 210, 210)", "rgb(245, 245, 245)",
                    "rgb(180, 180, 180)", "rgb(225, 225, 225)", "rgb(165, 165, 165)");
    return style;
}

const char *const ToggleStyle = "QPushButton {  background: transparent;  border: none;  "
                                "padding: 0px;  font-weight: bold;}QPushButton:hover {  "
                                "background: rgba(0,0,0,25);  border-radius: 3px;}"
                                "QPushButton:pressed {  background: rgba(0,0,0,45);}";

// Text of one hover prompt. Both strings are read as UTF-8, and the body carries HTML tags for its
// line breaks and bold words.
struct Prompt
{
    const char *title;
    const char *body;
};

const Prompt CharacterPrompt = {
    "CHARACTER",
    "Creates dialogue for a speaking character.<br><br><b>Double-click</b> to insert a Character "
    "block and begin typing a new character name.<br><br><b>Ctrl+D</b> instantly creates a "
    "Character block while writing anywhere in the screenplay.<br><br><b>Right-click</b> to open "
    "the Character Details editor."};
const Prompt ScenePrompt = {
    "SCENE HEADING",
    "Creates a Scene Heading with a prefix, location, and time of day.<br><br><b>Single-click</b> "
    "to choose prefixes, locations, or times.<br><br><b>Double-click</b> a prefix or location to "
    "insert it immediately. Single-click a time to display additional time options.<br><br>As you "
    "write, <b>new scene locations</b> are automatically added to the shortcut list.<br><br>"
    "<b>Ctrl+H</b> instantly creates a new Scene Heading.<br><br>Place the cursor on any existing "
    "Scene Heading, then click or double-click shortcut buttons to quickly update its prefix, "
    "location, or time."};
const Prompt ActionPrompt = {
    "ACTION",
    "Creates descriptive action and scene direction.<br><br><b>Single-click</b> to insert an "
    "Action block and begin typing.<br><br><b>Enter</b> will continue writing in a new Action "
    "block. Shift+Enter produces a soft line break in your existing action block.<br><br>"
    "<b>Ctrl+A</b> instantly creates a new Action block while writing anywhere in the screenplay."};
const Prompt TransitionPrompt = {
    "TRANSITION",
    "Creates screenplay transitions between scenes.<br><br><b>Single-click</b> to choose a "
    "transition shortcut and insert it into the screenplay.<br><br><b>Edit on the page</b> to "
    "customize any transition after it has been inserted, by clicking here or using the popup "
    "menu on the screenplay page.<br><br><b>CUSTOM</b> allows you to create transitions that are "
    "not included in the shortcut list.<br><br>Ctrl+T also creates a Transition block"};

} // namespace

// The palette must not be null here, since its counter is raised at once. Each guard adds one
// level for as long as it lives.
ShortcutPalette::DeliveryGuard::DeliveryGuard(ShortcutPalette *palette) : m_palette(palette)
{
    ++m_palette->m_deliveryDepth;
}

ShortcutPalette::DeliveryGuard::~DeliveryGuard()
{
    // The QPointer turns null if the palette was destroyed while the handler ran; there is then no
    // counter left to lower.
    if (!m_palette)
        return;
    // Handlers can nest: going from 2 to 1 keeps the retired widgets alive because an outer
    // handler is still running, and only the step from 1 to 0 releases them.
    if (--m_palette->m_deliveryDepth == 0)
        m_palette->releaseRetiredWidgets();
}

ShortcutPalette::ShortcutPalette(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Delivers move events with no button pressed too, so mouseMoveEvent can tell when the pointer
    // is merely hovering over the grip.
    setAttribute(Qt::WA_MouseTracking);
    // The permanent buttons don't exist yet, and resizeEvent dereferences them. This is fine only
    // because Qt holds back the resize event of a hidden widget until it is shown, so don't show
    // the palette before they are created.
    resize(240, 500);

    m_tutorialPopup = new TutorialPopup(nullptr);
    m_tutorialTimer = new QTimer(this);
    m_tutorialTimer->setSingleShot(true);
    // Hovering only starts the timer; the popup appears when it runs out. Stopping the timer is
    // therefore enough to cancel a prompt that isn't visible yet.
    connect(m_tutorialTimer, &QTimer::timeout, m_tutorialPopup, &QWidget::show);

    m_actionButton = createPermanentButton(QStringLiteral("Action"));
    m_characterButton = createPermanentButton(QStringLiteral("Character"));
    m_sceneButton = createPermanentButton(QStringLiteral("Scene"));
    m_transitionButton = createPermanentButton(QStringLiteral("Transition"));
    layoutPermanentButtons();

    connect(m_actionButton, &QPushButton::clicked, this, &ShortcutPalette::handleActionClicked);
    connect(m_characterButton, &QPushButton::clicked, this, &ShortcutPalette::showCharacterMode);
    connect(m_sceneButton, &QPushButton::clicked, this, &ShortcutPalette::showSceneMode);
    connect(m_transitionButton, &QPushButton::clicked, this, &ShortcutPalette::showTransitionMode);

    // Separators and toggles are created once, hidden, and live as long as the palette; they are
    // not part of m_dynamicWidgets.
    auto makeSeparator = [this]() {
        auto *separator = new QWidget(this);
        separator->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 55);"));
        separator->hide();
        return separator;
    };
    auto makeToggle = [this]() {
        auto *toggle = new QPushButton(QStringLiteral("☰"), this);
        // A click on the toggle leaves the keyboard focus where it was, so typing can go on.
        toggle->setFocusPolicy(Qt::NoFocus);
        toggle->setStyleSheet(QLatin1String(ToggleStyle));
        toggle->setCursor(Qt::PointingHandCursor);
        toggle->hide();
        return toggle;
    };
    m_locationSeparator = makeSeparator();
    m_locationColumnToggle = makeToggle();
    connect(m_locationColumnToggle, &QPushButton::clicked, this,
            &ShortcutPalette::toggleLocationColumns);
    m_characterSeparator = makeSeparator();
    m_characterColumnToggle = makeToggle();
    connect(m_characterColumnToggle, &QPushButton::clicked, this,
            &ShortcutPalette::toggleCharacterColumns);

    m_resizeBadge = new QWidget(this);
    m_resizeBadge->resize(GripSize, GripSize);
    // Lets presses on the badge fall through to the palette, whose own mouse handlers do the
    // resizing.
    m_resizeBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_resizeBadge->setAttribute(Qt::WA_StyledBackground);
    m_resizeBadge->setStyleSheet(QStringLiteral("QWidget {background-color: rgb(210,210,210);"
                                                "border: 1px solid rgb(170,170,170);"
                                                "border-radius: 17px;}"));
    m_resizeBadge->move(width() - GripSize, height() - GripSize);
    m_resizeBadge->raise();
    m_resizeBadge->show();
}

ShortcutPalette::~ShortcutPalette()
{
    // The popup is a top-level window with no parent.
    delete m_tutorialPopup;
}

// Returns a button owned by the palette. It takes no focus on a click, and the event filter is
// what gives it hover prompts and double-click handling.
QPushButton *ShortcutPalette::createPermanentButton(const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setFocusPolicy(Qt::NoFocus);
    button->installEventFilter(this);
    button->setStyleSheet(permanentStyle());
    return button;
}

void ShortcutPalette::applySecondaryButtonStyle(QPushButton *button)
{
    if (button)
        button->setStyleSheet(secondaryStyle());
}

void ShortcutPalette::applyDynamicButtonStyle(QPushButton *button)
{
    if (button)
        button->setStyleSheet(dynamicStyle());
}

void ShortcutPalette::layoutPermanentButtons()
{
    // The 26 is two margins of 10 plus a gap of 6. At a width of 240, a is 107: the left column
    // covers 10 to 117, the right one starts at 123 and ends at 230, 10 short of the edge.
    const int a = (width() - 26) / 2;
    m_actionButton->setGeometry(10, 10, a, 28);
    m_transitionButton->setGeometry(a + 16, 10, a, 28);
    m_sceneButton->setGeometry(10, 44, a, 28);
    m_characterButton->setGeometry(a + 16, 44, a, 28);
}

void ShortcutPalette::handleActionClicked()
{
    clearDynamicWidgets();
    m_mode = ActionMode;
    // Emitted last, so a connected slot that asks for mode() already gets ActionMode.
    Q_EMIT insertActionRequested();
}

// Either value cancels a waiting prompt and hides a visible one. After enabling, the next prompt
// comes when the pointer next enters a permanent button.
void ShortcutPalette::setTutorialPromptsEnabled(bool enabled)
{
    m_tutorialPromptsEnabled = enabled;
    m_tutorialTimer->stop();
    m_tutorialPopup->hide();
}

void ShortcutPalette::setShortcutContext(ScreenplayBlockType blockType, bool blockHasText)
{
    // Stored before the switch, so the mode functions called below work with the new value.
    m_blockHasText = blockHasText;
    // Only the label changes with the context; the button's click stays connected to
    // handleActionClicked.
    const bool cueContext = blockType == Character || blockType == Parenthetical;
    m_actionButton->setText(cueContext ? QStringLiteral("Dialogue") : QStringLiteral("Action"));
    switch (blockType) {
    case SceneHeading:
        showSceneMode();
        // A heading that already has text goes one step further, from the scene mode just built to
        // its details.
        if (blockHasText)
            showSceneDetailsMode();
        break;
    case Action:
        clearDynamicWidgets();
        m_mode = ActionMode;
        break;
    case Character:
        showCharacterMode();
        break;
    case Dialogue:
        showDialogueMode();
        break;
    case Parenthetical:
        clearDynamicWidgets();
        break;
    case Transition:
        showTransitionMode();
        break;
    // Other block types leave the mode and the dynamic buttons as they were.
    default:
        break;
    }
}

QStringList ShortcutPalette::dynamicButtonTexts() const
{
    QStringList texts;
    // One text per widget, in list order. It goes through dynamicButtonText because a label can
    // differ from the text the button was given.
    for (QWidget *widget : m_dynamicWidgets)
        texts.append(dynamicButtonText(widget));
    return texts;
}

// ---- painting, moving and resizing ------------------------------------------

void ShortcutPalette::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();

    // The shadow comes first, 3 pixels right and down, and the panel covers all but its edge. At a
    // width of 240 the shadow spans 3.5 to 239.5 and the panel 0.5 to 236.5; the half pixels keep
    // the one-pixel border sharp.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(QRectF(3.5, 3.5, w - 4, h - 4), 8, 8);
    painter.setBrush(QColor(235, 235, 235));
    painter.setPen(QPen(QColor(170, 170, 170), 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, w - 4, h - 4), 8, 8);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 45));
    painter.drawEllipse(QRectF(w - 30, h - 30, 30, 30));
    painter.setBrush(QColor(195, 195, 195));
    painter.setPen(QPen(QColor(170, 170, 170), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawEllipse(QRectF(w - 32, h - 32, 30, 30));
}

bool ShortcutPalette::overResizeGrip(const QPoint &point) const
{
    // Takes a point in the palette's own coordinates. At 240 by 500 the grip covers x from 206 to
    // 239 and y from 466 to 499.
    return QRect(width() - GripSize, height() - GripSize, GripSize, GripSize).contains(point);
}

void ShortcutPalette::mousePressEvent(QMouseEvent *event)
{
    // The drag helper sees the press first, along with whether it fell on the grip; QWidget gets
    // only what the helper turns down.
    if (!m_dragResize.press(this, event, overResizeGrip(event->position().toPoint())))
        QWidget::mousePressEvent(event);
}

void ShortcutPalette::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragResize.move(this, event, overResizeGrip(event->position().toPoint())))
        QWidget::mouseMoveEvent(event);
}

void ShortcutPalette::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragResize.release();
    // Sent once per release rather than on every move, and also after a plain click that changed
    // nothing.
    Q_EMIT geometryChanged(geometry());
    QWidget::mouseReleaseEvent(event);
}

void ShortcutPalette::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (childAt(event->position().toPoint()) == m_actionButton) {
        Q_EMIT insertActionRequested();
        event->accept();
        return;
    }
    // QWidget's default handler would pass the double click on to mousePressEvent and so to the
    // drag helper. Scene mode stops it here.
    if (m_mode == SceneMode) {
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ShortcutPalette::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    // A purely horizontal scroll has no vertical delta; ignoring it offers the event to the
    // parent.
    if (delta == 0) {
        event->ignore();
        return;
    }
    // Turning the wheel down gives a negative delta and raises the offset, moving further into the
    // list.
    const int step = delta < 0 ? WheelStep : -WheelStep;
    if (m_mode == CharacterMode && m_characterScrollMaximum > 0) {
        // The clamp shortens the last step: with a maximum of 50, an offset of 20 goes to 50
        // rather than 54, and back up from 20 it stops at 0.
        m_characterScrollOffset =
            std::clamp(m_characterScrollOffset + step, 0, m_characterScrollMaximum);
        layoutCharacterMode();
        event->accept();
        return;
    }
    if (m_mode == SceneMode && m_locationScrollMaximum > 0) {
        m_locationScrollOffset =
            std::clamp(m_locationScrollOffset + step, 0, m_locationScrollMaximum);
        if (m_dynamicWidgets.size() > 3)
            layoutSceneMode();
        event->accept();
        return;
    }
    // Reached when the current mode has nothing to scroll, which includes dialogue mode even
    // though it shares the character layout.
    QWidget::wheelEvent(event);
}

void ShortcutPalette::resizeEvent(QResizeEvent *event)
{
    // Resizing only repositions existing widgets: the permanent buttons first, then the dynamic
    // ones of the current mode.
    layoutPermanentButtons();
    if (m_mode == SceneMode && m_dynamicWidgets.size() > 3)
        layoutSceneMode();
    else if (m_mode == CharacterMode || m_mode == DialogueMode)
        layoutCharacterMode();
    else if (m_mode == TransitionMode && !m_dynamicWidgets.isEmpty())
        layoutTransitionMode();
    m_resizeBadge->move(width() - GripSize, height() - GripSize);
    // Dynamic buttons created later stack above the badge, so it is brought back to the front.
    m_resizeBadge->raise();
    QWidget::resizeEvent(event);
}

// ---- hover prompts and double clicks on the permanent buttons ---------------

void ShortcutPalette::showTutorialPrompt(QPushButton *button)
{
    // Serves as the fallback, so the Action button needs no test of its own.
    const Prompt *prompt = &ActionPrompt;
    if (button == m_characterButton)
        prompt = &CharacterPrompt;
    else if (button == m_sceneButton)
        prompt = &ScenePrompt;
    else if (button == m_transitionButton)
        prompt = &TransitionPrompt;
    m_tutorialPopup->setTitle(QString::fromUtf8(prompt->title));
    m_tutorialPopup->setBody(QString::fromUtf8(prompt->body));
    // Places the popup 8 pixels to the right of the button's top right corner, in screen
    // coordinates.
    m_tutorialPopup->move(button->mapToGlobal(QPoint(button->width(), 0)) + QPoint(8, 0));
    // Starting a running timer restarts it, so moving to another button begins a new full second
    // with that button's text.
    m_tutorialTimer->start(1000);
}

bool ShortcutPalette::eventFilter(QObject *object, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(object);
    // The filter is installed before the constructor stores the button in its member. Events
    // arriving in between match none of the four pointers and take the default path.
    const bool permanent = button
        && (button == m_actionButton || button == m_sceneButton || button == m_characterButton
            || button == m_transitionButton);
    if (!permanent)
        return QWidget::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::Enter:
        if (m_tutorialPromptsEnabled)
            showTutorialPrompt(button);
        return false;
    // Leaving within the second stops the prompt from appearing, and leaving later hides it.
    // Returning false lets the button still update its own hover look.
    case QEvent::Leave:
        m_tutorialTimer->stop();
        m_tutorialPopup->hide();
        return false;
    case QEvent::MouseButtonDblClick:
        // The first click already did the button's work; only the Character
        // button gives the double click a meaning of its own. Consuming it
        // keeps the second press from clicking again.
        if (button == m_characterButton)
            Q_EMIT insertCharacterRequested();
        return true;
    default:
        return QWidget::eventFilter(object, event);
    }
}
