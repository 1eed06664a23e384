// The Help menu: the tutorial pages and the About box.
#include "app/mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace {

using Page = HelpDialog::HelpPage;

// One menu row. Only the pointer to the text is kept, so it must be a string literal or otherwise
// outlive the tables; the translation is looked up when the menu is built.
struct HelpEntry
{
    const char *text;
    Page page;
};

// Rows appear in the menu in table order. A doubled && shows as one ampersand, where a single one
// would mark a keyboard mnemonic.
const HelpEntry kEditorTutorials[] = {
    {"Quillane Overview...", Page::OverviewPage},
    {"Smart Palette...", Page::SmartPalettePage},
    {"Character Management...", Page::CharacterManagementPage},
    {"Auto-Cap && Ghost Text Completion...", Page::AutoCapGhostTextPage},
    {"Hyphen - Smart Punctuation...", Page::SmartPunctuationPage},
    {"Semantic Selections...", Page::SemanticSelectionsPage},
    {"Dual-Dialogue...", Page::DualDialoguePage},
    {"Beat Rail...", Page::BeatRailPage},
    {"Beat Board...", Page::BeatBoardPage},
    {"ALT Rail...", Page::AltRailPage},
    {"Reports...", Page::ReportsPage},
    {"Keyboard Shortcuts...", Page::KeyboardShortcutsPage},
};

const HelpEntry kAnalyticsTutorials[] = {
    {"Analytics Overview...", Page::AnalyticsOverviewPage},
    {"Character Analytics...", Page::CharacterAnalyticsPage},
    {"Location Analytics...", Page::LocationAnalyticsPage},
    {"Act Analytics...", Page::ActAnalyticsPage},
    {"Beat Analytics...", Page::BeatAnalyticsPage},
};

const HelpEntry kProductionTutorials[] = {
    {"Production Overview...", Page::ProductionOverviewPage},
    {"Locking the Screenplay...", Page::LockingScreenplayPage},
    {"Revisions...", Page::RevisionsPage},
    {"Production Tagging...", Page::ProductionTaggingPage},
    {"Production Manager...", Page::ProductionManagerPage},
    {"Advanced Edits...", Page::AdvancedProductionEditsPage},
};

} // namespace

// Quick Start opens the same page as the first editor tutorial. The submenus come from the tables,
// so a new tutorial needs only a table row with its page.
void MainWindow::buildHelpMenu()
{
    QMenu *menu = m_menuBar->addMenu(tr("&Help"));
    // The page is captured by value because the inner lambda runs on a click, long after this
    // method has returned.
    const auto addEntry = [this](QMenu *to, const QString &text, Page page) {
        connect(to->addAction(text), &QAction::triggered, this, [this, page] { showHelpPage(page); });
    };
    addEntry(menu, tr("Quick Start..."), Page::OverviewPage);
    menu->addSeparator();
    // Taking the entries as a reference to auto keeps the array type and with it the length, so
    // one lambda loops over tables of 12, 5 and 6 rows. A plain pointer parameter would lose the
    // length.
    const auto addSubmenu = [&](const QString &title, const auto &entries) {
        QMenu *submenu = menu->addMenu(title);
        for (const HelpEntry &entry : entries)
            addEntry(submenu, tr(entry.text), entry.page);
    };
    addSubmenu(tr("Editor Tutorials"), kEditorTutorials);
    addSubmenu(tr("Analytics Tutorials"), kAnalyticsTutorials);
    addSubmenu(tr("Production Tutorials"), kProductionTutorials);
    menu->addSeparator();
    connect(menu->addAction(tr("About Quillane...")), &QAction::triggered, this,
            &MainWindow::showAbout);
}

// The page is chosen before exec, because exec blocks until the dialog is closed. The dialog lives
// on the stack and is gone when the method returns.
void MainWindow::showHelpPage(HelpDialog::HelpPage page)
{
    HelpDialog dialog(this);
    dialog.showPage(page);
    dialog.exec();
}

void MainWindow::showAbout()
{
    // The message box recognises the tags and shows the text as rich text, so literal angle
    // brackets or ampersands added here need escaping.
    QMessageBox::about(
        this, tr("About Quillane"),
        tr("<h2>Quillane</h2>"
           "<p>Quillane is a screenwriting program built so that writers spend less time "
           "formatting and more time writing.</p>"
           "<p>It takes care of the common chores of a screenplay &mdash; element formatting, "
           "capitals, character names and scene headings, page breaks with (MORE) and "
           "(CONT'D) &mdash; so that the story gets your full attention.</p>"));
}
