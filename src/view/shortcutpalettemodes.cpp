// The Smart Palette's modes: which dynamic buttons each one shows, where
// they sit, how the location and name lists scroll, and what a click, a
// double click and a right click on a dynamic button do.
#include "view/shortcutpalette.h"

#include "model/mnemonictext.h"
#include "model/screenplaydocument.h"
#include "view/palettebutton.h"

#include <QPushButton>

#include <algorithm>

namespace {

// Keeps the buttons of the current mode in one flat list, m_dynamicWidgets, where position decides
// the role: a show method fills it in a fixed order and the matching layout method places the
// widgets by index. Clicks go the other way, from the sender to the raw text stored under this
// property and on to a scene selection or a signal, depending on m_mode. Changing the mode or the
// catalogue means clearing the list and building it again. Cleared buttons are only retired at
// first, since one of them may be the sender of the running handler.
const char *const ButtonTextProperty = "paletteText";
const int RowStep = 34;
const int ButtonHeight = 28;

const QString ParentheticalText = QStringLiteral("Parenthetical  (Ctrl+P)");
const QString SlugText = QStringLiteral("INSERT SHOT/SLUG");

// Serves twice: for building the buttons and, in pickSceneText, for telling a prefix from a time
// or a location by its text.
const QStringList &scenePrefixes()
{
    static const QStringList prefixes = {QStringLiteral("INT."), QStringLiteral("EXT."),
                                         QStringLiteral("INT./EXT.")};
    return prefixes;
}

// Six entries, matching the indices 4 to 9 that layoutSceneMode reserves; a different number would
// shift the locations, which start at index 10.
const QStringList &sceneTimes()
{
    static const QStringList times = {
        QStringLiteral("DAY"),  QStringLiteral("NIGHT"), QStringLiteral("CONTINUOUS"),
        QStringLiteral("SAME"), QStringLiteral("LATER"), QStringLiteral("MOMENTS LATER")};
    return times;
}

// Together with the parenthetical and X buttons these make five, the number the layout and the
// right-click handler count on.
const QStringList &cueSuffixes()
{
    static const QStringList suffixes = {QStringLiteral("(V.O.)"), QStringLiteral("(O.S.)"),
                                         QStringLiteral("(O.C.)")};
    return suffixes;
}

QStringList visibleNames(const QList<ScreenplayDocument::CatalogueEntry> &entries)
{
    QStringList names;
    for (const ScreenplayDocument::CatalogueEntry &entry : entries) {
        if (!entry.hidden)
            names.append(entry.name);
    }
    return names;
}

} // namespace

QStringList ShortcutPalette::visibleCharacterNames() const
{
    return m_document ? visibleNames(m_document->characters()) : QStringList();
}

QStringList ShortcutPalette::visibleLocationNames() const
{
    return m_document ? visibleNames(m_document->sceneLocations()) : QStringList();
}

// ---- dynamic buttons ---------------------------------------------------------

QString ShortcutPalette::dynamicButtonText(const QObject *button)
{
    // Returns the raw text, not the button's face; an object without the property yields an empty
    // string.
    return button ? button->property(ButtonTextProperty).toString() : QString();
}

// The order of creation becomes the order in m_dynamicWidgets, which the layouts read as roles. No
// geometry is set here, so a show method must finish with a layout call.
PaletteButton *ShortcutPalette::createDynamicButton(const QString &text)
{
    // The face is converted because Qt takes a single & for a mnemonic mark, while the property
    // keeps the text that the menus and signals need.
    auto *button = new PaletteButton(MnemonicText::asTyped(text), this);
    button->setProperty(ButtonTextProperty, text);
    button->setFocusPolicy(Qt::NoFocus);
    applyDynamicButtonStyle(button);
    m_dynamicWidgets.append(button);
    button->show();
    connect(button, &QPushButton::pressed, this, &ShortcutPalette::handleDynamicButtonPressed);
    connect(button, &QPushButton::clicked, this, &ShortcutPalette::handleDynamicButtonClicked);
    connect(button, &PaletteButton::doubleClicked, this,
            &ShortcutPalette::handleDynamicButtonDoubleClicked);
    connect(button, &PaletteButton::rightClicked, this,
            &ShortcutPalette::handleDynamicButtonRightClicked);
    return button;
}

