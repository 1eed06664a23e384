#include "analytics/sceneanalyticsdialog.h"

#include "analytics/reportrowbutton.h"
#include "analytics/reportwidgets.h"
#include "model/screenplayeditor.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSizeGrip>
#include <QVBoxLayout>

SceneAnalyticsDialog::SceneAnalyticsDialog(ScreenplayEditor *editor, QWidget *parent)
    : QDialog(parent), m_editor(editor)
{
    setWindowTitle(tr("Scene Navigator"));
    resize(250, 450);
    setAttribute(Qt::WA_MouseTracking);
    setMinimumHeight(300);
    setMinimumWidth(200);
    buildInterface();
    auto *grip = new QSizeGrip(this);
    grip->setFixedSize(32, 32);
    grip->move(width() - 32, height() - 32);
    grip->raise();
    grip->show();
}

void SceneAnalyticsDialog::buildInterface()
{
    if (!m_editor)
        return;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sceneListWidget = ReportWidgets::rowListContent(m_scrollArea);
    m_sceneListLayout = new QVBoxLayout(m_sceneListWidget);
    m_sceneListLayout->setContentsMargins(0, 0, 0, 0);
    m_sceneListLayout->setSpacing(4);
    // The stretch after the last card keeps the cards at the top; a top
    // alignment would lay them out as tall as their headings need at the
    // list's preferred width, cutting the lower lines in a narrow window.
    m_scrollArea->setWidget(m_sceneListWidget);
    layout->addWidget(m_scrollArea, 1);
    rebuildSceneList();
}

void SceneAnalyticsDialog::rebuildSceneList()
{
    if (!m_editor || !m_sceneListWidget || !m_sceneListLayout)
        return;
    ReportWidgets::clear(m_sceneListLayout);
    const QList<ScreenplayEditor::AnalyticsScene> scenes = m_editor->productionAnalyticsScenes();
    const bool locked = m_editor->isScriptLocked();
    for (int i = 0; i < scenes.size(); ++i) {
        const ScreenplayEditor::AnalyticsScene &scene = scenes.at(i);
        m_sceneListLayout->addWidget(sceneCard(scene, scene.sceneNumber.isEmpty() && !locked ? i + 1 : 0));
    }
    m_sceneListLayout->addStretch();
}

// A card with the scene's number and page above its heading. Before the
// script is locked the scenes have running numbers (in grey); once it is,
// a heading not yet marked as a scene shows none, as a running number
// would repeat a production number beside it.
QWidget *SceneAnalyticsDialog::sceneCard(const SceneLists::Scene &scene, int runningNumber)
{
    auto *card = new ReportRowButton(m_sceneListWidget);
    card->setStyleSheet(QStringLiteral(
        "QPushButton {background-color: rgb(248,248,248);border: 1px solid rgb(215,215,215);"
        "border-radius: 4px;text-align: left;}"
        "QPushButton:hover {background-color: rgb(255,255,255);border: 1px solid rgb(180,180,180);}"
        "QPushButton:pressed {background-color: rgb(235,235,235);}"));
    auto *cardLayout = new QVBoxLayout;
    cardLayout->setContentsMargins(8, 6, 8, 6);
    cardLayout->setSpacing(3);
    card->setContentLayout(cardLayout);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    QLabel *number = ReportWidgets::plainLabel(
        runningNumber > 0 ? QString::number(runningNumber) : scene.sceneNumber, card);
    if (runningNumber > 0)
        number->setStyleSheet(QStringLiteral("color: rgba(0,0,0,128);"));
    top->addWidget(number);
    top->addStretch();
    top->addWidget(ReportWidgets::plainLabel(tr("Pg. %1").arg(scene.pageLabel), card));
    cardLayout->addLayout(top);

    QLabel *heading = ReportWidgets::wrappedLabel(scene.heading, card);
    QFont bold = heading->font();
    bold.setWeight(QFont::Bold);
    heading->setFont(bold);
    cardLayout->addWidget(heading);

    const int sceneId = scene.sceneBlockId;
    connect(card, &QPushButton::clicked, this, [this, sceneId] {
        if (sceneId >= 0)
            Q_EMIT sceneRequested(sceneId);
    });
    return card;
}
