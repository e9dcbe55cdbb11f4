/*
 * Checks that encodingOf reads the same code 0x03 differently for each kind, and gives an empty
 * optional where a kind does not define a code.
 */
#include <gtest/gtest.h>

#include "format/form_model.h"

using namespace coinline::format;

TEST(FormModel, CodesMeanDifferentThingsInDifferentKinds) {
    EXPECT_EQ(encodingOf(Kind::Window, 0x03), Encoding::ColourValue);
    EXPECT_EQ(encodingOf(Kind::Timer, 0x03), Encoding::U32);
    EXPECT_EQ(encodingOf(Kind::Image, 0x03), Encoding::Rectangle);
    // Two kinds may still share an encoding for one code, as Line and Timer do here.
    EXPECT_EQ(encodingOf(Kind::Line, 0x03), Encoding::U32);
    EXPECT_FALSE(encodingOf(Kind::Timer, 0x01).has_value());
    EXPECT_FALSE(encodingOf(Kind::Window, 0xff).has_value());
}
