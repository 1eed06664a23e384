// Project files of ScreenplayEditor: the editor's state to and from the
// plain content the project file codecs work on.
#include "model/screenplayeditor.h"

#include "beats/beatrail.h"
#include "files/projectfilecontent.h"
#include "files/projectfilereader.h"
#include "files/projectfilewriter.h"
#include "files/titlepagedialog.h"
#include "model/screenplaydocument.h"
#include "production/productiondata.h"

#include <QDir>
#include <QMessageBox>

#include <algorithm>
#include <utility>

// Blocks until it is dismissed. Plain text keeps Qt from reading markup into a path or an error
// message.
void ScreenplayEditor::showFileWarning(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Gathers a copy of the editor's state for the writer. Nothing in the editor changes, so a save
// and a recovery snapshot can both use it while a revision is open.
ProjectFileContent ScreenplayEditor::projectFileContent() const
{
    ProjectFileContent content;
    // These flags tell a part the editor does not have from one that is merely empty. A beat rail
    // can exist without a beat list, hence the two separate checks.
    content.hasDocument = m_document != nullptr;
    content.hasBeatRail = m_beatRail != nullptr;
    content.hasBeatList = m_beatRail && m_beatRail->beats();
    content.hasAltRail = m_altRail != nullptr;
    content.hasBeatIdCounter = m_nextBeatIdCounter != nullptr;

    if (m_document) {
        const TitlePageDialog *page = m_document->titlePage();
        content.titlePage.title = page->title();
        content.titlePage.writtenBy = page->writtenByInformation();
        content.titlePage.contact = page->contactInformation();
        content.titlePage.style = page->style();
        content.titlePage.fontSize = page->titleFontSize();
        content.titlePage.bold = page->titleBold();
        content.titlePage.italic = page->titleItalic();
        if (page->hasTitleImage()) {
            content.titlePage.imageFormat = page->titleImageFormat();
            content.titlePage.imageData = page->titleImageData();
        }
        content.titlePage.imageScale = page->titleImageScale();
        content.scriptLocked = m_document->isScriptLocked();
        content.characters = m_document->characters();
        content.locations = m_document->sceneLocations();
        content.revisionReleases = m_document->revisionReleases();
        content.revisions = m_document->revisions();
        // The open revision's text is its working copy, not its stored one.
        if (m_revisionMode) {
            // The working copy replaces the text in the content's list only; the document's stored
            // revision stays as it is. While a page is being browsed the working copy waits in
            // m_browseStashBlocks, so the live list must not be saved in its place.
            for (ScreenplayRevision &revision : content.revisions) {
                if (revision.id == m_activeRevisionId)
                    revision.blocks = m_revisionBrowsingPage ? m_browseStashBlocks : m_screenplayBlocks;
            }
        }
    }
    content.nextBlockId = m_nextBlockId;
    // The beat id counter is reached through a pointer that may be null; the content then keeps
    // its default.
    if (m_nextBeatIdCounter)
        content.nextBeatId = *m_nextBeatIdCounter;
    if (m_beatRail) {
        content.estimatedSecondsPerPage = m_beatRail->estimatedSecondsPerPage();
        content.actMarkers = m_beatRail->actMarkers();
        if (m_beatRail->beats())
            content.beats = *m_beatRail->beats();
    }
    // While a revision is open the live list is its page: the file keeps
    // the main script and the main cursor.
    content.blocks = m_revisionMode ? m_stashedMainBlocks : m_screenplayBlocks;
    content.cursorBlock = m_revisionMode ? m_stashedCursorBlock : m_cursorBlock;
    content.cursorPos = m_revisionMode ? m_stashedCursorPos : m_cursorPos;
    content.dualDialogues = m_dualDialogues;
    if (m_altRail)
        content.altMarkers = m_altRail->getMarkers();
    // The colour travels as a plain int, and the text comes last here but second in the editor's
    // own note. applyProjectFileContent turns both round again, so a new field has to be added in
    // both places.
    for (const PageNote &note : m_pageNotes)
        content.pageNotes.append({note.pageIndex, int(note.color), note.text});
    return content;
}

// Writes the file and sets the error text, nothing else. The current path and the unsaved flag
// belong to finishSuccessfulSave, which is why recovery snapshots can come through here too.
bool ScreenplayEditor::saveProjectToFile(const QString &filePath) const
{
    m_lastFileError.clear();
    return ProjectFileWriter::writeFile(filePath, projectFileContent(), documentProductionData(),
                                        &m_lastFileError);
}

bool ScreenplayEditor::openProjectFromFile(const QString &filePath)
{
    ProjectFileContent content;
    // The reader gets the same picture of the editor's parts as the writer does in
    // projectFileContent, so the two lists of flags have to stay in step.
    content.hasDocument = m_document != nullptr;
    content.hasBeatRail = m_beatRail != nullptr;
    content.hasBeatList = m_beatRail && m_beatRail->beats();
    content.hasAltRail = m_altRail != nullptr;
    content.hasBeatIdCounter = m_nextBeatIdCounter != nullptr;
    // Both counters start from the editor's present values, so they hold something usable even if
    // the reader sets neither.
    content.nextBlockId = m_nextBlockId;
    if (m_nextBeatIdCounter)
        content.nextBeatId = *m_nextBeatIdCounter;

    // Everything is read into temporaries first; the open project is
    // touched only once the whole file was understood.
    ProductionData production;
    // Without live production data there is nowhere to put what is read, so the reader gets null
    // and the apply step skips that part.
    ProductionData *target = documentProductionData() ? &production : nullptr;
    m_lastFileError.clear();
    // Returning here, before applyProjectFileContent clears anything, is what keeps the open
    // project after a failed read.
    if (!ProjectFileReader::readFile(filePath, content, target, &m_lastFileError)) {
        showFileWarning(tr("Open Failed"),
                        tr("The project \"%1\" could not be opened.\n\n%2")
                            .arg(QDir::toNativeSeparators(filePath), m_lastFileError));
        return false;
    }
    applyProjectFileContent(content, target);
    return true;
}

// Replaces the whole project and cannot be undone half way, so it runs only after a complete read.
// `production` is moved from and must not be used afterwards; null leaves the live production data
// to what clearProject made of it. The unsaved flag is left to the caller.
void ScreenplayEditor::applyProjectFileContent(const ProjectFileContent &content, ProductionData *production)
{
    clearProject();
    m_screenplayBlocks = content.blocks;
    m_dualDialogues = content.dualDialogues;
    m_nextBlockId = content.nextBlockId;
    for (const ProjectFileContent::PageNote &note : content.pageNotes)
        m_pageNotes.append({note.pageIndex, note.text, PageNoteColor(note.color)});
    if (m_nextBeatIdCounter)
        *m_nextBeatIdCounter = content.nextBeatId;
    if (m_beatRail) {
        m_beatRail->actMarkers() = content.actMarkers;
        if (QList<BeatData> *beats = m_beatRail->beats())
            *beats = content.beats;
        // Set only when the file carried a value; otherwise the rail keeps the one it has.
        if (content.estimatedSecondsPerPageRead)
            m_beatRail->setEstimatedSecondsPerPage(content.estimatedSecondsPerPage);
    }
    if (m_altRail) {
        // The rail's loaders keep its ALT id counter past every loaded id.
        for (const AltRail::AltMarker &marker : content.altMarkers) {
            for (const AltRail::Alt &alt : marker.alts)
                m_altRail->addLoadedAlt(alt.id, marker.anchorBlockId, alt.active, marker.documentY, alt.name);
        }
        // Comes after the loop: the single ALTs were announced with their ids, and now the
        // complete marker list is put in place.
        m_altRail->setMarkers(content.altMarkers);
    }

    if (m_document) {
        TitlePageDialog *page = m_document->titlePage();
        const ProjectFileContent::TitlePage &values = content.titlePage;
        page->setTitle(values.title);
        page->setWrittenByInformation(values.writtenBy);
        page->setContactInformation(values.contact);
        page->setStyle(values.style);
        page->setTitleFontSize(values.fontSize);
        page->setTitleBold(values.bold);
        page->setTitleItalic(values.italic);
        // Empty image data means the project has no title image, so one left in the dialog is
        // removed.
        if (values.imageData.isEmpty())
            page->clearTitleImage();
        else
            page->setTitleImage(values.imageData, values.imageFormat);
        page->setTitleImageScale(values.imageScale);
        m_document->setScriptLocked(content.scriptLocked);
        m_document->revisionReleases() = content.revisionReleases;
        m_document->revisions() = content.revisions;
        // Needs both lists above in place, releases as well as revisions.
        m_document->finalizeRevisionLoad();
        if (ProductionData *live = documentProductionData(); live && production) {
            // The window's notices stay connected to the live model.
            const ProductionData::TagOccurrenceResolver resolver = live->tagOccurrenceResolverCallback();
            // The move below replaces the live object's contents with those of a temporary that
            // was given no callbacks. They are copied out first and set again after it; a callback
            // added to ProductionData needs the same two steps.
            const ProductionData::SceneNotice changed = live->tagDataChangedCallback();
            const ProductionData::SceneNotice selected = live->tagSceneSelectedCallback();
            const ProductionData::ChangeNotice edited = live->projectChangedCallback();
            *live = std::move(*production);
            live->setTagOccurrenceResolverCallback(resolver);
            live->setTagDataChangedCallback(changed);
            live->setTagSceneSelectedCallback(selected);
            live->setProjectChangedCallback(edited);
        }
        // The names come from the blocks first, then the file's saved settings are applied to
        // those entries, and sorting comes last. Rebuilding after the settings would put them at
        // risk.
        rebuildCataloguesFromBlocks();
        m_document->applyCharacterSettings(content.characters);
        m_document->applySceneLocationSettings(content.locations);
        m_document->sortCharacters();
        m_document->sortSceneLocations();
    }

    // The cursor is placed before the layout is rebuilt, and its preferred x is worked out
    // afterwards from the new lines.
    m_cursorBlock = content.cursorBlock;
    m_cursorPos = content.cursorPos;
    m_selectedBlockIds.clear();
    rebuildEntireLayout();
    updatePreferredCursorX();
    updateShortcutContext();
    if (m_beatRail)
        m_beatRail->rebuildBeatTimingData();
    Q_EMIT editorChanged();
    // Recorded once everything is loaded, so the undo state holds the opened project and not a
    // half-filled one.
    pushUndoState();
}

void ScreenplayEditor::rebuildCataloguesFromBlocks()
{
    if (!m_document)
        return;
    // Each cue and each heading's location counts one use, in script order.
    QStringList characters;
    QStringList locations;
    for (const ScreenplayBlock &block : std::as_const(m_screenplayBlocks)) {
        if (block.type() == Character) {
            const QString name = cueName(block.text());
            // A cue or heading that yields no name is left out. Repeats are kept on purpose: a
            // character with three cues is in the list three times, which makes three uses.
            if (!name.isEmpty())
                characters.append(name);
        } else if (block.type() == SceneHeading) {
            const QString location = extractSceneHeadingLocation(block.text());
            if (!location.isEmpty())
                locations.append(location);
        }
    }
    m_document->rebuildCharacters(characters);
    m_document->rebuildSceneLocations(locations);
}
