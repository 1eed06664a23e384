/*
 * Runs EmptyBlockReview on a real editor and document and answers its message boxes by button
 * text. Since run() blocks while a box is open, a test queues its answers with answerInOrder first
 * and calls run() afterwards. init builds fresh objects for each test, and makeReview supplies
 * settings callbacks backed by m_colorful and m_count, so the tests can preset and read back what
 * the review stores. The checks then compare the texts seen, the blocks left in the editor and the
 * result of run(), where true lets printing go on.
 */
#include "support/testmain.h"

#include "model/applicationsettings.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "view/emptyblockreview.h"
#include "view/modalanswers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMessageBox>

#include <memory>

namespace {

using Step = std::function<void(QMessageBox *)>;

// Answers the message boxes that come up one after another, in order.
void answerInOrder(QList<Step> steps)
{
    if (steps.isEmpty())
        return;
    const Step first = steps.takeFirst();
    // The remaining steps are captured by value, since this call has returned by the time the box
    // opens.
    ModalAnswers::when<QMessageBox>([first, steps](QMessageBox *box) {
        // The next answer is registered before this box is clicked away, so the guard already
        // expects one when the following box opens.
        answerInOrder(steps);
        first(box);
    });
}

Step press(const QString &button, QStringList *seen = nullptr)
{
    return [button, seen](QMessageBox *box) {
        // The text is noted before the click, while the box is still open. The list must outlive
        // the box, because only its pointer is captured.
        if (seen)
            seen->append(box->text());
        QAbstractButton *target = ModalAnswers::buttonWithText(box, button);
        // A missing button fails the test and returns from this lambda only, leaving the box
        // unclicked.
        QVERIFY2(target, qPrintable(button));
        target->click();
    };
}

// Without a text the block is an empty one, which is what the review looks for.
ScreenplayBlock block(int id, ScreenplayBlockType type, const QString &text = QString())
{
    return ScreenplayBlock(id, type, text);
}

} // namespace

// Each test starts from a new view, document and editor with no blocks set, a colorful voice and a
// counter of 0. Tests that need another state set the members before they call makeReview.
class TestEmptyBlockReview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void questionTexts_data();
    void questionTexts();
    void noEmptyBlocksPrintsAtOnce();
    void offenseCounterRisesWhileColorful();
    void plainVoiceLeavesTheCounter();
    void checkBoxStateIsStoredOnCancel();
    void thirdReviewStartsWithEvery();
    void printAnywayAndMissingSettings();
    void previousAndNextWrap();
    void removeStepsToTheBlockThatTookItsPlace();
    void removeAllLeavesDualDialogue();
    void doneKeepsTheEmptyBlocks();
    void lastRemainingBlockIsNeverOffered();
    void lockedScriptOffersNoRemoval();
    void applicationSettingsAreTheDefault();

private:
    EmptyBlockReview makeReview();
    QList<int> blockIds() const;

    std::unique_ptr<QWidget> m_view;
    std::unique_ptr<ScreenplayDocument> m_document;
    std::unique_ptr<ScreenplayEditor> m_editor;
    // This and the counter below take the place of the stored settings: the review reads and
    // writes them through the callbacks from makeReview.
    bool m_colorful = true;
    int m_count = 0;
    // Raised each time the review asks for the cursor to be scrolled into view.
    int m_scrolls = 0;
};

void TestEmptyBlockReview::init()
{
    m_view = std::make_unique<QWidget>();
    m_document = std::make_unique<ScreenplayDocument>();
    m_editor = std::make_unique<ScreenplayEditor>();
    m_editor->setDocument(m_document.get());
    m_colorful = true;
    m_count = 0;
    m_scrolls = 0;
}

void TestEmptyBlockReview::cleanup()
{
    // The editor goes first because it was given a plain pointer to the document, which this
    // fixture owns.
    m_editor.reset();
    m_document.reset();
    m_view.reset();
}

