/*
 * Tests the word usage report dialog against a small script whose counts can be worked out by
 * hand. Before each test a window fixture is built and loaded with that script, and the dialogs
 * read its editor. Most tests change a check box or spin box and at once compare the table rows,
 * read back as plain strings. The print tests click the print button and then read the resulting
 * PDF, the last one by the position of each printed word.
 */
#include "support/testmain.h"

#include "windowfixture.h"

#include "analytics/wordusagedialog.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <memory>

// The word usage report: its two tables, the filters and the threshold.
namespace {

const QString Dash = QStringLiteral(" \u2014 ");

// Joins the cells of a row with spaces, so a row reads as the word, its total, then the action,
// dialogue, parenthetical, character and location counts. Each cell must hold an item, since
// QTableWidget::item() returns null for an unset one.
QStringList rows(const QTableWidget *table)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->item(row, column)->text());
        texts.append(cells.join(QLatin1Char(' ')));
    }
    return texts;
}

// A printed word with its box, in points, as pdftotext lays the page out.
struct PrintedWord
{
    QString text;
    double left = 0;
    double right = 0;
    double top = 0;
    double centre() const { return (left + right) / 2; }
};

QList<PrintedWord> printedWords(const QString &path)
{
    const QString boxes = PdfTools::toolOutput(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // The raw string needs its "re" delimiter because the pattern itself contains )", which would
    // end a plain one. yMax is matched but not captured, so the text is group 4.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    QList<PrintedWord> words;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Ligatures ("ﬀ") read as their letters.
        words.append({match.captured(4).normalized(QString::NormalizationForm_KC), match.captured(1).toDouble(),
                      match.captured(3).toDouble(),
                      match.captured(2).toDouble()});
    }
    return words;
}

// The words printed on the line of the first word that reads `first`.
QList<PrintedWord> printedLineOf(const QList<PrintedWord> &words, const QString &first)
{
    QList<PrintedWord> line;
    for (const PrintedWord &word : words) {
        if (word.text == first) {
            // Words share a line if their top edges differ by less than 2 points, which takes in
            // the found word itself. Without a match for `first` the result stays empty.
            for (const PrintedWord &other : words) {
                if (std::abs(other.top - word.top) < 2)
                    line.append(other);
            }
            break;
        }
    }
    // Callers index the words as columns, so they must run from left to right whatever order
    // pdftotext gave them.
    std::sort(line.begin(), line.end(), [](const PrintedWord &a, const PrintedWord &b) { return a.left < b.left; });
    return line;
}

} // namespace

class TestWordUsageDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void threshold_data();
    void threshold();
    void layoutAndTables();
    void kindsOfBlockFilterTheCounts();
    void frequencyFiltersProseWordsOnly();
    void printAndClose();
    void printedColumnsKeepTheirSpacing();

private:
    // The two tables are told apart only by their place in the dialog's child order, so creating
    // them in another order there would swap these helpers.
    QTableWidget *frequent(WordUsageDialog &dialog) { return dialog.findChildren<QTableWidget *>().at(0); }
    QTableWidget *names(WordUsageDialog &dialog) { return dialog.findChildren<QTableWidget *>().at(1); }

    // Rebuilt by init() for each test. The dialogs are locals of the test functions, so they are
    // gone before cleanup() drops the editor they point to.
    std::unique_ptr<WindowFixture> f;
    std::unique_ptr<OutputAnswers> output;
};

void TestWordUsageDialog::init()
{
    f = std::make_unique<WindowFixture>();
    output = std::make_unique<OutputAnswers>();
    ScriptFixture script;
    // The expected tables rest on these lines: coffee has 2 uses in action and 1 in dialogue; mary
    // has 1 each in action, dialogue and cue; "the" has 1 each in heading, parenthetical and
    // dialogue. Changing a line here changes those rows too.
    script.heading(QStringLiteral("INT. THE DINER") + Dash + QStringLiteral("NIGHT"))
        .actionText(QStringLiteral("Coffee and pie. Coffee again. Mary waits."))
        .cue(QStringLiteral("MARY"))
        .parenthetical(QStringLiteral("(to the cook)"))
        .block(Dialogue, QStringLiteral("Coffee, the diner way."))
        .cue(QStringLiteral("COOK"))
        .block(Dialogue, QStringLiteral("Mary, it is pie."));
    f->load(script);
}

void TestWordUsageDialog::cleanup()
{
    output.reset();
    f.reset();
}

