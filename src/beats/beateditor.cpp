/*
 * Builds the dialog for one beat and turns its widgets back into beat data. editInList runs the
 * whole round: it fills the choices from the list, loads the beat, waits for the user, then finds
 * the beat again by id and writes the result over it. The choices must be filled before the beat
 * is loaded, because filling them clears both combo boxes. A payoff row holds a beat id, while an
 * end-act row's index is itself the act number, with row 0 for none. The chosen colour lives in
 * m_selectedColor, and the swatches only mirror it.
 */
#include "beats/beateditor.h"

#include "beats/beatlistorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Acts run from 1 to this number. It sizes both the table of act closers and the rows of the
// end-act combo box, so row n has to stay act n.
constexpr int kLastAct = 5;

QString displayTitle(const BeatData &beat)
{
    const QString title = beat.title.trimmed();
    return title.isEmpty() ? QStringLiteral("Untitled Beat") : title;
}

QString swatchStyle(const QColor &color, const char *border)
{
    return QStringLiteral("background:%1;border:%2;").arg(color.name(), QLatin1String(border));
}

// A beat inside an act that other beats already close, in list order,
// cannot close one; a beat after the last closed act can.
bool endActAllowed(const QList<BeatData> &beats, int editedBeatId)
{
    int index = -1;
    for (int i = 0; i < beats.size(); ++i) {
        if (beats.at(i).id == editedBeatId) {
            index = i;
            break;
        }
    }
    // An unknown beat is not restricted. A beat that already closes an act must keep the choice,
    // or its act end could not be taken away again.
    if (index < 0 || beats.at(index).endsAct != 0)
        return true;
    // List index of the first beat closing each act, -1 for an open act. Slot 0 is unused, and act
    // numbers outside 1 to 5 are passed over, which keeps the index inside the array.
    int firstCloser[kLastAct + 1];
    std::fill(std::begin(firstCloser), std::end(firstCloser), -1);
    for (int i = 0; i < beats.size(); ++i) {
        const int act = beats.at(i).endsAct;
        if (act >= 1 && act <= kLastAct && firstCloser[act] < 0)
            firstCloser[act] = i;
    }
    // Act 1 reaches from the top of the list. With act 1 closed at index 1 and act 2 at index 3,
    // index 0 fails here, index 2 fails in the loop below and index 4 is allowed.
    if (firstCloser[1] >= 0 && index < firstCloser[1])
        return false;
    // Only two neighbouring closed acts shut a range. If acts 1 and 3 are closed but act 2 is
    // open, a beat between them passes, since it may still close act 2.
    for (int act = 2; act <= kLastAct; ++act) {
        const int before = firstCloser[act - 1];
        const int after = firstCloser[act];
        if (before >= 0 && after >= 0 && before < index && index < after)
            return false;
    }
    return true;
}

} // namespace