EmptyBlockReview TestEmptyBlockReview::makeReview()
{
    EmptyBlockReview::Settings settings;
    // The callbacks capture this fixture, so a review must not outlive the test. The tests call
    // run() on the temporary that makeReview returns, which lives until the end of that statement.
    settings.colorfulFormattingWarnings = [this]() { return m_colorful; };
    settings.setColorfulFormattingWarnings = [this](bool colorful) { m_colorful = colorful; };
    settings.formattingWarningOffenseCount = [this]() { return m_count; };
    settings.setFormattingWarningOffenseCount = [this](int count) { m_count = count; };
    EmptyBlockReview review(m_editor.get(), m_view.get(), settings);
    review.setScrollToCursor([this]() { ++m_scrolls; });
    // A fixed index keeps a randomly chosen text the same from run to run.
    review.setRandomIndex([](int) { return 15; });
    return review;
}

QList<int> TestEmptyBlockReview::blockIds() const
{
    QList<int> ids;
    for (const ScreenplayBlock &b : m_editor->screenplayBlocks())
        ids.append(b.blockId());
    return ids;
}

void TestEmptyBlockReview::questionTexts_data()
{
    QTest::addColumn<bool>("colorful");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    const QString plain = QStringLiteral("Empty blocks were found in this screenplay.");
    const QString plainInfo =
        QStringLiteral("Would you like to review and correct them before printing?");
    // The count includes the review being asked about, so 1 is the very first one. Counts 1 to 6
    // each have their own text.
    QTest::newRow("first") << true << 1 << plain << plainInfo;
    QTest::newRow("second") << true << 2 << QStringLiteral("Not again!")
                            << QStringLiteral(
                                   "We make it so easy not to fuck up, and yet here you are...");
    QTest::newRow("third") << true << 3 << QStringLiteral("EVERY.") << QString();
    QTest::newRow("fourth") << true << 4
                            << QStringLiteral("If you don't cut it out, I'm going to start "
                                              "removing these ahead of time.")
                            << QStringLiteral("When you aren't looking.");
    QTest::newRow("fifth") << true << 5 << QStringLiteral("We've come a long way together.")
                           << QStringLiteral("We've accomplished so much. I really thought we "
                                             "were past this.");
    QTest::newRow("sixth") << true << 6 << QStringLiteral("You know why I'm here.")
                           << QStringLiteral("Let's clean up your empty blocks.");
    // A count of 40 is past the fixed texts, so the main text comes from the random list and the
    // plain sentence moves to the informative line.
    QTest::newRow("random") << true << 40 << QStringLiteral("I saw that.") << plain;
    // The voice wins over the count: 5 has a colorful text of its own, yet the plain pair is
    // expected.
    QTest::newRow("plain voice") << false << 5 << plain << plainInfo;
}

void TestEmptyBlockReview::questionTexts()
{
    QFETCH(bool, colorful);
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(QString, informative);
    QString gotText;
    QString gotInformative;
    // The index 15 matters only for the row with the random text. It lies inside the list, whose
    // size of 28 is checked below.
    EmptyBlockReview::questionTexts(colorful, count, 15, gotText, gotInformative);
    QCOMPARE(gotText, text);
    QCOMPARE(gotInformative, informative);
    QCOMPARE(EmptyBlockReview::randomTexts().size(), 28);
    QCOMPARE(EmptyBlockReview::randomTexts().first(), QStringLiteral("Oh, for fuck's sake."));
}

void TestEmptyBlockReview::noEmptyBlocksPrintsAtOnce()
{
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action, QStringLiteral("Rain."))});
    // No answer is queued, so a box opened here by mistake would be closed by the ModalGuard and
    // fail the test.
    QVERIFY(makeReview().run());
    QCOMPARE(m_count, 0);
}

