#pragma once

#include <QString>
#include <QStringList>

class ProductionData;
class ScreenplayEditor;
struct ProjectFileContent;

// The rules a project's data keep whatever the user does, written down once
// for the tests and the fuzz targets. Each check gives one readable line per
// broken rule and nothing when the project is whole.
//
// Blocks: every block id is above 0, below the next block id, and used once
// across the main script, the revisions, the stored blocks of hidden ALTs
// and every dual-dialogue column.
//
// Other ids: beat ids are 0 or above, used once and (with a beat-id
// counter) below it; ALT ids are 0 or above and used once; revision and
// release ids are above 0 and used once; every revision holds a block. In
// the open project the ALT, revision and release counters stand past them.
//
// Production data: ids of departments, people, items, fields and tags are
// above 0 and used once in their kind; every department id a person, item
// or tag holds names a department; every tag names an item that exists,
// has a text, and holds only departments its item holds; no two tags share
// scene and text; every field value names an item and a field, once per
// pair; every scene note names an item, once per scene and item; no block
// has two production numbers.
// On a locked script: every tag and scene note names its scene by the
// scene's first heading (revised copies of a heading are the same scene),
// and that heading exists; every occurrence is filed under its tag's
// scene, names a block of the main script or of a revision, and, unless
// that revision is still being written, stands inside the block's text on
// the tag's text; no tag holds one place twice.
// On an unlocked script tags hold no occurrences: the lock finds them.
namespace ProjectInvariants {

// The project as a file stores it, with its production data: every rule
// above, none of which needs pages.
QStringList violations(const ProjectFileContent &content, const ProductionData &production);

// The project open in the editor (the open revision's current blocks
// included): the rules above, and that every occurrence stands in the
// scene it is filed under, in the script as locked and in the latest
// revisions. Rebuilds the latest-revisions pages, as the production views
// do.
QStringList violations(ScreenplayEditor &editor);

// Only the id rules of the open project (every kind, production ids
// included, and the counters): what any file must give once it is open.
QStringList idViolations(const ScreenplayEditor &editor);

// The violations as one message, "" when there are none.
QString report(const QStringList &violations);

} // namespace ProjectInvariants
