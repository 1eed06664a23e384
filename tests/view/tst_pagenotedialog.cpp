/*
 * Exercises PageNoteDialog: the list of pages a note can move to, the colour swatches, the three
 * closing buttons and the Tab order. Tests that call exec queue their clicks with a zero timer
 * beforehand, because exec blocks until the dialog closes. Save and Delete both end in Accepted,
 * so callers need deleteRequested to tell them apart.
 */
#include "support/testmain.h"

#include "view/pagenotedialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

class TestPageNoteDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moveToPages_data();
    void moveToPages();
    void swatchSetsColourAndSaveAccepts();
    void deleteAccepts();
    void cancelRejects();
    void tabMovesFocusToSave();
};

void TestPageNoteDialog::moveToPages_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("data");
    // Pages are counted from 0 but labelled from 1. With current 2 of 5, the label "3" and its
    // data 2 are left out, and "--" carries -1 for not moving.
    QTest::newRow("page 3 of 5") << 2 << 5 << QStringList({"--", "1", "2", "4", "5"})
                                 << QList<int>({-1, 0, 1, 3, 4});
    // With a single page there is nowhere to move to, so "--" is the one entry and is also the
    // last.
    QTest::newRow("one page") << 0 << 1 << QStringList({"--"}) << QList<int>({-1});
}

void TestPageNoteDialog::moveToPages()
{
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, data);
    PageNoteDialog dialog;
    // If the entries of this call were kept, the texts and data compared below would be too long.
    dialog.setMoveToPages(0, 9); // replaced by the next call
    dialog.setMoveToPages(current, count);
    QComboBox *combo = dialog.moveToPageCombo();
    QStringList gotTexts;
    QList<int> gotData;
    for (int i = 0; i < combo->count(); ++i) {
        gotTexts.append(combo->itemText(i));
        gotData.append(combo->itemData(i).toInt());
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotData, data);
    // A freshly filled list selects "--", so a note stays on its page unless the user picks
    // another.
    QCOMPARE(dialog.moveToPageIndex(), -1);
    combo->setCurrentIndex(combo->count() - 1);
    QCOMPARE(dialog.moveToPageIndex(), data.last());
}

void TestPageNoteDialog::swatchSetsColourAndSaveAccepts()
{
    PageNoteDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Page Note"));
    QCOMPARE(dialog.swatchButtons().size(), 8);
    QCOMPARE(dialog.noteColor(), ScreenplayEditor::Yellow);
    dialog.setNoteColor(ScreenplayEditor::Purple);
    // The timer fires once exec runs its event loop. With the dialog as context object, the call
    // is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.noteEdit()->setPlainText(QStringLiteral("<b>not bold</b>"));
        // Swatches are indexed by the colour enum, so the order of the buttons must match the enum
        // values.
        dialog.swatchButtons().at(ScreenplayEditor::Purple)->click();
        dialog.saveButton()->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.noteColor(), ScreenplayEditor::Purple);
    QVERIFY(!dialog.deleteRequested());
    // The text comes back exactly as typed; tags are neither interpreted nor stripped.
    QCOMPARE(dialog.noteText(), QStringLiteral("<b>not bold</b>"));
    for (QPushButton *swatch : dialog.swatchButtons()) {
        QCOMPARE(swatch->size(), QSize(28, 28));
        // Without a focus policy the swatches take no focus when clicked and are skipped by Tab.
        QCOMPARE(swatch->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(dialog.swatchButtons().at(ScreenplayEditor::Black)->styleSheet(),
             QStringLiteral("background-color: #202020;"));
}

void TestPageNoteDialog::deleteAccepts()
{
    PageNoteDialog dialog;
    QTimer::singleShot(0, &dialog, [&] { dialog.deleteButton()->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(dialog.deleteRequested());
}

void TestPageNoteDialog::cancelRejects()
{
    PageNoteDialog dialog;
    dialog.setNoteText(QStringLiteral("keep"));
    QTimer::singleShot(0, &dialog, [&] { dialog.cancelButton()->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.deleteRequested());
}

void TestPageNoteDialog::tabMovesFocusToSave()
{
    PageNoteDialog dialog;
    dialog.show();
    dialog.activateWindow();
    // Window activation is asynchronous on many platforms, so the test waits for it before it
    // looks at focus.
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    QCOMPARE(dialog.focusWidget(), dialog.noteEdit());
    QTest::keyClick(dialog.noteEdit(), Qt::Key_Tab);
    // A QTextEdit inserts a tab character by default; the empty text shows that the key moved the
    // focus instead.
    QCOMPARE(dialog.noteText(), QString());
    QCOMPARE(dialog.focusWidget(), dialog.saveButton());
    QTest::keyClick(dialog.saveButton(), Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), dialog.deleteButton());
    QTest::keyClick(dialog.deleteButton(), Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), dialog.cancelButton());
    QTest::keyClick(dialog.cancelButton(), Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), dialog.noteEdit());
}

QUILLANE_TEST_MAIN(TestPageNoteDialog)
#include "tst_pagenotedialog.moc"