void TestEmptyBlockReview::offenseCounterRisesWhileColorful()
{
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action)});
    QStringList seen;
    answerInOrder({press(QStringLiteral("Cancel"), &seen)});
    QVERIFY(!makeReview().run());
    QCOMPARE(m_count, 1);
    // Each run uses a new review, so the count carries over only through m_count. It goes from 0
    // to 1 for the first text and from 1 to 2 for the second.
    answerInOrder({press(QStringLiteral("Cancel"), &seen)});
    QVERIFY(!makeReview().run());
    QCOMPARE(m_count, 2);
    QCOMPARE(seen, (QStringList{"Empty blocks were found in this screenplay.", "Not again!"}));
    QCOMPARE(m_editor->screenplayBlocks().size(), 2);
}

void TestEmptyBlockReview::plainVoiceLeavesTheCounter()
{
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action)});
    m_colorful = false;
    // If the counter rose here it would reach 5; in the plain voice it must stay at 4.
    m_count = 4;
    QStringList seen;
    QString informative;
    // Starts as true so that the check below can only pass if the answer ran and found the box
    // unticked.
    bool checked = true;
    answerInOrder({[&](QMessageBox *box) {
        informative = box->informativeText();
        checked = box->checkBox()->isChecked();
        press(QStringLiteral("Cancel"), &seen)(box);
    }});
    QVERIFY(!makeReview().run());
    QCOMPARE(m_count, 4);
    QCOMPARE(seen, QStringList{QStringLiteral("Empty blocks were found in this screenplay.")});
    QCOMPARE(informative,
             QStringLiteral("Would you like to review and correct them before printing?"));
    QVERIFY(!checked);
    QVERIFY(!m_colorful);
}

void TestEmptyBlockReview::checkBoxStateIsStoredOnCancel()
{
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action)});
    QString title;
    QString checkText;
    answerInOrder({[&](QMessageBox *box) {
        title = box->windowTitle();
        checkText = box->checkBox()->text();
        QVERIFY(box->checkBox()->isChecked());
        // Unticked and then cancelled: the new state must be stored even though the review is
        // given up.
        box->checkBox()->setChecked(false);
        QCOMPARE(box->parentWidget(), m_view.get());
        // The check box sits in a row of its own at the bottom, across the box.
        auto *grid = qobject_cast<QGridLayout *>(box->layout());
        QVERIFY(grid);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(box->checkBox()), &row, &column, &rowSpan,
                              &columnSpan);
        // Rows count from 0, so the last one is rowCount() - 1. Starting in column 0 and spanning
        // all columns means that nothing else shares the row.
        QCOMPARE(row, grid->rowCount() - 1);
        QCOMPARE(column, 0);
        QCOMPARE(columnSpan, grid->columnCount());
        press(QStringLiteral("Cancel"))(box);
    }});
    QVERIFY(!makeReview().run());
    QCOMPARE(title, QStringLiteral("Formatting Check"));
    QCOMPARE(checkText, QStringLiteral("Colorful Formatting Warnings"));
    QVERIFY(!m_colorful);
    // The count still rose from 0 to 1, as the voice was colorful when the question was asked.
    QCOMPARE(m_count, 1);
}

void TestEmptyBlockReview::thirdReviewStartsWithEvery()
{
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action)});
    // The counter rises before the text is picked, so a stored 2 leads to the text for 3.
    m_count = 2;
    QStringList seen;
    answerInOrder({press(QStringLiteral("Print Anyway"), &seen)});
    QVERIFY(makeReview().run());
    QCOMPARE(seen, QStringList{QStringLiteral("EVERY.")});
    QCOMPARE(m_count, 3);
}

void TestEmptyBlockReview::printAnywayAndMissingSettings()
{
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action)});
    answerInOrder({press(QStringLiteral("Print Anyway"))});
    QVERIFY(makeReview().run());
    QCOMPARE(m_editor->screenplayBlocks().size(), 2);

    // Without the main window's settings nothing is printed.
    EmptyBlockReview orphan(m_editor.get(), m_view.get(), EmptyBlockReview::Settings());
    // Block 2 is still empty, so the false comes from the missing callbacks. No answer is queued,
    // as no box is expected either.
    QVERIFY(!orphan.run());
}

