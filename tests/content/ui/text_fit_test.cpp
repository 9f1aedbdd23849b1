// Every text fits its box with ten-digit numbers at five window shapes, by the headless metric
// (half the font size a character); tests/render measures the same with the real fonts.
#include <gtest/gtest.h>

#include "tests/content/ui/text_fit_sweep.h"

namespace {

TEST(TextFitTest, EveryTextFitsItsBoxWithTenDigitNumbersAtEverySize) {
    textfit::ExpectEveryTextFits(nullptr);
}

}  // namespace
