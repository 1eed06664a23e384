/*
 * Checks a BeatEditor dialog through its child widgets and through the BeatData it hands back.
 * Free helpers build beats, find the combo boxes by object name and turn their entries into text
 * that a test can compare in one go. Where a test uses the full cycle, it calls
 * setAvailablePayoffs() to fill the payoff and act lists, then setBeat() to select from them, then
 * beat() to read the result. The dialog runs modally only in the last test; the others work on it
 * without showing it.
 */
#include "support/testmain.h"

#include "beats/beateditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTimer>

Q_DECLARE_METATYPE(QList<BeatData>)

namespace {

// Sets only the fields that the payoff and act lists are built from. The rest keep BeatData's
// defaults, and a test that needs more sets it on the result.
BeatData beat(int id, const QString &title, bool assigned = true, int endsAct = 0)
{
    BeatData data;
    data.id = id;
    data.title = title;
    data.assigned = assigned;
    data.endsAct = endsAct;
    return data;
}

// findChild() gives null when no child has this object name and the tests use the result directly,
// so the name here must match the one the dialog sets.
QComboBox *payoffCombo(BeatEditor &editor)
{
    return editor.findChild<QComboBox *>(QStringLiteral("payoffCombo"));
}

QComboBox *endActCombo(BeatEditor &editor)
{
    return editor.findChild<QComboBox *>(QStringLiteral("endActCombo"));
}

// "text=data" of every entry, "!" before a disabled one.
QStringList entries(QComboBox *combo)
{
    // QComboBox has no call that tells whether an entry is enabled; its items do, and they are
    // reached through the standard item model.
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        QString text = combo->itemText(i);
        // An entry added without data holds an invalid QVariant. That is why None reads "None" in
        // the act list but "None=-1" in the payoff list.
        if (combo->itemData(i).isValid())
            text += QLatin1Char('=') + combo->itemData(i).toString();
        texts << (model->item(i)->isEnabled() ? text : QLatin1Char('!') + text);
    }
    return texts;
}

// Colour buttons are told from the dialog's other push buttons by their beatColor property, which
// reads as an invalid QVariant where it was never set. The order is that of findChildren(), and
// the tests index it as palette order.
QList<QPushButton *> swatches(BeatEditor &editor)
{
    QList<QPushButton *> buttons;
    for (QPushButton *button : editor.findChildren<QPushButton *>()) {
        if (button->property("beatColor").isValid())
            buttons << button;
    }
    return buttons;
}

} // namespace

// Each test function builds its own editor, so no test depends on what another left behind or on
// the order they run in.
class TestBeatEditor : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void paletteSelection();
    void payoffList();
    void endActAvailability_data();
    void endActAvailability();
    void takenActsShowTheirBeat();
    void roundTrip();
    void setupAndPayoffRules();
    void commitAcceptsEscapeRejects();
};

void TestBeatEditor::construction()
{
    BeatEditor editor(nullptr);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Beat Editor"));
    QCOMPARE(editor.minimumSize(), QSize(660, 525));
    QCOMPARE(editor.maximumSize(), QSize(660, 525));
    QCOMPARE(editor.findChild<QLineEdit *>()->placeholderText(), QStringLiteral("Untitled Beat"));
    QCOMPARE(editor.findChild<QTextEdit *>()->placeholderText(),
             QStringLiteral("Describe this Beat..."));
    QStringList labels;
    // The order matters beyond this test: endActAvailability() takes the label at index 2 as End
    // Act Point.
    for (QLabel *label : editor.findChildren<QLabel *>())
        labels << label->text();
    QCOMPARE(labels, QStringList({"Setup", "Payoff", "End Act Point", "Time Adjustment"}));

    const QList<QPushButton *> buttons = swatches(editor);
    const QList<QColor> palette = BeatEditor::paletteColors();
    QCOMPARE(buttons.size(), 20);
    QCOMPARE(palette.at(9), QColor(207, 101, 83));
    QCOMPARE(palette.at(19), QColor(204, 183, 229));
    auto *grid = qobject_cast<QGridLayout *>(buttons.first()->parentWidget()->layout());
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->property("beatColor").value<QColor>(), palette.at(i));
        QCOMPARE(buttons.at(i)->size(), QSize(28, 28));
        // There is no border part yet; paletteSelection() finds one on every swatch after a click
        // or setBeat().
        QCOMPARE(buttons.at(i)->styleSheet(), QStringLiteral("background:%1;").arg(palette.at(i).name()));
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(buttons.at(i)), &row, &column, &rowSpan, &columnSpan);
        // Ten swatches to a row: index 13 sits in row 1, column 3.
        QCOMPARE(row, i / 10);
        QCOMPARE(column, i % 10);
    }

    QComboBox *payoff = payoffCombo(editor);
    QCOMPARE(entries(payoff), QStringList({"None=-1"}));
    QVERIFY(!payoff->isEnabled());
    QCOMPARE(payoff->width(), 300);
    QCOMPARE(entries(endActCombo(editor)),
             QStringList({"None", "Act 1", "Act 2", "Act 3", "Act 4", "Act 5"}));
    auto *spin = editor.findChild<QSpinBox *>();
    QCOMPARE(spin->minimum(), -3600);
    QCOMPARE(spin->maximum(), 3600);
    QCOMPARE(spin->suffix(), QStringLiteral(" sec"));
    QCOMPARE(spin->value(), 0);

    // As built: white, no payoff, the defaults of a new record.
    const BeatData made = editor.beat();
    QCOMPARE(made.id, -1);
    QCOMPARE(made.manualTopY, -1.0);
    QCOMPARE(made.height, 120);
    QVERIFY(made.assigned);
    QCOMPARE(made.color, QColor(Qt::white));
    QVERIFY(!made.secondColor.isValid());
    QVERIFY(!made.isSetup);
    QCOMPARE(made.payoffBeatId, -1);
    QCOMPARE(made.endsAct, 0);
}

