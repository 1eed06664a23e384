/*
 * Doubles ampersands, so that "R&D" becomes "R&&D", which a Qt label with mnemonics shows as
 * "R&D".
 */
#include "model/mnemonictext.h"

QString MnemonicText::asTyped(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}
