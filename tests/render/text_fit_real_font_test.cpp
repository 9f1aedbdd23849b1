// Every text fits its box with ten-digit numbers at five window shapes, measured with the fonts
// the renderer draws with (bold texts in the display face), as the window's dump measures them.
#include <gtest/gtest.h>

#include "render/text.h"
#include "tests/content/ui/text_fit_sweep.h"

namespace {

TEST(TextFitTest, EveryTextFitsItsBoxInTheRealFonts) {
    textfit::ExpectEveryTextFits([](const std::string& text, int fontSize, bool display) {
        return render::TextWidth(text, static_cast<float>(fontSize), display);
    });
}

}  // namespace
