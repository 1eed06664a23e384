/*
 * Shows how often the script's words are used in two tables and prints them. A filter change runs
 * rebuildReport, which takes the counts and a page total from countWords, turns the chosen rate
 * into a minimum with threshold, and puts a word in the names table, the frequent table or
 * neither. The tables are also the source for printing: fillReportDocument reads their cells back
 * instead of counting again, so the printout matches what rebuildReport last wrote. A null editor
 * leaves both tables empty.
 */
#include "analytics/wordusagedialog.h"

#include "analytics/reportoutput.h"
#include "model/screenplayeditor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order here must match the cells rebuildReport passes to appendRow, and the length must match
// the 7 columns of wordTable, as appendTable indexes this list by column. The titles are
// translated on the first call and then kept.
const QStringList &columnTitles()
{
    static const QStringList titles = {QObject::tr("Word"),          QObject::tr("Total Uses"),
                                       QObject::tr("Action"),        QObject::tr("Dialogue"),
                                       QObject::tr("Parenthetical"), QObject::tr("Character"),
                                       QObject::tr("Location")};
    return titles;
}

QTableWidget *wordTable(QWidget *parent)
{
    auto *table = new QTableWidget(0, 7, parent);
    table->setHorizontalHeaderLabels(columnTitles());
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    return table;
}

// A word wider than its column is shown whole in its tool tip.
void appendRow(QTableWidget *table, const QStringList &cells)
{
    const int row = table->rowCount();
    // The row has to exist before setItem can place cells in it; the table then owns the items.
    table->insertRow(row);
    for (int column = 0; column < cells.size(); ++column) {
        auto *item = new QTableWidgetItem(cells.at(column));
        item->setTextAlignment(Qt::AlignCenter);
        if (column == 0)
            item->setToolTip(cells.at(column));
        table->setItem(row, column, item);
    }
}

// The columns share the table's width equally; the table is never made
// narrower than its widest column title needs in every column, beside the
// row numbers and the scroll bar, so no title or count is cut however
// narrow the window becomes.
void keepColumnsReadable(QTableWidget *table)
{
    QHeaderView *header = table->horizontalHeader();
    // The largest title hint serves for all columns because stretching gives them equal shares. If
    // the widest title needs 90 pixels, the seven columns need 630, plus the sides.
    int column = 0;
    for (int c = 0; c < table->columnCount(); ++c)
        column = std::max(column, header->sectionSizeHint(c));
    header->setMinimumSectionSize(column);
    // Row numbers get wider with more digits, so this sum fits the rows present now; that is why
    // rebuildReport calls it after filling the tables. The scroll bar's room is reserved even
    // while none is shown.
    const int sides = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth()
        + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    table->setMinimumWidth(column * table->columnCount() + sides);
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

// A table of the printed report: the header row and the rows of the
// window's table, every cell centred in its column as the window shows
// them. Cells are plain text.
void appendTable(QTextCursor &cursor, const QTableWidget *table)
{
    const int columns = table->columnCount();
    const int rows = table->rowCount();
    // Across the page, each column as wide as its widest cell needs (the
    // page is narrower than the window) and the room left shared out.
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setBorder(0);
    // Qt repeats a header row at the top of each page the table runs onto.
    format.setHeaderRowCount(1);
    // One row more than the window's table, for the titles: printed row 3 holds window row 2, and
    // an empty table prints its titles alone.
    QTextTable *printed = cursor.insertTable(rows + 1, columns, format);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Reading item() without a null check relies on appendRow having filled every column of each
    // row.
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            QTextCursor cell = printed->cellAt(row, column).firstCursorPosition();
            cell.setBlockFormat(centred);
            if (row == 0)
                cell.insertText(columnTitles().at(column), bold);
            else
                cell.insertText(table->item(row - 1, column)->text());
        }
    }
    // insertTable leaves the cursor in the first cell; without this move the next line would be
    // written inside the table.
    cursor.movePosition(QTextCursor::End);
}

void appendLine(QTextCursor &cursor, const QString &text, bool strong = false)
{
    QTextCharFormat format;
    if (strong)
        format.setFontWeight(QFont::Bold);
    // A new block with fresh formats keeps the alignment or weight of earlier text from carrying
    // over.
    cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(text, format);
}

} // namespace

