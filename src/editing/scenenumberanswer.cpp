// Validation of production scene numbers typed by the user.
#include "editing/scenenumberanswer.h"

#include <limits>

namespace {

// Counts with isDigit, so digits of other scripts count as well, and digitsValue can read each
// character counted here.
int leadingDigitCount(const QString &text)
{
    int count = 0;
    while (count < text.size() && SceneNumberAnswer::isDigit(text.at(count)))
        ++count;
    return count;
}

// The digits as a number; 0 when they do not fit an int.
int digitsValue(const QString &digits)
{
    qint64 value = 0;
    for (QChar c : digits) {
        value = value * 10 + c.digitValue();
        // Checked after each digit, so value never exceeds the int range before the next
        // multiplication and cannot overflow 64 bits, however long the input is.
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return int(value);
}

// An empty suffix passes. Callers hand in upper-cased text, so "12a" is accepted as "12A", while
// accented letters are refused.
bool lettersOnly(const QString &suffix)
{
    for (QChar c : suffix) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    }
    return true;
}

const char kTooLong[] = "Scene numbers may contain no more than 5 characters.";
const char kLettersOnly[] = "The scene suffix may contain letters only.";

} // namespace

bool SceneNumberAnswer::isDigit(QChar c)
{
    if (c.unicode() < 128)
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return c.category() == QChar::Number_DecimalDigit;
}

// The first failing check picks the message, so their order matters. "12A" gives number 12 and
// suffix "A"; a plain "12" is accepted with an empty suffix.
SceneNumberAnswer::Result SceneNumberAnswer::forRenumber(const QString &answer)
{
    Result result;
    result.text = answer.trimmed().toUpper();
    if (result.text.isEmpty())
        return result;
    const int digits = leadingDigitCount(result.text);
    if (digits == 0) {
        result.message = QStringLiteral("Scene numbers must begin with a number.");
        return result;
    }
    result.number = digitsValue(result.text.left(digits));
    result.suffix = result.text.mid(digits);
    // Catches zero as well as numbers too large for an int, which digitsValue returns as 0. As
    // this precedes the length check, "99999999999" is called invalid, but "123456" too long.
    if (result.number < 1) {
        result.message = QStringLiteral("Enter a valid scene number.");
        return result;
    }
    if (result.text.size() > 5) {
        result.message = QLatin1String(kTooLong);
        return result;
    }
    if (!lettersOnly(result.suffix)) {
        result.message = QLatin1String(kLettersOnly);
        return result;
    }
    result.accepted = true;
    return result;
}

// Stricter than forRenumber: the suffix is required here, so "12" is refused and "12A" accepted.
// Number and suffix are filled in only once the shape has been checked.
SceneNumberAnswer::Result SceneNumberAnswer::forMark(const QString &answer)
{
    Result result;
    result.text = answer.trimmed().toUpper();
    if (result.text.isEmpty())
        return result;
    if (result.text.size() > 5) {
        result.message = QLatin1String(kTooLong);
        return result;
    }
    const int digits = leadingDigitCount(result.text);
    // At least one character must remain after the digits. With the limit of 5 that allows up to
    // four digits, as in "1234A", so digitsValue cannot overflow here.
    if (digits < 1 || digits > 4 || digits >= result.text.size()) {
        result.message = QStringLiteral(
            "Enter a production scene number containing a number followed by a letter suffix.");
        return result;
    }
    result.number = digitsValue(result.text.left(digits));
    result.suffix = result.text.mid(digits);
    if (!lettersOnly(result.suffix)) {
        result.message = QLatin1String(kLettersOnly);
        return result;
    }
    result.accepted = true;
    return result;
}
