// The block-type popups of the page view, opened next to the caret's block:
// the empty-block menu, the scene-heading prefix menu, the transition grid,
// the character suffix popup and the slug and custom transition prompts.
#include "view/screenplayviewport.h"

#include "model/screenplayeditor.h"
#include "view/transitionbutton.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The position in this list is the position in the grid, row k / 3 and column k % 3. The letter
// shortcuts and arrow neighbours in showTransitionPopup use the same indices, so reordering
// entries means changing those too. "CUSTOM" is also compared by its text there.
const char *const kTransitions[12] = {"CUT TO:",       "FADE IN:",      "FADE OUT:",
                                      "DISSOLVE TO:",  "CROSSFADE TO:", "MATCH CUT TO:",
                                      "SMASH CUT TO:", "INTERCUT:",     "JUMP CUT:",
                                      "BACK TO:",      "WIPE TO:",      "CUSTOM"};

// On focus the border grows from 1 to 2 pixels while the padding shrinks from 4 to 3. The sum
// stays 5, so the label does not jump.
const QString kDeleteStyle = QStringLiteral(
    "QPushButton {background-color: rgb(255, 225, 225);color: rgb(150, 40, 40);border: 1px solid "
    "rgb(210, 150, 150);padding: 4px;}QPushButton:hover {background-color: rgb(255, 210, "
    "210);}QPushButton:focus {border: 2px solid rgb(0, 120, 215);padding: 3px;}");

} // namespace

// Prefers a spot 8 pixels below the caret's block, moves above it when there is no room, then
// clamps to the view. The size must be final before the call, because both the flip and the clamp
// depend on it.
QPoint ScreenplayViewport::popupPositionForCurrentBlock(const QSize &popupSize) const
{
    const QRectF block = m_editor->currentBlockDocumentRect();
    const int vw = width();
    const int vh = height();
    // Without a usable block the popup's top left corner goes to the middle of the view. The
    // negated form also catches a NaN size.
    if (!(block.width() > 0.0 && block.height() > 0.0))
        return mapToGlobal(QPoint((vw - 1) / 2, (vh - 1) / 2));

    const QPointF top = documentToViewport(block.topLeft());
    const QPointF bottom = documentToViewport(block.bottomLeft());
    const int xmax = vw - popupSize.width() - 8;
    int x = 8;
    // std::clamp needs its lower bound not to exceed the upper one, so a popup too wide for the
    // view just stays at 8. In a view 800 wide, a 200-wide popup has xmax 592, and a block at 650
    // is pulled back to that.
    if (xmax > 8)
        x = std::clamp(int(std::lround(top.x())), 8, xmax);
    int y = int(std::lround(bottom.y())) + 8;
    // In a view 600 high with the block from 480 to 500, a popup 120 high would start at 508 and
    // not fit, so it goes to 480 - 120 - 8 = 352.
    if (y + popupSize.height() + 7 >= vh)
        y = int(std::lround(top.y())) - popupSize.height() - 8;
    const int ymax = vh - popupSize.height() - 8;
    if (ymax <= 8)
        y = 8;
    else
        y = std::clamp(y, 8, ymax);
    return mapToGlobal(QPoint(x, y));
}

// ---- empty-block menu -------------------------------------------------------

void ScreenplayViewport::showEmptyBlockPopup()
{
    // The menu lives on the stack and exec blocks until it closes. The member pointers exist for
    // handleEmptyBlockMenuKey during that time and are cleared afterwards, before they could
    // dangle.
    QMenu menu(this);
    m_emptyBlockActionItem = menu.addAction(tr("Action  (A)"));
    m_emptyBlockTransitionItem = menu.addAction(tr("Transition  (T)"));
    m_emptyBlockCharacterItem = menu.addAction(tr("Character  (C, D)"));
    m_emptyBlockSceneHeadingItem = menu.addAction(tr("Scene Heading  (S, H)"));
    menu.addAction(tr("Shot/Slug  (O)"));
    menu.addSeparator();
    m_emptyBlockCancelItem = menu.addAction(tr("Cancel  (X)"));
    // The slug entry is the fifth action, and handleEmptyBlockMenuKey finds it by the same index.
    // An entry inserted before it would shift both lookups.
    QAction *slugItem = menu.actions().at(4);

    m_emptyBlockMenu = &menu;
    m_menuKeyChoice = nullptr;
    // Has to be in place before exec, so that eventFilter sees the letters before the menu does.
    menu.installEventFilter(this);
    menu.adjustSize();
    QAction *chosen = menu.exec(popupPositionForCurrentBlock(menu.sizeHint()));
    menu.removeEventFilter(this);
    m_emptyBlockMenu = nullptr;
    // A letter key closes the menu without triggering an entry, so exec returns null and the
    // recorded choice takes its place.
    if (m_menuKeyChoice)
        chosen = m_menuKeyChoice;
    m_menuKeyChoice = nullptr;
    // Local copies keep the entries comparable after the members are cleared. The members are
    // already null when an editor command or the slug prompt runs.
    QAction *action = m_emptyBlockActionItem;
    QAction *transition = m_emptyBlockTransitionItem;
    QAction *character = m_emptyBlockCharacterItem;
    QAction *heading = m_emptyBlockSceneHeadingItem;
    m_emptyBlockActionItem = m_emptyBlockTransitionItem = m_emptyBlockCharacterItem = nullptr;
    m_emptyBlockSceneHeadingItem = m_emptyBlockCancelItem = nullptr;

    // Cancel and a dismissed menu match no branch, so they change nothing. Focus returns to the
    // page in every case.
    if (chosen == action)
        m_editor->insertActionBlock();
    else if (chosen == transition)
        m_editor->insertTransitionBlock();
    else if (chosen == character)
        m_editor->insertCharacterBlock();
    else if (chosen == heading)
        m_editor->insertSceneHeadingBlock();
    else if (chosen == slugItem && slugItem)
        showSceneSlugDialog();
    setFocus(Qt::OtherFocusReason);
}

