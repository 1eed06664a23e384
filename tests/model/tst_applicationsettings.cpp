/*
 * Checks the typed settings class against the raw QSettings store it writes to. A table pairs
 * store keys with a getter, a setter, a default and a second value, and the default and round-trip
 * tests run once per table row. The clamping and non-finite tests go the other way: they put
 * values into the store directly and read them through the class. The store is shared by name
 * between the tests, so init empties it first, and the checks for missing or extra keys depend on
 * that.
 */
#include "support/testmain.h"

#include "model/applicationsettings.h"

#include <QSettings>

#include <functional>
#include <limits>

namespace {

// One key of the store: how the class reads and writes it, its default and a
// value different from the default for the round trip.
struct SettingKey
{
    const char *key;
    std::function<QVariant(const ApplicationSettings &)> get;
    std::function<void(ApplicationSettings &, const QVariant &)> set;
    QVariant defaultValue;
    // Must differ from defaultValue, which the round-trip test checks first; with equal values a
    // getter that ignored the store would still read back correctly.
    QVariant otherValue;
};

// The getter and setter arguments are bare method names pasted into lambdas. A bool has just one
// other value, so !(def) supplies it and no parameter is needed; the parentheses keep a compound
// def in one piece.
#define BOOL_KEY(key, getter, setter, def)                                                         \
    SettingKey{key, [](const ApplicationSettings &s) { return QVariant(s.getter()); },           \
               [](ApplicationSettings &s, const QVariant &v) { s.setter(v.toBool()); },          \
               QVariant(def), QVariant(!(def))}
#define INT_KEY(key, getter, setter, def, other)                                                   \
    SettingKey{key, [](const ApplicationSettings &s) { return QVariant(s.getter()); },           \
               [](ApplicationSettings &s, const QVariant &v) { s.setter(v.toInt()); },           \
               QVariant(int(def)), QVariant(int(other))}
// The double casts matter when a row gives a whole number: without them QVariant(1) would hold an
// int, not a real.
#define REAL_KEY(key, getter, setter, def, other)                                                  \
    SettingKey{key, [](const ApplicationSettings &s) { return QVariant(s.getter()); },           \
               [](ApplicationSettings &s, const QVariant &v) { s.setter(v.toDouble()); },        \
               QVariant(double(def)), QVariant(double(other))}
#define RECT_KEY(key, getter, setter, def, other)                                                  \
    SettingKey{key, [](const ApplicationSettings &s) { return QVariant(s.getter()); },           \
               [](ApplicationSettings &s, const QVariant &v) { s.setter(v.toRect()); },          \
               QVariant(def), QVariant(other)}
#define STRING_KEY(key, getter, setter, other)                                                     \
    SettingKey{key, [](const ApplicationSettings &s) { return QVariant(s.getter()); },           \
               [](ApplicationSettings &s, const QVariant &v) { s.setter(v.toString()); },        \
               QVariant(QString()), QVariant(QString(other))}

// Built on the first call and kept until the program ends, so the references and pointers that the
// tests take to its entries stay valid. Data rows carry an index into this list, which keeps the
// QTest column a plain int.
const QList<SettingKey> &settingKeys()
{
    // A row here is enough to give a setting the default and round-trip checks. For a clamped
    // setting the other value has to lie inside its limits, such as 15 for the interval that is
    // held to 1 to 60, or the round trip would read back a different number.
    static const QList<SettingKey> keys = {
        INT_KEY("BeatRail/Width", beatRailWidth, setBeatRailWidth, 160, 200),
        BOOL_KEY("BeatRail/ShowTimes", beatShowTimes, setBeatShowTimes, true),
        INT_KEY("BeatRail/TimeFormat", beatTimeFormat, setBeatTimeFormat, 0, 1),
        REAL_KEY("Screenplay/Zoom", screenplayZoom, setScreenplayZoom, 1.0, 1.25),
        RECT_KEY("ShortcutPalette/Geometry", shortcutPaletteGeometry, setShortcutPaletteGeometry,
                 QRect(0, 0, 250, 400), QRect(30, 40, 260, 410)),
        BOOL_KEY("View/ShortcutPanel", shortcutPanelVisible, setShortcutPanelVisible, false),
        BOOL_KEY("View/AltRail", altRailVisible, setAltRailVisible, false),
        BOOL_KEY("View/BeatRail", beatRailVisible, setBeatRailVisible, false),
        BOOL_KEY("View/Ruler", rulerVisible, setRulerVisible, false),
        INT_KEY("View/HelperButtonsLocation", helperButtonsLocation, setHelperButtonsLocation, 0,
                1),
        BOOL_KEY("View/TutorialPrompts", tutorialPromptsVisible, setTutorialPromptsVisible, true),
        INT_KEY("ShortcutPalette/LocationColumns", shortcutPaletteLocationColumns,
                setShortcutPaletteLocationColumns, 2, 1),
        BOOL_KEY("BeatBoard/ShowActColors", beatBoardShowActColors, setBeatBoardShowActColors,
                 true),
        BOOL_KEY("BeatBoard/SeparateBeatsByAct", beatBoardSeparateBeatsByAct,
                 setBeatBoardSeparateBeatsByAct, false),
        INT_KEY("BeatBoard/Columns", beatBoardColumns, setBeatBoardColumns, 5, 7),
        REAL_KEY("BeatBoard/CardWidth", beatBoardCardWidth, setBeatBoardCardWidth, 160.0, 250.0),
        RECT_KEY("KeyboardHelper/Geometry", keyboardHelperGeometry, setKeyboardHelperGeometry,
                 QRect(), QRect(5, 6, 300, 200)),
        BOOL_KEY("KeyboardHelper/Visible", keyboardHelperVisible, setKeyboardHelperVisible, false),
        BOOL_KEY("FormattingWarnings/Colorful", colorfulFormattingWarnings,
                 setColorfulFormattingWarnings, true),
        INT_KEY("FormattingWarnings/OffenseCount", formattingWarningOffenseCount,
                setFormattingWarningOffenseCount, 0, 4),
        BOOL_KEY("Recovery/Enabled", recoveryEnabled, setRecoveryEnabled, true),
        INT_KEY("Recovery/IntervalMinutes", recoveryIntervalMinutes, setRecoveryIntervalMinutes, 2,
                15),
        INT_KEY("Recovery/RecentFileCount", recoveryRecentFileCount, setRecoveryRecentFileCount,
                10, 25),
        BOOL_KEY("Recovery/KeepWorkDays", recoveryKeepWorkDays, setRecoveryKeepWorkDays, true),
        INT_KEY("Recovery/WorkDayCount", recoveryWorkDayCount, setRecoveryWorkDayCount, 10, 30),
        STRING_KEY("Recovery/Folder", recoveryFolder, setRecoveryFolder, "/tmp/my recovery"),
        BOOL_KEY("View/RulerTics", rulerTicsVisible, setRulerTicsVisible, false),
        BOOL_KEY("View/LockNotesAtTop", lockNotesAtTop, setLockNotesAtTop, false),
        BOOL_KEY("View/AutoScrollToTopOnNewPage", autoScrollToTopOnNewPage,
                 setAutoScrollToTopOnNewPage, false),
        STRING_KEY("Files/LastProjectDirectory", lastProjectDirectory, setLastProjectDirectory,
                   "/home/writer/Scripts|ä"),
        BOOL_KEY("View/DarkMode", darkModeEnabled, setDarkModeEnabled, false),
        STRING_KEY("CrashReport/Endpoint", crashReportEndpoint, setCrashReportEndpoint,
                   "https://crash.example.test"),
    };
    return keys;
}

// Flushes pending changes to permanent storage and reloads it, then reports how that went, so a
// store that can't be written or parsed shows up as something other than NoError.
QSettings::Status syncRaw()
{
    QSettings raw(QStringLiteral("Quillane"), QStringLiteral("Quillane"));
    raw.sync();
    return raw.status();
}

} // namespace

class TestApplicationSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storeIsTheNativeUserStoreOfQuillane();
    void defaultsOnEmptyStore_data();
    void defaultsOnEmptyStore();
    void setterRoundTripsUnderItsKey_data();
    void setterRoundTripsUnderItsKey();
    void countsAndIntervalsAreClamped_data();
    void countsAndIntervalsAreClamped();
    void nonFiniteRealsReadAsDefault_data();
    void nonFiniteRealsReadAsDefault();
    void gettersDoNotWriteClampedValuesBack();
    void instancesSeeEachOthersWrites();
    void valuesPersistAcrossInstances();

private:
    // Kept out of the private slots, because QTest would run it there as a test of its own.
    static void addKeyRows();
};

// QTest calls this before each test function and before each data row, so a value written by one
// row can't reach the next. Without it the contains and allKeys checks would see keys left by
// earlier rows.
void TestApplicationSettings::init()
{
    QSettings raw(QStringLiteral("Quillane"), QStringLiteral("Quillane"));
    raw.clear();
    raw.sync();
}

void TestApplicationSettings::storeIsTheNativeUserStoreOfQuillane()
{
    {
        ApplicationSettings settings;
        settings.setRecoveryFolder(QStringLiteral("/somewhere"));
    }
    // Names the format and scope in full, where the other tests use the two-name constructor that
    // implies them, so a class that wrote to another scope or application name would fail here.
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillane"),
                  QStringLiteral("Quillane"));
    QCOMPARE(raw.value(QStringLiteral("Recovery/Folder")).toString(), QStringLiteral("/somewhere"));
    QVERIFY(raw.fileName().contains(QStringLiteral("Quillane")));
    QCOMPARE(syncRaw(), QSettings::NoError);
}

