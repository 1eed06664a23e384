#pragma once

#include "support/modalguard.h"

#include <QApplication>
#include <QTest>

// Every test runs headless, with settings and standard paths in a private
// home folder of its own, so parallel tests never share state and nothing
// touches the user's real files, and under a ModalGuard (support/modalguard.h):
// a dialog the test does not answer fails it within a second.
namespace QuillaneTest {

// Points HOME (and the XDG folders) at a fresh temporary folder and selects
// the offscreen platform. Call before the application object exists.
void prepareEnvironment();

// Application names, test mode for standard paths, embedded fonts.
void prepareApplication();

// The folder of the repository's test fixtures, and of the shared real files.
QString dataPath(const QString &relative);
QString sharedDataPath(const QString &relative);

// The program's own executable, as the build made it.
QString appBinaryPath();

// Where a test leaves pictures and PDFs for a person to look at: a folder
// in the build tree (never the checkout), created on first use.
QString artifactPath(const QString &fileName);

} // namespace QuillaneTest

#define QUILLANE_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        QuillaneTest::prepareEnvironment();                                                        \
        QApplication app(argc, argv);                                                              \
        QuillaneTest::prepareApplication();                                                        \
        QuillaneTest::ModalGuard modalGuard;                                                       \
        TestObject tc;                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
