/*
 * Builds a fixed-width top-level window of two stacked labels, hidden at first. The setters
 * replace a label's text and refit the window; the getters read the labels, which are the only
 * store of the texts.
 */
#include "view/tutorialpopup.h"

#include <QLabel>
#include <QVBoxLayout>

TutorialPopup::TutorialPopup(QWidget *parent) : QFrame(parent, Qt::ToolTip)
{
    setObjectName(QStringLiteral("tutorialPopup"));
    // Without this, showing the popup could take activation from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(320);
    setStyleSheet(QStringLiteral("QFrame#tutorialPopup {background-color: rgb(235, 235, 235);"
                                 "border: 1px solid rgb(145, 145, 145);border-radius: 7px;}"
                                 "QLabel {background: transparent;border: none;"
                                 "color: rgb(30, 30, 30);}"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);

    m_titleLabel = new QLabel(this);
    QFont titleFont = m_titleLabel->font();
    titleFont.setWeight(QFont::Bold);
    m_titleLabel->setFont(titleFont);
    // Plain text, so a title with < or & is shown as typed.
    m_titleLabel->setTextFormat(Qt::PlainText);

    // The bodies are the program's own texts, written with markup.
    m_bodyLabel = new QLabel(this);
    m_bodyLabel->setWordWrap(true);
    m_bodyLabel->setTextFormat(Qt::RichText);

    layout->addWidget(m_titleLabel);
    layout->addWidget(m_bodyLabel);
    hide();
}

void TutorialPopup::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    // The width is fixed, so a longer text can only change the height.
    adjustSize();
}

void TutorialPopup::setBody(const QString &body)
{
    m_bodyLabel->setText(body);
    adjustSize();
}

QString TutorialPopup::title() const
{
    return m_titleLabel->text();
}

QString TutorialPopup::body() const
{
    return m_bodyLabel->text();
}
