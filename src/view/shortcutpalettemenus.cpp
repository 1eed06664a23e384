// The Smart Palette's catalogue menus: details with statistics and notes,
// renaming and deleting characters, manual ordering, hiding, and the dialog
// that restores hidden entries.
#include "view/shortcutpalette.h"

#include "model/mnemonictext.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "view/catalogueordering.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Runs the catalogue menus and dialogs as blocking exchanges. A menu's actions merely record a
// command and a target in a MenuChoice on the caller's stack; once exec returns, that record
// decides which ordering, details, rename, delete, hide or restore step runs. Those steps change
// the document's catalogue, report the change through noteCatalogueChange and rebuild the palette
// where its buttons are affected. Both details dialogs share one frame and one Save handler, which
// looks the entry up by name again. The menus check document and editor first, and the steps
// behind them rely on that check.
Q_LOGGING_CATEGORY(lcPaletteMenus, "quillane.palette.menus", QtInfoMsg)

namespace {

// NoCommand is what remains when a menu is dismissed without a pick, so the handlers must treat it
// as nothing to do. CancelCommand has the same effect but stays distinct, which lets the location
// menu log it.
enum Command {
    NoCommand,
    DetailsCommand,
    RenameCommand,
    DeleteCommand,
    MoveToTopCommand,
    MoveToBottomCommand,
    ReturnToAutomaticCommand,
    MoveBeforeCommand,
    MoveAfterCommand,
    HideCommand,
    ManageHiddenCommand,
    CancelCommand
};

// What the user picked in a menu; filled by the actions' triggered signals.
struct MenuChoice
{
    Command command = NoCommand;
    // Filled by Move Before and Move After, where it is the raw name of the neighbour; the other
    // commands leave it empty.
    QString target;
};

// The lambda keeps the choice pointer but copies command and target, so the MenuChoice must
// outlive the menu while the strings passed in need not. No command is carried out inside the
// signal. The action is returned so that a caller can disable it.
QAction *addChoice(QMenu *menu, const QString &text, Command command, MenuChoice *choice,
                   const QString &target = QString())
{
    QAction *action = menu->addAction(text);
    QObject::connect(action, &QAction::triggered, menu, [choice, command, target]() {
        choice->command = command;
        choice->target = target;
    });
    return action;
}

// The ordering entries for an existing entry's sort group, then a separator.
void addOrderingEntries(QMenu *menu, const CatalogueOrdering &ordering, const QString &name,
                        const QString &returnFromTopText, const QString &returnFromBottomText,
                        MenuChoice *choice)
{
    // A negative group means there is nothing to order for this name; the menu then gets neither
    // the entries nor their separator.
    const int group = ordering.sortGroup(name);
    if (group < 0)
        return;
    const QStringList others = ordering.otherGroupMembers(name);
    auto addPlacementMenus = [&]() {
        if (others.isEmpty())
            return;
        // Labels go through asTyped because Qt reads a single & in a menu text as a mnemonic mark,
        // while the target stays the raw name.
        const auto label = &MnemonicText::asTyped;
        QMenu *before = menu->addMenu(QStringLiteral("Move Before"));
        for (const QString &other : others)
            addChoice(before, label(other), MoveBeforeCommand, choice, other);
        QMenu *after = menu->addMenu(QStringLiteral("Move After"));
        for (const QString &other : others)
            addChoice(after, label(other), MoveAfterCommand, choice, other);
    };
    // Placement next to a named neighbour is offered in the top and bottom groups. An automatic
    // entry has to be moved into one of them first.
    if (group == ScreenplayDocument::AutomaticGroup) {
        addChoice(menu, QStringLiteral("Move to Top"), MoveToTopCommand, choice);
        addChoice(menu, QStringLiteral("Move to Bottom"), MoveToBottomCommand, choice);
    } else if (group == ScreenplayDocument::TopGroup) {
        addPlacementMenus();
        addChoice(menu, QStringLiteral("Move to Bottom"), MoveToBottomCommand, choice);
        addChoice(menu, returnFromTopText, ReturnToAutomaticCommand, choice);
    } else if (group == ScreenplayDocument::BottomGroup) {
        addPlacementMenus();
        addChoice(menu, QStringLiteral("Move to Top"), MoveToTopCommand, choice);
        addChoice(menu, returnFromBottomText, ReturnToAutomaticCommand, choice);
    }
    menu->addSeparator();
}

// Runs an ordering command; false when the choice is not one or changed
// nothing.
bool runOrderingCommand(CatalogueOrdering &ordering, const QString &name, const MenuChoice &choice)
{
    // The result is passed on unchanged, so a move that had no effect does not mark the project as
    // changed.
    switch (choice.command) {
    case MoveToTopCommand:
        return ordering.moveToTop(name);
    case MoveToBottomCommand:
        return ordering.moveToBottom(name);
    case ReturnToAutomaticCommand:
        return ordering.returnToAutomatic(name);
    case MoveBeforeCommand:
        return ordering.moveBefore(name, choice.target);
    case MoveAfterCommand:
        return ordering.moveAfter(name, choice.target);
    default:
        return false;
    }
}

// Has to list the same commands as runOrderingCommand: the menus ask this first, so a move missing
// here would not be carried out.
bool isOrderingCommand(Command command)
{
    return command == MoveToTopCommand || command == MoveToBottomCommand
        || command == ReturnToAutomaticCommand || command == MoveBeforeCommand
        || command == MoveAfterCommand;
}

// A QLabel in its default format guesses whether its text is rich text, so a name containing tags
// would be rendered as markup; plain text shows it literally. The label has no parent until the
// caller's layout takes it.
QLabel *plainLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A scroll area of "name: count" lines.
QScrollArea *countList(const QList<std::pair<QString, int>> &rows)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->setAlignment(Qt::AlignTop);
    // The two-string form of arg fills both markers in one pass, so a percent sequence inside a
    // name is not replaced again: AGENT %2 with count 3 becomes "AGENT %2: 3".
    for (const auto &row : rows)
        layout->addWidget(plainLabel(QStringLiteral("%1: %2").arg(row.first,
                                                                    QString::number(row.second))));
    // The scroll area owns the content from here on. The layout is filled beforehand, so its size
    // is known when the area takes it.
    area->setWidget(content);
    return area;
}

