// A marker's popup menu and what its entries do: show or highlight an ALT,
// hide its blocks into the ALT, put them back through the editor's
// placement, delete the ALT.
#include "beats/altrail.h"

#include "model/mnemonictext.h"
#include "model/screenplayeditor.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// A name is shown as typed: "&" is no mnemonic and a tab no shortcut column.
QString menuText(const QString &text)
{
    return MnemonicText::asTyped(QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')));
}

} // namespace

QString AltRail::storedText(const Alt &alt)
{
    QString text;
    for (const ScreenplayBlock &block : alt.blocks) {
        if (block.type() != DualDialogue) {
            text += block.text() + QLatin1Char('\n');
            continue;
        }
        const DualDialogueData columns = alt.dualDialogues.value(block.blockId());
        text += QStringLiteral("Dual Dialogue\nLEFT\n");
        for (const ScreenplayBlock &left : columns.left)
            text += left.text() + QLatin1Char('\n');
        text += QStringLiteral("\nRIGHT\n");
        for (const ScreenplayBlock &right : columns.right)
            text += right.text() + QLatin1Char('\n');
        text += QStringLiteral("\nEnd Dual Dialogue\n\n");
    }
    return text;
}

void AltRail::showPopup(QWidget *parent, const QPoint &globalPos, int markerIndex)
{
    if (markerIndex < 0 || markerIndex >= m_markers.size())
        return;
    const bool locked = !m_screenplayEditor || m_screenplayEditor->isScriptLocked()
        || !m_screenplayEditor->canModifyScreenplay();
    // The menu runs its own event loop: the choice is resolved by ALT id
    // afterwards, never through a reference into the marker list.
    const QList<Alt> alts = m_markers.at(markerIndex).alts;

    QMenu menu(parent);
    QList<PopupAction> entries;
    for (int i = 0; i < alts.size(); ++i) {
        const Alt &alt = alts.at(i);
        const QString state = alt.active ? QStringLiteral(" (Active)") : QStringLiteral(" (Inactive)");
        entries.append({menu.addAction(menuText(alt.name) + state), i, 0});
        QAction *toggle = menu.addAction(alt.active ? QStringLiteral("Hide ALT") : QStringLiteral("Insert ALT"));
        toggle->setEnabled(!locked);
        entries.append({toggle, i, alt.active ? 1 : 2});
        entries.append({menu.addAction(QStringLiteral("Delete ALT")), i, 3});
        if (i + 1 < alts.size())
            menu.addSeparator();
    }
    menu.addSeparator();
    QAction *cancel = menu.addAction(QStringLiteral("Cancel"));

    QAction *chosen = menu.exec(globalPos);
    if (!chosen)
        return;
    if (chosen == cancel) {
        if (m_screenplayEditor) {
            m_screenplayEditor->setHighlightingAlt(false);
            m_screenplayEditor->setSelectedBlockIds({});
        }
        return;
    }
    for (const PopupAction &entry : std::as_const(entries)) {
        if (entry.action != chosen)
            continue;
        const Alt &alt = alts.at(entry.altIndex);
        switch (entry.kind) {
        case 0:
            if (alt.active)
                toggleHighlight(alt.id);
            else
                showStoredAlt(parent, alt.id);
            break;
        case 1:
            hideAlt(alt.id);
            break;
        case 2:
            insertAlt(parent, alt.id);
            break;
        case 3:
            deleteAlt(parent, alt.id);
            break;
        }
        return;
    }
}

// The highlight is one flag for the whole editor: while any ALT is shown,
// choosing a name only turns it off.
void AltRail::toggleHighlight(int altId)
{
    const Alt *alt = altById(altId);
    if (!m_screenplayEditor || !alt)
        return;
    if (m_screenplayEditor->isHighlightingAlt()) {
        m_screenplayEditor->setHighlightingAlt(false);
        m_screenplayEditor->setSelectedBlockIds({});
    } else {
        m_screenplayEditor->setHighlightingAlt(true);
        m_screenplayEditor->setSelectedBlockIds(alt->blockIds);
    }
}

