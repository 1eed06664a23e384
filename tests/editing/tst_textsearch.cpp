/*
 * Checks searching and replacing in plain text. Replacement works on whole words, ignores case
 * when matching and shapes each inserted word after the one it replaces. It changes the text in
 * place, returns the count and can also record each edit with its position. The last test covers
 * the start limits of the forward and backward searches.
 */
#include "support/testmain.h"

#include "editing/textsearch.h"

class TestTextSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void adaptCase_data();
    void adaptCase();
    void replaceWholeWords_data();
    void replaceWholeWords();
    void editsReplayOnTheText();
    void findBackwardLimits();
};

void TestTextSearch::adaptCase_data()
{
    QTest::addColumn<QString>("match");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("capitals") << "DOOR" << "gate" << "GATE";
    QTest::newRow("capitalised") << "Door" << "gate" << "Gate";
    QTest::newRow("lower") << "door" << "gate" << "gate";
    QTest::newRow("mixed stays as given") << "dOOR" << "gate" << "gate";
    // A capitalised match lowers everything after the first letter, so the capital in Gate is
    // lost.
    QTest::newRow("capitalised lowers the rest") << "Door" << "Big Gate" << "Big gate";
    // A digit equals its own upper-case form, so the match passes as all capitals.
    QTest::newRow("digits count as capitals") << "2" << "two" << "TWO";
}

void TestTextSearch::adaptCase()
{
    QFETCH(QString, match);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(TextSearch::adaptCase(match, replacement), expected);
}

void TestTextSearch::replaceWholeWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    // The four hits are cat, Cat, CAT and the start of cat_1: an underscore ends a word, letters
    // do not.
    QTest::newRow("whole words with case kept")
        << "cat catalog Cat CAT bobcat cat_1" << "cat" << "dog"
        << "dog catalog Dog DOG bobcat dog_1" << 4;
    QTest::newRow("accented letters bound words") << "écat cat" << "cat" << "dog" << "écat dog" << 1;
    QTest::newRow("digits bound words") << "2 22 x2" << "2" << "two" << "TWO 22 x2" << 1;
    // Inserted text is not searched again; otherwise this would never end.
    QTest::newRow("replacement containing the word") << "cat cat" << "cat" << "cat cat"
                                                      << "cat cat cat cat" << 2;
    QTest::newRow("nothing found") << "bird" << "cat" << "dog" << "bird" << 0;
    QTest::newRow("empty find") << "cat" << "" << "dog" << "cat" << 0;
}

void TestTextSearch::replaceWholeWords()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(int, count);
    QCOMPARE(TextSearch::replaceWholeWords(text, find, replacement), count);
    QCOMPARE(text, expected);
}

void TestTextSearch::editsReplayOnTheText()
{
    QString text = QStringLiteral("a cat and a Cat");
    QList<TextSearch::Edit> edits;
    TextSearch::replaceWholeWords(text, QStringLiteral("cat"), QStringLiteral("tiger"), &edits);
    QCOMPARE(edits.size(), 2);
    QCOMPARE(edits.at(0).position, 2);
    // Cat stood at 12; tiger is two characters longer than cat, which moves it to 14. Replaying
    // the edits in list order therefore needs no correction.
    QCOMPARE(edits.at(1).position, 14); // counted after the first replacement
    QCOMPARE(text.mid(edits.at(1).position, edits.at(1).inserted), QStringLiteral("Tiger"));
}

void TestTextSearch::findBackwardLimits()
{
    const QString text = QStringLiteral("abab");
    QCOMPARE(TextSearch::findBackward(text, QStringLiteral("ab"), 3), 2);
    QCOMPARE(TextSearch::findBackward(text, QStringLiteral("ab"), 1), 0);
    // A start of -1 finds nothing, unlike QString::lastIndexOf(), where it means the last
    // character.
    QCOMPARE(TextSearch::findBackward(text, QStringLiteral("ab"), -1), -1);
    QCOMPARE(TextSearch::findForward(text, QStringLiteral("AB"), 1), 2);
    // A start beyond the four characters gives -1.
    QCOMPARE(TextSearch::findForward(text, QStringLiteral("ab"), 5), -1);
}

QUILLANE_TEST_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