WordUsageDialog::WordUsageDialog(ScreenplayEditor *editor, QWidget *parent)
    : QDialog(parent), m_editor(editor)
{
    setWindowTitle(tr("Word Usage Report"));
    resize(900, 700);
    auto *layout = new QVBoxLayout(this);

    // The filters get their starting values before their signals are connected below, so setting
    // them cannot run rebuildReport while the table pointers are still null.
    addFilterRows(layout);
    layout->addWidget(boldLabel(tr("FREQUENT WORDS"), this));
    m_frequentTable = wordTable(this);
    layout->addWidget(m_frequentTable);
    layout->addWidget(boldLabel(tr("CHARACTERS & LOCATIONS"), this));
    m_namesTable = wordTable(this);
    layout->addWidget(m_namesTable);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_printButton = new QPushButton(tr("Print Report"), this);
    m_closeButton = new QPushButton(tr("Close"), this);
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);

    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        // Built anew for each click and destroyed when this handler ends, so nothing may hold on
        // to it after print returns.
        QTextDocument document;
        fillReportDocument(document);
        ReportOutput::print(document, this);
    });
    for (QCheckBox *box : {m_includeAction, m_includeDialogue, m_includeParenthetical})
        connect(box, &QCheckBox::toggled, this, &WordUsageDialog::rebuildReport);
    for (QSpinBox *spin : {m_usesSpin, m_pagesSpin})
        connect(spin, &QSpinBox::valueChanged, this, &WordUsageDialog::rebuildReport);
    // The first fill; it reads the filters and writes both tables, so all of them must exist by
    // now.
    rebuildReport();
}

// "Include:" with a check box per kind of block, and the minimum frequency
// as uses per pages.
void WordUsageDialog::addFilterRows(QVBoxLayout *layout)
{
    auto *include = new QHBoxLayout;
    include->addWidget(new QLabel(tr("Include:"), this));
    m_includeAction = new QCheckBox(tr("Action"), this);
    m_includeDialogue = new QCheckBox(tr("Dialogue"), this);
    m_includeParenthetical = new QCheckBox(tr("Parenthetical"), this);
    for (QCheckBox *box : {m_includeAction, m_includeDialogue, m_includeParenthetical}) {
        box->setChecked(true);
        include->addWidget(box);
    }
    include->addStretch();
    layout->addLayout(include);

    auto *frequency = new QHBoxLayout;
    frequency->addWidget(new QLabel(tr("Minimum Frequency:"), this));
    m_usesSpin = new QSpinBox(this);
    m_usesSpin->setRange(1, 100);
    m_usesSpin->setValue(1);
    frequency->addWidget(m_usesSpin);
    frequency->addWidget(new QLabel(tr("use(s) per"), this));
    m_pagesSpin = new QSpinBox(this);
    // Starting at 1 keeps the divisor that threshold receives above zero.
    m_pagesSpin->setRange(1, 100);
    m_pagesSpin->setValue(10);
    frequency->addWidget(m_pagesSpin);
    frequency->addWidget(new QLabel(tr("pages"), this));
    frequency->addStretch();
    layout->addLayout(frequency);
}

bool WordUsageDialog::isStopWord(const QString &word) const
{
    static const QSet<QString> stopWords = {
        "a",    "an",    "and",   "are",  "as",    "at",    "be",    "been",   "but",  "by",
        "did",  "do",    "does",  "for",  "from",  "had",   "has",   "have",   "he",   "her",
        "hers", "him",   "his",   "i",    "if",    "in",    "into",  "is",     "it",   "its",
        "me",   "my",    "of",    "on",   "or",    "our",   "ours",  "she",    "so",   "that",
        "the",  "their", "theirs", "them", "they", "this",  "to",    "us",     "was",  "we",
        "were", "what",  "when",  "where", "which", "who",  "with",  "you",    "your", "yours"};
    // The set is lower-case, so lowering the word makes "The" match "the".
    return stopWords.contains(word.toLower());
}