BeatEditor::BeatEditor(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Beat Editor"));
    setFixedSize(660, 525);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    m_titleEdit = new QLineEdit(this);
    m_titleEdit->setObjectName(QStringLiteral("beatTitle"));
    m_titleEdit->setPlaceholderText(QStringLiteral("Untitled Beat"));
    layout->addWidget(m_titleEdit);

    m_descriptionEdit = new QTextEdit(this);
    m_descriptionEdit->setObjectName(QStringLiteral("beatDescription"));
    // beat() reads the description back as plain text, so pasted formatting would be lost on
    // commit anyway.
    m_descriptionEdit->setAcceptRichText(false);
    m_descriptionEdit->setPlaceholderText(QStringLiteral("Describe this Beat..."));
    layout->addWidget(m_descriptionEdit, 1);

    buildPalette();
    // Packed at the left, so that the swatches keep their 4-pixel spacing.
    layout->addWidget(m_colorPaletteWidget, 0, Qt::AlignLeft);

    auto *setupRow = new QHBoxLayout;
    m_setupLabel = new QLabel(QStringLiteral("Setup"), this);
    m_setupCheck = new QCheckBox(this);
    m_setupCheck->setObjectName(QStringLiteral("setupCheck"));
    m_payoffLabel = new QLabel(QStringLiteral("Payoff"), this);
    m_payoffCombo = new QComboBox(this);
    m_payoffCombo->setObjectName(QStringLiteral("payoffCombo"));
    m_payoffCombo->setFixedWidth(300);
    m_payoffCombo->addItem(QStringLiteral("None"), -1);
    m_payoffCombo->setEnabled(false);
    // Unchecking the box greys the payoff list but leaves its row as it was, and beat() still
    // reads that row.
    connect(m_setupCheck, &QCheckBox::toggled, m_payoffCombo, &QWidget::setEnabled);
    setupRow->addWidget(m_setupLabel);
    setupRow->addWidget(m_setupCheck);
    setupRow->addSpacing(20);
    setupRow->addWidget(m_payoffLabel);
    setupRow->addWidget(m_payoffCombo);
    setupRow->addStretch();
    layout->addLayout(setupRow);

    auto *timeRow = new QHBoxLayout;
    m_timeAdjustmentSpin = new QSpinBox(this);
    m_timeAdjustmentSpin->setObjectName(QStringLiteral("timeAdjustment"));
    m_timeAdjustmentSpin->setRange(-3600, 3600);
    m_timeAdjustmentSpin->setSuffix(QStringLiteral(" sec"));
    m_timeAdjustmentSpin->setFixedWidth(100);
    m_timeAdjustmentSpin->setValue(0);
    m_endActLabel = new QLabel(QStringLiteral("End Act Point"), this);
    m_endActCombo = new QComboBox(this);
    m_endActCombo->setObjectName(QStringLiteral("endActCombo"));
    m_endActCombo->setFixedWidth(200);
    m_endActCombo->addItem(QStringLiteral("None"));
    for (int act = 1; act <= kLastAct; ++act)
        m_endActCombo->addItem(QStringLiteral("Act %1").arg(act));
    m_commitButton = new QPushButton(QStringLiteral("Commit Beat"), this);
    connect(m_commitButton, &QPushButton::clicked, this, &QDialog::accept);
    timeRow->addWidget(new QLabel(QStringLiteral("Time Adjustment"), this));
    timeRow->addWidget(m_timeAdjustmentSpin);
    timeRow->addSpacing(20);
    timeRow->addWidget(m_endActLabel);
    timeRow->addWidget(m_endActCombo);
    timeRow->addStretch();
    timeRow->addWidget(m_commitButton);
    layout->addLayout(timeRow);

    // White until setBeat or a swatch click replaces it, so beat() has a valid colour from the
    // start.
    m_selectedColor = paletteColors().constFirst();
}

BeatEditor::~BeatEditor() = default;

QList<QColor> BeatEditor::paletteColors()
{
    return {QColor(255, 255, 255), QColor(253, 248, 225), QColor(253, 244, 203),
            QColor(250, 229, 136), QColor(255, 223, 190), QColor(255, 209, 173),
            QColor(255, 181, 138), QColor(225, 175, 185), QColor(212, 131, 117),
            QColor(207, 101, 83),  QColor(233, 245, 219), QColor(207, 225, 185),
            QColor(181, 201, 154), QColor(181, 232, 223), QColor(211, 234, 248),
            QColor(188, 214, 242), QColor(167, 199, 231), QColor(230, 209, 242),
            QColor(217, 196, 236), QColor(204, 183, 229)};
}

void BeatEditor::buildPalette()
{
    m_colorPaletteWidget = new QWidget(this);
    m_colorGrid = new QGridLayout(m_colorPaletteWidget);
    m_colorGrid->setContentsMargins(0, 0, 0, 0);
    m_colorGrid->setHorizontalSpacing(4);
    m_colorGrid->setVerticalSpacing(0);
    const QList<QColor> colors = paletteColors();
    for (int i = 0; i < colors.size(); ++i) {
        const QColor color = colors.at(i);
        auto *swatch = new QPushButton(m_colorPaletteWidget);
        swatch->setFixedSize(28, 28);
        // Push buttons in a dialog are auto-default unless told otherwise. Without this, Enter in
        // the title field could press a swatch instead of Commit Beat.
        swatch->setAutoDefault(false);
        swatch->setProperty("beatColor", color);
        swatch->setStyleSheet(QStringLiteral("background:%1;").arg(color.name()));
        connect(swatch, &QPushButton::clicked, this, [this, color] {
            m_selectedColor = color;
            updateColorSelection();
        });
        // Ten to a row: the colour at index 13 lands in row 1, column 3, and the twenty colours
        // fill two rows.
        m_colorGrid->addWidget(swatch, i / 10, i % 10);
        m_colorButtons.append(swatch);
    }
}

// Restyles every swatch from the colour stored on it, so the old outline goes as the new one
// comes. A beat colour outside the palette outlines no swatch but stays selected, and beat()
// returns it unchanged.
void BeatEditor::updateColorSelection()
{
    for (QPushButton *swatch : std::as_const(m_colorButtons)) {
        const QColor color = swatch->property("beatColor").value<QColor>();
        swatch->setStyleSheet(swatchStyle(
            color, color == m_selectedColor ? "3px solid black" : "1px solid gray"));
    }
}