QList<std::pair<QString, int>> usageRows(const QList<ScreenplayEditor::CharacterUsage> &usages)
{
    QList<std::pair<QString, int>> rows;
    for (const ScreenplayEditor::CharacterUsage &usage : usages)
        rows.append({usage.name, usage.count});
    return rows;
}

QLabel *nameHeading(const QString &name)
{
    QLabel *label = plainLabel(name);
    QFont font = label->font();
    font.setPointSize(14);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

// The frame both details dialogs share: the name on top, then a row with the
// notes on the left; the caller adds its statistics panel to the row.
struct DetailsFrame
{
    QVBoxLayout *layout = nullptr;
    // Has no parent until the caller adds it to layout; the same holds for notes until it is added
    // to row.
    QHBoxLayout *row = nullptr;
    QPlainTextEdit *notes = nullptr;
};

// Returns with just the heading in place. The two dialogs give the notes different stretch
// factors, 1 to 1 against the panel for characters and 2 to 1 for locations, so each caller must
// attach notes and row itself before running the dialog.
DetailsFrame buildDetailsFrame(QDialog &dialog, const QString &title, const QString &name)
{
    DetailsFrame frame;
    dialog.setWindowTitle(title);
    dialog.resize(800, 600);
    frame.layout = new QVBoxLayout(&dialog);
    frame.layout->addWidget(nameHeading(name));
    frame.row = new QHBoxLayout;
    frame.notes = new QPlainTextEdit;
    // Tab then moves on to the next control instead of typing a tab into the notes.
    frame.notes->setTabChangesFocus(true);
    return frame;
}

// The entries that end both catalogue menus.
void addHidingEntries(QMenu *menu, const QString &manageHiddenText, MenuChoice *choice)
{
    addChoice(menu, QStringLiteral("Hide from Shortcuts"), HideCommand, choice);
    addChoice(menu, manageHiddenText, ManageHiddenCommand, choice);
    menu->addSeparator();
    addChoice(menu, QStringLiteral("Cancel"), CancelCommand, choice);
}

// An exact, case-sensitive comparison of the whole block text, and for cues alone; a mention of
// the name in action or dialogue does not count.
bool cueNamesCharacter(const ScreenplayBlock &block, const QString &name)
{
    return block.type() == Character && block.text() == name;
}

} // namespace