// Turns a letter into a menu entry and closes the menu. Returning false for other keys leaves
// arrows, Enter and Escape to the menu itself.
bool ScreenplayViewport::handleEmptyBlockMenuKey(QKeyEvent *event)
{
    QAction *choice = nullptr;
    switch (event->key()) {
    case Qt::Key_A:
        choice = m_emptyBlockActionItem;
        break;
    case Qt::Key_T:
        choice = m_emptyBlockTransitionItem;
        break;
    case Qt::Key_C:
    case Qt::Key_D:
        choice = m_emptyBlockCharacterItem;
        break;
    case Qt::Key_S:
    case Qt::Key_H:
        choice = m_emptyBlockSceneHeadingItem;
        break;
    case Qt::Key_O:
        choice = m_emptyBlockMenu->actions().value(4);
        break;
    case Qt::Key_X:
        // Cancel is recorded like the others, but showEmptyBlockPopup has no command for it, so X
        // merely closes the menu.
        choice = m_emptyBlockCancelItem;
        break;
    default:
        return false;
    }
    // The command runs once the menu's own loop has ended.
    m_menuKeyChoice = choice;
    m_emptyBlockMenu->close();
    return true;
}

// ---- scene-heading prefix menu -------------------------------------------------

void ScreenplayViewport::showSceneHeadingPrefixMenu()
{
    // Letters only move the highlight in this menu, and the user still confirms the entry; the
    // Delete key alone acts at once. That is why a key choice is compared with one entry only.
    QMenu menu(this);
    QAction *interior = menu.addAction(QStringLiteral("INT."));
    QAction *exterior = menu.addAction(QStringLiteral("EXT."));
    QAction *both = menu.addAction(QStringLiteral("INT./EXT."));
    QAction *slug = menu.addAction(QStringLiteral("SLUG"));
    menu.addSeparator();
    QAction *remove = menu.addAction(tr("Delete"));
    remove->setIconVisibleInMenu(false);
    menu.addAction(tr("Cancel"));

    m_sceneHeadingPrefixMenu = &menu;
    m_menuKeyChoice = nullptr;
    menu.installEventFilter(this);
    menu.ensurePolished();
    menu.adjustSize();
    QAction *chosen = menu.exec(popupPositionForCurrentBlock(menu.sizeHint()));
    menu.removeEventFilter(this);
    m_sceneHeadingPrefixMenu = nullptr;
    // Read before the member is reset. It is needed because closing the menu from the key handler
    // makes exec return null, which would otherwise look like a cancel.
    const bool deleteByKey = m_menuKeyChoice == remove;
    m_menuKeyChoice = nullptr;

    if (deleteByKey) {
        m_editor->deleteCurrentBlock();
        setFocus(Qt::OtherFocusReason);
    } else if (chosen == interior || chosen == exterior || chosen == both) {
        // The entry's text is itself the prefix handed to the editor, so these three labels must
        // stay untranslated.
        m_editor->commitSceneHeading(chosen->text(), QString(), QString());
    } else if (chosen == slug) {
        showSceneSlugDialog();
    } else if (chosen == remove) {
        m_editor->deleteCurrentBlock();
    }
}

