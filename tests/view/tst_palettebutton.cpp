/*
 * Tests two small widgets: PaletteButton, which adds right-click and double-click signals to a
 * push button, and TutorialPopup, a tooltip window with a title and a body. The button tests
 * record signals with spies or lambdas and check which ones fire and in what order. The popup
 * tests check its fixed width and that its height grows with the body.
 */
#include "support/testmain.h"

#include "view/modalanswers.h"
#include "view/palettebutton.h"
#include "view/tutorialpopup.h"

#include <QLabel>
#include <QSignalSpy>

class TestPaletteButton : public QObject
{
    Q_OBJECT

private slots:
    void leftClickOnlyClicks();
    void rightClickReportsPositionWithoutClicking();
    void doubleClickOrder();
    void popupIsAToolTipFrameOfFixedWidth();
    void popupHeightFollowsTheBody();
};

void TestPaletteButton::leftClickOnlyClicks()
{
    QWidget host;
    PaletteButton button(QStringLiteral("ANNA"), &host);
    host.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QSignalSpy right(&button, &PaletteButton::rightClicked);
    QSignalSpy twice(&button, &PaletteButton::doubleClicked);
    // A plain click must stay free of the two extra signals, or one press could trigger several
    // actions.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(right.count(), 0);
    QCOMPARE(twice.count(), 0);
}

void TestPaletteButton::rightClickReportsPositionWithoutClicking()
{
    QWidget host;
    PaletteButton button(QStringLiteral("ANNA"), &host);
    button.setGeometry(20, 30, 100, 28);
    host.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QSignalSpy right(&button, &PaletteButton::rightClicked);
    QTest::mouseClick(&button, Qt::RightButton, Qt::NoModifier, QPoint(7, 9));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(right.count(), 1);
    // The signal carries global coordinates. The local point (7, 9) in a button at (20, 30) is
    // (27, 39) in the host, then shifted by the host's place on screen.
    QCOMPARE(right.first().first().toPoint(), button.mapToGlobal(QPoint(7, 9)));
}

void TestPaletteButton::doubleClickOrder()
{
    QWidget host;
    PaletteButton button(QStringLiteral("INT."), &host);
    host.show();
    QStringList order;
    connect(&button, &QPushButton::clicked, this,
            [&]() { order.append(QStringLiteral("clicked")); });
    connect(&button, &PaletteButton::doubleClicked, this,
            [&]() { order.append(QStringLiteral("doubleClicked")); });
    ModalAnswers::doubleClick(&button);
    // Qt sends press, release, double-click and release, and a button clicks on each release.
    // Whoever handles doubleClicked must therefore expect one clicked before it and another after
    // it.
    QCOMPARE(order, (QStringList{QStringLiteral("clicked"), QStringLiteral("doubleClicked"),
                                 QStringLiteral("clicked")}));
}

void TestPaletteButton::popupIsAToolTipFrameOfFixedWidth()
{
    TutorialPopup popup;
    QVERIFY(popup.isHidden());
    QCOMPARE(popup.windowType(), Qt::ToolTip);
    QCOMPARE(popup.objectName(), QStringLiteral("tutorialPopup"));
    // The popup must not take activation from the window the user is typing in.
    QVERIFY(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(popup.minimumWidth(), 320);
    // Equal minimum and maximum pin the width, so a longer text can only add height.
    QCOMPARE(popup.maximumWidth(), 320);
    const QList<QLabel *> labels = popup.findChildren<QLabel *>();
    QCOMPARE(labels.size(), 2);
    QVERIFY(labels.at(0)->font().bold());
    // The title is plain text, so markup in it is shown literally, while the body below is
    // rendered as rich text.
    QCOMPARE(labels.at(0)->textFormat(), Qt::PlainText);
    QVERIFY(labels.at(1)->wordWrap());
    QCOMPARE(labels.at(1)->textFormat(), Qt::RichText);
}

void TestPaletteButton::popupHeightFollowsTheBody()
{
    TutorialPopup popup;
    popup.setTitle(QStringLiteral("SCENE HEADING"));
    popup.setBody(QStringLiteral("Short."));
    // The popup is never shown here, so setBody itself has to bring the height up to date.
    const int shortHeight = popup.height();
    QString longBody;
    for (int i = 0; i < 12; ++i)
        longBody += QStringLiteral("A long explanation that wraps over several lines.<br><br>");
    popup.setBody(longBody);
    QCOMPARE(popup.width(), 320);
    // Twelve paragraphs with blank lines between them need far more than 100 extra pixels at this
    // width.
    QVERIFY(popup.height() > shortHeight + 100);
    QCOMPARE(popup.title(), QStringLiteral("SCENE HEADING"));
}

QUILLANE_TEST_MAIN(TestPaletteButton)
#include "tst_palettebutton.moc"
