#pragma once

#include <QString>

namespace QuillaneTest {

// What a button, check box, tab or menu entry shows for its text: Qt drops a
// single "&" (it marks the shortcut letter) and shows "&&" as one "&".
inline QString shownText(const QString &text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i == text.size())
            break;
        shown.append(text.at(i));
    }
    return shown;
}

} // namespace QuillaneTest
