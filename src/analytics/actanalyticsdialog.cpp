/*
 * Shows either the report on the whole beat plan or one act's scenes and beats as rows to click. A
 * change in the combo box runs rebuildContents, which empties the content area and fills it
 * through buildOverview or buildAct. Act data is asked from the beat rail at each build, so
 * rebuildContents picks up changed beats, while a changed number of acts needs populateActSelector
 * first. Clicks leave as signals with a block id or a page, and the dialog itself goes nowhere.
 */
#include "analytics/actanalyticsdialog.h"

#include "analytics/reportoutput.h"
#include "analytics/reportrowbutton.h"
#include "analytics/reporttextview.h"
#include "analytics/reportwidgets.h"
#include "beats/beatrail.h"
#include "model/screenplayeditor.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace {

// The same margins as the header row in listArea, so that the page column lines up under "Pg.".
const QMargins RowMargins(4, 3, 4, 3);

} // namespace

ActAnalyticsDialog::ActAnalyticsDialog(ScreenplayEditor *editor, BeatRail *beatRail, QWidget *parent)
    : QDialog(parent), m_editor(editor), m_beatRail(beatRail)
{
    setWindowTitle(tr("Act Analytics"));
    resize(300, 650);
    setMinimumHeight(300);
    setMinimumWidth(200);
    setMaximumWidth(400);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    m_actSelector = new QComboBox(this);
    layout->addWidget(m_actSelector);
    connect(m_actSelector, &QComboBox::currentTextChanged, this, &ActAnalyticsDialog::rebuildContents);
    m_contentWidget = new QWidget(this);
    m_contentLayout = new QVBoxLayout(m_contentWidget);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(6);
    layout->addWidget(m_contentWidget, 1);
    // The text is built when the callback runs. It is the overview's report even while a single
    // act is on show.
    QHBoxLayout *buttons = ReportOutput::buttonRow(this, tr("Export Act Analytics to PDF"), [beatRail] {
        return beatRail ? beatRail->buildActAnalyticsReport() : QString();
    });
    buttons->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);

    // The selector is filled with its signals blocked, so the first contents have to be built by
    // an explicit call.
    populateActSelector();
    rebuildContents();

    // The grip belongs to no layout; keepGripInCorner places it by hand, here and after each
    // resize.
    m_sizeGrip = new QSizeGrip(this);
    m_sizeGrip->setFixedSize(32, 32);
    keepGripInCorner();
    m_sizeGrip->show();
}

void ActAnalyticsDialog::populateActSelector()
{
    if (!m_actSelector || !m_beatRail)
        return;
    // Clearing and adding items changes the current text, and each change would otherwise rebuild
    // the contents halfway through.
    const QSignalBlocker blocker(m_actSelector);
    m_actSelector->clear();
    // The overview takes index 0, so with acts numbered from 1 in order "Act 2" sits at index 2.
    // rebuildContents relies on this when it passes the index as the act number.
    m_actSelector->addItem(tr("Overview"));
    for (const ActAnalyticsData &act : m_beatRail->actAnalyticsData())
        m_actSelector->addItem(tr("Act %1").arg(act.actNumber));
    // Goes back to the overview without a signal, so a caller has to run rebuildContents
    // afterwards to bring the contents in line.
    m_actSelector->setCurrentIndex(0);
}

void ActAnalyticsDialog::rebuildContents()
{
    if (!m_contentWidget || !m_contentLayout || !m_actSelector || !m_beatRail)
        return;
    ReportWidgets::clear(m_contentLayout);
    // The entry is known by its translated text, so this string and the one in populateActSelector
    // have to stay the same.
    if (m_actSelector->currentText() == tr("Overview"))
        buildOverview();
    else
        buildAct(m_actSelector->currentIndex());
}

void ActAnalyticsDialog::buildOverview()
{
    m_contentLayout->addWidget(new ReportTextView(m_beatRail->buildActAnalyticsReport(), m_contentWidget), 1);
}

// A scroll area with a tinted list: a header row "Pg." (over a page
// column of the given width) and the item header, then the rows the
// caller adds to *rows.
QWidget *ActAnalyticsDialog::listArea(const QString &background, const QString &itemHeader, int pageWidth,
                                      QVBoxLayout **rows)
{
    auto *area = new QScrollArea(m_contentWidget);
    area->setWidgetResizable(true);
    QWidget *list = ReportWidgets::rowListContent(area);
    list->setStyleSheet(QStringLiteral("background-color: %1;").arg(background));
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *header = new QWidget(list);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(4, 3, 4, 3);
    headerLayout->setSpacing(6);
    QLabel *page = ReportWidgets::plainLabel(tr("Pg."), header);
    // The rows below are given the same width, which keeps the two columns straight.
    page->setFixedWidth(pageWidth);
    headerLayout->addWidget(page);
    headerLayout->addWidget(ReportWidgets::plainLabel(itemHeader, header), 1);
    layout->addWidget(header);
    // The list has its layout before it is handed over, as the scroll area sizes it by that
    // layout; from here on the area owns it.
    area->setWidget(list);
    *rows = layout;
    return area;
}