void ShortcutPalette::clearDynamicWidgets()
{
    // A removed button may still be delivering the press that caused this
    // rebuild: hide it and cut it off from the palette now, delete it once
    // no handler of a dynamic button is on the stack any more.
    for (QWidget *widget : std::as_const(m_dynamicWidgets)) {
        widget->hide();
        disconnect(widget, nullptr, this, nullptr);
        m_retiredWidgets.append(widget);
    }
    m_dynamicWidgets.clear();
    // These four belong to the palette and are reused, so they are hidden rather than retired; a
    // layout that needs them shows them again.
    m_locationSeparator->hide();
    m_locationColumnToggle->hide();
    m_characterSeparator->hide();
    m_characterColumnToggle->hide();
    // At depth zero no dynamic button's handler is running, so the retired widgets can go at once;
    // otherwise they stay in m_retiredWidgets for a later release.
    if (m_deliveryDepth == 0)
        releaseRetiredWidgets();
}

void ShortcutPalette::releaseRetiredWidgets()
{
    for (const QPointer<QWidget> &widget : std::as_const(m_retiredWidgets)) {
        if (widget)
            widget->deleteLater();
    }
    m_retiredWidgets.clear();
}

// ---- scene mode ------------------------------------------------------------

void ShortcutPalette::showSceneMode()
{
    clearDynamicWidgets();
    m_locationScrollOffset = 0;
    m_locationScrollMaximum = 0;
    m_mode = SceneMode;

    // Built by hand instead of through createDynamicButton: the shared click handler would take
    // its text for a location, because pickSceneText treats whatever is neither prefix nor time as
    // one.
    auto *slug = new PaletteButton(SlugText, this);
    slug->setProperty(ButtonTextProperty, SlugText);
    applySecondaryButtonStyle(slug);
    slug->setFocusPolicy(Qt::NoFocus);
    m_dynamicWidgets.append(slug);
    connect(slug, &QPushButton::clicked, this, [this]() {
        DeliveryGuard guard(this);
        Q_EMIT sceneSlugRequested();
    });
    slug->show();

    for (const QString &prefix : scenePrefixes())
        applySecondaryButtonStyle(createDynamicButton(prefix));
    layoutSceneMode();
}

void ShortcutPalette::showSceneDetailsMode()
{
    // Scene mode starts with four widgets, so more than four means the details are already there.
    // Without this test, clicking a second prefix would add the times and locations again.
    if (m_dynamicWidgets.size() > 4)
        return;
    for (const QString &time : sceneTimes())
        applySecondaryButtonStyle(createDynamicButton(time));
    for (const QString &location : visibleLocationNames())
        createDynamicButton(location);
    layoutSceneMode();
}

void ShortcutPalette::layoutSceneMode()
{
    const int n = int(m_dynamicWidgets.size());
    if (n <= 3)
        return;
    const int w = width();
    // Widths for two and for three columns, with margins of 10 and gaps of 6. At a palette width
    // of 300, a is 137 and e is 89, so the second of two columns starts at 153 and ends at 290.
    const int a = (w - 26) / 2;
    const int e = (w - 32) / 3;
    const int b = m_sceneButton->geometry().bottom();

    auto place = [this](int index, int x, int y, int width) {
        QWidget *widget = m_dynamicWidgets.at(index);
        widget->setGeometry(x, y, width, ButtonHeight);
        widget->show();
    };
    place(0, 10, b + 12, w - 20);
    for (int i = 1; i <= 3 && i < n; ++i)
        place(i, 10 + (i - 1) * (e + 6), b + 46, e);
    // Fills two columns row by row: index 4 gives k 0 and the left cell, index 5 the right cell
    // beside it, and index 6 starts the row 34 pixels lower.
    for (int i = 4; i <= 9 && i < n; ++i) {
        const int k = i - 4;
        place(i, k % 2 == 0 ? 10 : a + 16, b + 80 + RowStep * (k / 2), a);
    }

    // The slug, three prefixes and six times make ten. Without a location there is nothing to
    // scroll, so the scroll state is reset too.
    if (n <= 10) {
        m_locationColumnToggle->hide();
        m_locationSeparator->hide();
        m_locationScrollMaximum = 0;
        m_locationScrollOffset = 0;
        return;
    }
    m_locationColumnToggle->setGeometry(w - 32, b + 186, 22, 22);
    m_locationSeparator->setGeometry(10, b + 197, w - 48, 1);
    m_locationColumnToggle->show();
    // A row scrolled partly above the list's top edge stays visible and reaches into this strip.
    // Raising keeps the toggle and the separator on top of it, also after a rebuild has added
    // newer siblings.
    m_locationColumnToggle->raise();
    m_locationSeparator->show();
    m_locationSeparator->raise();
    layoutScrolledList(10, b + 214, m_locationColumnCount, m_locationScrollOffset,
                       m_locationScrollMaximum);
}

