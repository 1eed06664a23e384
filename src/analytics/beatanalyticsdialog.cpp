#include "analytics/beatanalyticsdialog.h"

#include "analytics/beatreports.h"
#include "analytics/reportoutput.h"
#include "analytics/reportrowbutton.h"
#include "analytics/reportwidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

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
    m_viewSelector->setCurrentText(tr("Interactive"));
    layout->addWidget(m_viewSelector);
    layout->addLayout(ReportWidgets::sizeGripRow(this));
    connect(m_viewSelector, &QComboBox::currentTextChanged, this, &BeatAnalyticsDialog::rebuildView);
    rebuildView();
}

void BeatAnalyticsDialog::rebuildView()
{
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    if (!layout || !m_viewSelector)
        return;
    // The view stands between the selector and the grip row.
    ReportWidgets::removeItems(layout, 1, layout->count() - 2);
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
    auto *area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QLabel *report = ReportWidgets::plainLabel(m_beatRail ? m_beatRail->buildBeatAnalyticsReport() : QString());
    report->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    report->setTextInteractionFlags(Qt::TextSelectableByMouse);
    report->setWordWrap(true);
    report->setContentsMargins(6, 6, 6, 6);
    area->setWidget(report);
    layout->insertWidget(layout->count() - 1, area, 1);
    BeatRail *rail = m_beatRail;
    layout->insertLayout(layout->count() - 1,
                         ReportOutput::buttonRow(this, tr("Export Beat Analytics to PDF"), [rail] {
                             return rail ? rail->buildBeatAnalyticsReport() : QString();
                         }));
}

void BeatAnalyticsDialog::buildBeatList()
{
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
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

    const QList<BeatData> &beats = *m_beatRail->beats();
    const BeatReports reports = BeatReports::ofRail(*m_beatRail);
    for (const BeatReports::Visit &visit : reports.visits()) {
        const BeatData &beat = *visit.beat;
        const int page = m_beatRail->pageNumberForBeat(beat.id);

        // Only the first setup in the beat list that pays off here.
        for (const BeatData &setup : beats) {
            if (setup.isSetup && setup.payoffBeatId == beat.id) {
                list->addWidget(linkRow(setup.id, true, content));
                break;
            }
        }

        QString text = trimmedTitle(beat);
        if (page > 0)
            text += QStringLiteral("  (pg. %1)").arg(page);
        text += QStringLiteral("\n\n");
        const QString description = beat.description.trimmed();
        if (!description.isEmpty())
            text += description + QStringLiteral("\n\n");
        text += QStringLiteral("Runtime:  ") + BeatReports::unitsTime(visit.startSeconds)
            + QStringLiteral(" - ") + BeatReports::unitsTime(visit.endSeconds) + QLatin1Char('\n');
        text += QStringLiteral("Length:  ") + BeatReports::unitsTime(visit.durationSeconds);
        const int adjustment = beat.timeAdjustmentSeconds;
        if (adjustment != 0)
            text += QStringLiteral("\nAdjustment:  ") + (adjustment > 0 ? QLatin1Char('+') : QLatin1Char('-'))
                + BeatReports::unitsTime(adjustment == INT_MIN ? INT_MAX : std::abs(adjustment));
        // The card wraps its text: a long title or description stays whole.
        auto *card = new ReportRowButton(content);
        card->setFlat(false);
        card->setWrappedText(text, 8);
        card->setStyleSheet(QStringLiteral("QPushButton {text-align: left;padding: 8px;background-color: %1;}")
                                .arg(ReportWidgets::rgbText(beat.color)));
        connect(card, &QPushButton::clicked, this, [this, page] {
            if (page > 0)
                Q_EMIT pageRequested(page);
        });
        list->addWidget(card);
        m_beatWidgets.insert(beat.id, card);

        if (beat.isSetup && beat.payoffBeatId >= 0 && reports.findBeat(beat.payoffBeatId))
            list->addWidget(linkRow(beat.payoffBeatId, false, content));
    }
    list->addStretch();
    m_scrollArea->setWidget(content);
    layout->insertWidget(layout->count() - 1, m_scrollArea, 1);
}

// A setup link above a card ("stretch, link, ──┐") or a payoff link below
// it ("└──, link, stretch"); the link scrolls to the linked card.
QWidget *BeatAnalyticsDialog::linkRow(int linkedBeatId, bool setupAbove, QWidget *parent)
{
    const BeatData *linked = BeatReports::ofRail(*m_beatRail).findBeat(linkedBeatId);
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(setupAbove ? 0 : 8, 0, setupAbove ? 8 : 0, 0);
    layout->setSpacing(4);

    QString text = trimmedTitle(*linked);
    const int page = m_beatRail->pageNumberForBeat(linkedBeatId);
    if (page > 0)
        text += QStringLiteral("  (pg. %1)").arg(page);
    auto *link = new QPushButton(ReportWidgets::buttonText(text), row);
    link->setFixedSize(200, 26);
    link->setCursor(Qt::PointingHandCursor);
    const QString border = setupAbove ? QStringLiteral("1px solid black")
                                      : QStringLiteral("1px solid rgba(0,0,0,100)");
    link->setStyleSheet(QStringLiteral("QPushButton {text-align: left;padding: 4px 6px;background-color: %1;border: %2;}")
                            .arg(ReportWidgets::rgbText(linked->color), border));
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
    QWidget *card = m_beatWidgets.value(beatId);
    if (m_scrollArea && card)
        m_scrollArea->ensureWidgetVisible(card, 0, 20);
}
