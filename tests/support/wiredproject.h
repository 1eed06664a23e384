#pragma once

#include "beats/altrail.h"
#include "beats/beatrail.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

// A project as the main window wires it, without the window: to open a
// saved file into and read it back as the program holds it.
struct WiredProject
{
    WiredProject()
    {
        beatRail.setBeats(document.beats());
        altRail.setScreenplayEditor(&editor);
        editor.setDocument(&document);
        editor.setAltRail(&altRail);
        editor.setBeatRail(&beatRail);
        editor.setNextBeatIdCounter(&nextBeatId);
    }
    WiredProject(const WiredProject &) = delete;
    WiredProject &operator=(const WiredProject &) = delete;

    ScreenplayDocument document;
    AltRail altRail;
    BeatRail beatRail;
    int nextBeatId = 1;
    ScreenplayEditor editor;
};