void TestApplicationSettings::addKeyRows()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < settingKeys().size(); ++i)
        QTest::newRow(settingKeys().at(i).key) << i;
}

void TestApplicationSettings::defaultsOnEmptyStore_data()
{
    addKeyRows();
}

void TestApplicationSettings::defaultsOnEmptyStore()
{
    QFETCH(int, index);
    const SettingKey &key = settingKeys().at(index);
    const ApplicationSettings settings;
    // The store is empty at this point, so the value has to come from the getter's own fallback,
    // 160 for BeatRail/Width.
    QCOMPARE(key.get(settings), key.defaultValue);
    // Reading a default stores nothing.
    QSettings raw(QStringLiteral("Quillane"), QStringLiteral("Quillane"));
    QVERIFY(!raw.contains(QString::fromLatin1(key.key)));
}

void TestApplicationSettings::setterRoundTripsUnderItsKey_data()
{
    addKeyRows();
}

void TestApplicationSettings::setterRoundTripsUnderItsKey()
{
    QFETCH(int, index);
    const SettingKey &key = settingKeys().at(index);
    QVERIFY(key.otherValue != key.defaultValue);
    {
        ApplicationSettings settings;
        key.set(settings, key.otherValue);
        QCOMPARE(key.get(settings), key.otherValue);
    }
    // The value sits under the documented key, and only there.
    QSettings raw(QStringLiteral("Quillane"), QStringLiteral("Quillane"));
    // Comparing the whole key list catches a misspelled key and also a setter that writes a second
    // one, since init left the store empty.
    QCOMPARE(raw.allKeys(), QStringList{QString::fromLatin1(key.key)});
    const ApplicationSettings reopened;
    QCOMPARE(key.get(reopened), key.otherValue);
}

