/*
 * Checks the analytics of an imported Big Fish script against tallies made directly from its
 * blocks. The script is read once and loaded into the editor before the tests, which then share
 * both without changing the blocks. The three helpers restate in plain terms what a scene, a place
 * and a speaker are, so a wrong rule in the editor cannot hide in the expected value. Where two
 * tallies are compared, a lower bound on their size keeps two empty results from passing as equal.
 */
#include "support/testmain.h"

#include "files/fdxcodec.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <QMap>
#include <QSet>

#include <algorithm>

// The statistics of a real 120-page script against counts made here, from
// the imported blocks, without the program's own rules.
namespace {

bool startsScene(const QString &text)
{
    // Case is levelled here, so "int. house" counts. The prefixes end in a space, so "INT.HOUSE"
    // does not, nor does a bare "INT. ", whose space is trimmed away.
    const QString upper = text.trimmed().toUpper();
    for (const char *prefix : {"INT. ", "EXT. ", "INT./EXT. ", "I/E. ", "EST. "}) {
        if (upper.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

QString placeOf(const QString &text)
{
    QString rest = text.trimmed();
    // The longer prefix goes first: "INT./EXT. CAR" also starts with "INT." and would otherwise
    // leave "/EXT. CAR".
    if (rest.startsWith(QLatin1String("INT./EXT.")))
        rest = rest.mid(9);
    else if (rest.startsWith(QLatin1String("INT.")) || rest.startsWith(QLatin1String("EXT.")))
        rest = rest.mid(4);
    else
        return QString();
    rest = rest.trimmed();
    // A separator needs a space before it, so "DRIVE-IN - DAY" gives "DRIVE-IN". They are tried in
    // this order, and the first kind found cuts the text, even if another kind stands further
    // left.
    for (const QString &separator : {QStringLiteral(" \u2014"), QStringLiteral(" \u2013"), QStringLiteral(" -")}) {
        const qsizetype at = rest.indexOf(separator);
        if (at >= 0) {
            rest = rest.left(at);
            break;
        }
    }
    return rest.trimmed();
}

// The cue without every extension it ends with: "EDWARD (V.O.) (CONT'D)"
// is EDWARD.
QString speakerOf(const QString &cue)
{
    QString name = cue.trimmed();
    // Passes repeat until one drops nothing. For "EDWARD (V.O.) (CONT'D)" the first pass removes
    // only the last extension, because "(V.O.)" was tested before it; the second removes "(V.O.)"
    // and the third ends the loop.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (const char *extension : {"(O.C.)", "(O.S.)", "(V.O.)", "(CONT'D)"}) {
            if (name.endsWith(QLatin1String(extension))) {
                name.chop(int(qstrlen(extension)));
                name = name.trimmed();
                dropped = true;
            }
        }
    }
    return name;
}

} // namespace

class TestBigFishStatistics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sceneCount();
    void mostFrequentSpeakers();
    void locationCount();
    void oneRowPerCharacter();

private:
    ScreenplayDocument m_document;
    ScreenplayEditor m_editor;
    FdxCodec::Script m_script;
};

void TestBigFishStatistics::initTestCase()
{
    QString error;
    // A failure here stops the whole run, since Qt Test skips the test functions when initTestCase
    // fails.
    QVERIFY2(FdxCodec::readFile(QuillaneTest::sharedDataPath(QStringLiteral("fdx/Big-Fish.fdx")),
                                m_script, &error),
             qPrintable(error));
    m_editor.setDocument(&m_document);
    m_editor.setScreenplayBlocks(m_script.blocks, m_script.dualDialogues);
    QVERIFY(m_editor.pageCount() > 100);
}

void TestBigFishStatistics::sceneCount()
{
    int scenes = 0;
    for (const ScreenplayBlock &block : std::as_const(m_script.blocks))
        scenes += block.type() == SceneHeading && startsScene(block.text()) ? 1 : 0;
    QVERIFY(scenes > 100);
    QCOMPARE(int(m_editor.analyticsScenes().size()), scenes);
    QCOMPARE(int(m_editor.productionAnalyticsScenes().size()), scenes);
}

