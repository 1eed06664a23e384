#pragma once

#include <QFrame>

class QLabel;

// A tool-tip-like frame with a bold title and a rich-text body, shown beside
// a Smart Palette button while the mouse rests on it.
class TutorialPopup : public QFrame
{
    Q_OBJECT

public:
    explicit TutorialPopup(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setBody(const QString &body);
    QString title() const;
    QString body() const;

private:
    QLabel *m_titleLabel = nullptr;
    QLabel *m_bodyLabel = nullptr;
};