// Rows give the raw stored value and what the getter should return. The limits they pin are 1 to
// 60 minutes, 1 to 100 recent files, 1 to 100 work days and 1 to 20 columns. Pairs such as 60 and
// 61 sit on both sides of a limit, so a bound moved by one shows up.
void TestApplicationSettings::countsAndIntervalsAreClamped_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");

    QTest::newRow("interval 0") << "Recovery/IntervalMinutes" << QVariant(0) << 1;
    QTest::newRow("interval -7") << "Recovery/IntervalMinutes" << QVariant(-7) << 1;
    QTest::newRow("interval 60") << "Recovery/IntervalMinutes" << QVariant(60) << 60;
    QTest::newRow("interval 61") << "Recovery/IntervalMinutes" << QVariant(61) << 60;
    // 99999999999 is above the int maximum of 2147483647, yet it is expected to land on the upper
    // limit rather than wrap or count as unreadable.
    QTest::newRow("interval huge text")
        << "Recovery/IntervalMinutes" << QVariant(QStringLiteral("99999999999")) << 60;
    // Text without a number ends at the lower limit 1, not at the default 2.
    QTest::newRow("interval not a number")
        << "Recovery/IntervalMinutes" << QVariant(QStringLiteral("soon")) << 1;
    QTest::newRow("recent 0") << "Recovery/RecentFileCount" << QVariant(0) << 1;
    QTest::newRow("recent 100") << "Recovery/RecentFileCount" << QVariant(100) << 100;
    QTest::newRow("recent 101") << "Recovery/RecentFileCount" << QVariant(101) << 100;
    QTest::newRow("work days -1") << "Recovery/WorkDayCount" << QVariant(-1) << 1;
    QTest::newRow("work days 1") << "Recovery/WorkDayCount" << QVariant(1) << 1;
    QTest::newRow("work days 5000") << "Recovery/WorkDayCount" << QVariant(5000) << 100;
    QTest::newRow("columns 0") << "BeatBoard/Columns" << QVariant(0) << 1;
    QTest::newRow("columns -3") << "BeatBoard/Columns" << QVariant(-3) << 1;
    QTest::newRow("columns 20") << "BeatBoard/Columns" << QVariant(20) << 20;
    QTest::newRow("columns 21") << "BeatBoard/Columns" << QVariant(21) << 20;
}

void TestApplicationSettings::countsAndIntervalsAreClamped()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    {
        QSettings raw(QStringLiteral("Quillane"), QStringLiteral("Quillane"));
        // Written past the setter, so the out-of-range value really reaches the getter and the
        // limit seen is the getter's.
        raw.setValue(key, stored);
    }
    const ApplicationSettings settings;
    const SettingKey *entry = nullptr;
    // Finds the getter by key in the table. A data row with a misspelled key leaves the pointer
    // null and stops at the QVERIFY below instead of being dereferenced.
    for (const SettingKey &candidate : settingKeys()) {
        if (key == QLatin1String(candidate.key))
            entry = &candidate;
    }
    QVERIFY(entry);
    QCOMPARE(entry->get(settings).toInt(), expected);
}

// Covers two rules. NaN and infinities, as numbers or as text, read as the default, 1.0 for zoom
// and 160 for card width. Finite card widths are held to 80 to 320, so 10 gives 80 and 1000 gives
// 320.
void TestApplicationSettings::nonFiniteRealsReadAsDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("zoom nan") << "Screenplay/Zoom" << QVariant(nan) << 1.0;
    QTest::newRow("zoom inf") << "Screenplay/Zoom" << QVariant(inf) << 1.0;
    QTest::newRow("zoom nan text") << "Screenplay/Zoom" << QVariant(QStringLiteral("nan")) << 1.0;
    QTest::newRow("zoom -inf text")
        << "Screenplay/Zoom" << QVariant(QStringLiteral("-inf")) << 1.0;
    // Finite zoom values are left to the page view's own limits.
    QTest::newRow("zoom 0.5") << "Screenplay/Zoom" << QVariant(0.5) << 0.5;
    QTest::newRow("card nan") << "BeatBoard/CardWidth" << QVariant(nan) << 160.0;
    // Minus infinity gives 160, not the lower limit 80, so the finite test has to come before the
    // clamp. NaN needs that order too, since its comparisons are false and a clamp built on them
    // would let it through.
    QTest::newRow("card -inf") << "BeatBoard/CardWidth" << QVariant(-inf) << 160.0;
    QTest::newRow("card 10") << "BeatBoard/CardWidth" << QVariant(10.0) << 80.0;
    QTest::newRow("card 1000") << "BeatBoard/CardWidth" << QVariant(1000.0) << 320.0;
}