// Places buttons [first, end) as a list scrolled by `offset` from y0 down to
// the palette's bottom margin; stores the largest offset and clamps `offset`.
void ShortcutPalette::layoutScrolledList(int first, int y0, int columns, int &offset,
                                         int &maximum)
{
    const int n = std::max(0, int(m_dynamicWidgets.size()) - first);
    // In two columns an odd count leaves a half-filled last row: 7 names take (7 + 1) / 2 = 4
    // rows.
    const int rows = columns == 1 ? n : (n + 1) / 2;
    const int limit = height() - 10;
    const int visibleHeight = std::max(0, limit - y0);
    // RowStep is a 28 pixel button plus a gap of 6, and the last row has no gap below it. Ten rows
    // take 10 * 34 - 6 = 334 pixels; with 200 visible the largest offset is 134.
    maximum = rows > 0 ? std::max(0, rows * RowStep - 6 - visibleHeight) : 0;
    // Brings the offset back into range after the list became shorter or the palette taller.
    offset = std::clamp(offset, 0, maximum);

    const int w = width();
    const int a = (w - 26) / 2;
    for (int i = 0; i < n; ++i) {
        const int row = columns == 1 ? i : i / 2;
        const int y = y0 - offset + RowStep * row;
        QWidget *widget = m_dynamicWidgets.at(first + i);
        if (columns == 1)
            widget->setGeometry(10, y, w - 20, ButtonHeight);
        else
            widget->setGeometry(i % 2 == 0 ? 10 : a + 16, y, a, ButtonHeight);
        // Partly covered rows count as visible. A button spans y to y + 27, so it is kept if its
        // last pixel reaches y0 and hidden if it starts at limit or lower.
        widget->setVisible(y < limit && y + 27 >= y0);
    }
}

void ShortcutPalette::pickSceneText(const QString &text)
{
    // A new prefix starts a new heading, so an earlier location and time are dropped. Picking a
    // time or a location leaves the other parts as they are.
    if (scenePrefixes().contains(text)) {
        m_selectedLocation.clear();
        m_selectedTime.clear();
        m_selectedPrefix = text;
        showSceneDetailsMode();
    } else if (sceneTimes().contains(text)) {
        m_selectedTime = text;
    } else {
        m_selectedLocation = text;
    }
}

void ShortcutPalette::clearSceneHeadingSelection()
{
    m_selectedPrefix.clear();
    m_selectedLocation.clear();
    m_selectedTime.clear();
}

// Ends with times and locations shown even if no prefix has been picked, and with the list
// scrolled back to the top. The heading parts picked so far survive.
void ShortcutPalette::rebuildSceneMode()
{
    clearDynamicWidgets();
    showSceneMode();
    showSceneDetailsMode();
}

void ShortcutPalette::toggleLocationColumns()
{
    if (m_locationColumnCount == 2) {
        m_locationColumnCount = 1;
        m_locationColumnToggle->setText(QStringLiteral("▦"));
    } else {
        m_locationColumnCount = 2;
        m_locationColumnToggle->setText(QStringLiteral("☰"));
    }
    if (m_mode == SceneMode && m_dynamicWidgets.size() > 3)
        layoutSceneMode();
    Q_EMIT locationColumnCountChanged(m_locationColumnCount);
}

// Any value other than 1 is taken as 2. Unlike the toggle, this emits no signal.
void ShortcutPalette::setLocationColumnCount(int columns)
{
    m_locationColumnCount = columns == 1 ? 1 : 2;
    m_locationColumnToggle->setText(columns == 1 ? QStringLiteral("▦") : QStringLiteral("☰"));
    if (m_mode == SceneMode && m_dynamicWidgets.size() > 3)
        layoutSceneMode();
}

// ---- transition mode ---------------------------------------------------------

