#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace QuillaneTest {

// The texts of every label inside a widget, once the widgets a rebuild
// replaced are gone.
inline QStringList labelTexts(QWidget *widget)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList texts;
    for (QLabel *label : widget->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

} // namespace QuillaneTest