void TestEmptyBlockReview::previousAndNextWrap()
{
    // The empty blocks have the ids 2, 4 and 5 and stand at the indexes 1, 3 and 4.
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action), block(3, Action, QStringLiteral("Rain.")),
                                   block(4, Action), block(5, Action)});
    QStringList seen;
    QList<int> caretBlocks;
    // The caret is read before the button is pressed, so it shows where the review put it for the
    // box now open.
    auto noteCaret = [&](QMessageBox *) { caretBlocks.append(m_editor->cursorBlock()); };
    auto step = [&](const QString &button) {
        // The button name is copied because the parameter of the outer lambda is gone before the
        // box opens. The locals of the test are still there, since run() returns first.
        return Step([&, button](QMessageBox *box) {
            noteCaret(box);
            press(button, &seen)(box);
        });
    };
    // From 1 of 3, Previous wraps to 3, the first Next wraps back to 1 and the second moves on to
    // 2, where Done ends the review.
    answerInOrder({press(QStringLiteral("Review")), step(QStringLiteral("Previous")),
                   step(QStringLiteral("Next")), step(QStringLiteral("Next")),
                   step(QStringLiteral("Done"))});
    QVERIFY(makeReview().run());
    QCOMPARE(seen, (QStringList{"Empty block 1 of 3", "Empty block 3 of 3", "Empty block 1 of 3",
                                "Empty block 2 of 3"}));
    // These are block indexes, not ids: 1, 4, 1 and 3 belong to the ids 2, 5, 2 and 4.
    QCOMPARE(caretBlocks, (QList<int>{1, 4, 1, 3}));
    // One scroll for each of the four review boxes; the opening question causes none.
    QCOMPARE(m_scrolls, 4);
}

void TestEmptyBlockReview::removeStepsToTheBlockThatTookItsPlace()
{
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action), block(3, Action, QStringLiteral("Rain.")),
                                   block(4, Action), block(5, Action)});
    QStringList seen;
    // Previous wraps to id 5, the last of three. With nothing after it, its removal leads to id 4
    // as 2 of 2, and removing that leads to id 2 as 1 of 1. The closing message needs an answer
    // too.
    answerInOrder({press(QStringLiteral("Review")), press(QStringLiteral("Previous"), &seen),
                   press(QStringLiteral("Remove"), &seen), press(QStringLiteral("Remove"), &seen),
                   press(QStringLiteral("Remove"), &seen), press(QStringLiteral("OK"), &seen)});
    QVERIFY(makeReview().run());
    QCOMPARE(seen, (QStringList{"Empty block 1 of 3", "Empty block 3 of 3", "Empty block 2 of 2",
                                "Empty block 1 of 1", "All empty blocks have been removed."}));
    QCOMPARE(blockIds(), (QList<int>{1, 3}));
    // Every removal is one undo step.
    m_editor->performUndo();
    // Block 2 was removed last, so one undo brings back that block alone.
    QCOMPARE(blockIds(), (QList<int>{1, 2, 3}));
}

void TestEmptyBlockReview::removeAllLeavesDualDialogue()
{
    DualDialogueData dual;
    dual.left = {block(10, Character, QStringLiteral("ANNA")), block(11, Dialogue, "Hi.")};
    dual.right = {block(12, Character, QStringLiteral("BOB")), block(13, Dialogue, "Hello.")};
    // Block 14 has no text of its own, as its words are in the dual dialogue data. It must not
    // count as empty, so the total is 2, for the ids 2 and 3.
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action), block(14, DualDialogue), block(3, Action)},
                                  {{14, dual}});
    QStringList seen;
    answerInOrder({press(QStringLiteral("Review")), press(QStringLiteral("Remove All"), &seen),
                   press(QStringLiteral("OK"), &seen)});
    QVERIFY(makeReview().run());
    QCOMPARE(seen, (QStringList{"Empty block 1 of 2", "All empty blocks have been removed."}));
    QCOMPARE(blockIds(), (QList<int>{1, 14}));
    // The columns must survive along with the block that refers to them.
    QVERIFY(m_editor->dualDialogues().contains(14));
}