void TestApplicationSettings::nonFiniteRealsReadAsDefault()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(double, expected);
    {
        QSettings raw(QStringLiteral("Quillane"), QStringLiteral("Quillane"));
        raw.setValue(key, stored);
    }
    const ApplicationSettings settings;
    // A key other than Screenplay/Zoom falls to the card width, so a row for a third key needs its
    // own branch here.
    const double value = key == QLatin1String("Screenplay/Zoom") ? settings.screenplayZoom()
                                                                 : settings.beatBoardCardWidth();
    QCOMPARE(value, expected);
}

// A getter may correct what it returns but must leave the store as it was: columns stored as 0
// read as 1, and the raw value is still 0 afterwards.
void TestApplicationSettings::gettersDoNotWriteClampedValuesBack()
{
    {
        QSettings raw(QStringLiteral("Quillane"), QStringLiteral("Quillane"));
        raw.setValue(QStringLiteral("BeatBoard/Columns"), 0);
        raw.setValue(QStringLiteral("BeatRail/Width"), 300);
        raw.setValue(QStringLiteral("BeatRail/TimeFormat"), 7);
    }
    {
        const ApplicationSettings settings;
        QCOMPARE(settings.beatBoardColumns(), 1);
        // The rail clamps and maps these itself when it is created.
        QCOMPARE(settings.beatRailWidth(), 300);
        QCOMPARE(settings.beatTimeFormat(), 7);
    }
    QSettings raw(QStringLiteral("Quillane"), QStringLiteral("Quillane"));
    QCOMPARE(raw.value(QStringLiteral("BeatBoard/Columns")).toInt(), 0);
}

void TestApplicationSettings::instancesSeeEachOthersWrites()
{
    ApplicationSettings first;
    ApplicationSettings second;
    // Read once before the other instance writes, so a value that second cached at its first read
    // would still be 2 after the write and fail the next check.
    QCOMPARE(second.recoveryIntervalMinutes(), 2);
    first.setRecoveryIntervalMinutes(30);
    first.setDarkModeEnabled(true);
    QCOMPARE(second.recoveryIntervalMinutes(), 30);
    QVERIFY(second.darkModeEnabled());
    second.setLastProjectDirectory(QStringLiteral("/scripts"));
    QCOMPARE(first.lastProjectDirectory(), QStringLiteral("/scripts"));
    {
        ApplicationSettings shortLived;
        shortLived.setBeatRailWidth(135);
    }
    QCOMPARE(first.beatRailWidth(), 135);
    QCOMPARE(second.beatRailWidth(), 135);
}

void TestApplicationSettings::valuesPersistAcrossInstances()
{
    {
        ApplicationSettings settings;
        settings.setScreenplayZoom(1.5);
        settings.setKeyboardHelperGeometry(QRect(10, 20, 300, 150));
        settings.setRecoveryEnabled(false);
    }
    // The writer is gone by now; the sync pushes its values out and reports a failed write before
    // the new instance reads them.
    QCOMPARE(syncRaw(), QSettings::NoError);
    const ApplicationSettings settings;
    QCOMPARE(settings.screenplayZoom(), 1.5);
    QCOMPARE(settings.keyboardHelperGeometry(), QRect(10, 20, 300, 150));
    QVERIFY(!settings.recoveryEnabled());
}

QUILLANE_TEST_MAIN(TestApplicationSettings)
#include "tst_applicationsettings.moc"
