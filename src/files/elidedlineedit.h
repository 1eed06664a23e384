#pragma once

#include <QLineEdit>
#include <QString>

// A read-only field for a long value such as a folder path: it shows the
// value elided in the middle when it does not fit, with the whole value as
// its tool tip. fullText() is the value; text() is what is shown.
class ElidedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ElidedLineEdit(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    QString fullText() const { return m_fullText; }

    // The pixels a line edit of this width has for its text, after its
    // frame, style sheet padding, text margins and its own inner margin.
    static int textRoom(const QLineEdit *edit, int width);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showFitted();

    QString m_fullText;
    bool m_laidOut = false;
};