void BeatEditor::setAvailablePayoffs(const QList<BeatData> &beats, int editedBeatId)
{
    // Beats on the rail first, then the board's, each in list order.
    m_payoffCombo->clear();
    m_payoffCombo->addItem(QStringLiteral("None"), -1);
    for (const bool onRail : {true, false}) {
        for (const BeatData &beat : beats) {
            if (beat.id != editedBeatId && beat.assigned == onRail)
                m_payoffCombo->addItem(displayTitle(beat), beat.id);
        }
    }

    const bool allowed = endActAllowed(beats, editedBeatId);
    m_endActLabel->setEnabled(allowed);
    m_endActCombo->setEnabled(allowed);

    // An act another beat already closes is shown with that beat's title
    // and cannot be chosen.
    m_endActCombo->clear();
    m_endActCombo->addItem(QStringLiteral("None"));
    auto *model = qobject_cast<QStandardItemModel *>(m_endActCombo->model());
    for (int act = 1; act <= kLastAct; ++act) {
        const BeatData *closer = nullptr;
        // There is no break on a match, so when several beats close the same act, the last one in
        // the list lends its title.
        for (const BeatData &beat : beats) {
            if (beat.id != editedBeatId && beat.endsAct == act)
                closer = &beat;
        }
        if (!closer) {
            m_endActCombo->addItem(QStringLiteral("Act %1").arg(act));
            continue;
        }
        m_endActCombo->addItem(
            QStringLiteral("Act %1 (%2)").arg(QString::number(act), displayTitle(*closer)));
        // Row 0 is None, so the row just added has the act's number. Disabling it stops the user
        // from picking it, though setCurrentIndex could still land on it.
        if (model)
            model->item(act)->setEnabled(false);
    }
}

void BeatEditor::setBeat(const BeatData &beat)
{
    m_titleEdit->setText(beat.title);
    m_descriptionEdit->setPlainText(beat.description);
    m_selectedColor = beat.color;
    updateColorSelection();
    // The spin box cuts a value beyond 3600 seconds either way to its limit, and beat() then
    // returns the cut value.
    m_timeAdjustmentSpin->setValue(beat.timeAdjustmentSeconds);
    m_endActCombo->setCurrentIndex(std::clamp(beat.endsAct, 0, kLastAct));
    m_setupCheck->setChecked(beat.isSetup);
    // toggled fires only when the check state changes, so the enabled state is also set directly.
    m_payoffCombo->setEnabled(beat.isSetup);
    // findData answers -1 for an id without a row, such as that of a deleted beat. That becomes
    // row 0, None, and a commit then stores -1.
    m_payoffCombo->setCurrentIndex(std::max(0, m_payoffCombo->findData(beat.payoffBeatId)));
}

// Fills in only what the dialog shows. The other fields keep BeatData's defaults, so the result
// must not replace a list entry before editInList has copied the kept fields over.
BeatData BeatEditor::beat() const
{
    BeatData beat;
    beat.title = m_titleEdit->text();
    beat.description = m_descriptionEdit->toPlainText();
    beat.color = m_selectedColor;
    beat.isSetup = m_setupCheck->isChecked();
    // Kept whether or not the beat is a setup.
    beat.payoffBeatId = m_payoffCombo->currentData().toInt();
    beat.timeAdjustmentSeconds = m_timeAdjustmentSpin->value();
    beat.endsAct = std::max(0, m_endActCombo->currentIndex());
    return beat;
}

bool BeatEditor::editInList(QList<BeatData> &beats, int beatId, KeptFields kept)
{
    const int before = BeatListOrder::indexOf(beats, beatId);
    if (before < 0)
        return false;
    BeatEditor editor(nullptr);
    editor.setAvailablePayoffs(beats, beatId);
    editor.setBeat(beats.at(before));
    if (editor.exec() != QDialog::Accepted)
        return false;
    // The list may have changed while the dialog was open.
    const int index = BeatListOrder::indexOf(beats, beatId);
    if (index < 0)
        return false;
    BeatData edited = editor.beat();
    // A reference into the list, so what is kept has to be copied out before the entry is
    // overwritten below.
    const BeatData &current = beats.at(index);
    edited.id = current.id;
    edited.manualTopY = current.manualTopY;
    edited.height = current.height;
    if (kept == KeptFields::RailPlaceAndAssignment)
        edited.assigned = current.assigned;
    beats[index] = edited;
    return true;
}
