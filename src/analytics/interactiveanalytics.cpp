/*
 * Runs the character analytics window: a selector chooses between the overall character report and
 * a page for one character, with a second pane on the right for that character's details. The
 * constructor lays out both panes and then fills the left one behind a small wait box. From then
 * on the selector's text change is the main path: it empties the context pane and rebuilds the
 * left one, so sorting works by refilling the selector. The report text is cached between visits
 * and dropped on refresh. The mouse and paint handlers add a corner grip that resizes the window.
 */
#include "analytics/interactiveanalytics.h"

#include "analytics/reportoutput.h"
#include "analytics/reporttextview.h"
#include "analytics/reportwidgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Side of the square that takes the mouse in the lower right corner. It is larger than the 26
// pixel triangle painted there, so a press just outside the triangle still starts a resize.
constexpr int GripSize = 44;

} // namespace

InteractiveAnalytics::InteractiveAnalytics(ScreenplayEditor *editor, QWidget *parent)
    : QDialog(parent), m_editor(editor)
{
    setWindowTitle(tr("Analytics"));
    resize(800, 600);
    setMinimumSize(250, 150);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(10, 10, 10, 10);
    main->setSpacing(10);
    auto *content = new QHBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(10);
    m_leftPane = new QWidget(this);
    m_leftLayout = new QVBoxLayout(m_leftPane);
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_contextPane = new QWidget(this);
    m_contextLayout = new QVBoxLayout(m_contextPane);
    m_contextLayout->setContentsMargins(0, 0, 0, 0);
    content->addWidget(m_leftPane, 2);
    content->addWidget(m_contextPane, 3);
    main->addLayout(content, 1);
    // Both panes and their layouts must exist by now, because the build puts its widgets into them
    // and inserts the selector row above them.
    behindWaitBox([this] { buildCharacterAnalytics(); });
    m_contextPane->hide();
}

void InteractiveAnalytics::behindWaitBox(const std::function<void()> &work)
{
    auto *box = new QDialog(this);
    box->setWindowTitle(tr("Character Analytics"));
    box->setModal(true);
    box->setFixedSize(280, 90);
    auto *layout = new QVBoxLayout(box);
    auto *label = new QLabel(tr("Populating Character Data..."), box);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    box->show();
    // The work blocks the event loop, so pending events are handled here to give the box a chance
    // to be drawn before it starts.
    QCoreApplication::processEvents();
    work();
    box->close();
    delete box;
}

void InteractiveAnalytics::buildCharacterAnalytics()
{
    if (!m_editor || !m_leftLayout)
        return;
    m_editor->prepareProductionCharacterAnalytics();
    m_characterNames = m_editor->productionCharacterNames();

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(6);
    m_characterSelector = ReportWidgets::nameSelector(this);
    m_characterSelector->setFixedWidth(180);
    m_weightButton = new QPushButton(tr("Weight"), this);
    m_weightButton->setCheckable(true);
    m_weightButton->setChecked(true);
    m_alphaButton = new QPushButton(tr("A-Z"), this);
    m_alphaButton->setCheckable(true);
    row->addStretch();
    row->addWidget(m_characterSelector);
    row->addWidget(m_weightButton);
    row->addWidget(m_alphaButton);
    row->addStretch();
    // The cast relies on the constructor having installed a QVBoxLayout on the window. Index 0
    // places the row above the two panes.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, row);

    m_analyticsContent = new QWidget(m_leftPane);
    m_leftLayout->addWidget(m_analyticsContent, 1);
    connect(m_weightButton, &QPushButton::clicked, this, [this] { setSortByWeight(true); });
    connect(m_alphaButton, &QPushButton::clicked, this, [this] { setSortByWeight(false); });
    populateCharacterSelector();
    // Connected after the first fill, so that filling does not run the handler; the Overview is
    // therefore built by hand below.
    connect(m_characterSelector, &QComboBox::currentTextChanged, this,
            &InteractiveAnalytics::handleCharacterSelectionChanged);
    rebuildCharacterOverview();
}

// The two sort buttons are an exclusive pair; a click on the active one
// only keeps it checked.
void InteractiveAnalytics::setSortByWeight(bool byWeight)
{
    // The click has already flipped the button, so both states are written before the early
    // return. Returning first would leave the active button unchecked.
    m_weightButton->setChecked(byWeight);
    m_alphaButton->setChecked(!byWeight);
    if (m_sortByWeight == byWeight)
        return;
    m_sortByWeight = byWeight;
    populateCharacterSelector();
}

