/*
 * Builds a narrow window with one coloured button per beat on the rail, each showing the beat's
 * running time and title, above a row of report buttons and the size grip. The list is read from
 * the rail through BeatReports in one pass during construction and does not follow later changes.
 * A click on a beat emits pageRequested with the page stored at that time.
 */
#include "analytics/beattimelinedialog.h"

#include "analytics/beatreports.h"
#include "analytics/reportoutput.h"
#include "analytics/reportrowbutton.h"
#include "analytics/reportwidgets.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

BeatTimelineDialog::BeatTimelineDialog(BeatRail *beatRail, QWidget *parent)
    : QDialog(parent), m_beatRail(beatRail)
{
    setWindowTitle(tr("Beat Timeline"));
    resize(240, 600);
    // Equal minimum and maximum widths fix the width at 240, so the window can be resized in
    // height alone.
    setMinimumHeight(300);
    setMinimumWidth(240);
    setMaximumWidth(240);
    buildBeatList();
}

void BeatTimelineDialog::buildBeatList()
{
    // Returns before a layout exists, which leaves the window empty. Past this point a layout is
    // installed on the dialog, and a widget takes just one, so this runs once per dialog.
    if (!m_beatRail || !m_beatRail->beats())
        return;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    auto *scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget *content = ReportWidgets::rowListContent(scrollArea);
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(6);

    const BeatReports reports = BeatReports::ofRail(*m_beatRail);
    for (const BeatReports::Visit &visit : reports.visits()) {
        const BeatData &beat = *visit.beat;
        const QString title = beat.title.isEmpty() ? tr("Untitled Beat") : beat.title;
        // A title longer than the narrow window wraps; the button grows.
        auto *button = new ReportRowButton(content);
        button->setFlat(false);
        // The times form the first line, such as "00:00:00 - 00:01:30", and the title starts on
        // the next.
        button->setWrappedText(BeatReports::clockTime(visit.startSeconds) + QStringLiteral(" - ")
                                   + BeatReports::clockTime(visit.endSeconds) + QLatin1Char('\n') + title,
                               7);
        button->setMinimumHeight(58);
        button->setStyleSheet(QStringLiteral("QPushButton {text-align: left;padding: 6px;background-color: %1;%2}")
                                  .arg(ReportWidgets::rgbText(beat.color), ReportWidgets::textColorOn(beat.color)));
        // The page as it was when the list was built.
        const int page = reports.pageOf(beat);
        // A beat without a page still gets its button, but the click emits nothing.
        connect(button, &QPushButton::clicked, this, [this, page] {
            if (page > 0)
                Q_EMIT pageRequested(page);
        });
        list->addWidget(button);
    }
    list->addStretch();
    scrollArea->setWidget(content);
    layout->addWidget(scrollArea, 1);

    // The rail was checked above, so the callback uses it without a test. It builds the report
    // when called, so the output can be newer than the buttons.
    BeatRail *rail = m_beatRail;
    layout->addLayout(ReportOutput::buttonRow(this, tr("Export Timeline to PDF"),
                                              [rail] { return rail->buildTimelineReport(); }));
    layout->addLayout(ReportWidgets::sizeGripRow(this));
}
