#pragma once

#include "support/showntext.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

// The texts in a part of the production manager that do not fit their
// widget and whose tool tip does not hold them whole: a reader could not
// find out what they say. Word-wrapped labels are left out (they take more
// lines instead).
namespace CutTexts {

inline bool cut(const QWidget *widget, const QString &text, int room)
{
    return !text.isEmpty() && widget->fontMetrics().horizontalAdvance(text) > room
           && !widget->toolTip().contains(text);
}

inline QStringList withoutWholeText(QWidget *root)
{
    QStringList found;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisibleTo(root) && !label->wordWrap()
            && cut(label, label->text(), label->contentsRect().width()))
            found.append(label->text());
    }
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        const QString text = QuillaneTest::shownText(button->text());
        if (button->isVisibleTo(root) && button->isFlat() && cut(button, text, button->width()))
            found.append(text);
    }
    for (QComboBox *box : root->findChildren<QComboBox *>()) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        if (box->isVisibleTo(root) && cut(box, box->currentText(), field.width()))
            found.append(box->currentText());
    }
    return found;
}

} // namespace CutTexts
