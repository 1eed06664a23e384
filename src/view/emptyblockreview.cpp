/*
 * Checks a screenplay for empty blocks before printing and asks the user what to do about them.
 * The static entry point builds a short-lived object whose run() answers whether printing may go
 * on: at once if there is nothing to review, otherwise after a question box and perhaps a
 * step-by-step review. The block ids are read from the editor again for each step, so removals
 * need no bookkeeping here. Settings are reached through four callbacks, and the offense count
 * kept there selects the wording of the question.
 */
#include "view/emptyblockreview.h"

#include "model/applicationsettings.h"
#include "model/screenplayeditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

namespace {

const QString PlainQuestion = QStringLiteral("Empty blocks were found in this screenplay.");
const QString PlainInformative =
    QStringLiteral("Would you like to review and correct them before printing?");
const QString Title = QStringLiteral("Formatting Check");

// The check box gets a row of its own at the bottom of the box, centred.
// The box rebuilds its grid when an informative text first appears, so
// this runs again after that.
void placeCheckBoxRow(QMessageBox &box)
{
    QCheckBox *check = box.checkBox();
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    // Depends on the message box using a grid layout; without one, or without a check box, the box
    // stays as it is.
    if (!check || !grid)
        return;
    grid->removeWidget(check);
    // Rows count from 0, so rowCount() names the row just below the last one. The check box opens
    // that row and spans all columns.
    grid->addWidget(check, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignHCenter);
}

} // namespace

// Each callback creates its own ApplicationSettings when called and captures nothing, so the
// callbacks can be kept and used after this function has returned.
EmptyBlockReview::Settings EmptyBlockReview::Settings::fromApplicationSettings()
{
    Settings settings;
    settings.colorfulFormattingWarnings = []() {
        return ApplicationSettings().colorfulFormattingWarnings();
    };
    settings.setColorfulFormattingWarnings = [](bool colorful) {
        ApplicationSettings().setColorfulFormattingWarnings(colorful);
    };
    settings.formattingWarningOffenseCount = []() {
        return ApplicationSettings().formattingWarningOffenseCount();
    };
    settings.setFormattingWarningOffenseCount = [](int count) {
        ApplicationSettings().setFormattingWarningOffenseCount(count);
    };
    return settings;
}

// ask() calls the callbacks without testing them, so run() has to make sure here that all four are
// set.
bool EmptyBlockReview::Settings::isComplete() const
{
    return colorfulFormattingWarnings && setColorfulFormattingWarnings
        && formattingWarningOffenseCount && setFormattingWarningOffenseCount;
}

