#include "support/testmain.h"

#include "windowfixture.h"

#include "analytics/wordusagedialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>

// The word usage report: its two tables, the filters and the threshold.
namespace {

const QString Dash = QStringLiteral(" \u2014 ");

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

private:
    QTableWidget *frequent(WordUsageDialog &dialog) { return dialog.findChildren<QTableWidget *>().at(0); }
    QTableWidget *names(WordUsageDialog &dialog) { return dialog.findChildren<QTableWidget *>().at(1); }

    std::unique_ptr<WindowFixture> f;
    std::unique_ptr<OutputAnswers> output;
};

void TestWordUsageDialog::init()
{
    f = std::make_unique<WindowFixture>();
    output = std::make_unique<OutputAnswers>();
    ScriptFixture script;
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
    QTest::newRow("120 pages, 1 per 10") << 120 << 1 << 10 << 12;
    QTest::newRow("95 pages, 3 per 10") << 95 << 3 << 10 << 29;
    QTest::newRow("5 pages, 1 per 10") << 5 << 1 << 10 << 1;
    QTest::newRow("120 pages, 2 per 10") << 120 << 2 << 10 << 24;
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
    QVERIFY(rows(names(dialog)).contains(QStringLiteral("mary 2 1 0 0 1 0")));
    for (QCheckBox *box : boxes)
        box->setChecked(false);
    QCOMPARE(frequent(dialog)->rowCount(), 0);
    // Character and location uses always count.
    QVERIFY(rows(names(dialog)).contains(QStringLiteral("mary 1 0 0 0 1 0")));
    QVERIFY(rows(names(dialog)).contains(QStringLiteral("diner 1 0 0 0 0 1")));
}

void TestWordUsageDialog::frequencyFiltersProseWordsOnly()
{
    WordUsageDialog dialog(&f->editor);
    QCOMPARE(f->editor.pageCount(), 1);
    const QList<QSpinBox *> spins = dialog.findChildren<QSpinBox *>();
    // 3 uses per page: only words used 3 times or more.
    spins.at(0)->setValue(3);
    spins.at(1)->setValue(1);
    QCOMPARE(rows(frequent(dialog)), QStringList{"coffee 3 2 1 0 0 0"});
    spins.at(0)->setValue(4);
    QCOMPARE(frequent(dialog)->rowCount(), 0);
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
    WordUsageDialog empty(nullptr);
    QCOMPARE(empty.findChildren<QTableWidget *>().at(0)->rowCount(), 0);
}

QUILLANE_TEST_MAIN(TestWordUsageDialog)
#include "tst_wordusagedialog.moc"
