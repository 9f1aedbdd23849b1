#pragma once
// A picture of one of the game's own scenes for the interface (the menu's map pictures): the
// scene's draw list, kept as plain data, which the renderer draws into a picture when an item
// first shows it, again at another size, and after a lost GL context.
#include <string>

#include "render/draw_list.h"

namespace render {

struct ScenePicture {
    std::string sprite;  // the name an Image shows it by ("map_road")
    DrawList scene;      // the world only, no interface
};

}  // namespace render