void ShortcutPalette::showTransitionMode()
{
    clearDynamicWidgets();
    m_mode = TransitionMode;

    // The shared click handler is connected to these buttons as well but ignores them in
    // transition mode; this extra connection is what reports the text.
    auto addTransition = [this](const QString &text) {
        PaletteButton *button = createDynamicButton(text);
        connect(button, &QPushButton::clicked, this, [this, text]() {
            DeliveryGuard guard(this);
            Q_EMIT replaceTransitionRequested(text);
        });
        return button;
    };
    applySecondaryButtonStyle(addTransition(QStringLiteral("CUT TO:")));
    static const QStringList left = {QStringLiteral("FADE IN:"), QStringLiteral("DISSOLVE TO:"),
                                     QStringLiteral("SMASH CUT TO:"), QStringLiteral("INTERCUT:"),
                                     QStringLiteral("BACK TO:")};
    static const QStringList right = {QStringLiteral("FADE OUT:"), QStringLiteral("CROSSFADE TO:"),
                                      QStringLiteral("MATCH CUT TO:"), QStringLiteral("JUMP CUT:"),
                                      QStringLiteral("WIPE TO:")};
    // Added alternately, so pair k lands at indices 2k + 1 and 2k + 2, as layoutTransitionMode
    // expects.
    for (int i = 0; i < 5; ++i) {
        addTransition(left.at(i));
        addTransition(right.at(i));
    }
    PaletteButton *custom = createDynamicButton(QStringLiteral("CUSTOM"));
    connect(custom, &QPushButton::clicked, this, [this]() {
        DeliveryGuard guard(this);
        Q_EMIT transitionCustomRequested();
    });
    layoutTransitionMode();
}

void ShortcutPalette::layoutTransitionMode()
{
    const int n = int(m_dynamicWidgets.size());
    if (n == 0)
        return;
    const int w = width();
    const int a = (w - 26) / 2;
    const int b = m_sceneButton->geometry().bottom();
    m_dynamicWidgets.at(0)->setGeometry(10, b + 12, w - 20, ButtonHeight);
    // For k = 2 this places indices 5 and 6, SMASH CUT TO: and MATCH CUT TO:, at b + 114.
    for (int k = 0; k < 5; ++k) {
        const int y = b + 46 + RowStep * k;
        if (2 * k + 1 < n)
            m_dynamicWidgets.at(2 * k + 1)->setGeometry(10, y, a, ButtonHeight);
        if (2 * k + 2 < n)
            m_dynamicWidgets.at(2 * k + 2)->setGeometry(a + 16, y, a, ButtonHeight);
    }
    if (n > 11)
        m_dynamicWidgets.at(11)->setGeometry(10, b + 216, w - 20, ButtonHeight);
}

// ---- character and dialogue modes ----------------------------------------

void ShortcutPalette::showCharacterMode()
{
    clearDynamicWidgets();
    m_characterScrollOffset = 0;
    m_characterScrollMaximum = 0;
    m_mode = CharacterMode;
    // Remembers whether the row was built, because m_blockHasText may change before the next
    // layout and the index arithmetic has to follow the buttons that exist.
    m_suffixRowBuilt = m_blockHasText;
    if (m_suffixRowBuilt) {
        applySecondaryButtonStyle(createDynamicButton(ParentheticalText));
        for (const QString &suffix : cueSuffixes())
            applySecondaryButtonStyle(createDynamicButton(suffix));
        applySecondaryButtonStyle(createDynamicButton(QStringLiteral("X")));
    }
    for (const QString &name : visibleCharacterNames())
        createDynamicButton(name);
    layoutCharacterMode();
}

void ShortcutPalette::showDialogueMode()
{
    m_mode = DialogueMode;
    clearDynamicWidgets();
    m_suffixRowBuilt = false;
    applySecondaryButtonStyle(createDynamicButton(ParentheticalText));
    layoutCharacterMode();
}

// Ends in character mode whichever mode was active before.
void ShortcutPalette::rebuildCharacterMode()
{
    clearDynamicWidgets();
    showCharacterMode();
}

void ShortcutPalette::layoutCharacterMode()
{
    const int n = int(m_dynamicWidgets.size());
    if (n == 0)
        return;
    const int w = width();
    const int b = m_characterButton->geometry().bottom();
    auto show = [](QWidget *widget, int x, int y, int width) {
        widget->setGeometry(x, y, width, ButtonHeight);
        widget->show();
    };
    // Applies to dialogue mode and to a single name without a suffix row; there is nothing to
    // arrange in columns.
    if (n == 1) {
        m_characterSeparator->hide();
        m_characterColumnToggle->hide();
        show(m_dynamicWidgets.at(0), 10, b + 12, w - 20);
        m_characterScrollOffset = 0;
        m_characterScrollMaximum = 0;
        return;
    }
    int first = 0;
    int y0 = 0;
    if (m_suffixRowBuilt && n >= 5) {
        show(m_dynamicWidgets.at(0), 10, b + 12, w - 20);
        // Four buttons, three gaps of 6 and two margins of 10 give the 38. At a width of 300 each
        // button is 65 wide.
        const int d = (w - 38) / 4;
        for (int k = 0; k < 4; ++k)
            show(m_dynamicWidgets.at(1 + k), 10 + k * (d + 6), b + 46, d);
        m_characterSeparator->setGeometry(10, b + 91, w - 48, 1);
        m_characterColumnToggle->setGeometry(w - 32, b + 80, 22, 22);
        first = 5;
        y0 = b + 108;
    } else {
        m_characterSeparator->setGeometry(10, b + 23, w - 48, 1);
        m_characterColumnToggle->setGeometry(w - 32, b + 12, 22, 22);
        y0 = b + 40;
    }
    m_characterSeparator->show();
    m_characterSeparator->raise();
    m_characterColumnToggle->show();
    m_characterColumnToggle->raise();
    layoutScrolledList(first, y0, m_characterColumnCount, m_characterScrollOffset,
                       m_characterScrollMaximum);
}