void TestWordUsageDialog::threshold_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("uses");
    QTest::addColumn<int>("pagesPer");
    QTest::addColumn<int>("threshold");
    // The threshold is pages times uses divided by pagesPer, rounded up: 95 * 3 / 10 = 28.5 gives
    // 29, and 5 * 1 / 10 = 0.5 gives 1.
    QTest::newRow("120 pages, 1 per 10") << 120 << 1 << 10 << 12;
    QTest::newRow("95 pages, 3 per 10") << 95 << 3 << 10 << 29;
    QTest::newRow("5 pages, 1 per 10") << 5 << 1 << 10 << 1;
    QTest::newRow("120 pages, 2 per 10") << 120 << 2 << 10 << 24;
    // 30 * 7 / 3 is exactly 70; a quotient slightly above it from inexact arithmetic would round
    // up to 71.
    QTest::newRow("exact, no rounding up") << 30 << 7 << 3 << 70;
    QTest::newRow("largest") << 100000 << 100 << 1 << 10000000;
}

void TestWordUsageDialog::threshold()
{
    QFETCH(int, pages);
    QFETCH(int, uses);
    QFETCH(int, pagesPer);
    QFETCH(int, threshold);
    QCOMPARE(WordUsageDialog::threshold(pages, uses, pagesPer), threshold);
}