bool ScreenplayViewport::handlePrefixMenuKey(QKeyEvent *event)
{
    QMenu *menu = m_sceneHeadingPrefixMenu;
    const QList<QAction *> actions = menu->actions();
    // Finds entries by their visible text, so the strings used below must equal the labels set in
    // showSceneHeadingPrefixMenu, including the translated "Delete".
    auto entry = [&](const QString &text) -> QAction * {
        for (QAction *a : actions) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    };
    switch (event->key()) {
    case Qt::Key_C:
        // Relies on Cancel being the last entry of the menu.
        menu->setActiveAction(actions.last());
        return true;
    case Qt::Key_E:
        menu->setActiveAction(entry(QStringLiteral("EXT.")));
        return true;
    case Qt::Key_I: {
        QAction *interior = entry(QStringLiteral("INT."));
        // Two entries start with the same letter, so repeated presses alternate: first INT., then
        // INT./EXT., then INT. again.
        menu->setActiveAction(menu->activeAction() == interior ? entry(QStringLiteral("INT./EXT."))
                                                               : interior);
        return true;
    }
    case Qt::Key_S:
        menu->setActiveAction(entry(QStringLiteral("SLUG")));
        return true;
    case Qt::Key_Delete:
        m_menuKeyChoice = entry(tr("Delete"));
        menu->close();
        return true;
    default:
        return false;
    }
}

// One filter serves both menus. The pointers are non-null only while their menu is open, which
// decides the handler. Returning true swallows the key; unhandled keys go on to the normal
// processing.
bool ScreenplayViewport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (m_emptyBlockMenu && watched == m_emptyBlockMenu && handleEmptyBlockMenuKey(keyEvent))
            return true;
        if (m_sceneHeadingPrefixMenu && watched == m_sceneHeadingPrefixMenu
            && handlePrefixMenuKey(keyEvent))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- transition grid ------------------------------------------------------------

