#include "support/testmain.h"

#include "app/mainwindow.h"
#include "editing/modalanswer.h"
#include "model/applicationsettings.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "support/scriptfixture.h"
#include "support/showntext.h"
#include "view/modalanswers.h"

#include <QKeySequence>
#include <QMenu>
#include <QPushButton>

#include <memory>

// Menus of the main window whose entries are names the user typed: a
// location, or a release named in the Lock Revision dialog. An "&" in them
// shows as typed and gives the entry no shortcut letter.
class TestNameMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void jumpMenusShowNamesAsTyped_data();
    void jumpMenusShowNamesAsTyped();
    void revisionMenuShowsReleaseNamesAsTyped();

private:
    std::unique_ptr<MainWindow> m_window;
};

namespace {

// The texts of a popup's entries and of its submenus' entries, raw.
QStringList entryTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        texts.append(action->text());
        if (action->menu())
            texts += entryTexts(action->menu());
    }
    return texts;
}

// The entries of the menu that a click on the button pops up; empty when
// none pops up. The answer holds its own list, so a menu that comes later
// writes into nothing of this call's.
QStringList popupTexts(QPushButton *button)
{
    auto texts = std::make_shared<QStringList>();
    ModalAnswers::when<QMenu>([texts](QMenu *menu) {
        *texts = entryTexts(menu);
        menu->close();
    });
    button->click();
    return *texts;
}

bool showsAsTyped(const QStringList &texts, const QString &typed)
{
    for (const QString &text : texts) {
        if (QuillaneTest::shownText(text) == typed)
            return QKeySequence::mnemonic(text).isEmpty();
    }
    return false;
}

} // namespace

void TestNameMenus::init()
{
    ApplicationSettings().setShortcutPanelVisible(true);
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    ScriptFixture script;
    script.heading(QStringLiteral("INT. BAR & GRILL - NIGHT"))
        .action(2)
        .cue(QStringLiteral("R&B SINGER"))
        .dialogue(1)
        .heading(QStringLiteral("EXT. STREET - DAY"))
        .action(40);
    m_window->editor()->setScreenplayBlocks(script.blocks(), script.dualDialogues());
    m_window->document()->addSceneLocation(QStringLiteral("BAR & GRILL"));
    m_window->document()->addCharacter(QStringLiteral("R&B SINGER"));
}

void TestNameMenus::cleanup()
{
    m_window.reset();
}

void TestNameMenus::jumpMenusShowNamesAsTyped_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("location") << "locationButton" << "BAR & GRILL";
    QTest::newRow("character") << "characterButton" << "R&B SINGER";
}

void TestNameMenus::jumpMenusShowNamesAsTyped()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    auto *opener = m_window->findChild<QPushButton *>(button);
    QVERIFY(opener);
    const QStringList texts = popupTexts(opener);
    QVERIFY2(showsAsTyped(texts, name), qPrintable(texts.join(QLatin1Char('|'))));
}

void TestNameMenus::revisionMenuShowsReleaseNamesAsTyped()
{
    ModalAnswer::answerBox(QStringLiteral("Lock Script"));
    m_window->lockScript();
    ScreenplayDocument &document = *m_window->document();
    ScreenplayRevisionRelease *release = document.createRevisionRelease();
    release->name = QStringLiteral("HAIR & MAKEUP PASS");
    release->showDate = false;
    ScreenplayRevision revision;
    revision.id = document.nextRevisionId();
    revision.pageNumber = 1;
    revision.locked = true;
    revision.releaseId = release->id;
    revision.blocks = {ScreenplayBlock(9000, Action, QStringLiteral("x"))};
    document.revisions().append(revision);

    QPushButton *lock = nullptr;
    for (QPushButton *candidate : m_window->findChildren<QPushButton *>()) {
        if (candidate->toolTip() == QLatin1String("Script Locked"))
            lock = candidate;
    }
    QVERIFY(lock);
    const QStringList texts = popupTexts(lock);
    QVERIFY2(showsAsTyped(texts, QStringLiteral("HAIR & MAKEUP PASS")),
             qPrintable(texts.join(QLatin1Char('|'))));
}

QUILLANE_TEST_MAIN(TestNameMenus)
#include "tst_namemenus.moc"
