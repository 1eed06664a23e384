#pragma once

#include "beats/beatdata.h"

#include <QColor>
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

// The modal dialog in which a beat's title, description, colour, setup and
// payoff, time adjustment and act end are edited. It works on a copy: it is
// filled from a BeatData and hands back a new one, and the caller decides
// which fields to take over.
class BeatEditor : public QDialog
{
    Q_OBJECT

public:
    explicit BeatEditor(QWidget *parent);
    ~BeatEditor() override;

    // The palette, in swatch order.
    static QList<QColor> paletteColors();

    // Fills the payoff and act lists from the whole beat list and enables
    // the act choice only where the edited beat may close an act. Call
    // before setBeat.
    void setAvailablePayoffs(const QList<BeatData> &beats, int editedBeatId);
    void setBeat(const BeatData &beat);
    BeatData beat() const;

    void updateColorSelection();

    // What an edit keeps of the beat besides what the editor hands back:
    // always its id, top and height; on the board also whether it is on the
    // rail (the editor's result always is).
    enum class KeptFields { RailPlace, RailPlaceAndAssignment };
    // Runs the editor on the beat with this id and, when committed, puts
    // its result into the list. Works by id, since the list may change
    // while the dialog is open. True when the beat was changed.
    static bool editInList(QList<BeatData> &beats, int beatId, KeptFields kept);

private:
    void buildPalette();

    QLineEdit *m_titleEdit = nullptr;
    QTextEdit *m_descriptionEdit = nullptr;
    QPushButton *m_commitButton = nullptr;
    QWidget *m_colorPaletteWidget = nullptr;
    QGridLayout *m_colorGrid = nullptr;
    QLabel *m_setupLabel = nullptr;
    QCheckBox *m_setupCheck = nullptr;
    QLabel *m_payoffLabel = nullptr;
    QComboBox *m_payoffCombo = nullptr;
    QSpinBox *m_timeAdjustmentSpin = nullptr;
    QLabel *m_endActLabel = nullptr;
    QComboBox *m_endActCombo = nullptr;
    QColor m_selectedColor;
    QList<QPushButton *> m_colorButtons;
};
