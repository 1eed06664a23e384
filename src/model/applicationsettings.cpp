/*
 * Maps each preference to one key in a QSettings store. Getters go through a few typed helpers
 * that supply the default for a missing key and convert what is stored; setters write the value
 * exactly as given. Limits are therefore applied on reading, which also covers values that were
 * edited by hand or written under other limits. A getter and its setter share nothing but the key
 * text, so the two strings must stay identical. Setters notify nobody: whoever changes a
 * preference also has to apply it.
 */
#include "model/applicationsettings.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {
// The palette's place and size until a geometry has been stored.
const QRect defaultPaletteGeometry(0, 0, 250, 400);
} // namespace

// These two names choose where QSettings keeps its data, so changing either one would leave the
// existing preferences behind and start again from the defaults.
ApplicationSettings::ApplicationSettings()
    : m_settings(QStringLiteral("Quillane"), QStringLiteral("Quillane"))
{
}

// A text-based store hands the value back as a string. There "false", "0" and the empty string
// read as false and other text as true, so an unreadable value does not fall back to the default.
bool ApplicationSettings::boolValue(const QString &key, bool defaultValue) const
{
    return m_settings.value(key, defaultValue).toBool();
}

// The default stands in for a missing key only; stored text that is not a number converts to 0. No
// range is applied, so the caller gets whatever fits an int.
int ApplicationSettings::intValue(const QString &key, int defaultValue) const
{
    return m_settings.value(key, defaultValue).toInt();
}

// The minimum must not exceed the maximum, as std::clamp requires. Text that is not a number
// converts to 0 and is then clamped like any other number, so it does not yield the default.
int ApplicationSettings::boundedIntValue(const QString &key, int defaultValue, int minimum,
                                         int maximum) const
{
    // Read wide, so that a huge stored number lands on the maximum instead of
    // failing the conversion and reading as 0.
    const qlonglong value = m_settings.value(key, defaultValue).toLongLong();
    // Narrowing back to int loses nothing, because both limits began as ints.
    return int(std::clamp(value, qlonglong(minimum), qlonglong(maximum)));
}

// Ordered comparisons with NaN are false, so a later range check could not be relied on to catch
// it; it is replaced here, before a caller applies limits. Text that is not a number converts to
// 0.0, which is finite and passes through.
double ApplicationSettings::realValue(const QString &key, double defaultValue) const
{
    const double value = m_settings.value(key, defaultValue).toDouble();
    return std::isfinite(value) ? value : defaultValue;
}

// A stored value that cannot be converted gives a null rectangle rather than the default.
QRect ApplicationSettings::rectValue(const QString &key, const QRect &defaultValue) const
{
    return m_settings.value(key, defaultValue).toRect();
}

// A missing key and a stored empty string look the same to the caller.
QString ApplicationSettings::stringValue(const QString &key) const
{
    return m_settings.value(key, QString()).toString();
}

int ApplicationSettings::beatRailWidth() const
{
    return intValue(QStringLiteral("BeatRail/Width"), 160);
}

// Later reads see the new value at once, while QSettings writes it to permanent storage in its own
// time, at the latest when the object is destroyed.
void ApplicationSettings::setBeatRailWidth(int width)
{
    m_settings.setValue(QStringLiteral("BeatRail/Width"), width);
}

bool ApplicationSettings::beatShowTimes() const
{
    return boolValue(QStringLiteral("BeatRail/ShowTimes"), true);
}

void ApplicationSettings::setBeatShowTimes(bool show)
{
    m_settings.setValue(QStringLiteral("BeatRail/ShowTimes"), show);
}

// The format is stored as a bare number, so a number has to keep its meaning once it has been
// written.
int ApplicationSettings::beatTimeFormat() const
{
    return intValue(QStringLiteral("BeatRail/TimeFormat"), 0);
}

void ApplicationSettings::setBeatTimeFormat(int format)
{
    m_settings.setValue(QStringLiteral("BeatRail/TimeFormat"), format);
}

// Only a value that is not finite turns into 1.0; other zoom factors come back without limits.
double ApplicationSettings::screenplayZoom() const
{
    return realValue(QStringLiteral("Screenplay/Zoom"), 1.0);
}

void ApplicationSettings::setScreenplayZoom(double zoom)
{
    m_settings.setValue(QStringLiteral("Screenplay/Zoom"), zoom);
}

QRect ApplicationSettings::shortcutPaletteGeometry() const
{
    return rectValue(QStringLiteral("ShortcutPalette/Geometry"), defaultPaletteGeometry);
}

// The rectangle is one value under one key, so position and size cannot get out of step.
void ApplicationSettings::setShortcutPaletteGeometry(const QRect &geometry)
{
    m_settings.setValue(QStringLiteral("ShortcutPalette/Geometry"), geometry);
}

bool ApplicationSettings::shortcutPanelVisible() const
{
    return boolValue(QStringLiteral("View/ShortcutPanel"), false);
}

void ApplicationSettings::setShortcutPanelVisible(bool visible)
{
    m_settings.setValue(QStringLiteral("View/ShortcutPanel"), visible);
}