int WordUsageDialog::threshold(int pages, int uses, int pagesPer)
{
    if (pagesPer < 1)
        return 1;
    // Adding pagesPer - 1 before the division rounds up: 25 pages at 1 use per 10 give (25 + 9) /
    // 10 = 3. The product is taken in 64 bits so that large arguments cannot overflow int, and the
    // result is held between 1 and INT_MAX. Zero pages give 1.
    const qint64 needed = (qint64(pages) * uses + pagesPer - 1) / pagesPer;
    return needed < 1 ? 1 : int(std::min<qint64>(needed, INT_MAX));
}

// A locked script is counted in its latest revisions (the text the pages
// now hold, revised pages in place of those they replace), over as many
// pages as they fill.
QList<ScreenplayEditor::WordUsageStatistics> WordUsageDialog::countWords(int *pages) const
{
    if (!m_editor->isScriptLocked()) {
        *pages = m_editor->pageCount();
        return m_editor->buildWordUsageStatistics();
    }
    // The page total has to describe the same text as the counts, or the rate would be applied to
    // the wrong length; both therefore come from the latest revisions here.
    const QList<ScreenplayBlock> latest = m_editor->latestRevisionScreenplayBlocks();
    *pages = std::max(1, m_editor->latestRevisionsPageTotal());
    return WordUsage::build(latest);
}

void WordUsageDialog::rebuildReport()
{
    // Cleared before the editor is checked, so a missing editor shows empty tables and countWords
    // never meets a null pointer.
    m_frequentTable->setRowCount(0);
    m_namesTable->setRowCount(0);
    if (!m_editor)
        return;
    int pages = 1;
    const QList<ScreenplayEditor::WordUsageStatistics> stats = countWords(&pages);
    const int minimum = threshold(pages, m_usesSpin->value(), m_pagesSpin->value());
    for (const ScreenplayEditor::WordUsageStatistics &record : stats) {
        // A kind that is switched off shows 0 and drops out of the total: 5 uses in action and 2
        // in dialogue give 2 with Action off, which may then fall below the minimum.
        const int a = m_includeAction->isChecked() ? record.actionCount : 0;
        const int d = m_includeDialogue->isChecked() ? record.dialogueCount : 0;
        const int p = m_includeParenthetical->isChecked() ? record.parentheticalCount : 0;
        const int total = a + d + p + record.characterCount + record.locationCount;
        // Words of names and locations skip both the minimum and the stop words; one counted use
        // is enough. A word lands in one table at most, so a name also used in action appears only
        // among the names, with its action uses in that row.
        const bool nameWord = record.isCharacterWord || record.isLocationWord;
        QTableWidget *table = nullptr;
        if (nameWord && total > 0)
            table = m_namesTable;
        else if (!nameWord && total >= minimum && !isStopWord(record.word))
            table = m_frequentTable;
        if (!table)
            continue;
        appendRow(table, {record.word, QString::number(total), QString::number(a), QString::number(d),
                          QString::number(p), QString::number(record.characterCount),
                          QString::number(record.locationCount)});
    }
    keepColumnsReadable(m_frequentTable);
    keepColumnsReadable(m_namesTable);
}

// What "Print Report" prints: both tables as they stand, with the filters,
// their columns spaced as in the window.
void WordUsageDialog::fillReportDocument(QTextDocument &document) const
{
    QStringList kinds;
    for (const QCheckBox *box : {m_includeAction, m_includeDialogue, m_includeParenthetical}) {
        if (box->isChecked())
            kinds.append(box->text());
    }
    // Empties the document first, so the title goes into its one remaining block and a reused
    // document keeps nothing old.
    document.clear();
    QTextCursor cursor(&document);
    cursor.insertText(tr("WORD USAGE REPORT"), [] {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        return bold;
    }());
    appendLine(cursor, QString());
    appendLine(cursor, tr("Include: ") + (kinds.isEmpty() ? tr("none") : kinds.join(QStringLiteral(", "))));
    appendLine(cursor, tr("Minimum Frequency: %1 use(s) per %2 pages").arg(m_usesSpin->value()).arg(m_pagesSpin->value()));
    appendLine(cursor, QString());
    appendLine(cursor, tr("FREQUENT WORDS"), true);
    appendTable(cursor, m_frequentTable);
    appendLine(cursor, QString());
    appendLine(cursor, tr("CHARACTERS & LOCATIONS"), true);
    appendTable(cursor, m_namesTable);
}