// Called once the catalogue has been altered. A missing editor is tolerated, so callers need no
// check of their own.
void ShortcutPalette::noteCatalogueChange()
{
    if (m_screenplayEditor)
        m_screenplayEditor->markProjectChanged();
}

void ShortcutPalette::showCharacterManagementMenu(const QString &name, const QPoint &globalPos)
{
    showCharacterShortcutMenu(name, globalPos);
}

// Passes through the same filter as a right click, so a text such as INT. or DAY opens no menu
// here either.
void ShortcutPalette::showLocationManagementMenu(const QString &name, const QPoint &globalPos)
{
    showSceneShortcutMenu(name, globalPos);
}

// ---- the character menu -----------------------------------------------------

void ShortcutPalette::showCharacterShortcutMenu(const QString &name, const QPoint &globalPos)
{
    // The dialog methods called further down dereference both pointers without checking again.
    if (!m_document || !m_screenplayEditor)
        return;
    // One ordering object serves both the menu's construction and the move that follows, so it has
    // to stay alive past exec.
    CatalogueOrdering ordering(*m_document, CatalogueOrdering::Characters);
    MenuChoice choice;
    QMenu menu(this);
    addChoice(&menu, QStringLiteral("View/Edit Character Details"), DetailsCommand, &choice);
    menu.addSeparator();
    // Renaming rewrites cues, which a locked script does not allow.
    addChoice(&menu, QStringLiteral("Change Name"), RenameCommand, &choice)
        ->setEnabled(m_screenplayEditor->canModifyScreenplay());
    addChoice(&menu, QStringLiteral("Delete Character"), DeleteCommand, &choice);
    menu.addSeparator();
    addOrderingEntries(&menu, ordering, name, QStringLiteral("Return to Automatic Sorting"),
                       QStringLiteral("Return to Automatic Sorting"), &choice);
    addHidingEntries(&menu, QStringLiteral("Manage Hidden Characters..."), &choice);
    menu.exec(globalPos);

    // The buttons are rebuilt even if the move changed nothing, while the project is marked only
    // when it did.
    if (isOrderingCommand(choice.command)) {
        if (runOrderingCommand(ordering, name, choice))
            noteCatalogueChange();
        rebuildCharacterMode();
        return;
    }
    // Details needs no rebuild because notes appear on no button, and rename and delete rebuild on
    // their own once they have gone through.
    switch (choice.command) {
    case DetailsCommand:
        showCharacterDetailsDialog(name);
        break;
    case RenameCommand:
        renameCharacterEntry(name);
        break;
    case DeleteCommand:
        deleteCharacterEntry(name);
        break;
    case HideCommand:
        // Without this test, a name that has no catalogue entry would mark the project as changed
        // although nothing was hidden.
        if (m_document->character(name)) {
            m_document->hideCharacter(name);
            noteCatalogueChange();
        }
        rebuildCharacterMode();
        break;
    case ManageHiddenCommand:
        showHiddenEntriesDialog(true);
        rebuildCharacterMode();
        break;
    default:
        break;
    }
}

