#pragma once

// What the page view reads of the main window it sits in. The main window
// implements this; inside any other top-level window the page view uses the
// light theme and the stored settings.
class PageViewHost
{
public:
    virtual ~PageViewHost() = default;

    // The dark theme is on.
    virtual bool isDarkMode() const = 0;

    // The settings "FormattingWarnings/Colorful" and
    // "FormattingWarnings/OffenseCount", as the main window keeps them.
    virtual bool colorfulFormattingWarnings() const = 0;
    virtual void setColorfulFormattingWarnings(bool colorful) = 0;
    virtual int formattingWarningOffenseCount() const = 0;
    virtual void setFormattingWarningOffenseCount(int count) = 0;
};
