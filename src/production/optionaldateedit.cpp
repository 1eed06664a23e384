/*
 * A date field that can also be empty: its minimum date, 1 January 100, stands for no date and is
 * shown as a special text.
 */
#include "production/optionaldateedit.h"

#include "model/clock.h"

#include <QCalendarWidget>
#include <QEvent>

OptionalDateEdit::OptionalDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setMinimumDate(QDate(100, 1, 1));
    setSpecialValueText(tr("No date"));
    calendarWidget()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, &OptionalDateEdit::updateLook);
    setOptionalDate(QDate());
    updateLook();
}

void OptionalDateEdit::setOptionalDate(const QDate &value)
{
    // An invalid date, or one not after the minimum, becomes the minimum and so reads as no date.
    setDate(value.isValid() && value > minimumDate() ? value : minimumDate());
}

void OptionalDateEdit::updateLook()
{
    setStyleSheet(hasDate() ? QString() : QStringLiteral("QDateEdit {color: rgba(0, 0, 0, 128);}"));
}

bool OptionalDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Show && !hasDate()) {
        const QDate today = Clock::currentDate();
        // Without a date the calendar would open at the minimum, in the year 100.
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}
