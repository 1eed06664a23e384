#pragma once

#include <QRect>
#include <QSettings>
#include <QString>

// Typed access to the user's persistent preferences. Each getter carries its
// own default; nothing is cached, so every instance sees what any other one
// wrote. Counts and intervals are brought into the range their controls
// offer, and a stored real that is not finite reads as its default.
class ApplicationSettings
{
public:
    ApplicationSettings();

    int beatRailWidth() const;
    void setBeatRailWidth(int width);
    bool beatShowTimes() const;
    void setBeatShowTimes(bool show);
    int beatTimeFormat() const;
    void setBeatTimeFormat(int format);

    double screenplayZoom() const;
    void setScreenplayZoom(double zoom);
    QRect shortcutPaletteGeometry() const;
    void setShortcutPaletteGeometry(const QRect &geometry);
    bool shortcutPanelVisible() const;
    void setShortcutPanelVisible(bool visible);
    bool altRailVisible() const;
    void setAltRailVisible(bool visible);
    bool beatRailVisible() const;
    void setBeatRailVisible(bool visible);
    bool rulerVisible() const;
    void setRulerVisible(bool visible);
    int helperButtonsLocation() const;
    void setHelperButtonsLocation(int location);
    bool tutorialPromptsVisible() const;
    void setTutorialPromptsVisible(bool visible);
    int shortcutPaletteLocationColumns() const;
    void setShortcutPaletteLocationColumns(int columns);

    bool beatBoardShowActColors() const;
    void setBeatBoardShowActColors(bool show);
    bool beatBoardSeparateBeatsByAct() const;
    void setBeatBoardSeparateBeatsByAct(bool separate);
    int beatBoardColumns() const;
    void setBeatBoardColumns(int columns);
    double beatBoardCardWidth() const;
    void setBeatBoardCardWidth(double width);

    QRect keyboardHelperGeometry() const;
    void setKeyboardHelperGeometry(const QRect &geometry);
    bool keyboardHelperVisible() const;
    void setKeyboardHelperVisible(bool visible);

    bool colorfulFormattingWarnings() const;
    void setColorfulFormattingWarnings(bool colorful);
    int formattingWarningOffenseCount() const;
    void setFormattingWarningOffenseCount(int count);

    bool recoveryEnabled() const;
    void setRecoveryEnabled(bool enabled);
    int recoveryIntervalMinutes() const;
    void setRecoveryIntervalMinutes(int minutes);
    int recoveryRecentFileCount() const;
    void setRecoveryRecentFileCount(int count);
    bool recoveryKeepWorkDays() const;
    void setRecoveryKeepWorkDays(bool keep);
    int recoveryWorkDayCount() const;
    void setRecoveryWorkDayCount(int count);
    QString recoveryFolder() const;
    void setRecoveryFolder(const QString &folder);

    bool rulerTicsVisible() const;
    void setRulerTicsVisible(bool visible);
    bool lockNotesAtTop() const;
    void setLockNotesAtTop(bool lock);
    bool autoScrollToTopOnNewPage() const;
    void setAutoScrollToTopOnNewPage(bool autoScroll);

    QString lastProjectDirectory() const;
    void setLastProjectDirectory(const QString &directory);

    bool darkModeEnabled() const;
    void setDarkModeEnabled(bool enabled);

    // Base URL of the crash-report service; empty means none is configured.
    QString crashReportEndpoint() const;
    void setCrashReportEndpoint(const QString &endpoint);
    // The fingerprint of the crash report the writer chose to keep while it
    // could not be sent; empty for none.
    QString keptCrashReport() const;
    void setKeptCrashReport(const QString &fingerprint);

private:
    Q_DISABLE_COPY(ApplicationSettings)

    bool boolValue(const QString &key, bool defaultValue) const;
    int intValue(const QString &key, int defaultValue) const;
    int boundedIntValue(const QString &key, int defaultValue, int minimum, int maximum) const;
    double realValue(const QString &key, double defaultValue) const;
    QRect rectValue(const QString &key, const QRect &defaultValue) const;
    QString stringValue(const QString &key) const;

    QSettings m_settings;
};
