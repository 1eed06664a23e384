#pragma once

#include <QFont>
#include <QString>

// Registers the embedded screenplay fonts and builds the one font all
// script text is laid out in.
class FontManager
{
public:
    static const QString screenplayFontFamily;

    // Registers the eight embedded faces. A face that cannot be registered
    // is skipped; Qt's family substitution then decides what is drawn.
    static void initialize();

    // Courier Prime, 12 points, no hinting. Cheap: builds a QFont and nothing more.
    static QFont screenplayFont();
};