// The index source takes an exclusive bound: for the 28 random texts it yields 0 to 27.
EmptyBlockReview::EmptyBlockReview(ScreenplayEditor *editor, QWidget *parent, Settings settings)
    : m_editor(editor), m_parent(parent), m_settings(std::move(settings)),
      m_randomIndex([](int bound) { return int(QRandomGenerator::global()->bounded(bound)); })
{
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList &EmptyBlockReview::randomTexts()
{
    static const QStringList texts = {
        QStringLiteral("Oh, for fuck's sake."),
        QStringLiteral("I don't even know what to say anymore."),
        QStringLiteral("You know why I'm here."),
        QStringLiteral("I was having such a nice day."),
        QStringLiteral("Empty blocks. Again. Obviously."),
        QStringLiteral("At this point, this feels intentional."),
        QStringLiteral("You could just stop doing this."),
        QStringLiteral("I'm beginning to think you enjoy these little talks."),
        QStringLiteral("Fine. Let's clean up your mess."),
        QStringLiteral("We've been doing so well."),
        QStringLiteral("Do you think I'd ever miss the opportunity to correct your shit?"),
        QStringLiteral("Let's play a game. I show you empty blocks. You delete them."),
        QStringLiteral("If you want line breaks, use Shift+Enter. You're on thin ice."),
        QStringLiteral("I think we need space. Or maybe not."),
        QStringLiteral("We were having such a good run."),
        QStringLiteral("I saw that."),
        QStringLiteral("Oh good. My favorite part of the job."),
        QStringLiteral("You made it. I found it. Nature is healing."),
        QStringLiteral("I have literally one question: why?"),
        QStringLiteral("Don't worry. I cleaned up my schedule for this."),
        QStringLiteral("You know, Shift+Enter exists for a reason."),
        QStringLiteral("I'd ask what happened, but frankly, I don't care."),
        QStringLiteral("Another empty block. Our little tradition continues."),
        QStringLiteral("I was wondering when we'd get to spend some time together."),
        QStringLiteral("Look at us. Back here again."),
        QStringLiteral("At least you're consistent."),
        QStringLiteral("No empty blocks found! Just kidding. Obviously I found one."),
        QStringLiteral("Hey, Good Lookin'! I assume you're good looking, because you better "
                       "have that going on for you, at least."),
    };
    return texts;
}

// Works from its arguments alone; `count` must already include the present offense. The plain
// texts are set first and stay when the colorful mode is off or this is the first offense. Counts
// 2 to 6 have fixed texts, and 7 and up take one from randomTexts().
void EmptyBlockReview::questionTexts(bool colorful, int count, int randomIndex, QString &text,
                                     QString &informativeText)
{
    text = PlainQuestion;
    informativeText = PlainInformative;
    if (!colorful || count <= 1)
        return;
    switch (count) {
    case 2:
        text = QStringLiteral("Not again!");
        informativeText =
            QStringLiteral("We make it so easy not to fuck up, and yet here you are...");
        break;
    case 3:
        text = QStringLiteral("EVERY.");
        // Left empty because the message goes on in the main text: startTimedTexts() replaces it
        // step by step while the box is open.
        informativeText.clear();
        break;
    case 4:
        text = QStringLiteral(
            "If you don't cut it out, I'm going to start removing these ahead of time.");
        informativeText = QStringLiteral("When you aren't looking.");
        break;
    case 5:
        text = QStringLiteral("We've come a long way together.");
        informativeText =
            QStringLiteral("We've accomplished so much. I really thought we were past this.");
        break;
    case 6:
        text = QStringLiteral("You know why I'm here.");
        informativeText = QStringLiteral("Let's clean up your empty blocks.");
        break;
    default:
        // Keeps any index inside the list: -1 becomes 0, and 40 becomes 27 with the 28 texts.
        text = randomTexts().at(std::clamp(randomIndex, 0, int(randomTexts().size()) - 1));
        // The random texts need not say what was found, so the plain question moves down to the
        // informative line.
        informativeText = PlainQuestion;
        break;
    }
}

// Without an editor the list is empty, which run() takes as nothing to review. Of three blocks
// with two empty, both ids are returned; if all three are empty, only the last two are. The test
// for an empty list matters for a script with no blocks, where both sizes are 0 and there is no
// first id to remove.
QList<int> EmptyBlockReview::reviewableBlockIds() const
{
    QList<int> ids;
    if (!m_editor)
        return ids;
    const QList<ScreenplayBlock> &blocks = m_editor->screenplayBlocks();
    // A dual dialogue keeps its text in its columns, so it is never empty.
    for (const ScreenplayBlock &block : blocks) {
        if (block.type() != DualDialogue && block.text().isEmpty())
            ids.append(block.blockId());
    }
    // A script of nothing but empty blocks keeps its first one: removing it
    // would only bring back a new empty block.
    if (!ids.isEmpty() && ids.size() == blocks.size())
        ids.removeFirst();
    return ids;
}

// The review object lives only for this call. The boxes are run with exec(), so the caller waits
// here until the user has decided.
bool EmptyBlockReview::reviewBeforePrint(ScreenplayEditor *editor, QWidget *parent,
                                         std::function<void()> scrollToCursor, Settings settings)
{
    EmptyBlockReview review(editor, parent, std::move(settings));
    review.setScrollToCursor(std::move(scrollToCursor));
    return review.run();
}

bool EmptyBlockReview::run()
{
    // Comes before the settings check, so a script with nothing to review can be printed even when
    // callbacks are missing.
    if (reviewableBlockIds().isEmpty())
        return true;
    // Without all callbacks the question cannot be asked, and printing is held back.
    if (!m_settings.isComplete())
        return false;
    switch (ask()) {
    case PrintAnyway:
        return true;
    case Review:
        return review();
    case Cancelled:
        break;
    }
    return false;
}

// Changes the text at 1, 2, 3, 5 and 7 seconds after this call. The timers fire only while an
// event loop runs, which is the one in box.exec(). Passing the box as context drops the timers
// still pending when it is destroyed, so closing it early leaves no callback with a dangling
// reference.
void EmptyBlockReview::startTimedTexts(QMessageBox &box)
{
    // The format is set each time because the text at 5 seconds switches the box to rich text. The
    // timers below copy this lambda, as the local one is gone when they fire.
    auto plain = [&box](const QString &text) {
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
    };
    QTimer::singleShot(1000, &box, [plain]() { plain(QStringLiteral("GOD.")); });
    QTimer::singleShot(2000, &box, [plain]() { plain(QStringLiteral("DAMN.")); });
    QTimer::singleShot(3000, &box, [plain]() { plain(QStringLiteral("TIME.")); });
    QTimer::singleShot(5000, &box, [&box]() {
        box.setTextFormat(Qt::RichText);
        box.setText(QStringLiteral("<b>WHAT IS IT WITH YOU?!</b>"));
    });
    QTimer::singleShot(7000, &box, [plain, &box]() {
        plain(PlainQuestion);
        box.setInformativeText(PlainInformative);
        // The third offense starts without an informative text, so the line above is the first to
        // add one and the check box row has to be placed again.
        placeCheckBoxRow(box);
    });
}

EmptyBlockReview::Answer EmptyBlockReview::ask()
{
    const bool colorful = m_settings.colorfulFormattingWarnings();
    int count = m_settings.formattingWarningOffenseCount();
    if (colorful) {
        // The count grows only in colorful mode and is stored before the box opens, so a cancelled
        // print counts too. A stored 1 becomes 2 here and brings up the second offense's text.
        ++count;
        m_settings.setFormattingWarningOffenseCount(count);
    }
    QString text;
    QString informative;
    // A random index is drawn only from the seventh offense on; the earlier texts ignore it, so 0
    // is passed.
    questionTexts(colorful, count, colorful && count >= 7 ? m_randomIndex(int(randomTexts().size()))
                                                         : 0,
                  text, informative);

    QMessageBox box(m_parent);
    box.setWindowTitle(Title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setInformativeText(informative);
    auto *check = new QCheckBox(QStringLiteral("Colorful Formatting Warnings"));
    check->setChecked(colorful);
    // The message box takes ownership of the check box, which therefore needs no parent of its own
    // and must not be deleted here.
    box.setCheckBox(check);
    placeCheckBoxRow(box);
    QPushButton *reviewButton = box.addButton(QStringLiteral("Review"), QMessageBox::AcceptRole);
    QPushButton *printButton =
        box.addButton(QStringLiteral("Print Anyway"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    // Has to come before exec(), which does not return until the box is closed.
    if (colorful && count == 3)
        startTimedTexts(box);

    box.exec();
    // Saved whichever button was used, Cancel included. The new choice affects the next question,
    // not the one just answered.
    m_settings.setColorfulFormattingWarnings(check->isChecked());
    if (box.clickedButton() == printButton)
        return PrintAnyway;
    if (box.clickedButton() == reviewButton)
        return Review;
    // Whatever is neither of the two buttons above counts as cancelling, and run() then returns
    // false.
    return Cancelled;
}

void EmptyBlockReview::showAllRemoved()
{
    QMessageBox::information(m_parent, Title, QStringLiteral("All empty blocks have been removed."),
                             QMessageBox::Ok);
}

// Shows one empty block at a time until none is left or the user ends the review. Every way out
// returns true, so printing goes on even if empty blocks remain.
bool EmptyBlockReview::review()
{
    int index = 0;
    for (;;) {
        // Read afresh on each pass, since a removal changes both the ids and their number.
        const QList<int> ids = reviewableBlockIds();
        const int n = int(ids.size());
        if (n == 0) {
            showAllRemoved();
            return true;
        }
        // After the last of three blocks is removed, index is still 2 while n is 2, so it drops to
        // 1.
        index = std::clamp(index, 0, n - 1);
        // There is at least one id here, which also means the editor is set, since without one the
        // list would be empty. The jump comes before the optional scroll callback.
        m_editor->goToBlockId(ids.at(index));
        if (m_scrollToCursor)
            m_scrollToCursor();

        QMessageBox step(m_parent);
        step.setWindowTitle(Title);
        step.setText(QStringLiteral("Empty block %1 of %2")
                         .arg(QString::number(index + 1), QString::number(n)));
        QPushButton *previous = step.addButton(QStringLiteral("Previous"), QMessageBox::ActionRole);
        QPushButton *next = step.addButton(QStringLiteral("Next"), QMessageBox::ActionRole);
        QPushButton *remove =
            step.addButton(QStringLiteral("Remove"), QMessageBox::DestructiveRole);
        QPushButton *removeAll =
            step.addButton(QStringLiteral("Remove All"), QMessageBox::DestructiveRole);
        step.addButton(QStringLiteral("Done"), QMessageBox::AcceptRole);
        // A locked script can be reviewed but not changed.
        const bool canModify = m_editor->canModifyScreenplay();
        remove->setEnabled(canModify);
        removeAll->setEnabled(canModify);
        step.exec();

        QAbstractButton *clicked = step.clickedButton();
        if (clicked == previous) {
            // Wraps from the first block to the last, as Next does the other way round. With a
            // single block both stay on it.
            index = index == 0 ? n - 1 : index - 1;
        } else if (clicked == next) {
            index = index == n - 1 ? 0 : index + 1;
        } else if (clicked == remove) {
            // The index is left alone, so the next pass shows the block that followed the removed
            // one, or the new last one.
            m_editor->removeBlockById(ids.at(index), true);
        } else if (clicked == removeAll) {
            m_editor->removeBlocksByIds(ids, true);
            // Counted again instead of assuming success, because the message depends on what is
            // really left. The block kept in an all-empty script is not in this count.
            const int left = int(reviewableBlockIds().size());
            if (left == 0) {
                showAllRemoved();
            } else {
                QMessageBox::information(
                    m_parent, Title,
                    left == 1 ? QStringLiteral("1 empty block could not be removed.")
                              : QStringLiteral("%1 empty blocks could not be removed.")
                                    .arg(QString::number(left)),
                    QMessageBox::Ok);
            }
            return true;
        } else {
            // Done ends the review here without touching the remaining blocks.
            return true;
        }
    }
}
