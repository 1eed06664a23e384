/*
 * Adds the embedded faces to Qt's font database and builds the script font by family name, so
 * initialize() must run after the application object exists and before text is measured.
 */
#include "model/fontmanager.h"

#include <QFontDatabase>

const QString FontManager::screenplayFontFamily = QStringLiteral("Courier Prime");

void FontManager::initialize()
{
    static const char *const files[] = {
        ":/fonts/CourierPrime-Regular.ttf", ":/fonts/CourierPrime-Bold.ttf",
        ":/fonts/CourierPrime-Italic.ttf", ":/fonts/CourierPrime-BoldItalic.ttf",
        ":/fonts/cour.ttf", ":/fonts/courbd.ttf", ":/fonts/couri.ttf", ":/fonts/courbi.ttf",
    };
    // Registering twice would list every face twice; once is enough.
    static bool registered = false;
    if (registered)
        return;
    // Set before the loop, so a face that fails is not tried again.
    registered = true;
    for (const char *file : files)
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

QFont FontManager::screenplayFont()
{
    QFont font(screenplayFontFamily);
    font.setPointSizeF(12.0);
    // Hinting can change glyph widths with resolution and so move line breaks.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