void ScreenplayViewport::showTransitionPopup()
{
    // The click handlers only note the choice in local variables and close the dialog; the script
    // is changed after exec returns. Capturing those locals by reference works because the dialog
    // ends within this function.
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Transition"));
    auto *grid = new QGridLayout(&dialog);

    QString chosen;
    bool deleteChosen = false;
    QList<TransitionButton *> buttons;
    for (int k = 0; k < 12; ++k) {
        auto *button = new TransitionButton(QString::fromLatin1(kTransitions[k]), &dialog);
        grid->addWidget(button, k / 3, k % 3);
        // The button pointer is captured by value, since the loop variable is gone by the time of
        // the click.
        connect(button, &QPushButton::clicked, &dialog, [&dialog, &chosen, button] {
            chosen = button->text();
            dialog.accept();
        });
        buttons.append(button);
    }
    auto *remove = new TransitionButton(tr("Delete"), &dialog);
    remove->setStyleSheet(kDeleteStyle);
    auto *cancel = new TransitionButton(tr("Cancel"), &dialog);
    grid->addWidget(remove, 4, 0);
    grid->addWidget(cancel, 4, 1);
    // Shared by the Delete button and the Delete key, so both end the dialog the same way.
    auto chooseDelete = [&dialog, &deleteChosen] {
        deleteChosen = true;
        dialog.accept();
    };
    connect(remove, &QPushButton::clicked, &dialog, chooseDelete);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto *deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), &dialog);
    deleteKey->setContext(Qt::WindowShortcut);
    connect(deleteKey, &QShortcut::activated, &dialog, chooseDelete);

    // Arrow neighbours inside the 4 x 3 grid, then the row below it.
    for (int k = 0; k < 12; ++k) {
        const int row = k / 3;
        const int column = k % 3;
        // Null marks an edge with no neighbour. For k = 4, the middle of the second row, the
        // neighbours are 3, 5, 1 and 7.
        QWidget *left = column > 0 ? buttons.at(k - 1) : nullptr;
        QWidget *right = column < 2 ? buttons.at(k + 1) : nullptr;
        QWidget *up = row > 0 ? buttons.at(k - 3) : nullptr;
        QWidget *down = row < 3 ? buttons.at(k + 3) : nullptr;
        // The row below has just two buttons, so the last grid row is linked by hand: the first
        // column leads to Delete and the other two to Cancel. Going up from Cancel leads to the
        // middle column.
        if (k == 9)
            down = remove;
        else if (k == 10 || k == 11)
            down = cancel;
        buttons.at(k)->setNeighbours(left, right, up, down);
    }
    remove->setNeighbours(nullptr, cancel, buttons.at(9), nullptr);
    cancel->setNeighbours(remove, nullptr, buttons.at(10), nullptr);

    auto focusOn = [&buttons](int k) { buttons.at(k)->setFocus(Qt::OtherFocusReason); };
    // These shortcuts move the focus without accepting the dialog, so a mistyped letter does not
    // alter the script.
    auto letter = [&dialog](Qt::Key key, const std::function<void()> &move) {
        auto *shortcut = new QShortcut(QKeySequence(key), &dialog);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &dialog, move);
    };
    // Three labels begin with C, and repeated presses cycle through them: CUT TO: (0), CROSSFADE
    // TO: (4), CUSTOM (11), then back to 0. From any other button the cycle starts at 0.
    letter(Qt::Key_C, [&] {
        if (buttons.at(0)->hasFocus())
            focusOn(4);
        else if (buttons.at(4)->hasFocus())
            focusOn(11);
        else
            focusOn(0);
    });
    // Alternates between FADE IN: and FADE OUT:, starting with the former.
    letter(Qt::Key_F, [&] { focusOn(buttons.at(1)->hasFocus() ? 2 : 1); });
    letter(Qt::Key_D, [&] { focusOn(3); });
    letter(Qt::Key_M, [&] { focusOn(5); });
    letter(Qt::Key_S, [&] { focusOn(6); });
    letter(Qt::Key_I, [&] { focusOn(7); });
    letter(Qt::Key_J, [&] { focusOn(8); });
    letter(Qt::Key_B, [&] { focusOn(9); });
    letter(Qt::Key_W, [&] { focusOn(10); });

    // The layout must settle its size first, because popupPositionForCurrentBlock places the
    // dialog by it.
    dialog.adjustSize();
    dialog.move(popupPositionForCurrentBlock(dialog.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Deletion is tested first. CUSTOM is not a transition itself but opens the prompt for one;
    // other labels go to the editor as they are.
    if (deleteChosen)
        m_editor->deleteCurrentBlock();
    else if (chosen == QLatin1String("CUSTOM"))
        showTransitionDialog();
    else if (!chosen.isEmpty())
        m_editor->replaceTransition(chosen);
}

// ---- character suffix popup -------------------------------------------------------

void ScreenplayViewport::showCharacterSuffixPopup()
{
    // Follows the transition dialog's pattern: buttons record a choice, and the editor is called
    // only after the dialog was accepted. Cancel or closing the window leaves the suffix alone.
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Character Suffix"));
    auto *column = new QVBoxLayout(&dialog);
    auto *row = new QHBoxLayout;
    column->addLayout(row);

    QString chosen;
    bool removeChosen = false;
    for (const QString &suffix :
         {QStringLiteral("(V.O.)"), QStringLiteral("(O.S.)"), QStringLiteral("(O.C.)")}) {
        auto *button = new QPushButton(suffix, &dialog);
        row->addWidget(button);
        // The suffix is captured by value because the loop's reference is out of scope when the
        // button is clicked.
        connect(button, &QPushButton::clicked, &dialog, [&dialog, &chosen, suffix] {
            chosen = suffix;
            dialog.accept();
        });
    }
    // X stands for taking the suffix off, not for closing the dialog; it has its own flag because
    // an empty choice means nothing was picked.
    auto *remove = new QPushButton(QStringLiteral("X"), &dialog);
    row->addWidget(remove);
    connect(remove, &QPushButton::clicked, &dialog, [&dialog, &removeChosen] {
        removeChosen = true;
        dialog.accept();
    });
    auto *cancel = new QPushButton(tr("Cancel"), &dialog);
    column->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    dialog.adjustSize();
    dialog.move(popupPositionForCurrentBlock(dialog.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (removeChosen)
        m_editor->removeCharacterSuffix();
    else if (!chosen.isEmpty())
        m_editor->replaceCharacterSuffix(chosen);
}

// ---- text prompts -----------------------------------------------------------------

void ScreenplayViewport::showSceneSlugDialog()
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, tr("Scene Slug"), tr("Slug:"), QLineEdit::Normal, QString(), &ok);
    const QString slug = text.trimmed();
    // A cancelled prompt and one with only blanks both leave the script unchanged.
    if (!ok || slug.isEmpty())
        return;
    // Takes the same route as the prefix menu, with the slug in place of the prefix: " kitchen "
    // is committed as "KITCHEN".
    m_editor->commitSceneHeading(slug.toUpper(), QString(), QString());
}

void ScreenplayViewport::showTransitionDialog()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("Custom Transition"), tr("Transition:"),
                                               QLineEdit::Normal, QString(), &ok);
    QString transition = text.trimmed();
    if (!ok || transition.isEmpty())
        return;
    transition = transition.toUpper();
    // Adds the closing colon unless the text already ends in a colon or full stop: "dissolve to"
    // becomes "DISSOLVE TO:", while "the end." becomes "THE END." and stays so.
    if (!transition.endsWith(QLatin1Char(':')) && !transition.endsWith(QLatin1Char('.')))
        transition.append(QLatin1Char(':'));
    m_editor->replaceTransition(transition);
}
