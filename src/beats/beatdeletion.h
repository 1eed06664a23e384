#pragma once

class QWidget;

// The one question asked before a beat is deleted, on the rail and on the
// board alike.
class BeatDeletion
{
public:
    // "Delete this Beat?" with Yes and No, No by default; true for Yes.
    static bool confirm(QWidget *parent);
};
