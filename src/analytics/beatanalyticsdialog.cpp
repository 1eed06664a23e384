/*
 * Fills the dialog with one of two views and swaps them when the selector changes. The selector is
 * the first layout item and the grip row the last; both builders insert just above the last item,
 * so these two must be in place before the first rebuildView. rebuildView removes the old view and
 * resets m_scrollArea and m_beatWidgets before a builder runs. buildBeatList fills both again, and
 * a click on a link reads them through scrollToBeat, while a click on a card emits pageRequested.
 */
#include "analytics/beatanalyticsdialog.h"

#include "analytics/beatreports.h"
#include "analytics/reportoutput.h"
#include "analytics/reportrowbutton.h"
#include "analytics/reporttextview.h"
#include "analytics/reportwidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A title of nothing but spaces counts as missing and gets the placeholder.
QString trimmedTitle(const BeatData &beat)
{
    const QString title = beat.title.trimmed();
    return title.isEmpty() ? QObject::tr("Untitled Beat") : title;
}

} // namespace

BeatAnalyticsDialog::BeatAnalyticsDialog(BeatRail *beatRail, QWidget *parent)
    : QDialog(parent), m_beatRail(beatRail)
{
    setWindowTitle(tr("Beat Analytics"));
    resize(400, 650);
    setMinimumHeight(300);
    setMinimumWidth(300);
    setMaximumWidth(400);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    m_viewSelector = new QComboBox(this);
    m_viewSelector->addItems({tr("Overview"), tr("Interactive")});
    // Chosen before the signal is connected, so the first view is built once, by the explicit call
    // below.
    m_viewSelector->setCurrentText(tr("Interactive"));
    layout->addWidget(m_viewSelector);
    layout->addLayout(ReportWidgets::sizeGripRow(this));
    connect(m_viewSelector, &QComboBox::currentTextChanged, this, &BeatAnalyticsDialog::rebuildView);
    rebuildView();
}

void BeatAnalyticsDialog::rebuildView()
{
    // With selector, report, button row and grip row the count is 4, and the two items from index
    // 1 are removed. On the first call the count is 2, so nothing is.
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    if (!layout || !m_viewSelector)
        return;
    // The view stands between the selector and the grip row.
    ReportWidgets::removeItems(layout, 1, layout->count() - 2);
    // Both refer to widgets of the removed view. They stay empty under the overview, which makes
    // scrollToBeat do nothing there.
    m_scrollArea = nullptr;
    m_beatWidgets.clear();
    if (m_viewSelector->currentText() == tr("Interactive"))
        buildBeatList();
    else
        buildOverview();
}

void BeatAnalyticsDialog::buildOverview()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    auto *report = new ReportTextView(m_beatRail ? m_beatRail->buildBeatAnalyticsReport() : QString(), this);
    // The count is 2 here, so the report goes to index 1; it is 3 at the next insert, which puts
    // the buttons at index 2, between report and grip. The stretch of 1 gives the report the spare
    // height.
    layout->insertWidget(layout->count() - 1, report, 1);
    // The callback holds the rail's pointer and builds the text anew when it is called, so its
    // output follows the rail's state at that moment, not the text on display.
    BeatRail *rail = m_beatRail;
    layout->insertLayout(layout->count() - 1,
                         ReportOutput::buttonRow(this, tr("Export Beat Analytics to PDF"), [rail] {
                             return rail ? rail->buildBeatAnalyticsReport() : QString();
                         }));
}

namespace {

QString cardText(const BeatReports::Visit &visit, int page)
{
    const BeatData &beat = *visit.beat;
    QString text = trimmedTitle(beat);
    if (page > 0)
        text += QStringLiteral("  (pg. %1)").arg(page);
    text += QStringLiteral("\n\n");
    const QString description = beat.description.trimmed();
    if (!description.isEmpty())
        text += description + QStringLiteral("\n\n");
    text += QStringLiteral("Runtime:  ") + BeatReports::unitsTime(visit.startSeconds) + QStringLiteral(" - ")
        + BeatReports::unitsTime(visit.endSeconds) + QLatin1Char('\n');
    text += QStringLiteral("Length:  ") + BeatReports::unitsTime(visit.durationSeconds);
    // unitsTime turns negative values into zero, so the sign is written apart from the magnitude:
    // -75 becomes "-0h1m15s". INT_MIN has no positive counterpart in an int and is replaced by
    // INT_MAX before std::abs could overflow.
    const int adjustment = beat.timeAdjustmentSeconds;
    if (adjustment != 0)
        text += QStringLiteral("\nAdjustment:  ") + (adjustment > 0 ? QLatin1Char('+') : QLatin1Char('-'))
            + BeatReports::unitsTime(adjustment == INT_MIN ? INT_MAX : std::abs(adjustment));
    return text;
}

} // namespace

