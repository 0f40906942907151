// The main of every test that needs widgets: the offscreen platform unless another is asked for
// (test discovery runs the binary too), and one QApplication for the whole run.

#include <gtest/gtest.h>

#include <QApplication>

#ifdef TAVUMO_TEST_CARD_ROOT
#include "services/card_artwork.h"
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifdef TAVUMO_TEST_CARD_ROOT
    // Tests of what the table draws read the card pictures the build made, as the game does:
    // a fault in the pictures or their caches shows there, not in stand-in faces.
    tavumo::CardArtwork::setAssetRoot(QStringLiteral(TAVUMO_TEST_CARD_ROOT));
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