void ActAnalyticsDialog::buildAct(int actNumber)
{
    // Both pointers below point into this list, so it has to live until the lists are built.
    const QList<ActAnalyticsData> acts = m_beatRail->actAnalyticsData();
    const ActAnalyticsData *act = nullptr;
    const ActAnalyticsData *previous = nullptr;
    for (const ActAnalyticsData &candidate : acts) {
        if (candidate.actNumber == actNumber)
            act = &candidate;
        if (candidate.actNumber == actNumber - 1)
            previous = &candidate;
    }
    // A number that no act has leaves the contents empty.
    if (!act)
        return;
    // If act 1 ends with a beat on page 30 and act 2 with one on page 60, act 2 covers pages 30 to
    // 60. The first act, and one whose predecessor has no beats, starts at page 1.
    const int firstPage = actNumber > 1 && previous && !previous->beats.isEmpty()
        ? previous->beats.last().pageNumber
        : 1;
    // An act without beats passes 0 as its last page, which addSceneList takes as no upper limit.
    addSceneList(actNumber, firstPage, act->beats.isEmpty() ? 0 : act->beats.last().pageNumber,
                 act->actNumber == acts.last().actNumber);
    addBeatList(*act);
}

// The scenes whose pages fall in the act, from the page of the previous
// act's last beat to the page of its own.
void ActAnalyticsDialog::addSceneList(int actNumber, int firstPage, int lastPage, bool lastAct)
{
    // The scenes are collected before a row is made, because the column width depends on all their
    // page labels and the header needs it too.
    QList<ScreenplayEditor::AnalyticsScene> scenes;
    QStringList scenePages;
    for (const ScreenplayEditor::AnalyticsScene &scene :
         m_editor ? m_editor->productionAnalyticsScenes() : QList<ScreenplayEditor::AnalyticsScene>()) {
        // Both ends count, so a scene on page 30 belongs to an act ending there and to the one
        // starting there.
        if (scene.page >= firstPage && (lastPage < 1 || scene.page <= lastPage)) {
            scenes.append(scene);
            scenePages.append(scene.pageLabel);
        }
    }
    const int scenePageWidth = ReportRowButton::pageColumnWidth(scenePages, this);
    QVBoxLayout *sceneRows = nullptr;
    m_contentLayout->addWidget(
        listArea(QStringLiteral("rgb(242,245,247)"), tr("Scene Heading"), scenePageWidth, &sceneRows), 1);
    for (const ScreenplayEditor::AnalyticsScene &scene : scenes) {
        const QString heading = scene.sceneNumber.isEmpty()
            ? scene.heading
            : scene.sceneNumber + QStringLiteral("  ") + scene.heading;
        QPushButton *row = ReportRowButton::pageRow(scene.pageLabel, heading, QStringLiteral("rgb(185,190,195)"),
                                                    RowMargins, scenePageWidth, sceneRows->parentWidget());
        // A page shared with the neighbouring act lists its scenes in both.
        if ((actNumber > 1 && scene.page == firstPage) || (!lastAct && scene.page == lastPage))
            row->setStyleSheet(QStringLiteral(
                "QPushButton {background-color: rgba(120,120,120,35);border: none;text-align: left;}"));
        // Copied for the lambda, as the scene list is gone by the time of a click.
        const int sceneId = scene.sceneBlockId;
        connect(row, &QPushButton::clicked, this, [this, sceneId] { Q_EMIT sceneRequested(sceneId); });
        sceneRows->addWidget(row);
    }
    // Takes up the spare height, so that a few rows stay together at the top.
    sceneRows->addStretch();
}

void ActAnalyticsDialog::addBeatList(const ActAnalyticsData &act)
{
    // Runs parallel to act.beats; the row loop reads both with the same index.
    QStringList beatPages;
    for (const ActAnalyticsBeat &beat : act.beats)
        beatPages.append(QString::number(beat.pageNumber));
    const int beatPageWidth = ReportRowButton::pageColumnWidth(beatPages, this);
    QVBoxLayout *beatRows = nullptr;
    m_contentLayout->addWidget(listArea(QStringLiteral("rgb(247,244,238)"), tr("Beat"), beatPageWidth, &beatRows),
                               1);
    for (int i = 0; i < act.beats.size(); ++i) {
        const ActAnalyticsBeat &beat = act.beats.at(i);
        QPushButton *row = ReportRowButton::pageRow(beatPages.at(i), beat.title, QStringLiteral("rgb(190,185,175)"),
                                                    RowMargins, beatPageWidth, beatRows->parentWidget());
        // Taken by value, since the act belongs to a list local to buildAct.
        const int page = beat.pageNumber;
        connect(row, &QPushButton::clicked, this, [this, page] {
            // A beat without a page holds -1, and its click asks for nothing.
            if (page > 0)
                Q_EMIT beatPageRequested(page);
        });
        beatRows->addWidget(row);
    }
    beatRows->addStretch();
}

void ActAnalyticsDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    keepGripInCorner();
}

void ActAnalyticsDialog::keepGripInCorner()
{
    // Covers a resize that comes before the constructor has made the grip.
    if (!m_sizeGrip)
        return;
    // In a dialog of 300 by 650 the 32-pixel grip goes to 268, 618. Raising it keeps the content
    // from covering it.
    m_sizeGrip->move(width() - m_sizeGrip->width(), height() - m_sizeGrip->height());
    m_sizeGrip->raise();
}