// Every look-up of the walk goes through the reports' indices, so a plan
// of thousands of beats opens in one pass; each card paints its own
// wrapped text rather than holding a label.
void BeatAnalyticsDialog::buildBeatList()
{
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    // Without a rail or a beat list no view is inserted, and the dialog shows just the selector
    // and the grip row.
    if (!m_beatRail || !m_beatRail->beats() || !layout)
        return;
    m_beatWidgets.clear();
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget *content = ReportWidgets::rowListContent(m_scrollArea);
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);

    // The visits point into the rail's own beat list, so that list must not change during the
    // loop. The click handlers therefore keep plain numbers, not references to beats.
    const BeatReports reports = BeatReports::ofRail(*m_beatRail);
    const QList<BeatReports::Visit> visits = reports.visits();
    m_beatWidgets.reserve(visits.size());
    for (const BeatReports::Visit &visit : visits) {
        const BeatData &beat = *visit.beat;
        const int page = reports.pageOf(beat);

        // Only the first setup in the beat list that pays off here.
        if (const BeatData *setup = reports.firstSetupOf(beat.id))
            list->addWidget(linkRow(reports, *setup, true, content));

        auto *card = new ReportRowButton(content);
        card->setWrappedText(cardText(visit, page), 8);
        card->setCardColors(beat.color);
        // The page is the one found while building; a beat without a page makes a card whose click
        // emits nothing.
        connect(card, &QPushButton::clicked, this, [this, page] {
            if (page > 0)
                Q_EMIT pageRequested(page);
        });
        list->addWidget(card);
        // Links find their target by beat id. If an id is timed twice, the later card replaces the
        // earlier one as the target.
        m_beatWidgets.insert(beat.id, card);

        // A negative id means no payoff, and an id that is no longer in the list gives no link
        // either.
        if (beat.isSetup && beat.payoffBeatId >= 0) {
            if (const BeatData *payoff = reports.findBeat(beat.payoffBeatId))
                list->addWidget(linkRow(reports, *payoff, false, content));
        }
    }
    list->addStretch();
    m_scrollArea->setWidget(content);
    layout->insertWidget(layout->count() - 1, m_scrollArea, 1);
}

// A setup link above a card ("stretch, link, ──┐") or a payoff link below
// it ("└──, link, stretch"); the link scrolls to the linked card. It is at
// least 200 x 26, grows to show its title and page, and wraps them when
// the window is narrower still.
QWidget *BeatAnalyticsDialog::linkRow(const BeatReports &reports, const BeatData &linked, bool setupAbove,
                                      QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(setupAbove ? 0 : 8, 0, setupAbove ? 8 : 0, 0);
    layout->setSpacing(4);

    QString text = trimmedTitle(linked);
    const int page = reports.pageOf(linked);
    if (page > 0)
        text += QStringLiteral("  (pg. %1)").arg(page);
    auto *link = new ReportRowButton(row);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    link->setSizePolicy(policy);
    // Inside the padding (4 and 6) and the one-pixel border.
    link->setWrappedText(text, QMargins(7, 5, 7, 5));
    link->setMinimumSize(200, 26);
    link->setCardColors(linked.color, setupAbove ? QColor(0, 0, 0) : QColor(0, 0, 0, 100));
    const int linkedBeatId = linked.id;
    // The id is looked up at the click, because a payoff's card may be built after the link that
    // leads to it. A linked beat that has no card leaves the view where it is.
    connect(link, &QPushButton::clicked, this, [this, linkedBeatId] { scrollToBeat(linkedBeatId); });

    if (setupAbove) {
        layout->addStretch();
        layout->addWidget(link);
        layout->addWidget(ReportWidgets::plainLabel(QStringLiteral("\u2500\u2500\u2510"), row));
    } else {
        layout->addWidget(ReportWidgets::plainLabel(QStringLiteral("\u2514\u2500\u2500"), row));
        layout->addWidget(link);
        layout->addStretch();
    }
    return row;
}

void BeatAnalyticsDialog::scrollToBeat(int beatId)
{
    // An unknown id yields null. The margin of 20 pixels keeps the card off the viewport's edge.
    QWidget *card = m_beatWidgets.value(beatId);
    if (m_scrollArea && card)
        m_scrollArea->ensureWidgetVisible(card, 0, 20);
}