void ShortcutPalette::showCharacterDetailsDialog(const QString &name)
{
    QDialog dialog(this);
    const DetailsFrame frame = buildDetailsFrame(dialog, QStringLiteral("Character Details"), name);
    // If there is no entry the notes open empty, but the statistics are still built from the name.
    if (const ScreenplayDocument::Character *entry = m_document->character(name)) {
        frame.notes->setPlainText(entry->notes);
        qCDebug(lcPaletteMenus) << "Loaded details:" << entry->notes.size() << "characters";
    }
    frame.row->addWidget(frame.notes, 1);

    const ScreenplayEditor::CharacterStatistics stats =
        m_screenplayEditor->buildCharacterStatistics(name);
    auto *panel = new QWidget;
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setAlignment(Qt::AlignTop);
    panelLayout->addWidget(
        plainLabel(QStringLiteral("Dialogue Units: %1").arg(stats.dialogueUnitCount)));
    panelLayout->addSpacing(12);
    panelLayout->addWidget(plainLabel(QStringLiteral("Locations")));
    QList<std::pair<QString, int>> locationRows;
    for (auto it = stats.locationCounts.cbegin(); it != stats.locationCounts.cend(); ++it)
        locationRows.append({it.key(), it.value()});
    QScrollArea *locations = countList(locationRows);
    // A maximum lets a short location list take less room, while the conversation list below is
    // held at exactly 220 pixels.
    locations->setMaximumHeight(220);
    panelLayout->addWidget(locations);
    panelLayout->addSpacing(12);
    panelLayout->addWidget(plainLabel(QStringLiteral("Conversations With")));
    QScrollArea *conversations = countList(usageRows(stats.sharedScenes));
    conversations->setFixedHeight(220);
    panelLayout->addWidget(conversations);
    frame.row->addWidget(panel, 1);
    frame.layout->addLayout(frame.row);
    // The entry is looked up anew on Save instead of keeping the pointer from above, as the
    // catalogue could change while the dialog is open. Capturing name by reference works because
    // runDetailsDialog returns only after the dialog has closed.
    runDetailsDialog(dialog, frame.layout, frame.notes, [this, &name]() -> QString * {
        ScreenplayDocument::Character *entry = m_document->character(name);
        return entry ? &entry->notes : nullptr;
    });
}

// Save and Cancel under a details dialog, then the dialog itself. Save writes
// the notes into the entry, if it still exists, and saves the project.
void ShortcutPalette::runDetailsDialog(QDialog &dialog, QVBoxLayout *layout,
                                       const QPlainTextEdit *notes,
                                       const std::function<QString *()> &entryNotes)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Save)->setDefault(true);
    layout->addWidget(buttons);
    // Captures the parameters by reference, which holds because exec below blocks until the dialog
    // is finished.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&]() {
        // A null result means the entry has gone: the typed notes are dropped, nothing is marked
        // or saved, and the dialog still closes as accepted.
        if (QString *target = entryNotes()) {
            *target = notes->toPlainText();
            qCDebug(lcPaletteMenus) << "Saved details:" << target->size() << "characters";
            // The notes must be in the entry by now, or the save that follows would write the old
            // text.
            noteCatalogueChange();
            m_screenplayEditor->saveProject();
        }
        dialog.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.exec();
}

void ShortcutPalette::renameCharacterEntry(const QString &name)
{
    // The menu already disables its entry for a locked script; repeating the test here covers any
    // other caller.
    if (!m_screenplayEditor->canModifyScreenplay())
        return;
    bool ok = false;
    const QString answer =
        QInputDialog::getText(this, QStringLiteral("Change Character Name"),
                              QStringLiteral("New Character Name:"), QLineEdit::Normal, name, &ok);
    // Typing " anna " gives ANNA, which for an entry already called ANNA counts as no change and
    // ends here. A cancelled input is caught by ok, because the returned text alone is no reliable
    // sign of it.
    const QString newName = answer.trimmed().toUpper();
    if (!ok || newName.isEmpty() || newName == name)
        return;

    QMessageBox question(QMessageBox::Question, QStringLiteral("Character Rename"),
                         QStringLiteral("Dialogue/action references to \"") + name
                             + QStringLiteral("\" are not changed automatically.\n\nContinue?"),
                         QMessageBox::Yes | QMessageBox::Cancel, this);
    question.setTextFormat(Qt::PlainText);
    if (question.exec() != QMessageBox::Yes)
        return;
    // The script's cues and the catalogue entry are renamed by separate calls; dropping either
    // would leave the two under different names. Both come after the confirmation, so backing out
    // changes nothing.
    m_screenplayEditor->renameCharacter(name, newName);
    // An entry that already has the new name absorbs the old one.
    if (m_document->renameCharacterEntry(name, newName))
        noteCatalogueChange();
    rebuildCharacterMode();
}

