#pragma once

#include <QString>

// Text the user typed (a department, person, item, release, beat, character
// or location name) shown on a button, check box, tab or menu entry. Those
// widgets read a single "&" as the marker of a keyboard shortcut: it
// vanishes and the next letter becomes a stray shortcut. Doubling every "&"
// makes the widget show the text exactly as typed and take no shortcut.
// Labels, lists, combo boxes and tool tips take the text as it is.
class MnemonicText
{
public:
    static QString asTyped(const QString &text);
};