void ShortcutPalette::toggleCharacterColumns()
{
    // Unlike the location list, this one returns to the top when the column count changes.
    m_characterScrollOffset = 0;
    if (m_characterColumnCount == 2) {
        m_characterColumnCount = 1;
        m_characterColumnToggle->setText(QStringLiteral("▦"));
    } else {
        m_characterColumnCount = 2;
        m_characterColumnToggle->setText(QStringLiteral("☰"));
    }
    if (m_mode == CharacterMode || m_mode == DialogueMode)
        layoutCharacterMode();
    Q_EMIT characterColumnCountChanged(m_characterColumnCount);
}

// ---- presses on dynamic buttons ---------------------------------------------

void ShortcutPalette::handleDynamicButtonPressed()
{
    // A fresh press starts a fresh click.
    if (sender() == m_suppressedClickSource)
        m_suppressedClickSource = nullptr;
}

void ShortcutPalette::handleDynamicButtonClicked()
{
    auto *button = qobject_cast<PaletteButton *>(sender());
    if (!button)
        return;
    DeliveryGuard guard(this);
    // This click is the release of a double click that has already been committed. The mark is
    // used up here so that the next click counts.
    if (button == m_suppressedClickSource) {
        m_suppressedClickSource = nullptr;
        return;
    }
    const QString text = dynamicButtonText(button);
    if (m_mode == SceneMode) {
        pickSceneText(text);
        return;
    }
    if (m_mode != CharacterMode && m_mode != DialogueMode)
        return;
    // The fixed texts are tested first; whatever matches none of them is sent on as a character
    // name.
    if (text.startsWith(QStringLiteral("Parenthetical")))
        Q_EMIT insertParentheticalRequested();
    else if (cueSuffixes().contains(text))
        Q_EMIT replaceCharacterSuffixRequested(text);
    else if (text == QStringLiteral("X"))
        Q_EMIT removeCharacterSuffixRequested();
    else
        Q_EMIT replaceCharacterRequested(text);
}

void ShortcutPalette::handleDynamicButtonDoubleClicked()
{
    auto *button = qobject_cast<PaletteButton *>(sender());
    if (!button || m_mode != SceneMode)
        return;
    DeliveryGuard guard(this);
    // The double-clicked text becomes part of the heading. After INT. and DAY, a double click on
    // KITCHEN emits INT., KITCHEN and DAY; parts not picked go out empty.
    pickSceneText(dynamicButtonText(button));
    // Copied because the selection is cleared before the signal goes out, so receivers already
    // find it empty.
    const QString prefix = m_selectedPrefix;
    const QString location = m_selectedLocation;
    const QString time = m_selectedTime;
    clearSceneHeadingSelection();
    // The release that ends the double click must not pick again.
    m_suppressedClickSource = button;
    Q_EMIT commitSceneHeadingRequested(prefix, location, time);
}

void ShortcutPalette::handleDynamicButtonRightClicked(QPoint globalPos)
{
    auto *button = qobject_cast<PaletteButton *>(sender());
    if (!button)
        return;
    DeliveryGuard guard(this);
    if (m_mode == SceneMode) {
        showSceneShortcutMenu(dynamicButtonText(button), globalPos);
    } else if (m_mode == CharacterMode) {
        // The suffix row names no catalogue entry.
        const int index = int(m_dynamicWidgets.indexOf(button));
        // Five fixed buttons precede the names if the row was built. A button no longer in the
        // list gives -1 and opens no menu.
        if (index >= (m_suffixRowBuilt ? 5 : 0))
            showCharacterShortcutMenu(dynamicButtonText(button), globalPos);
    }
}