void TestEmptyBlockReview::doneKeepsTheEmptyBlocks()
{
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action), block(3, Action)});
    answerInOrder({press(QStringLiteral("Review")), press(QStringLiteral("Next")),
                   press(QStringLiteral("Done"))});
    // Done lets printing go on although both empty blocks remain.
    QVERIFY(makeReview().run());
    QCOMPARE(blockIds(), (QList<int>{1, 2, 3}));
}

void TestEmptyBlockReview::lastRemainingBlockIsNeverOffered()
{
    // A script of one empty block has nothing to offer, since removing it would leave no block at
    // all. So run() asks nothing and the counter stays at 0.
    m_editor->setScreenplayBlocks({block(1, SceneHeading)});
    QVERIFY(makeReview().run());
    QCOMPARE(m_count, 0);

    m_editor->setScreenplayBlocks({block(1, SceneHeading), block(2, Action)});
    // Both blocks are empty, but only the second is offered, so that one block stays behind after
    // Remove All.
    QCOMPARE(makeReview().reviewableBlockIds(), QList<int>{2});
    QStringList seen;
    answerInOrder({press(QStringLiteral("Review")), press(QStringLiteral("Remove All"), &seen),
                   press(QStringLiteral("OK"), &seen)});
    QVERIFY(makeReview().run());
    QCOMPARE(seen, (QStringList{"Empty block 1 of 1", "All empty blocks have been removed."}));
    QCOMPARE(blockIds(), QList<int>{1});
}

void TestEmptyBlockReview::lockedScriptOffersNoRemoval()
{
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action)});
    m_document->setScriptLocked(true);
    // Both flags start as true, so the checks below fail if the answer never ran.
    bool removeEnabled = true;
    bool removeAllEnabled = true;
    answerInOrder({press(QStringLiteral("Review")), [&](QMessageBox *box) {
                       // The buttons are expected to be there but disabled; a missing one would
                       // give a null pointer here.
                       removeEnabled = ModalAnswers::buttonWithText(box, "Remove")->isEnabled();
                       removeAllEnabled =
                           ModalAnswers::buttonWithText(box, "Remove All")->isEnabled();
                       press(QStringLiteral("Done"))(box);
                   }});
    // A locked script can still be looked through and printed.
    QVERIFY(makeReview().run());
    QVERIFY(!removeEnabled);
    QVERIFY(!removeAllEnabled);
    QCOMPARE(blockIds(), (QList<int>{1, 2}));
}

void TestEmptyBlockReview::applicationSettingsAreTheDefault()
{
    // Goes to the real settings class, inside the test's private home. The stored 1 rises to 2,
    // which picks the second text.
    ApplicationSettings().setFormattingWarningOffenseCount(1);
    m_editor->setScreenplayBlocks({block(1, SceneHeading, QStringLiteral("INT. HALL - DAY")),
                                   block(2, Action)});
    QStringList seen;
    answerInOrder({press(QStringLiteral("Cancel"), &seen)});
    // This entry point takes no settings, so it has to find the application's own. The scroll
    // callback is not needed, as Cancel comes before the first block is shown.
    QVERIFY(!EmptyBlockReview::reviewBeforePrint(m_editor.get(), m_view.get(),
                                                 [this]() { ++m_scrolls; }));
    QCOMPARE(seen, QStringList{QStringLiteral("Not again!")});
    QCOMPARE(ApplicationSettings().formattingWarningOffenseCount(), 2);
    // The box was cancelled with its tick untouched, so the colorful voice stays on.
    QVERIFY(ApplicationSettings().colorfulFormattingWarnings());
}

QUILLANE_TEST_MAIN(TestEmptyBlockReview)
#include "tst_emptyblockreview.moc"
