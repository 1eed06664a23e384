#pragma once

#include "files/projectfilecontent.h"

class ProductionData;

// Brings the ids of a project just read into a sound state before anything
// uses them: within each kind (blocks, beats, ALTs, revisions, releases and
// the production ids) every record has an id of its own and in range, and
// the counters stand past every id kept or named. A repeated or clashing id
// is given a fresh one; what other records name keeps naming the record that
// kept the id (or follows it, when only that record had it out of range).
// Blocks count as one kind across the main script, its dual-dialogue
// columns, the revisions and the stored passages of hidden ALTs, so that
// putting any of them back never makes two blocks with one id.
class LoadedProjectIds
{
public:
    static void settle(ProjectFileContent &content, ProductionData *production);
};