void ShortcutPalette::deleteCharacterEntry(const QString &name)
{
    // A bare cue in the script, or in a dual-dialogue column, still uses
    // the entry.
    bool inScript = false;
    // Once a match is found the flag stays true and further comparisons are skipped, though the
    // loops run to their end. A single match is enough to refuse the deletion.
    for (const ScreenplayBlock &block : m_screenplayEditor->screenplayBlocks())
        inScript = inScript || cueNamesCharacter(block, name);
    for (const DualDialogueData &dual : m_screenplayEditor->dualDialogues()) {
        for (const ScreenplayBlock &block : dual.left + dual.right)
            inScript = inScript || cueNamesCharacter(block, name);
    }
    // The refusal comes before the confirmation, so the user is not asked about a deletion that
    // cannot go ahead.
    if (inScript) {
        QMessageBox refusal(QMessageBox::Information, QStringLiteral("Cannot Delete Character"),
                            QStringLiteral("This character still exists in the screenplay.\n\n"
                                           "You may remove this name from the shortcut menu by "
                                           "selecting \"Hide from Shortcuts.\""),
                            QMessageBox::Ok, this);
        refusal.setTextFormat(Qt::PlainText);
        refusal.exec();
        return;
    }
    QMessageBox question(QMessageBox::Question, QStringLiteral("Delete Character"),
                         QStringLiteral("Delete \"") + name
                             + QStringLiteral("\"?\n\nThis will permanently delete this "
                                              "character's saved details."),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setTextFormat(Qt::PlainText);
    if (question.exec() != QMessageBox::Yes)
        return;
    // Tested again after the confirmation, so the project is marked only if there was an entry to
    // delete.
    if (m_document->character(name)) {
        m_document->deleteCharacter(name);
        noteCatalogueChange();
    }
    rebuildCharacterMode();
}

// ---- hidden entries -----------------------------------------------------------

void ShortcutPalette::showHiddenEntriesDialog(bool characters)
{
    const auto rebuild = [this, characters]() {
        if (characters)
            rebuildCharacterMode();
        else
            rebuildSceneMode();
    };
    // Changes the catalogue and marks the project but leaves the list and the buttons alone; the
    // click handlers take care of those.
    const auto restore = [this, characters](const QString &name) {
        if (characters)
            m_document->showCharacter(name);
        else
            m_document->showSceneLocation(name);
        noteCatalogueChange();
    };

    QDialog dialog(this);
    dialog.setWindowTitle(characters ? QStringLiteral("Hidden Characters")
                                     : QStringLiteral("Hidden Scene Locations"));
    dialog.resize(360, 300);
    auto *layout = new QVBoxLayout(&dialog);
    auto *list = new QListWidget;
    // Both catalogues are walked as the same entry type, so one loop serves both. The entries are
    // read only before the dialog opens; restoring goes by name.
    const auto &entries = characters ? m_document->characters() : m_document->sceneLocations();
    for (const ScreenplayDocument::CatalogueEntry &entry : entries) {
        if (entry.hidden)
            list->addItem(entry.name);
    }
    layout->addWidget(list);

    auto *row = new QHBoxLayout;
    auto *restoreSelected = new QPushButton(QStringLiteral("Restore Selected"));
    auto *restoreAll = new QPushButton(QStringLiteral("Restore All"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    row->addWidget(restoreSelected);
    row->addWidget(restoreAll);
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);

    connect(restoreSelected, &QPushButton::clicked, &dialog, [=]() {
        QListWidgetItem *item = list->currentItem();
        if (!item)
            return;
        // The name is read before the item is destroyed. takeItem removes the row but leaves the
        // item to the caller, hence the delete.
        restore(item->text());
        delete list->takeItem(list->row(item));
        rebuild();
    });
    connect(restoreAll, &QPushButton::clicked, &dialog, [=]() {
        // Taking row 0 each time needs no index bookkeeping as the list shrinks, and an empty list
        // ends the loop at once.
        while (list->count() > 0) {
            QListWidgetItem *item = list->takeItem(0);
            restore(item->text());
            delete item;
            rebuild();
        }
    });
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
    // Runs however the dialog was closed, even when nothing was restored.
    rebuild();
}

// ---- the location menu --------------------------------------------------------

void ShortcutPalette::showSceneShortcutMenu(const QString &name, const QPoint &globalPos)
{
    // A right click in scene mode passes on the text of the button that was hit, so prefixes and
    // times have to be turned away here; they name no location. The list must match the texts
    // those buttons are made from.
    static const QStringList fixedTexts = {
        QStringLiteral("INT."),  QStringLiteral("EXT."),       QStringLiteral("INT./EXT."),
        QStringLiteral("DAY"),   QStringLiteral("NIGHT"),      QStringLiteral("CONTINUOUS"),
        QStringLiteral("SAME"),  QStringLiteral("LATER"),      QStringLiteral("MOMENTS LATER")};
    if (!m_document || !m_screenplayEditor || fixedTexts.contains(name))
        return;
    CatalogueOrdering ordering(*m_document, CatalogueOrdering::Locations);
    MenuChoice choice;
    QMenu menu(this);
    addChoice(&menu, QStringLiteral("Details"), DetailsCommand, &choice);
    menu.addSeparator();
    addOrderingEntries(&menu, ordering, name, QStringLiteral("Return to Automatic"),
                       QStringLiteral("Return to Automatic Sorting"), &choice);
    addHidingEntries(&menu, QStringLiteral("Manage Hidden Locations..."), &choice);
    menu.exec(globalPos);

    // Handled ahead of the switch, which has no cases for moves and would drop them silently.
    if (isOrderingCommand(choice.command)) {
        if (runOrderingCommand(ordering, name, choice))
            noteCatalogueChange();
        rebuildSceneMode();
        return;
    }
    switch (choice.command) {
    case DetailsCommand:
        showLocationDetailsDialog(name);
        break;
    case HideCommand:
        if (m_document->sceneLocation(name)) {
            m_document->hideSceneLocation(name);
            noteCatalogueChange();
        }
        rebuildSceneMode();
        break;
    case ManageHiddenCommand:
        showHiddenEntriesDialog(false);
        rebuildSceneMode();
        break;
    // Only the explicit Cancel is logged; dismissing the menu leaves NoCommand and takes the
    // default branch.
    case CancelCommand:
        qCDebug(lcPaletteMenus) << "Cancel";
        break;
    default:
        break;
    }
}

void ShortcutPalette::showLocationDetailsDialog(const QString &name)
{
    QDialog dialog(this);
    const DetailsFrame frame = buildDetailsFrame(dialog, QStringLiteral("Location Details"), name);
    // Without an entry the field stays empty, and Save then finds nowhere to write.
    if (const ScreenplayDocument::SceneLocation *entry = m_document->sceneLocation(name))
        frame.notes->setPlainText(entry->notes);
    frame.row->addWidget(frame.notes, 2);

    const ScreenplayEditor::LocationStatistics stats =
        m_screenplayEditor->buildLocationStatistics(name);
    auto *panel = new QWidget;
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setAlignment(Qt::AlignTop);
    // Only numbers go into these two; the names below are plain text.
    panelLayout->addWidget(
        new QLabel(QStringLiteral("<b>Scene Count</b><br>%1").arg(stats.sceneCount)));
    panelLayout->addSpacing(12);
    // Seven strings in a single arg call are filled in one pass, %1 with the day count through to
    // %7 with the remainder. The line breaks are markup, which a QLabel in its default format
    // recognises.
    const QString times =
        QStringLiteral("DAY: %1<br>NIGHT: %2<br>CONTINUOUS: %3<br>SAME: %4<br>LATER: %5<br>"
                       "MOMENTS LATER: %6<br>OTHER: %7")
            .arg(QString::number(stats.dayCount), QString::number(stats.nightCount),
                 QString::number(stats.continuousCount), QString::number(stats.sameCount),
                 QString::number(stats.laterCount), QString::number(stats.momentsLaterCount),
                 QString::number(stats.otherCount));
    panelLayout->addWidget(new QLabel(QStringLiteral("<b>Time of Day</b><br>") + times));
    panelLayout->addSpacing(12);
    panelLayout->addWidget(plainLabel(QStringLiteral("Characters")));
    QScrollArea *characters = countList(usageRows(stats.characters));
    characters->setFixedHeight(300);
    panelLayout->addWidget(characters);
    frame.row->addWidget(panel, 1);
    frame.layout->addLayout(frame.row);
    // Runs when Save is pressed, so it yields the entry as it is then, or null if it has been
    // removed.
    runDetailsDialog(dialog, frame.layout, frame.notes, [this, &name]() -> QString * {
        ScreenplayDocument::SceneLocation *entry = m_document->sceneLocation(name);
        return entry ? &entry->notes : nullptr;
    });
}
