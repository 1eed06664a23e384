#pragma once

#include <QLabel>

// A one-line label of the production manager's tables that shows a text
// wider than itself elided, with the whole text as tool tip. text() stays
// the whole text. A word-wrapped label is drawn as QLabel draws it.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);

    // Takes the place of QLabel::setText, so that the tool tip follows.
    void setText(const QString &text);
    // The text as it fits now.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateToolTip();

    // The tool tip this label set itself; one set from outside is kept.
    QString m_ownToolTip;
};