void AltRail::showStoredAlt(QWidget *parent, int altId)
{
    const Alt *found = altById(altId);
    if (!found)
        return;
    const Alt alt = *found;
    QDialog dialog(parent);
    dialog.setWindowTitle(alt.name);
    dialog.resize(700, 500);
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setFont(QFont(QStringLiteral("Courier Prime"), 12));
    text->setPlainText(storedText(alt));
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

void AltRail::hideAlt(int altId)
{
    ScreenplayEditor *editor = m_screenplayEditor;
    const Alt *alt = altById(altId);
    if (!editor || !alt || !alt->active || !editor->canModifyScreenplay())
        return;
    const QList<int> ids = alt->blockIds;
    editor->setHighlightingAlt(false);
    editor->setSelectedBlockIds(ids);
    editor->pushUndoState();
    QList<ScreenplayBlock> blocks;
    QHash<int, DualDialogueData> columns;
    editor->captureSelectedBlocks(blocks, columns);
    // Looked up again after the snapshot, which shares the marker list:
    // writing through an older pointer would change the snapshot too.
    Alt *hidden = altById(altId);
    if (!hidden)
        return;
    hidden->active = false;
    if (blocks.isEmpty()) {
        // Its blocks were edited away: what it stored at its last hide stays.
        editor->setSelectedBlockIds({});
    } else {
        hidden->blocks = blocks;
        hidden->dualDialogues = columns;
        editor->deleteSelectedBlocks(false);
    }
    editor->saveProject();
}

void AltRail::insertAlt(QWidget *parent, int altId)
{
    ScreenplayEditor *editor = m_screenplayEditor;
    const Alt *alt = altById(altId);
    if (!editor || !alt || alt->active || !editor->canModifyScreenplay())
        return;
    if (editor->hasPendingBlockCut()) {
        // The cut's blocks live only in the clipboard; they must not be
        // replaced by the ALT's.
        QMessageBox::information(parent, QStringLiteral("Insert ALT"),
                                 QStringLiteral("Blocks you cut are waiting to be placed.\n\n"
                                                "Place them, or choose Cancel in the placement menu, "
                                                "before inserting an ALT."));
        return;
    }
    if (alt->blocks.isEmpty()) {
        // Its passage was edited away before it was ever hidden.
        QMessageBox::information(parent, QStringLiteral("Insert ALT"),
                                 QStringLiteral("This ALT holds no stored text to insert."));
        return;
    }
    m_pendingInsertAltId = altId;
    editor->setPendingCut(alt->blocks, alt->dualDialogues);
}

void AltRail::deleteAlt(QWidget *parent, int altId)
{
    const Alt *alt = altById(altId);
    if (!alt)
        return;
    if (!alt->active) {
        const auto answer = QMessageBox::question(
            parent, QStringLiteral("Delete ALT"),
            QStringLiteral("This will delete the ALT and all stored data.\n\nThis cannot be undone.\n\nConfirm?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // Found again: the question ran an event loop.
    const int markerIndex = markerIndexOfAlt(altId);
    if (markerIndex < 0)
        return;
    QList<Alt> &alts = m_markers[markerIndex].alts;
    alts.removeIf([altId](const Alt &candidate) { return candidate.id == altId; });
    if (alts.isEmpty())
        m_markers.removeAt(markerIndex);
    if (m_pendingInsertAltId == altId) {
        // Its blocks must not be placed once the ALT is gone.
        if (m_screenplayEditor)
            m_screenplayEditor->dropPendingAltInsert();
        m_pendingInsertAltId = -1;
    }
    if (m_screenplayEditor) {
        m_screenplayEditor->markProjectChanged();
        m_screenplayEditor->saveProject();
    }
    if (parent)
        parent->update();
}

void AltRail::finishPendingInsert(int anchorBlockId)
{
    const int altId = m_pendingInsertAltId;
    m_pendingInsertAltId = -1;
    const int markerIndex = altId >= 0 ? markerIndexOfAlt(altId) : -1;
    if (markerIndex < 0)
        return;
    Alt *alt = altById(altId);
    alt->active = true;
    alt->blockIds.clear();
    for (const ScreenplayBlock &block : std::as_const(alt->blocks))
        alt->blockIds.append(block.blockId());

    AltMarker &marker = m_markers[markerIndex];
    if (marker.anchorBlockId == anchorBlockId)
        return;
    // Every ALT of one spot hangs on one marker, as a reload would give it.
    for (int i = 0; i < m_markers.size(); ++i) {
        if (i != markerIndex && m_markers.at(i).anchorBlockId == anchorBlockId) {
            m_markers[i].alts += m_markers.at(markerIndex).alts;
            m_markers.removeAt(markerIndex);
            return;
        }
    }
    marker.anchorBlockId = anchorBlockId;
    if (anchorBlockId < 0) {
        // Placed above the script's first block: no block will place it, so
        // it hangs at the top of the first page.
        marker.documentY = 0.0;
        marker.pageIndex = 0;
        marker.pageY = 0.0;
    }
}