void TestBeatEditor::paletteSelection()
{
    BeatEditor editor(nullptr);
    const QList<QPushButton *> buttons = swatches(editor);
    buttons.at(13)->click();
    QCOMPARE(editor.beat().color, QColor(181, 232, 223));
    for (int i = 0; i < buttons.size(); ++i) {
        // The whole set is compared, not just the clicked swatch, so a mark left on a second one
        // would fail.
        const QString border = i == 13 ? "3px solid black" : "1px solid gray";
        QCOMPARE(buttons.at(i)->styleSheet(),
                 QStringLiteral("background:%1;border:%2;")
                     .arg(BeatEditor::paletteColors().at(i).name(), border));
    }

    // A beat without a colour marks no swatch and keeps none.
    BeatData plain;
    // The click above left swatch 13 marked and its colour chosen, so this also covers setBeat()
    // clearing an earlier choice.
    editor.setBeat(plain);
    for (QPushButton *button : buttons)
        QVERIFY(button->styleSheet().endsWith(QStringLiteral("1px solid gray;")));
    QVERIFY(!editor.beat().color.isValid());
}

void TestBeatEditor::payoffList()
{
    BeatEditor editor(nullptr);
    // The last argument is the id of the edited beat, which is left out so that it can't be its
    // own payoff. Titles are trimmed for display, and a blank one reads Untitled Beat; the id in
    // the entry's data keeps beats 5 and 4 apart.
    editor.setAvailablePayoffs({beat(1, "Board beat", false), beat(2, "Edited"),
                                beat(3, "  Rail beat  "), beat(4, "   ", false), beat(5, "")},
                               2);
    // Rail beats first, then the board's, each in list order.
    QCOMPARE(entries(payoffCombo(editor)),
             QStringList({"None=-1", "Rail beat=3", "Untitled Beat=5", "Board beat=1",
                          "Untitled Beat=4"}));
}

void TestBeatEditor::endActAvailability_data()
{
    QTest::addColumn<QList<int>>("acts"); // endsAct of each beat, in list order
    QTest::addColumn<int>("edited");      // index of the edited beat
    QTest::addColumn<bool>("enabled");

    QTest::newRow("no acts closed") << QList<int>{0, 0, 0} << 1 << true;
    QTest::newRow("before the end of act 1") << QList<int>{0, 1, 0} << 0 << false;
    QTest::newRow("after the last closed act") << QList<int>{0, 1, 0} << 2 << true;
    QTest::newRow("between acts 1 and 2") << QList<int>{1, 0, 2, 0} << 1 << false;
    QTest::newRow("after act 2") << QList<int>{1, 0, 2, 0} << 3 << true;
    // Act 1 ends further down the list, as it does for the disabled row "before the end of act 1",
    // but a beat that closes an act itself keeps the combo enabled.
    QTest::newRow("ends an act itself") << QList<int>{0, 2, 1} << 1 << true;
    QTest::newRow("between acts 3 and 4") << QList<int>{1, 2, 3, 0, 4} << 3 << false;
    // Only act 2 closed: a beat before it is inside no closed pair.
    QTest::newRow("act 1 open") << QList<int>{0, 2} << 0 << true;
    QTest::newRow("beat not in the list") << QList<int>{1, 2} << -1 << true;
}

void TestBeatEditor::endActAvailability()
{
    QFETCH(QList<int>, acts);
    QFETCH(int, edited);
    QFETCH(bool, enabled);
    QList<BeatData> beats;
    for (int i = 0; i < acts.size(); ++i)
        beats << beat(i + 1, QStringLiteral("B%1").arg(i + 1), true, acts.at(i));
    BeatEditor editor(nullptr);
    // Ids are the index plus one, and -1 becomes 99, an id no row contains. setBeat() is not
    // called, so the enabled state follows from the list and the edited id alone.
    editor.setAvailablePayoffs(beats, edited < 0 ? 99 : edited + 1);
    QCOMPARE(endActCombo(editor)->isEnabled(), enabled);
    auto *label = editor.findChildren<QLabel *>().at(2);
    QCOMPARE(label->text(), QStringLiteral("End Act Point"));
    QCOMPARE(label->isEnabled(), enabled);
}

