// Test entry point of the user-interface tests: one QApplication for the whole
// run, on the offscreen platform so that no display is needed, with long
// loops pumping its events as in the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/message_pump.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    velmora::app::setMessagePump([] { QCoreApplication::processEvents(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