void InteractiveAnalytics::populateCharacterSelector()
{
    if (!m_characterSelector || !m_editor)
        return;
    const QString current = m_characterSelector->currentText();
    QList<QString> names = m_characterNames;
    if (m_sortByWeight) {
        m_editor->prepareProductionCharacterAnalytics();
        // Each weight is worked out once, before sorting, because the comparator runs many times
        // per name. Larger dialogue counts come first and ties go by name: with BOB 5, Ann 5 and
        // CARL 12 the order is CARL, Ann, BOB.
        QMap<QString, int> weights;
        for (const QString &name : std::as_const(names))
            weights.insert(name, m_editor->buildProductionCharacterStatistics(name).dialogueUnitCount);
        std::sort(names.begin(), names.end(), [&weights](const QString &a, const QString &b) {
            if (weights.value(a) != weights.value(b))
                return weights.value(a) > weights.value(b);
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    } else {
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    }
    // Not blocked: the refill ends with the restored entry shown afresh.
    m_characterSelector->clear();
    m_characterSelector->addItem(tr("Overview"));
    m_characterSelector->addItems(names);
    const int index = m_characterSelector->findText(current);
    // A name that is no longer in the list gives -1 and falls back to the Overview at index 0.
    m_characterSelector->setCurrentIndex(index >= 0 ? index : 0);
}

void InteractiveAnalytics::handleCharacterSelectionChanged(const QString &text)
{
    if (!m_leftPane || !m_contextPane)
        return;
    // Whatever the right pane shows belongs to the previous selection. For a character it stays
    // empty until Details or a list entry is clicked.
    clearContextContent();
    if (text != tr("Overview")) {
        m_contextPane->show();
        buildSelectedCharacter(text);
    } else {
        m_contextPane->hide();
        rebuildCharacterOverview();
    }
}

void InteractiveAnalytics::rebuildCharacterOverview()
{
    if (!m_analyticsContent || !m_editor)
        return;
    // A widget accepts only one layout, so the old one has to go before the new one is created on
    // the same widget.
    clearAnalyticsContent();
    auto *layout = new QVBoxLayout(m_analyticsContent);
    layout->setContentsMargins(0, 6, 0, 0);
    if (m_overviewReport.isEmpty())
        m_overviewReport = m_editor->buildCharacterAnalyticsReport();
    m_overviewView = new ReportTextView(m_overviewReport, m_analyticsContent);
    layout->addWidget(m_overviewView);

    auto *buttons = new QWidget(m_analyticsContent);
    ReportTextView *view = m_overviewView;
    // The callback asks the view for its report when it is run, not when the row is built.
    QHBoxLayout *row = ReportOutput::buttonRow(buttons, tr("Export Character Analytics to PDF"),
                                               [view] { return view->report(); }, true);
    row->setContentsMargins(0, 0, 0, 0);
    buttons->setLayout(row);
    layout->addWidget(buttons);
}

void InteractiveAnalytics::clearAnalyticsContent()
{
    m_overviewView = nullptr;
    if (!m_analyticsContent)
        return;
    // On the first call there is no layout yet, the cast gives null and nothing is removed.
    // Deleting the layout itself, not just its contents, lets the callers install a fresh one.
    if (auto *layout = qobject_cast<QBoxLayout *>(m_analyticsContent->layout())) {
        ReportWidgets::clear(layout);
        delete layout;
    }
}

void InteractiveAnalytics::clearContextContent()
{
    ReportWidgets::clear(m_contextLayout);
}

void InteractiveAnalytics::refreshOverview()
{
    behindWaitBox([this] {
        // Dropped before the selector is refilled, since the refill can already rebuild the
        // Overview and would otherwise reuse the old text.
        m_overviewReport.clear();
        if (m_editor) {
            m_editor->prepareProductionCharacterAnalytics();
            m_characterNames = m_editor->productionCharacterNames();
        }
        populateCharacterSelector();
        // Changing the text runs the selection handler, which shows the Overview. If the Overview
        // is already current, no change would be signalled, so it is rebuilt directly.
        if (m_characterSelector && m_characterSelector->currentText() != tr("Overview"))
            m_characterSelector->setCurrentText(tr("Overview"));
        else
            rebuildCharacterOverview();
    });
}

// ---- the resize grip ------------------------------------------------------------

bool InteractiveAnalytics::overResizeGrip(const QPoint &point) const
{
    return point.x() >= width() - GripSize && point.x() <= width() - 1
        && point.y() >= height() - GripSize && point.y() <= height() - 1;
}

void InteractiveAnalytics::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && overResizeGrip(event->position().toPoint())) {
        m_resizing = true;
        m_resizeStartPos = event->globalPosition().toPoint();
        m_resizeStartSize = size();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void InteractiveAnalytics::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_resizing) {
        if (overResizeGrip(event->position().toPoint()))
            setCursor(Qt::SizeFDiagCursor);
        else
            unsetCursor();
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The offset is taken from the press position and start size, not from the last move, so
    // rounding or clamping never adds up. From 800 by 600, a drag of -700, +50 asks for 100 by 650
    // and gets 250 by 650.
    const QPoint delta = event->globalPosition().toPoint() - m_resizeStartPos;
    resize(std::max(m_resizeStartSize.width() + delta.x(), minimumWidth()),
           std::max(m_resizeStartSize.height() + delta.y(), minimumHeight()));
    event->accept();
}

void InteractiveAnalytics::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any button ends the resize.
    m_resizing = false;
    QWidget::mouseReleaseEvent(event);
}

void InteractiveAnalytics::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    QPainterPath triangle;
    // The right angle sits in the window's corner. At 800 by 600 the points are (800, 574), (800,
    // 600) and (774, 600), and the two light lines run parallel to the slanted edge.
    triangle.moveTo(w, h - 26);
    triangle.lineTo(w, h);
    triangle.lineTo(w - 26, h);
    triangle.closeSubpath();
    painter.fillPath(triangle, QColor(130, 130, 130));
    painter.setPen(QPen(QColor(230, 230, 230), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(QPointF(w - 7, h - 18), QPointF(w - 18, h - 7));
    painter.drawLine(QPointF(w - 7, h - 11), QPointF(w - 11, h - 7));
}