void TestWordUsageDialog::layoutAndTables()
{
    WordUsageDialog dialog(&f->editor);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Word Usage Report"));
    QCOMPARE(dialog.size(), QSize(900, 700));
    QCOMPARE(dialog.findChildren<QCheckBox *>().size(), 3);
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        QVERIFY(box->isChecked());
    const QList<QSpinBox *> spins = dialog.findChildren<QSpinBox *>();
    // The first spin box holds the uses and the second the pages they are spread over, so the
    // dialog starts at 1 use per 10 pages.
    QCOMPARE(spins.at(0)->value(), 1);
    QCOMPARE(spins.at(1)->value(), 10);
    QCOMPARE(spins.at(0)->minimum(), 1);
    QCOMPARE(spins.at(1)->maximum(), 100);
    QVERIFY(childrenWithText<QLabel>(&dialog, QStringLiteral("FREQUENT WORDS")).first()->font().bold());
    QVERIFY(childrenWithText<QLabel>(&dialog, QStringLiteral("CHARACTERS & LOCATIONS")).first()->font().bold());
    for (QTableWidget *table : dialog.findChildren<QTableWidget *>()) {
        QCOMPARE(table->columnCount(), 7);
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Total Uses"));
        QCOMPARE(table->horizontalHeaderItem(6)->text(), QStringLiteral("Location"));
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(!table->isSortingEnabled());
    }

    // One page: every word used once or more is frequent; stop words never.
    QCOMPARE(rows(frequent(dialog)), (QStringList{"coffee 3 2 1 0 0 0", "pie 2 1 1 0 0 0",
                                                  "again 1 1 0 0 0 0", "waits 1 1 0 0 0 0",
                                                  "way 1 0 1 0 0 0"}));
    // Names and places, a stop word among them ("the" of THE DINER).
    QCOMPARE(rows(names(dialog)), (QStringList{"mary 3 1 1 0 1 0", "the 3 0 1 1 0 1",
                                               "cook 2 0 0 1 1 0", "diner 2 0 1 0 0 1"}));
    QCOMPARE(frequent(dialog)->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
}

void TestWordUsageDialog::kindsOfBlockFilterTheCounts()
{
    WordUsageDialog dialog(&f->editor);
    const QList<QCheckBox *> boxes = dialog.findChildren<QCheckBox *>();
    boxes.at(1)->setChecked(false); // Dialogue
    // The all-kinds order stays: coffee before pie although both now count 2 / 1.
    QCOMPARE(rows(frequent(dialog)).first(), QStringLiteral("coffee 2 2 0 0 0 0"));
    // mary loses its one dialogue use, from 3 to 2, and keeps the action and the cue.
    QVERIFY(rows(names(dialog)).contains(QStringLiteral("mary 2 1 0 0 1 0")));
    for (QCheckBox *box : boxes)
        box->setChecked(false);
    // With no prose kind counted, these words have no uses left and drop out of the table instead
    // of showing zeros.
    QCOMPARE(frequent(dialog)->rowCount(), 0);
    // Character and location uses always count.
    QVERIFY(rows(names(dialog)).contains(QStringLiteral("mary 1 0 0 0 1 0")));
    QVERIFY(rows(names(dialog)).contains(QStringLiteral("diner 1 0 0 0 0 1")));
}

void TestWordUsageDialog::frequencyFiltersProseWordsOnly()
{
    WordUsageDialog dialog(&f->editor);
    // The thresholds below hold for a one-page script only: 1 * 3 / 1 = 3, then 1 * 4 / 1 = 4.
    QCOMPARE(f->editor.pageCount(), 1);
    const QList<QSpinBox *> spins = dialog.findChildren<QSpinBox *>();
    // 3 uses per page: only words used 3 times or more.
    spins.at(0)->setValue(3);
    spins.at(1)->setValue(1);
    QCOMPARE(rows(frequent(dialog)), QStringList{"coffee 3 2 1 0 0 0"});
    spins.at(0)->setValue(4);
    QCOMPARE(frequent(dialog)->rowCount(), 0);
    // Names and places ignore the threshold: cook and diner stay with 2 uses each.
    QCOMPARE(names(dialog)->rowCount(), 4);
}

void TestWordUsageDialog::printAndClose()
{
    WordUsageDialog dialog(&f->editor);
    button(&dialog, QStringLiteral("Print Report"))->click();
    QCOMPARE(output->printDialogs, 1);
    const QString text = pdfText(output->printed());
    QVERIFY2(text.contains(QStringLiteral("FREQUENT WORDS")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("CHARACTERS & LOCATIONS")));
    QVERIFY2(text.contains(QStringLiteral("waits")), qPrintable(text));

    dialog.show();
    button(&dialog, QStringLiteral("Close"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A dialog without an editor can still be built and has no rows.
    WordUsageDialog empty(nullptr);
    QCOMPARE(empty.findChildren<QTableWidget *>().at(0)->rowCount(), 0);
}

// The printed tables keep the window's columns: every heading and every
// figure stands apart, in the column of its heading, never run together
// with its neighbour ("ParentheticalCharacter").
void TestWordUsageDialog::printedColumnsKeepTheirSpacing()
{
    WordUsageDialog dialog(&f->editor);
    QTableWidget *table = frequent(dialog);
    QVERIFY(table->rowCount() > 0);
    button(&dialog, QStringLiteral("Print Report"))->click();
    // Kept for a person to look at.
    const QString kept = QuillaneTest::artifactPath(QStringLiteral("word-usage-printed.pdf"));
    // QFile::copy() does not overwrite, so a file left by an earlier run has to go first.
    QFile::remove(kept);
    QVERIFY(QFile::copy(output->printed(), kept));
    const QList<PrintedWord> words = printedWords(output->printed());
    QVERIFY(!words.isEmpty());

    const QList<PrintedWord> header = printedLineOf(words, QStringLiteral("Word"));
    QStringList titles;
    for (const PrintedWord &word : header)
        titles.append(word.text);
    QCOMPARE(titles, (QStringList{"Word", "Total", "Uses", "Action", "Dialogue", "Parenthetical", "Character",
                                  "Location"}));
    // "Total Uses" is one heading; the others stand a clear gap apart.
    QList<double> headingCentres;
    // pdftotext splits at spaces, so 8 header words stand for 7 columns. Words 1 and 2, "Total"
    // and "Uses", share one centre, taken from the left edge of the first to the right edge of the
    // second. Word 2 is then skipped, which leaves headingCentres with one entry per column, as
    // the loop over the row needs.
    for (int i = 0; i < header.size(); ++i) {
        if (i == 1) {
            headingCentres.append((header.at(1).left + header.at(2).right) / 2);
            continue;
        }
        if (i == 2)
            continue;
        if (i > 0)
            QVERIFY2(header.at(i).left - header.at(i - 1).right > 10, qPrintable(header.at(i).text));
        headingCentres.append(header.at(i).centre());
    }

    // This is "coffee", whose ff may be printed as a ligature; it is found because printedWords()
    // turns ligatures back into letters.
    const QString firstWord = table->item(0, 0)->text();
    const QList<PrintedWord> row = printedLineOf(words, firstWord);
    // One word and six figures. On a mismatch QCOMPARE leaves the test, so the at() calls below
    // stay within the row.
    QCOMPARE(row.size(), 7);
    for (int column = 0; column < 7; ++column) {
        QCOMPARE(row.at(column).text, table->item(0, column)->text());
        if (column > 0)
            QVERIFY2(row.at(column).left - row.at(column - 1).right > 10, qPrintable(row.at(column).text));
        // Centred under its heading, as in the window.
        QVERIFY2(std::abs(row.at(column).centre() - headingCentres.at(column)) < 4,
                 qPrintable(row.at(column).text));
    }
}

QUILLANE_TEST_MAIN(TestWordUsageDialog)
#include "tst_wordusagedialog.moc"
