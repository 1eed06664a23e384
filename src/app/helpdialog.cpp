/*
 * Shows the help one page at a time in a modal dialog with a single rich-text label. Navigation
 * goes through showPage(), which records the page, replaces title and text and then adjusts the
 * buttons. Stepping relies on the page values running without gaps from 0 to kLastPage.
 */
#include "app/helpdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The category starts at warning level, so its debug lines stay silent unless logging rules enable
// them.
Q_LOGGING_CATEGORY(lcHelp, "quillane.help", QtWarningMsg)
} // namespace

// Builds the empty frame only; the text and the state of the buttons come with the first
// showPage().
HelpDialog::HelpDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Help"));
    resize(900, 650);
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog {    background: rgb(238,238,238);}"
                                 "QLabel {    color: rgb(35,35,35);}"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);

    m_contentLabel = new QLabel;
    m_contentLabel->setObjectName(QStringLiteral("helpContent"));
    QFont font = m_contentLabel->font();
    font.setPointSize(12);
    m_contentLabel->setFont(font);
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setTextFormat(Qt::RichText);
    m_contentLabel->setAlignment(Qt::AlignTop);
    // Keeps the label no taller than its text, so a short page stays at the top.
    m_contentLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The label follows the width of the view, so the text wraps to it. setWidget() then takes
    // ownership, which is why the label was made without a parent.
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(m_contentLabel);
    layout->addWidget(scrollArea, 1);

    auto *row = new QHBoxLayout;
    m_previousButton = new QPushButton(QStringLiteral("\u25C0 Previous"), this);
    m_nextButton = new QPushButton(QStringLiteral("Next \u25B6"), this);
    auto *closeButton = new QPushButton(tr("Close"), this);
    row->addWidget(m_previousButton);
    row->addStretch();
    row->addWidget(m_nextButton);
    row->addWidget(closeButton);
    layout->addLayout(row);

    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_nextButton, &QPushButton::clicked, this, &HelpDialog::showNextPage);
    connect(m_previousButton, &QPushButton::clicked, this, &HelpDialog::showPreviousPage);
}

HelpDialog::~HelpDialog() = default;

void HelpDialog::showPage(HelpPage page)
{
    m_currentPage = page;
    if (page == HelpPage::OverviewPage) {
        showOverview();
    } else if (const QString title = pageTitle(page); !title.isEmpty()) {
        setWindowTitle(title);
        m_contentLabel->setText(pageBody(page));
    } else {
        // The earlier title and text stay in place for a value that names no page.
        qCDebug(lcHelp) << "Unhandled HelpPage:" << int(page);
    }
    updateNavigation();
}

void HelpDialog::showOverview()
{
    // Sets title and text only; the page number and the buttons are handled by showPage().
    setWindowTitle(pageTitle(HelpPage::OverviewPage));
    m_contentLabel->setText(pageBody(HelpPage::OverviewPage));
}

void HelpDialog::showNextPage()
{
    // The last page is 22, so a step from 21 works and a step from 22 does nothing.
    if (int(m_currentPage) < kLastPage)
        showPage(HelpPage(int(m_currentPage) + 1));
}

void HelpDialog::showPreviousPage()
{
    if (int(m_currentPage) > 0)
        showPage(HelpPage(int(m_currentPage) - 1));
}

void HelpDialog::updateNavigation()
{
    // Buttons that lead nowhere are hidden: Previous on page 0 and Next on page 22.
    m_previousButton->setVisible(int(m_currentPage) != 0);
    m_nextButton->setVisible(int(m_currentPage) < kLastPage);
}
