/*
 * Lets callers use a member function that a class may or may not have, with the choice made at
 * compile time. Each macro line generates three templates: a helper to call, an Impl that calls
 * the member, and an Impl that returns the fallback. The helper passes a Preferred tag, and
 * overload resolution picks the calling version when its return type can be formed. No state is
 * kept and nothing is looked up at run time. The macros are undefined again at the end, so they do
 * not reach the including files.
 */
#pragma once

#include <QColor>
#include <QString>

#include <utility>

// Calls from the page view into the rails and into the editor's revision
// services that tolerate those operations not being built yet: each helper
// calls the member when the class has it (with those arguments) and
// otherwise answers the neutral value of a script without revisions and of
// rails that paint and take nothing. Void operations report whether they ran.
// Once every member exists these become plain calls.
namespace PageViewSeams {

// Tag of the second choice. Its Impl overload accepts any arguments, and it is reached from
// Preferred by a derived-to-base conversion, which ranks below an exact match.
struct Fallback
{
};
// Tag the helpers pass. It must derive from Fallback: without that the fallback overload could not
// take it, and a class lacking the member would fail to compile instead of getting the neutral
// value.
struct Preferred : Fallback
{
};

// The return type in decltype is the test: when object.name(args) is not a valid call, the first
// overload drops out without an error. The test covers arguments, access and constness as well as
// the name, so changing a member's parameters can make its helper answer the fallback where a
// direct call would fail to build. The cast to Result also lets explicit conversions through, such
// as a scoped enum to int. For example, displayedRevisionId(editor) returns the member's value as
// int where the call is possible, and 0 otherwise.
#define QUILLANE_PAGEVIEW_SEAM(name, Result, fallback)                                          \
    template <typename T, typename... Args>                                                    \
    auto name##Impl(Preferred, T &object, Args &&...args)                                      \
        -> decltype(Result(object.name(std::forward<Args>(args)...)))                          \
    {                                                                                          \
        return Result(object.name(std::forward<Args>(args)...));                               \
    }                                                                                          \
    template <typename T, typename... Args>                                                    \
    Result name##Impl(Fallback, T &, Args &&...)                                               \
    {                                                                                          \
        return fallback;                                                                       \
    }                                                                                          \
    template <typename T, typename... Args>                                                    \
    Result name(T &object, Args &&...args)                                                     \
    {                                                                                          \
        return name##Impl(Preferred{}, object, std::forward<Args>(args)...);                   \
    }

// A void member: true when it exists and ran.
#define QUILLANE_PAGEVIEW_VOID_SEAM(name)                                                       \
    template <typename T, typename... Args>                                                    \
    auto name##Impl(Preferred, T &object, Args &&...args)                                      \
        -> decltype(object.name(std::forward<Args>(args)...), bool())                          \
    {                                                                                          \
        object.name(std::forward<Args>(args)...);                                              \
        return true;                                                                           \
    }                                                                                          \
    template <typename T, typename... Args>                                                    \
    bool name##Impl(Fallback, T &, Args &&...)                                                 \
    {                                                                                          \
        return false;                                                                          \
    }                                                                                          \
    template <typename T, typename... Args>                                                    \
    bool name(T &object, Args &&...args)                                                       \
    {                                                                                          \
        return name##Impl(Preferred{}, object, std::forward<Args>(args)...);                   \
    }

// ---- revision services of the editor
QUILLANE_PAGEVIEW_SEAM(isRevisionBrowsingPage, bool, false)
QUILLANE_PAGEVIEW_SEAM(displayedRevisionId, int, 0)
QUILLANE_PAGEVIEW_SEAM(revisionInProgressForRevision, int, 0)
QUILLANE_PAGEVIEW_SEAM(productionPageRevisionStatus, int, 0)
QUILLANE_PAGEVIEW_SEAM(editableRevisionIdForPage, int, 0)
QUILLANE_PAGEVIEW_SEAM(latestLockedRevisionIdForPage, int, 0)
QUILLANE_PAGEVIEW_SEAM(revisionViewPageNumberValue, int, 0)
QUILLANE_PAGEVIEW_SEAM(revisionViewPageSuffixValue, QString, QString())
QUILLANE_PAGEVIEW_SEAM(revisionPageCustomSuffix, QString, QString())
QUILLANE_PAGEVIEW_SEAM(setRevisionPageCustomSuffix, bool, false)
QUILLANE_PAGEVIEW_SEAM(clearRevisionPageCustomSuffix, bool, false)
QUILLANE_PAGEVIEW_SEAM(displayedRevisionPageColor, QColor, QColor())
QUILLANE_PAGEVIEW_SEAM(revisionPageColor, QColor, QColor())
QUILLANE_PAGEVIEW_SEAM(revisionHasRevisionInProgress, bool, false)
QUILLANE_PAGEVIEW_SEAM(productionPageLabel, QString, QString())
QUILLANE_PAGEVIEW_SEAM(displayedRevisionHeaderText, QString, QString())
QUILLANE_PAGEVIEW_SEAM(revisionHeaderText, QString, QString())

// ---- the rails
QUILLANE_PAGEVIEW_VOID_SEAM(paint)
QUILLANE_PAGEVIEW_VOID_SEAM(showPopup)
QUILLANE_PAGEVIEW_VOID_SEAM(finishPendingInsert)
QUILLANE_PAGEVIEW_SEAM(handleMousePress, bool, false)
QUILLANE_PAGEVIEW_SEAM(handleMouseMove, bool, false)
QUILLANE_PAGEVIEW_SEAM(handleMouseRelease, bool, false)
QUILLANE_PAGEVIEW_SEAM(handleMouseDoubleClick, bool, false)

#undef QUILLANE_PAGEVIEW_SEAM
#undef QUILLANE_PAGEVIEW_VOID_SEAM

} // namespace PageViewSeams
