#pragma once

#include <QDate>
#include <QDateEdit>

// A date field that may hold no date: the lowest date stands for "none" and
// shows as an empty, greyed field; the calendar pop-up then opens on today's
// month instead of that placeholder.
class OptionalDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit OptionalDateEdit(QWidget *parent = nullptr);

    bool hasDate() const { return date() != minimumDate(); }
    // The date shown; a null date when the field is empty.
    QDate optionalDate() const { return hasDate() ? date() : QDate(); }
    // An invalid or null date empties the field.
    void setOptionalDate(const QDate &date);
    void clearDate() { setOptionalDate(QDate()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateLook();
};
