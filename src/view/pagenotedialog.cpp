/*
 * Builds the note form and keeps the user's choices until the caller reads them back. Text and
 * move target stay in their widgets, while the colour and the delete request are plain members set
 * by button clicks. Save and Delete both close the dialog as accepted, so the caller has to look
 * at deleteRequested before applying anything else.
 */
#include "view/pagenotedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

PageNoteDialog::PageNoteDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Page Note"));
    resize(420, 320);

    m_noteEdit = new QTextEdit(this);
    // Tab moves on to the next control instead of entering a tab character, which the tab order
    // set below depends on.
    m_noteEdit->setTabChangesFocus(true);
    m_noteEdit->setAcceptRichText(false);

    const ColorButtonData colors[] = {
        {ScreenplayEditor::Yellow, QStringLiteral("background-color: #F4D35E;")},
        {ScreenplayEditor::Blue, QStringLiteral("background-color: #6EA8FE;")},
        {ScreenplayEditor::Green, QStringLiteral("background-color: #7BC47F;")},
        {ScreenplayEditor::Pink, QStringLiteral("background-color: #E98AAE;")},
        {ScreenplayEditor::Orange, QStringLiteral("background-color: #F4A261;")},
        {ScreenplayEditor::Purple, QStringLiteral("background-color: #A78BFA;")},
        {ScreenplayEditor::Gray, QStringLiteral("background-color: #909090;")},
        {ScreenplayEditor::Black, QStringLiteral("background-color: #202020;")},
    };
    auto *swatchRow = new QHBoxLayout;
    for (const ColorButtonData &data : colors) {
        auto *swatch = new QPushButton(this);
        swatch->setFixedSize(28, 28);
        swatch->setFocusPolicy(Qt::NoFocus);
        swatch->setStyleSheet(data.styleSheet);
        // Copied, since the click handler runs after the loop variable and the colour table are
        // gone.
        const ScreenplayEditor::PageNoteColor color = data.color;
        connect(swatch, &QPushButton::clicked, this, [this, color] { m_noteColor = color; });
        swatchRow->addWidget(swatch);
        m_swatches.append(swatch);
    }
    swatchRow->addStretch();

    auto *moveLabel = new QLabel(tr("Move to Page:"), this);
    m_moveToPageCombo = new QComboBox(this);
    m_moveToPageCombo->setMinimumWidth(70);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    m_saveButton = buttons->button(QDialogButtonBox::Save);
    m_cancelButton = buttons->button(QDialogButtonBox::Cancel);
    m_deleteButton = buttons->addButton(tr("Delete"), QDialogButtonBox::DestructiveRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A destructive button triggers neither accepted nor rejected, so it closes the dialog itself;
    // the flag is set first, ready when accept hands control back to the caller.
    connect(m_deleteButton, &QPushButton::clicked, this, [this] {
        m_deleteRequested = true;
        accept();
    });

    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(moveLabel);
    bottomRow->addWidget(m_moveToPageCombo);
    bottomRow->addStretch();
    bottomRow->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_noteEdit, 1);
    layout->addLayout(swatchRow);
    layout->addLayout(bottomRow);

    // Text, Save, Delete, Cancel and round again; the list is reached by mouse.
    m_moveToPageCombo->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(m_noteEdit, m_saveButton);
    setTabOrder(m_saveButton, m_deleteButton);
    setTabOrder(m_deleteButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_noteEdit);
    m_noteEdit->setFocus(Qt::OtherFocusReason);
}

QString PageNoteDialog::noteText() const
{
    return m_noteEdit->toPlainText();
}

void PageNoteDialog::setNoteText(const QString &text)
{
    m_noteEdit->setPlainText(text);
}

// Pages count from zero here but show from one: with currentPage 1 and pageCount 3 the list is
// "--" (-1), "1" (0) and "3" (2).
void PageNoteDialog::setMoveToPages(int currentPage, int pageCount)
{
    m_moveToPageCombo->clear();
    m_moveToPageCombo->addItem(QStringLiteral("--"), -1);
    for (int i = 0; i < pageCount; ++i) {
        if (i != currentPage)
            m_moveToPageCombo->addItem(QString::number(i + 1), i);
    }
}

int PageNoteDialog::moveToPageIndex() const
{
    // Gives -1 for no move. setMoveToPages must have run, as an empty list has no data and toInt
    // makes that 0, the first page.
    return m_moveToPageCombo->currentData().toInt();
}