void TestBigFishStatistics::mostFrequentSpeakers()
{
    QMap<QString, int> units;
    for (const ScreenplayBlock &block : std::as_const(m_script.blocks)) {
        if (block.type() == Character) {
            ++units[speakerOf(block.text())];
        } else if (block.type() == DualDialogue) {
            // A dual dialogue keeps its cues outside the main block list, so they are looked up by
            // block id. Each column adds one unit, for its first cue.
            const DualDialogueData columns = m_script.dualDialogues.value(block.blockId());
            for (const QList<ScreenplayBlock> &column : {columns.left, columns.right}) {
                const auto cue = std::find_if(column.cbegin(), column.cend(), [](const ScreenplayBlock &b) {
                    return b.type() == Character;
                });
                if (cue != column.cend())
                    ++units[speakerOf(cue->text())];
            }
        }
    }
    // A cue made of nothing but extensions comes out of speakerOf empty and is no character.
    units.remove(QString());
    QList<std::pair<int, QString>> ranked;
    for (auto it = units.cbegin(); it != units.cend(); ++it)
        ranked.append({-it.value(), it.key()});
    std::sort(ranked.begin(), ranked.end());
    QVERIFY(ranked.size() > 20);
    QVERIFY(-ranked.at(2).first > -ranked.at(3).first); // three clear leaders

    const QString report = m_editor.buildCharacterAnalyticsReport();
    QVERIFY(report.contains(QStringLiteral("Total Characters: %1\n").arg(ranked.size())));
    qsizetype previous = 0;
    for (int i = 0; i < 3; ++i) {
        const QString &name = ranked.at(i).second;
        const int count = -ranked.at(i).first;
        QCOMPARE(m_editor.buildCharacterStatistics(name).dialogueUnitCount, count);
        // The line breaks on both sides make this match a whole line, so WILL is not found inside
        // a longer name. A missing name gives -1 and fails the order check below.
        const qsizetype at = report.indexOf(QLatin1Char('\n') + name + QLatin1Char('\n'));
        QVERIFY2(at > previous, qPrintable(name));
        QVERIFY(report.mid(at).contains(QStringLiteral("Dialogue Units: %1\n").arg(count)));
        previous = at;
    }
}

void TestBigFishStatistics::locationCount()
{
    QSet<QString> places;
    for (const ScreenplayBlock &block : std::as_const(m_script.blocks)) {
        // Headings with "EST." or "I/E." count as scenes but have no place in placeOf, so they are
        // left out.
        if (block.type() == SceneHeading && startsScene(block.text()) && !placeOf(block.text()).isEmpty())
            places.insert(placeOf(block.text()));
    }
    QVERIFY(places.size() > 30);
    QCOMPARE(int(m_editor.productionLocationNames().size()), int(places.size()));
    QVERIFY(m_editor.buildLocationAnalyticsReport(true).contains(
        QStringLiteral("Total Locations: %1\n").arg(places.size())));
}

// Big-Fish has cues such as "EDWARD (V.O.) (CONT'D)": they count for
// EDWARD, and no name of the report ends in an extension.
void TestBigFishStatistics::oneRowPerCharacter()
{
    int doubled = 0;
    for (const ScreenplayBlock &block : std::as_const(m_script.blocks)) {
        if (block.type() == Character && block.text().contains(QLatin1String(") (")))
            ++doubled;
    }
    QVERIFY2(doubled > 0, "the script has cues with two extensions");
    const QStringList names = m_editor.productionCharacterNames();
    for (const QString &name : names) {
        for (const char *extension : {"(O.C.)", "(O.S.)", "(V.O.)", "(CONT'D)"})
            QVERIFY2(!name.endsWith(QLatin1String(extension)), qPrintable(name));
    }
    QVERIFY(names.contains(QStringLiteral("EDWARD")));
    QVERIFY(names.contains(QStringLiteral("WILL")));
    QVERIFY(!m_editor.buildCharacterAnalyticsReport().contains(QStringLiteral("\nEDWARD (V.O.)\n")));
}

QUILLANE_TEST_MAIN(TestBigFishStatistics)
#include "tst_bigfishstatistics.moc"