bool ApplicationSettings::altRailVisible() const
{
    return boolValue(QStringLiteral("View/AltRail"), false);
}

void ApplicationSettings::setAltRailVisible(bool visible)
{
    m_settings.setValue(QStringLiteral("View/AltRail"), visible);
}

bool ApplicationSettings::beatRailVisible() const
{
    return boolValue(QStringLiteral("View/BeatRail"), false);
}

void ApplicationSettings::setBeatRailVisible(bool visible)
{
    m_settings.setValue(QStringLiteral("View/BeatRail"), visible);
}

bool ApplicationSettings::rulerVisible() const
{
    return boolValue(QStringLiteral("View/Ruler"), false);
}

void ApplicationSettings::setRulerVisible(bool visible)
{
    m_settings.setValue(QStringLiteral("View/Ruler"), visible);
}

// Stored as a bare number like the beat time format, and bound by the same rule: existing numbers
// must keep their meaning.
int ApplicationSettings::helperButtonsLocation() const
{
    return intValue(QStringLiteral("View/HelperButtonsLocation"), 0);
}

void ApplicationSettings::setHelperButtonsLocation(int location)
{
    m_settings.setValue(QStringLiteral("View/HelperButtonsLocation"), location);
}

// On by default, so prompts are enabled for a user with no stored preferences.
bool ApplicationSettings::tutorialPromptsVisible() const
{
    return boolValue(QStringLiteral("View/TutorialPrompts"), true);
}

void ApplicationSettings::setTutorialPromptsVisible(bool visible)
{
    m_settings.setValue(QStringLiteral("View/TutorialPrompts"), visible);
}

int ApplicationSettings::shortcutPaletteLocationColumns() const
{
    return intValue(QStringLiteral("ShortcutPalette/LocationColumns"), 2);
}

void ApplicationSettings::setShortcutPaletteLocationColumns(int columns)
{
    m_settings.setValue(QStringLiteral("ShortcutPalette/LocationColumns"), columns);
}

bool ApplicationSettings::beatBoardShowActColors() const
{
    return boolValue(QStringLiteral("BeatBoard/ShowActColors"), true);
}

void ApplicationSettings::setBeatBoardShowActColors(bool show)
{
    m_settings.setValue(QStringLiteral("BeatBoard/ShowActColors"), show);
}

bool ApplicationSettings::beatBoardSeparateBeatsByAct() const
{
    return boolValue(QStringLiteral("BeatBoard/SeparateBeatsByAct"), false);
}

void ApplicationSettings::setBeatBoardSeparateBeatsByAct(bool separate)
{
    m_settings.setValue(QStringLiteral("BeatBoard/SeparateBeatsByAct"), separate);
}

// A stored 35 reads as 20 and a stored 0 as 1; the 5 applies only while the key is missing.
int ApplicationSettings::beatBoardColumns() const
{
    // The column buttons offer 1 to 20 cards per row.
    return boundedIntValue(QStringLiteral("BeatBoard/Columns"), 5, 1, 20);
}

// The count is stored without clamping, so one outside the range stays in the store and is limited
// anew at each read.
void ApplicationSettings::setBeatBoardColumns(int columns)
{
    m_settings.setValue(QStringLiteral("BeatBoard/Columns"), columns);
}

// The finite check runs before the limits: a stored 1000 reads as 320, but a stored infinity reads
// as 160, not 320.
double ApplicationSettings::beatBoardCardWidth() const
{
    // The card-size buttons offer 80 to 320 pixels.
    return qBound(80.0, realValue(QStringLiteral("BeatBoard/CardWidth"), 160.0), 320.0);
}

void ApplicationSettings::setBeatBoardCardWidth(double width)
{
    m_settings.setValue(QStringLiteral("BeatBoard/CardWidth"), width);
}

// There is no default place here: a null rectangle tells the caller that no usable geometry is
// stored.
QRect ApplicationSettings::keyboardHelperGeometry() const
{
    return rectValue(QStringLiteral("KeyboardHelper/Geometry"), QRect());
}

void ApplicationSettings::setKeyboardHelperGeometry(const QRect &geometry)
{
    m_settings.setValue(QStringLiteral("KeyboardHelper/Geometry"), geometry);
}

bool ApplicationSettings::keyboardHelperVisible() const
{
    return boolValue(QStringLiteral("KeyboardHelper/Visible"), false);
}

void ApplicationSettings::setKeyboardHelperVisible(bool visible)
{
    m_settings.setValue(QStringLiteral("KeyboardHelper/Visible"), visible);
}

bool ApplicationSettings::colorfulFormattingWarnings() const
{
    return boolValue(QStringLiteral("FormattingWarnings/Colorful"), true);
}

void ApplicationSettings::setColorfulFormattingWarnings(bool colorful)
{
    m_settings.setValue(QStringLiteral("FormattingWarnings/Colorful"), colorful);
}

// This is a plain stored number; counting up means reading it, adding to it and writing it back.
int ApplicationSettings::formattingWarningOffenseCount() const
{
    return intValue(QStringLiteral("FormattingWarnings/OffenseCount"), 0);
}

