#pragma once
// The bar over a replay being watched: "Replay" with how far it has played, the speeds (1x, 2x,
// 4x, the chosen one lit) and Exit. It lies over the game's own picture, and the player's presses
// on it never reach the game (the replay plays the recorded ones).
#include <string>

#include "engine/math/math.h"
#include "render/draw_list.h"

namespace render {

struct ReplayBar {
    bool showing = false;
    int speed = 1;
    double progress = 0;  // 0..1
    bool over = false;    // the run has played to its end
};

struct ReplayBarLook {
    eng::Color strip, button, chosen, text, darkText, track, fill;
};

struct ReplayBarView {
    enum class Hit { None, Speed1, Speed2, Speed4, Exit };
    struct Box {
        float x = 0, y = 0, width = 0, height = 0;
        bool Contains(float px, float py) const {
            return px >= x && px <= x + width && py >= y && py <= y + height;
        }
    };
    // In the UI's pixels (origin bottom-left) for a screen of width x height.
    static Box Strip(float width, float height);
    static Box SpeedBox(int index, float width, float height);  // 0, 1, 2: 1x, 2x, 4x
    static Box ExitBox(float width, float height);

    static void Draw(const ReplayBar& bar, const ReplayBarLook& look, float width, float height,
                     DrawList& list);
    static Hit HitTest(const ReplayBar& bar, float width, float height, float x, float y);
    // What a hit asks for: a speed (1, 2, 4), 0 to leave, -1 nothing.
    static int Control(Hit hit);
};

}  // namespace render
