/*
 * Checks the escaping that lets text typed by a user appear unchanged on Qt widgets. The first
 * test compares the escaped string itself and turns it back with shownText; the second puts it on
 * a button, a check box, a menu entry and a tab and looks for a leftover shortcut.
 */
#include "support/testmain.h"

#include "model/mnemonictext.h"
#include "support/showntext.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

// A name the user typed keeps every "&" on the widgets that read "&" as a
// shortcut marker, and gives them no shortcut.
class TestMnemonicText : public QObject
{
    Q_OBJECT

private slots:
    void doublesEachAmpersand_data();
    void doublesEachAmpersand();
    void widgetsShowTheNameAsTyped_data();
    void widgetsShowTheNameAsTyped();
};

void TestMnemonicText::doublesEachAmpersand_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("none") << "WARDROBE" << "WARDROBE";
    QTest::newRow("one") << "Hair & Makeup" << "Hair && Makeup";
    QTest::newRow("before a letter") << "R&D" << "R&&D";
    // Doubling goes by single characters, not by pairs, so two ampersands become four and show as
    // two again.
    QTest::newRow("doubled already") << "A && B" << "A &&&& B";
    QTest::newRow("at the ends") << "&x&" << "&&x&&";
    QTest::newRow("empty") << "" << "";
}

void TestMnemonicText::doublesEachAmpersand()
{
    QFETCH(QString, typed);
    QFETCH(QString, escaped);
    QCOMPARE(MnemonicText::asTyped(typed), escaped);
    QCOMPARE(QuillaneTest::shownText(MnemonicText::asTyped(typed)), typed);
}

void TestMnemonicText::widgetsShowTheNameAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("department") << "Hair & Makeup";
    QTest::newRow("shortcut letter") << "R&D";
    QTest::newRow("trailing") << "Tom &";
}

void TestMnemonicText::widgetsShowTheNameAsTyped()
{
    QFETCH(QString, typed);
    const QString text = MnemonicText::asTyped(typed);
    QPushButton button(text);
    QCheckBox box(text);
    QMenu menu;
    QAction *entry = menu.addAction(text);
    QTabWidget tabs;
    // The tab widget takes ownership of the page, so nothing here has to delete it.
    tabs.addTab(new QWidget, text);
    for (const QString &shown : {button.text(), box.text(), entry->text(), tabs.tabText(0)}) {
        QCOMPARE(QuillaneTest::shownText(shown), typed);
        QVERIFY(QKeySequence::mnemonic(shown).isEmpty());
    }
    // A button derives its shortcut from its text when that is set, so an unescaped "R&D" could
    // leave Alt+D here.
    QVERIFY(button.shortcut().isEmpty());
    QVERIFY(box.shortcut().isEmpty());
}

QUILLANE_TEST_MAIN(TestMnemonicText)
#include "tst_mnemonictext.moc"