void TestBeatEditor::takenActsShowTheirBeat()
{
    BeatEditor editor(nullptr);
    // The last title contains %1, which chained QString::arg() calls would take for a place
    // marker. The entry must show it unchanged.
    const QList<BeatData> beats{beat(1, "Midpoint", true, 1), beat(2, "Edited", true, 2),
                                beat(3, "Twist", false, 3), beat(4, " ", true, 3),
                                beat(5, "Climax 50% %1", true, 5)};
    editor.setAvailablePayoffs(beats, 2);
    editor.setBeat(beats.at(1));
    // The beat's own act stays free; an act closed twice names the last beat.
    QCOMPARE(entries(endActCombo(editor)),
             QStringList({"None", "!Act 1 (Midpoint)", "Act 2", "!Act 3 (Untitled Beat)", "Act 4",
                          "!Act 5 (Climax 50% %1)"}));
    QVERIFY(endActCombo(editor)->isEnabled());
    // None is index 0, so an index equals its act number.
    QCOMPARE(endActCombo(editor)->currentIndex(), 2);
    QCOMPARE(editor.beat().endsAct, 2);
}

// Fields the dialog doesn't edit are given values other than the defaults, so one that slipped
// through would show: height goes in as 80 and must come back as 120.
void TestBeatEditor::roundTrip()
{
    BeatData original = beat(7, "  Lock In  ", false, 2);
    original.description = QStringLiteral("Line one\nLine two");
    original.color = QColor(255, 223, 190);
    original.secondColor = QColor(1, 2, 3);
    original.extraFlag = true;
    original.isSetup = true;
    original.payoffBeatId = 9;
    original.timeAdjustmentSeconds = -45;
    original.manualTopY = 500;
    original.height = 80;

    BeatEditor editor(nullptr);
    editor.setAvailablePayoffs({original, beat(9, "Payoff")}, 7);
    editor.setBeat(original);
    // The payoff list is enabled because the beat is a setup; it starts out disabled in a new
    // editor.
    QVERIFY(payoffCombo(editor)->isEnabled());
    QCOMPARE(payoffCombo(editor)->currentText(), QStringLiteral("Payoff"));
    const BeatData back = editor.beat();
    // Title as typed, not trimmed; the placement fields are the caller's.
    QCOMPARE(back.title, original.title);
    QCOMPARE(back.description, original.description);
    QCOMPARE(back.color, original.color);
    QVERIFY(back.isSetup);
    QCOMPARE(back.payoffBeatId, 9);
    QCOMPARE(back.timeAdjustmentSeconds, -45);
    QCOMPARE(back.endsAct, 2);
    QCOMPARE(back.id, -1);
    QCOMPARE(back.manualTopY, -1.0);
    QCOMPARE(back.height, 120);
    QVERIFY(back.assigned);
    QVERIFY(!back.secondColor.isValid());
    QVERIFY(!back.extraFlag);
}

void TestBeatEditor::setupAndPayoffRules()
{
    BeatData setup = beat(1, "Setup");
    setup.isSetup = true;
    setup.payoffBeatId = 42; // names no listed beat
    BeatEditor editor(nullptr);
    editor.setAvailablePayoffs({setup, beat(2, "Payoff")}, 1);
    editor.setBeat(setup);
    // An id missing from the list selects None, so the 42 is not kept and beat() reports -1.
    QCOMPARE(payoffCombo(editor)->currentIndex(), 0);
    QCOMPARE(editor.beat().payoffBeatId, -1);

    // Unchecking Setup disables the payoff but keeps the one chosen.
    payoffCombo(editor)->setCurrentIndex(1);
    auto *check = editor.findChild<QCheckBox *>();
    check->click();
    QVERIFY(!payoffCombo(editor)->isEnabled());
    // Index 1 was beat 2, because the edited beat 1 has no entry. The id survives although isSetup
    // is now false, so a payoff id alone doesn't make a beat a setup.
    const BeatData committed = editor.beat();
    QVERIFY(!committed.isSetup);
    QCOMPARE(committed.payoffBeatId, 2);
    check->click();
    QVERIFY(payoffCombo(editor)->isEnabled());
}

void TestBeatEditor::commitAcceptsEscapeRejects()
{
    BeatEditor editor(nullptr);
    QPushButton *commit = nullptr;
    for (QPushButton *button : editor.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Commit Beat"))
            commit = button;
    }
    // QVERIFY leaves the function on failure, so the null pointer never reaches the timer below.
    QVERIFY(commit);
    // exec() blocks in its own event loop, so the click has to be queued beforehand; the zero
    // timer fires once that loop runs. If the click did not close the dialog, exec() would not
    // return.
    QTimer::singleShot(0, commit, &QPushButton::click);
    QCOMPARE(editor.exec(), int(QDialog::Accepted));
    // The same dialog is run a second time, so its result must change from Accepted to Rejected.
    QTimer::singleShot(0, &editor, [&editor] { QTest::keyClick(&editor, Qt::Key_Escape); });
    QCOMPARE(editor.exec(), int(QDialog::Rejected));
}

QUILLANE_TEST_MAIN(TestBeatEditor)
#include "tst_beateditor.moc"