void ApplicationSettings::setFormattingWarningOffenseCount(int count)
{
    m_settings.setValue(QStringLiteral("FormattingWarnings/OffenseCount"), count);
}

bool ApplicationSettings::recoveryEnabled() const
{
    return boolValue(QStringLiteral("Recovery/Enabled"), true);
}

void ApplicationSettings::setRecoveryEnabled(bool enabled)
{
    m_settings.setValue(QStringLiteral("Recovery/Enabled"), enabled);
}

// A stored 0 reads as 1 minute and a stored 90 as 60.
int ApplicationSettings::recoveryIntervalMinutes() const
{
    // The Recovery Settings dialog offers 1 to 60 minutes; 0 would fire the
    // snapshot timer continuously.
    return boundedIntValue(QStringLiteral("Recovery/IntervalMinutes"), 2, 1, 60);
}

void ApplicationSettings::setRecoveryIntervalMinutes(int minutes)
{
    m_settings.setValue(QStringLiteral("Recovery/IntervalMinutes"), minutes);
}

// A stored 5000000000 does not fit an int, but it is read in 64 bits and comes back as 100; a
// negative count comes back as 1.
int ApplicationSettings::recoveryRecentFileCount() const
{
    return boundedIntValue(QStringLiteral("Recovery/RecentFileCount"), 10, 1, 100);
}

void ApplicationSettings::setRecoveryRecentFileCount(int count)
{
    m_settings.setValue(QStringLiteral("Recovery/RecentFileCount"), count);
}

// The switch and the day count have separate keys, so turning this off keeps the chosen count for
// when it is turned on again.
bool ApplicationSettings::recoveryKeepWorkDays() const
{
    return boolValue(QStringLiteral("Recovery/KeepWorkDays"), true);
}

void ApplicationSettings::setRecoveryKeepWorkDays(bool keep)
{
    m_settings.setValue(QStringLiteral("Recovery/KeepWorkDays"), keep);
}

int ApplicationSettings::recoveryWorkDayCount() const
{
    return boundedIntValue(QStringLiteral("Recovery/WorkDayCount"), 10, 1, 100);
}

void ApplicationSettings::setRecoveryWorkDayCount(int count)
{
    m_settings.setValue(QStringLiteral("Recovery/WorkDayCount"), count);
}

// Empty until a folder is stored; no fallback path is filled in here.
QString ApplicationSettings::recoveryFolder() const
{
    return stringValue(QStringLiteral("Recovery/Folder"));
}

void ApplicationSettings::setRecoveryFolder(const QString &folder)
{
    m_settings.setValue(QStringLiteral("Recovery/Folder"), folder);
}

// Independent of the ruler's own key, so hiding the ruler leaves this choice as it was.
bool ApplicationSettings::rulerTicsVisible() const
{
    return boolValue(QStringLiteral("View/RulerTics"), false);
}

void ApplicationSettings::setRulerTicsVisible(bool visible)
{
    m_settings.setValue(QStringLiteral("View/RulerTics"), visible);
}

bool ApplicationSettings::lockNotesAtTop() const
{
    return boolValue(QStringLiteral("View/LockNotesAtTop"), false);
}

void ApplicationSettings::setLockNotesAtTop(bool lock)
{
    m_settings.setValue(QStringLiteral("View/LockNotesAtTop"), lock);
}

bool ApplicationSettings::autoScrollToTopOnNewPage() const
{
    return boolValue(QStringLiteral("View/AutoScrollToTopOnNewPage"), false);
}

void ApplicationSettings::setAutoScrollToTopOnNewPage(bool autoScroll)
{
    m_settings.setValue(QStringLiteral("View/AutoScrollToTopOnNewPage"), autoScroll);
}

// The path comes back as stored, without a check that the directory still exists.
QString ApplicationSettings::lastProjectDirectory() const
{
    return stringValue(QStringLiteral("Files/LastProjectDirectory"));
}

void ApplicationSettings::setLastProjectDirectory(const QString &directory)
{
    m_settings.setValue(QStringLiteral("Files/LastProjectDirectory"), directory);
}

bool ApplicationSettings::darkModeEnabled() const
{
    return boolValue(QStringLiteral("View/DarkMode"), false);
}

void ApplicationSettings::setDarkModeEnabled(bool enabled)
{
    m_settings.setValue(QStringLiteral("View/DarkMode"), enabled);
}

QString ApplicationSettings::crashReportEndpoint() const
{
    return stringValue(QStringLiteral("CrashReport/Endpoint"));
}

void ApplicationSettings::setCrashReportEndpoint(const QString &endpoint)
{
    m_settings.setValue(QStringLiteral("CrashReport/Endpoint"), endpoint);
}

QString ApplicationSettings::keptCrashReport() const
{
    return stringValue(QStringLiteral("CrashReport/KeptReport"));
}

// One key holds one fingerprint, so keeping another report replaces the earlier one, and an empty
// string clears it.
void ApplicationSettings::setKeptCrashReport(const QString &fingerprint)
{
    m_settings.setValue(QStringLiteral("CrashReport/KeptReport"), fingerprint);
}
