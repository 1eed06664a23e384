// Typing assists of ScreenplayEditor: the lone "i", scene-heading rules,
// completions offered as ghost text, and the caret clamps of cues and
// parentheticals.
#include "model/screenplayeditor.h"

#include "editing/sceneheadingtext.h"
#include "model/screenplaydocument.h"
#include "model/textunits.h"

#include <algorithm>

namespace {

enum CompletionKind { CharacterCompletion = 0, LocationCompletion = 1 };

bool isWordCharacter(char32_t c)
{
    if (c < 128)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    return QChar::isLetterOrNumber(c);
}

bool hasSeparator(const QString &text)
{
    return text.contains(QStringLiteral(" - ")) || text.contains(QString::fromUtf8(" \u2013 "))
        || text.contains(QString::fromUtf8(" \u2014 "));
}

} // namespace

bool ScreenplayEditor::handleStandaloneIAutoCap(const QString &input, QString &text)
{
    static const QString triggers = QStringLiteral(" '.,!?:;\")]}");
    if (input.size() != 1 || !triggers.contains(input.at(0)))
        return false;
    const int p = m_cursorPos;
    if (p <= 0 || p > text.size() || text.at(p - 1) != QLatin1Char('i'))
        return false;
    if (p > 1 && isWordCharacter(TextUnits::codePointBefore(text, p - 1)))
        return false;
    text[p - 1] = QLatin1Char('I');
    return true;
}

bool ScreenplayEditor::isQualifiedSceneHeading(const QString &text) const
{
    return SceneHeadingText::isQualified(text);
}

QString ScreenplayEditor::extractSceneHeadingLocation(const QString &text) const
{
    return SceneHeadingText::location(text);
}

// The rests of the catalogue names that complete the prefix, in catalogue
// order. A prefix that already is a catalogue name (in any case) is
// complete: its empty rest comes first, so Tab and Enter keep what was
// typed, and the longer names stay one Shift+Down away.
QStringList ScreenplayEditor::completionCandidates(int kind, const QString &prefix) const
{
    QStringList candidates;
    if (!m_document || prefix.isEmpty())
        return candidates;
    bool complete = false;
    auto collect = [&](const auto &entries) {
        for (const auto &entry : entries) {
            if (entry.name.compare(prefix, Qt::CaseInsensitive) == 0)
                complete = true;
            else if (entry.name.size() > prefix.size()
                     && entry.name.startsWith(prefix, Qt::CaseInsensitive))
                candidates.append(entry.name.mid(prefix.size()));
        }
    };
    if (kind == CharacterCompletion)
        collect(m_document->characters());
    else
        collect(m_document->sceneLocations());
    if (complete && !candidates.isEmpty())
        candidates.prepend(QString());
    return candidates;
}

// Which completion the caret's place offers (character names, scene
// locations, or -1 for none) and the typed prefix it completes.
int ScreenplayEditor::completionAtCaret(QString *prefix) const
{
    if (!m_document || m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return -1;
    const ScreenplayBlock &block = m_screenplayBlocks.at(m_cursorBlock);
    const QString &text = block.text();
    if (text.endsWith(QLatin1Char(' ')) || m_cursorPos != text.size())
        return -1;
    if (block.type() == Character) {
        *prefix = text.trimmed();
        return CharacterCompletion;
    }
    if (block.type() == SceneHeading && !hasSeparator(text)) {
        *prefix = extractSceneHeadingLocation(text);
        return LocationCompletion;
    }
    return -1;
}

// The candidate index shown for this completion: the cycled index while the
// block, prefix and kind are those it was cycled for, else the first.
int ScreenplayEditor::completionIndexFor(int kind, const QString &prefix) const
{
    if (m_completionBlock == m_cursorBlock && m_completionKind == kind && m_completionPrefix == prefix)
        return m_completionIndex;
    return 0;
}

QString ScreenplayEditor::sceneTimeGhostText() const
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return QString();
    const ScreenplayBlock &block = m_screenplayBlocks.at(m_cursorBlock);
    if (block.type() != SceneHeading || m_cursorPos != block.text().size())
        return QString();
    return SceneHeadingText::timeCompletion(block.text());
}

// The candidate the completion at the caret shows, when it is of `kind`.
QString ScreenplayEditor::ghostTextOfKind(int kind) const
{
    QString prefix;
    if (completionAtCaret(&prefix) != kind)
        return QString();
    const QStringList candidates = completionCandidates(kind, prefix);
    if (candidates.isEmpty())
        return QString();
    int index = completionIndexFor(kind, prefix);
    if (index < 0 || index >= candidates.size())
        index = 0;
    return candidates.at(index);
}

QString ScreenplayEditor::locationGhostText() const
{
    return ghostTextOfKind(LocationCompletion);
}

QString ScreenplayEditor::characterGhostText() const
{
    return ghostTextOfKind(CharacterCompletion);
}

QString ScreenplayEditor::cueName(const QString &cueText)
{
    QString name = cueText;
    const int extension = int(name.indexOf(QLatin1String(" (")));
    if (extension >= 0)
        name.truncate(extension);
    return name.trimmed();
}

void ScreenplayEditor::commitCurrentCharacter()
{
    if (!m_document || m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return;
    const QString name = cueName(m_screenplayBlocks.at(m_cursorBlock).text());
    // An empty cue names nobody.
    if (name.isEmpty())
        return;
    m_document->addCharacter(name);
    m_unsavedChanges = true;
}

int ScreenplayEditor::normalizeCursorIndex(int index) const
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return index;
    const ScreenplayBlock &block = m_screenplayBlocks.at(m_cursorBlock);
    if (block.type() != Character)
        return index;
    const int extension = int(block.text().indexOf(QLatin1String(" (")));
    if (extension >= 0 && index >= block.text().size())
        return extension;
    return index;
}

int ScreenplayEditor::normalizeParentheticalCursorIndex(int index) const
{
    if (m_cursorBlock < 0 || m_cursorBlock >= m_screenplayBlocks.size())
        return index;
    const ScreenplayBlock &block = m_screenplayBlocks.at(m_cursorBlock);
    if (block.type() != Parenthetical)
        return index;
    const int length = int(block.text().size());
    if (index <= 0)
        index = 1;
    if (index > length - 1)
        index = length - 1;
    return TextUnits::snapped(block.text(), index);
}
